#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs the real program headless on the source tree's assets, as a person would from a shell,
// and keeps its exit code and what it printed (standard error too when asked).
struct ProgramRun {
    int code = -1;
    std::string output;

    static ProgramRun Headless(const std::string& arguments, bool withErrors) {
        return Run(std::string(CHAMBER_RUN) + " --headless --assets " + CHAMBER_SOURCE_DIR +
                   "/assets " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null"));
    }

    // A shell command line as it stands.
    static ProgramRun Run(const std::string& command) {
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            return run;
        }
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            run.output += buffer;
        }
        const int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
};
