#include "app/run/Session.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>
#include <cstdio>

#include "app/run/EndSignals.h"
#include "app/scenario/ScriptParser.h"
#include "content/sandbox/SandboxScene.h"
#include "content/scenes/SceneCatalogue.h"
#include "engine/core/Scene.h"
#include "game/core/NumberFormat.h"
#include "game/core/Prefs.h"
#include "game/core/StoredRanges.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Random.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "game/panels/BasePanel.h"
#include "game/screens/UIManager.h"
#include "sdk/core/SdkServices.h"

namespace app {

using namespace engine;

Session::Session(const RunOptions& options)
    : options(options), world(std::make_unique<engine::World>()) {
    if (!options.assetsDir.empty()) {
        Resources::SetAssetsRoot(options.assetsDir);
    }
    // The services read their settings from the assets on creation.
    sdk::SdkServices& services = sdk::SdkServices::Current();
    if (!options.UsesFreshStore()) {
        const std::filesystem::path prefs = options.prefsPath.empty()
                                                ? PreferenceStore::DefaultPath()
                                                : std::filesystem::path(options.prefsPath);
        world->SetPrefs(std::make_unique<PreferenceStore>(prefs));
        // Analytics and ad revenue records sit beside the save, where a studio looks for them.
        services.WriteRecordsTo(prefs.parent_path());
    }
    if (options.startLevel) {
        world->Prefs().SetInt(StringConst::SAVELEVEL, *options.startLevel);
    }
    // Before the game reads any of them; --level is held to the stored level's limits too.
    StoredRanges::Check(world->Prefs());
    Random::InitState(options.seed.value_or(1));
    content::SandboxScene::Register();
    playable = content::SceneCatalogue::RegisterAll(options.debug);
    const std::string scene = options.scene.empty() ? DefaultScene() : options.scene;
    started = playable || scene == content::SandboxScene::kName;
    if (started) {
        world->Scenes().LoadScene(scene);
    } else {
        std::fprintf(stderr,
                     "chamber-run: nothing to play (no guns or no valid level); see above\n");
    }
}

Session::~Session() {
    world->Quit();
    world.reset();
}

bool Session::SaveProgress() {
    return world->Prefs().SaveUnsaved();
}

bool Session::ReadScript(RunOptions& run, std::optional<scenario::Script>& script) {
    if (run.scriptPath.empty()) {
        return true;
    }
    scenario::ScriptParser::Result parsed = scenario::ScriptParser::ParseFile(run.scriptPath);
    if (!parsed.script) {
        std::fprintf(stderr, "chamber-run: script '%s': %s\n", run.scriptPath.c_str(),
                     parsed.error.Describe().c_str());
        return false;
    }
    script = std::move(parsed.script);
    if (run.scene.empty()) {
        run.scene = script->scene;
    }
    // A script that sets the seed is written for it: it wins over --seed, so the trace and the
    // recording name the seed the run really had.
    for (const scenario::Step& step : script->steps) {
        if (const auto* set = std::get_if<scenario::SetAction>(&step.action)) {
            if (const auto* seed = std::get_if<scenario::SetSeed>(&set->what)) {
                run.seed = seed->seed;
            }
        }
    }
    const std::vector<std::string> names = SceneNames();
    if (!run.scene.empty() && std::find(names.begin(), names.end(), run.scene) == names.end()) {
        std::fprintf(stderr,
                     "chamber-run: script '%s': there is no scene '%s'; the scenes are %s\n",
                     run.scriptPath.c_str(), run.scene.c_str(),
                     fmt::format("{}", fmt::join(names, ", ")).c_str());
        return false;
    }
    return true;
}

std::string Session::DefaultScene() {
    return content::SceneCatalogue::FirstScene();
}

std::vector<std::string> Session::SceneNames() {
    std::vector<std::string> names = content::SceneCatalogue::Names();
    names.emplace_back(content::SandboxScene::kName);
    return names;
}

namespace {
// Where the runner is, when a level is on screen: tells a stalled run from a finished one.
std::string RunnerSummary() {
    const Character* runner = Object::FindFirstObjectOfType<Character>();
    if (!runner) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, ", runner at z %.1f", runner->GetTransform().Position().z);
    return text;
}
}  // namespace

std::string Session::Summary() const {
    const Scene* scene = world->Scenes().GetActiveScene();
    if (scene && scene->Name() == content::SandboxScene::kName) {
        return content::SandboxScene::Summary();
    }
    return "Chamber Run: scene " + (scene ? scene->Name() : std::string("none")) + ", level " +
           std::to_string(Prefs::SAVELEVEL()) + ", money " +
           NumberFormat::General(Prefs::SAVEMONEY()) + ", tickets " +
           std::to_string(Prefs::SAVETICKET()) + RunnerSummary();
}

bool Session::Back() {
    // The newest open popup answers the back key the way its close button would; one that
    // has no close button wants an answer, so the key is taken and nothing happens.
    BasePanel* open = nullptr;
    for (const auto& object : world->Objects()) {
        if (object->IsAlive() && object->ActiveInHierarchy()) {
            if (auto* panel = object->GetComponent<BasePanel>()) {
                open = panel;
            }
        }
    }
    if (!open) {
        return PauseRun();
    }
    if (Button* close = open->closeButton.Get();
        close && close->GetGameObject().ActiveInHierarchy() && close->IsInteractable()) {
        close->onClick.Invoke();
    }
    return true;
}

bool Session::LevelRunning() const {
    const GameManager* game = Object::FindFirstObjectOfType<GameManager>();
    return game && game->IsPlaying;
}

bool Session::PauseRun() {
    // Quitting in the middle of a level would lose it; the settings pause it instead, and the
    // key closes them again.
    UIManager* screen = Object::FindFirstObjectOfType<UIManager>();
    if (!LevelRunning() || !screen) {
        return false;
    }
    screen->OnSettingButtonClick();
    return true;
}

bool Session::ShouldStop(int framesRun, double secondsRun, double defaultSeconds) const {
    if (world->QuitRequested() || EndSignals::Received() != 0) {
        return true;
    }
    if (options.frames) {
        return framesRun >= *options.frames;
    }
    return secondsRun + 1e-9 >= options.seconds.value_or(defaultSeconds);
}

}  // namespace app
