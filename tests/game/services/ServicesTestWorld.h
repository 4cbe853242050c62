/*
 * Gives a service test its own world, a quiet console and a log capture, with assets read from the
 * source tree. The console flag and the assets root are static settings that outlive the fixture,
 * so the destructor resets both. Tests advance time through RunFor and then count what was logged
 * or sent to analytics.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/core/SdkServices.h"

// A fresh world whose SDK stand-ins read the repository's settings file, with the console
// quiet and every log line captured.
class ServicesTestWorld : public testing::Test {
protected:
    ServicesTestWorld() {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetAssetsRoot(std::string(CHAMBER_SOURCE_DIR) + "/assets");
    }
    ~ServicesTestWorld() override {
        engine::Resources::SetAssetsRoot({});
        engine::Log::SetConsoleEnabled(true);
    }

    void RunFor(double seconds) { world.RunFor(seconds, 1.0 / 60.0); }
    sdk::SdkServices& Services() { return sdk::SdkServices::Current(); }

    int AnalyticsCount(const std::string& name) {
        const auto names = Services().OfflineAnalyticsSink().EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    int LinesStartingWith(const std::string& prefix) const {
        const auto lines = log.Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            // rfind from position 0 can match only at the very start, so the prefix appearing
            // later in a line does not count.
            return line.text.rfind(prefix, 0) == 0;
        }));
    }

    engine::World world;
    engine::LogCapture log;
};
