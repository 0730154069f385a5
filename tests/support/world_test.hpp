#pragma once
// A world of its own for each test: make objects from inline YAML and step
// frames by hand.
//
//     Object& toy = spawn("name: Toy\ncomponents: [Spinner]");
//     step(30);
//     EXPECT_NEAR(toy.transform().eulerAngles().y, 90, 1e-3);

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/world.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace zel::testing {

class WorldTest : public ::testing::Test {
protected:
    WorldTest();

    /// A template from YAML text; the test fails on any fault in it.
    Object& makeTemplate(std::string_view yaml);
    /// Instantiates YAML text as a root of the scene.
    Object& spawn(std::string_view yaml) { return instantiate(makeTemplate(yaml)); }
    void step(int frames = 1, float seconds = 1.0f / 60) { world.stepFrames(frames, seconds); }
    /// Errors the frame loop caught (or that were logged) so far.
    int errors() const { return log.count(LogLevel::Error); }

    World world;
    LogCapture log;
};

}  // namespace zel::testing
