/*
 * Plays two clips by name on a LegacyAnimation component and reads the result from the hips' yaw
 * and from isPlaying. Speed and wrap mode belong to a clip's state in the player and are set
 * before play.
 */
#include "engine/animation/legacy_animation.hpp"

#include "animation_fixture.hpp"
#include "engine/scene/object.hpp"

namespace zel::testing {
namespace {

class ClipPlayer : public AnimationTest {
protected:
    ClipPlayer()
        : toy(spawn("name: Toy\ncomponents: [{LegacyAnimation: {playAutomatically: false}}]\n"
                    "children: [{name: Hips}]")),
          player(*toy.getComponent<LegacyAnimation>()),
          hips(*toy.transform().find("Hips")) {
        // Both clips last 1 s and loop as the fixture makes them; "close" is then set to play
        // once.
        player.clips = {turn("open", "Hips", 90), turn("close", "Hips", -90)};
        player.clips[1]->loop = false;
    }
    Object& toy;
    LegacyAnimation& player;
    Transform& hips;
};

TEST_F(ClipPlayer, PlaysByNameWithItsOwnSpeed) {
    EXPECT_FALSE(player.play("slam"));
    EXPECT_TRUE(log.contains("no clip 'slam'", LogLevel::Warning));
    player.state("open")->speed = 0.5f;
    ASSERT_TRUE(player.play("open"));
    // 60 frames at half speed cover half the clip, so 45 of 90 degrees.
    step(60);
    EXPECT_NEAR(yaw(hips), 45, 0.1f);
    EXPECT_TRUE(player.isPlaying("open"));
    ASSERT_TRUE(player.play("close"));
    EXPECT_FALSE(player.isPlaying("open"));
}

TEST_F(ClipPlayer, WrapModesAtAndPastTheEnd) {
    // All cases run 1.5 times the clip's length. Looping lands at the middle again and ping-pong
    // is halfway back, both at 45. Once and ClampForever both hold the last pose, so only the
    // playing flag tells them apart.
    struct Case {
        const char* clip;
        WrapMode mode;
        int frames;
        float yaw;
        bool playing;
    } cases[] = {
        {"close", WrapMode::Default, 90, -90, false},  // the clip does not loop: it plays once
        {"open", WrapMode::Default, 90, 45, true},     // it does
        {"open", WrapMode::Once, 90, 90, false},        {"open", WrapMode::PingPong, 90, 45, true},
        {"open", WrapMode::ClampForever, 90, 90, true},
    };
    for (const Case& c : cases) {
        // Several cases in a row use "open", so the player is stopped first to let each begin
        // afresh.
        player.stop();
        player.state(c.clip)->wrapMode = c.mode;
        player.play(c.clip);
        step(c.frames);
        EXPECT_NEAR(yaw(hips), c.yaw, 0.1f) << c.clip << " mode " << int(c.mode);
        EXPECT_EQ(player.isPlaying(), c.playing) << c.clip << " mode " << int(c.mode);
    }
}

}  // namespace
}  // namespace zel::testing
