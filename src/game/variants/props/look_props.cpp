/*
 * Drives materials, a camera effect, active states and tweens from a few authored values. The fur
 * and the glasses set themselves up in onEnable and are then steered through the setters they
 * register in describe, so wetness and blur can change during play. Both setters check that the
 * set-up succeeded before they touch anything. The clothing and the strobe do their work once, on
 * the first frame; after that the strobe runs on in looping tweens.
 */
#include "game/variants/props/look_props.hpp"

#include "engine/core/log.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/common/util/utils.hpp"

#include <algorithm>

namespace zel::game {

void WetDog::describe(TypeBuilder<WetDog>& type) {
    using T = WetDog;
    type.runTimeField("renderer", &T::renderer)
        .field("wetnessValue", &T::wetnessValue)
        .runTimeField("originalRimGlowValue", &T::originalRimGlowValue)
        .runTimeField("wetnessColorGradient", &T::wetnessColorGradient)
        .runTimeField("wetnessColorGradient2", &T::wetnessColorGradient2)
        .operation("setWetnessValue", &T::setWetnessValue);
}

void WetDog::onEnable() {
    if (!captured_) {
        renderer = getComponent<Renderer>();
        Material* fur = renderer ? renderer->material(1) : nullptr;
        Material* sheen = renderer ? renderer->material(2) : nullptr;
        if (!fur || !sheen) return logError("{}: the wet dog needs a renderer with three materials", label());
        // Read once: later enables must not take the wet look for the dry one.
        originalRimGlowValue = fur->getFloat("_RimGlow");
        Color inner = fur->getColor("_InnerColor");
        // Wetness 1 gives back the inner colour the material came with, and 0 gives black.
        wetnessColorGradient.colorKeys = {{Color::black(), 0}, {inner, 1}};
        wetnessColorGradient.alphaKeys = {{0, 0}, {1, 1}};
        Color shine = sheen->getColor("_Color");
        // Both colour keys are equal, so only the alpha moves: a starting alpha of 0.8 is about
        // 0.4 at wetness 0.5.
        wetnessColorGradient2.colorKeys = {{shine, 0}, {shine, 1}};
        wetnessColorGradient2.alphaKeys = {{0, 0}, {shine.a, 1}};
        // Set only after both materials were read, so a failed capture is tried again at the next
        // enable.
        captured_ = true;
    }
    apply();
}

void WetDog::setWetnessValue(float value) {
    wetnessValue = value;
    if (captured_) apply();
}

void WetDog::apply() {
    Material* fur = renderer ? renderer->material(1) : nullptr;
    Material* sheen = renderer ? renderer->material(2) : nullptr;
    if (!fur || !sheen) return;
    // Scaled from the captured glow, not the current one, so repeated calls do not compound. A
    // starting glow of 2 becomes 1 at wetness 0.5.
    fur->setFloat("_RimGlow", originalRimGlowValue * wetnessValue);
    fur->setColor("_InnerColor", wetnessColorGradient.evaluate(wetnessValue));
    sheen->setColor("_Color", wetnessColorGradient2.evaluate(wetnessValue));
}

void BlurGlasses::describe(TypeBuilder<BlurGlasses>& type) {
    using T = BlurGlasses;
    type.field("blurMaterial", &T::blurMaterial)
        .runTimeField("blur", &T::blur)
        .field("highBlurAmount", &T::highBlurAmount)
        .field("lowBlueAmount", &T::lowBlueAmount)
        .field("initialBlurAmount", &T::initialBlurAmount)
        .operation("setBlurRatio", &T::setBlurRatio);
}

void BlurGlasses::onEnable() {
    Camera* camera = TransformUtils::findInScene<Camera>(1, false);
    if (!camera) {
        logError("Main camera not found on scene, using fall back but fix it!");
        camera = Camera::main();
    }
    if (!camera) return;
    blur = &camera->object().addComponent<CameraBlur>();
    blur->material = blurMaterial;
    // This is an absolute amount, not a ratio: by default it is 1, above the 0.7 that setBlurRatio
    // can reach.
    blur->setAmount(initialBlurAmount);
}

void BlurGlasses::onDisable() {
    if (!blur) return;
    blur->setEnabled(false);
    destroy(*blur);
    // Clearing the reference makes setBlurRatio do nothing until onEnable adds a new blur.
    blur = nullptr;
}

void BlurGlasses::setBlurRatio(float ratio) {
    if (!blur) return;
    // With the default amounts, ratio 0.5 gives 0.35, and ratio 2 is clamped to 1 and gives 0.7.
    blur->setAmount(lowBlueAmount + math::clamp01(ratio) * (highBlurAmount - lowBlueAmount));
}

void BikiniGirl::describe(TypeBuilder<BikiniGirl>& type) {
    type.field("extraClothing", &BikiniGirl::extraClothing).field("forceDressUp", &BikiniGirl::forceDressUp);
}

void BikiniGirl::onFirstFrame() {
    // The flag works both ways: when it is false, items that were authored active are switched
    // off.
    for (const Ref<Object>& item : extraClothing)
        if (item) item->setActive(forceDressUp);
}

void StrobeLightEffect::describe(TypeBuilder<StrobeLightEffect>& type) {
    using T = StrobeLightEffect;
    type.field("fromColor", &T::fromColor)
        .field("toColor", &T::toColor)
        .field("light", &T::light)
        .field("range", &T::range)
        .field("speed", &T::speed);
}

void StrobeLightEffect::onFirstFrame() {
    // Starts at the angle where the second half swing ends, so the endless loop closes without a
    // jump: with range 10 it goes from -10 to 10 and back.
    transform().setLocalRotation(Quat::euler(0, 0, -range));
    // Drawn once and used by both loops, so the colour reaches toColor just as the swing reaches
    // its far side. Speed 2 gives halves of 2 to 3 seconds.
    firstHalf_ = RandomUtils::getRange(speed, speed * 1.5f);
    secondHalf_ = RandomUtils::getRange(speed, speed * 1.5f);
    // Both loops belong to the strobe and end with it.
    Tweens::sequence(*this)
        .append(Tweens::localRotate(transform(), Vec3{0, 0, range}, firstHalf_).ease(Ease::InOutSine))
        .append(Tweens::localRotate(transform(), Vec3{0, 0, -range}, secondHalf_).ease(Ease::InOutSine))
        .loops(-1);
    // Checked after the swing has started, so a missing cone costs only the colour change.
    Material* cone = light ? light->material(0) : nullptr;
    if (!cone) return logError("{}: the strobe has no light cone to colour", label());
    cone->color = fromColor;
    Ref<Material> m = cone;
    auto get = [m] { return m->color; };
    auto set = [m](Color c) { m->color = c; };
    Tweens::sequence(*this)
        .append(Tweens::to(m.get(), get, set, toColor, firstHalf_))
        .append(Tweens::to(m.get(), get, set, fromColor, secondHalf_))
        .loops(-1);
}

}  // namespace zel::game
