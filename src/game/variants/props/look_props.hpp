#pragma once
// Props that change how a level looks: fur that gets wet, glasses that blur the view, a swinging strobe and
// clothing that can be put on.

#include "engine/math/color.hpp"
#include "engine/math/gradient.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace zel {
class CameraBlur;
class Material;
class MeshRenderer;
class Renderer;
}  // namespace zel

namespace zel::game {

/// A dog's fur from dry (0) to wet (1): the glow of the renderer's second material grows, its inner colour
/// comes in from black, and the third material's colour fades in. The looks it started with are read once.
class WetDog : public Script {
public:
    static void describe(TypeBuilder<WetDog>& type);

    Ref<Renderer> renderer;
    float wetnessValue = 0;  ///< 0 dry to 1 wet.
    float originalRimGlowValue = 0;
    Gradient wetnessColorGradient;   ///< Black to the inner colour it started with.
    Gradient wetnessColorGradient2;  ///< The third material's colour, its alpha from 0 to its own.

    /// Before the fur's looks are first read, only remembers the value.
    void setWetnessValue(float value);

private:
    void onEnable() override;
    void apply();
    bool captured_ = false;
};

/// Glasses that blur the whole view while they are on; designer events set how strongly.
class BlurGlasses : public Script {
public:
    static void describe(TypeBuilder<BlurGlasses>& type);

    Ref<Material> blurMaterial;
    Ref<CameraBlur> blur;
    float highBlurAmount = 0.7f;
    float lowBlueAmount = 0;  ///< The blur at ratio 0.
    float initialBlurAmount = 1;

    /// 0 gives the low amount, 1 the high one; does nothing while the glasses are off.
    void setBlurRatio(float ratio);

private:
    void onEnable() override;
    void onDisable() override;
};

/// Clothing that is put on, or left off, when the level starts.
class BikiniGirl : public Script {
public:
    static void describe(TypeBuilder<BikiniGirl>& type);

    std::vector<Ref<Object>> extraClothing;
    bool forceDressUp = false;

    /// Whether the dancer is dressed up, so that her level no longer counts as objectionable. Never, in this game.
    static bool shouldBeDressedUp() { return false; }

private:
    void onFirstFrame() override;
};

/// A light cone that swings to and fro and changes colour, both on slightly uneven beats drawn once.
class StrobeLightEffect : public Script {
public:
    static void describe(TypeBuilder<StrobeLightEffect>& type);

    Color fromColor;
    Color toColor;
    Ref<MeshRenderer> light;  ///< The cone.
    float range = 10;         ///< Degrees either side.
    float speed = 2;          ///< Seconds of the shortest half swing.

    /// The two half swings' lengths in seconds, drawn on the first frame.
    float firstHalf() const { return firstHalf_; }
    float secondHalf() const { return secondHalf_; }

private:
    void onFirstFrame() override;
    float firstHalf_ = 0, secondHalf_ = 0;
};

}  // namespace zel::game
