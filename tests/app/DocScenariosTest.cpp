#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// The JSON blocks of a Markdown page that are whole scripts (an object with steps).
std::vector<std::string> ExampleScripts(const fs::path& page) {
    std::ifstream in(page);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    const std::string open = "```json\n";
    std::vector<std::string> scripts;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const std::size_t end = text.find("```", at);
        const std::string block = text.substr(at, end - at);
        const nlohmann::json json = nlohmann::json::parse(block, nullptr, false);
        if (json.is_object() && json.contains("steps")) {
            scripts.push_back(block);
        }
        at = end;
    }
    return scripts;
}

// What the page on scripts shows a new developer must run as shown: real scenes, objects,
// stored keys and events, every expectation holding.
TEST(DocScenariosTest, EveryExampleScriptOfTheScenarioPageRunsAndHolds) {
    const std::vector<std::string> scripts =
        ExampleScripts(fs::path(CHAMBER_SOURCE_DIR) / "docs" / "scenarios.md");
    ASSERT_GE(scripts.size(), 2u) << "the page's example scripts were not found";
    const fs::path file =
        fs::temp_directory_path() / ("chamber-doc-example-" + std::to_string(::getpid()) + ".json");
    for (std::size_t index = 0; index < scripts.size(); ++index) {
        std::ofstream(file) << scripts[index];
        const ProgramRun run =
            ProgramRun::Headless("--script " + file.string() + " --fixed-dt 0.0166667", true);
        EXPECT_EQ(run.code, 0) << "example script " << index + 1 << ":\n"
                               << scripts[index] << "\n"
                               << run.output.substr(
                                      run.output.size() > 3000 ? run.output.size() - 3000 : 0);
    }
    fs::remove(file);
}

}  // namespace
