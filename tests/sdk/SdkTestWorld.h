#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/LogCapture.h"

namespace sdk {

// A fresh world to deliver SDK events, with the console quiet and every log line captured.
class SdkTestWorld : public testing::Test {
protected:
    SdkTestWorld() { engine::Log::SetConsoleEnabled(false); }
    ~SdkTestWorld() override { engine::Log::SetConsoleEnabled(true); }

    void RunFor(double seconds) { world.RunFor(seconds, 1.0 / 60.0); }

    engine::World world;
    engine::LogCapture log;
};

}  // namespace sdk
