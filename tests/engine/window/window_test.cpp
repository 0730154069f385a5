/*
 * Opens the smallest possible headless window and checks that its size is kept both before and
 * after its graphics context is made current.
 */
#include "engine/window/window.hpp"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(Window, HeadlessGivesAContextOfAnySize) {
    std::string error;
    auto window = Window::open({.title = "test", .width = 1, .height = 1, .headless = true, .samples = 0}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->headless());
    EXPECT_EQ(window->size(), IntVec2(1, 1));
    // Made on first use.
    EXPECT_TRUE(window->makeCurrent()) << window->error();
    EXPECT_EQ(window->size(), IntVec2(1, 1));
}

}  // namespace
}  // namespace zel
