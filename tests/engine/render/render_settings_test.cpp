#include "engine/render/light.hpp"
#include "engine/scene/object.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

using RenderSettingsSources = WorldTest;

TEST_F(RenderSettingsSources, TheLastEnabledWinsAndEachTakesItsSettingsAwayWithIt) {
    RenderSettings& s = RenderSettings::current();
    s.fogDensity = 0.5f;  // the scene's own
    Object& a = spawn("name: A\ncomponents: [{RenderSettingsSource: {settings: {fogDensity: 1}}}]");
    Object& b = spawn("name: B\ncomponents: [{RenderSettingsSource: {settings: {fogDensity: 2}}}]");
    EXPECT_FLOAT_EQ(s.fogDensity, 2);
    a.setActive(false);  // not the one in effect: nothing changes
    EXPECT_FLOAT_EQ(s.fogDensity, 2);
    a.setActive(true);
    EXPECT_FLOAT_EQ(s.fogDensity, 1);
    a.setActive(false);  // the one before it takes over again
    EXPECT_FLOAT_EQ(s.fogDensity, 2);
    destroyImmediate(b);  // the last one gone: the scene's own again
    EXPECT_FLOAT_EQ(s.fogDensity, 0.5f);
}

}  // namespace
}  // namespace zel::testing
