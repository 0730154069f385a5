/*
 * Checks that switching logging off drops ordinary errors while caught ones still reach a capture
 * with their context.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

namespace zel {

TEST(Log, CaughtErrorsReachSinksWhileLoggingIsOff) {
    LogCapture capture;
    Log::setEnabled(false);
    logError("dropped");
    Log::caught("kept", "Root/Child");
    // The switch is static and would stay off for later tests.
    Log::setEnabled(true);
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_EQ(capture.records()[0].text, "kept");
    EXPECT_EQ(capture.records()[0].context, "Root/Child");
}

}  // namespace zel
