/*
 * Changes how scene objects look, through small components that the engine drives by its lifecycle
 * calls. Some work on each update, moving trail points or texture offsets by the game clock; the
 * line between two transforms is redrawn on physics steps. Others set up tweens on their first
 * frame and leave the rest to the tween engine, so the owner given to a sequence decides how long
 * it runs. The last two act only when an event or other code calls them.
 */
#include "game/scripting/render/visual_effects.hpp"

#include "engine/canvas/canvas_tweens.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/render/render_access.hpp"
#include "game/services/shading/shading_manager.hpp"

#include <cmath>

namespace zel::game {

void TrailRendererWithVelocity::describe(TypeBuilder<TrailRendererWithVelocity>& type) {
    using T = TrailRendererWithVelocity;
    type.field("lifetime", &T::lifetime)
        .field("minimumVertexDistance", &T::minimumVertexDistance)
        .field("velocity", &T::velocity)
        .field("velocityMultiplier", &T::velocityMultiplier)
        .operation("setVelocityMultiplier", &T::setVelocityMultiplier);
}

void TrailRendererWithVelocity::onCreate() {
    line = &ownComponent<LineRenderer>(*this, "line renderer");
    // The points are world positions, so in local space the whole trail would be carried along
    // with the object.
    line->useWorldSpace = true;
    points = {transform().position()};
    line->setPositions(points);
}

void TrailRendererWithVelocity::onUpdate() {
    if (!line) return;
    double now = Clock::timeAsDouble();
    // Laid points expire from the oldest: the front of spawnTimes belongs to the back of points.
    // Since points also holds the head, it has one entry more than spawnTimes, and both must
    // shrink and grow together.
    while (!spawnTimes.empty() && now > spawnTimes.front() + double(lifetime)) {
        spawnTimes.pop_front();
        if (points.size() > 1) points.pop_back();
    }
    Vec3 drift = velocity * (velocityMultiplier * Clock::deltaTime());
    // Starts at 1 because the head is overwritten with the object's position below. With velocity
    // (0, 0, 10), multiplier 1 and a 0.02 s frame, each laid point moves by -0.2 in z.
    for (size_t i = 1; i < points.size(); ++i) points[i] -= drift;
    Vec3 head = transform().position();
    // The drift counts toward the distance, so even an object at rest keeps laying points: a drift
    // of 0.2 per frame exceeds the default 0.1 each time. With fewer than two points one is laid
    // regardless, so the line has a segment after every update.
    if (points.size() < 2 || (head - points[1]).length() > minimumVertexDistance) {
        points.insert(points.begin() + 1, head);
        spawnTimes.push_back(now);
    }
    points[0] = head;
    line->setPositions(points);
}

void FindAndFadeAllMaterials::describe(TypeBuilder<FindAndFadeAllMaterials>& type) {
    using T = FindAndFadeAllMaterials;
    type.field("targetOpacity", &T::targetOpacity)
        .field("autoAssignAppropriateBlendMode", &T::autoAssignAppropriateBlendMode)
        .field("duration", &T::duration)
        .field("optionalTargetTransform", &T::optionalTargetTransform)
        .field("destroyOnCompletion", &T::destroyOnCompletion)
        .field("overrideInitialOpacity", &T::overrideInitialOpacity);
}

void FindAndFadeAllMaterials::onFirstFrame() {
    // Without a target the search starts at this component's own transform.
    const Transform& root = optionalTargetTransform ? *optionalTargetTransform : transform();
    for (Renderer* r : TransformExtensions::findAll<Renderer>(root, 5, false)) fadeObject(*r);
}

void FindAndFadeAllMaterials::fadeObject(Renderer& renderer) {
    using Mode = StandardShaderUtils::BlendMode;
    for (size_t i = 0; i < renderer.materialCount(); ++i) {
        Ref<Material> m = &ownMaterial(renderer, int(i));
        // Comes before the fade, because an opaque blend does not show a changing alpha.
        if (autoAssignAppropriateBlendMode) StandardShaderUtils::ChangeRenderMode(*m, Mode::Fade);
        // A start of 0 counts as set; only a negative value keeps the alpha the material has. It
        // is written before the tween is made, so that the tween's getter finds it.
        if (overrideInitialOpacity >= 0) m->color.a = overrideInitialOpacity;
        Tween fade = Tweens::to(
            m.get(), [m] { return m->color.a; }, [m](float a) { m->color.a = a; }, targetOpacity, duration);
        // With the flag off, the tween runs on its own, without a sequence or an end callback.
        if (!autoAssignAppropriateBlendMode) continue;
        // The sequence belongs to the material, so that the fades of the others go on when this component is
        // removed at the first one's end.
        Ref<FindAndFadeAllMaterials> self = this;
        // The tolerance absorbs float rounding: a target of 0.999999 still ends opaque, while 0.99
        // stays in the fade blend.
        bool opaqueAtEnd = std::fabs(targetOpacity - 1) < 1e-5f;
        Tweens::sequence(*m).append(fade).appendCallback(*m, [m, self, opaqueAtEnd] {
            if (opaqueAtEnd) StandardShaderUtils::ChangeRenderMode(*m, Mode::Opaque);
            // Each material has its own callback, and an earlier one may already have removed the
            // component, hence the test of self before it is read.
            if (self && self->destroyOnCompletion) destroy(*self);
        });
    }
}

void DrawLineRendererBetween::describe(TypeBuilder<DrawLineRendererBetween>& type) {
    using T = DrawLineRendererBetween;
    type.field("lineRenderer", &T::lineRenderer)
        .field("from", &T::from)
        .field("to", &T::to)
        .field("clearLineRendererPointsWhenDisablec", &T::clearLineRendererPointsWhenDisablec)
        .field("extendedLength", &T::extendedLength)
        .operation("drawLine", &T::drawLine);
}

// Needs lineRenderer, from and to to be set by the first frame, since it reads them without a
// test.
void DrawLineRendererBetween::drawLine() {
    Vec3 start = from->position(), end = to->position();
    Vec3 along = end - start;
    // A zero distance has no direction to extend along, so the end then stays where it is.
    if (extendedLength > 0 && along.length() > 0) end += along.normalized() * extendedLength;
    // Taken anew after the extension, so the ray covers the extra length too. From z 0 to z 4 with
    // an extension of 2, the ray is 6 long; a hit at z 3 ends the line there, and things beyond z
    // 6 do not matter.
    Vec3 toEnd = end - start;
    float reach = toEnd.length();
    RaycastHit hit;
    constexpr int kIgnoreRaycastLayer = 2;
    // The test of reach guards the division that makes the direction a unit vector; when both ends
    // coincide, no ray is cast.
    if (reach > 0 &&
        Physics::raycast(start, toEnd / reach, hit, reach, LayerMask::everything().without(kIgnoreRaycastLayer)))
        end = hit.point;
    lineRenderer->setPositions({start, end});
}

void DrawLineRendererBetween::onDisable() {
    if (!clearLineRendererPointsWhenDisablec || !lineRenderer || !from) return;
    Vec3 start = from->position();
    // Putting both points on the start leaves a line of no length. With the flag off, the last
    // line drawn stays.
    lineRenderer->setPositions({start, start});
}

void RainbowColorEffect::describe(TypeBuilder<RainbowColorEffect>& type) {
    type.field("colors", &RainbowColorEffect::colors).field("colorName", &RainbowColorEffect::colorName);
}

void RainbowColorEffect::onFirstFrame() {
    // The defaults are written into the field itself, so colors is no longer empty afterwards.
    if (colors.empty())
        for (const char* hex : {"FF0400", "1EFF00", "04FFEE", "FF00F0", "FFFF00"})
            colors.push_back(ColorUtils::set(hex).get());
    Ref<Material> m = &ownMaterial(ownComponent<Renderer>(*this, "renderer"));
    // The tweens hold their own copy of the name, so a later change of colorName does not reach
    // the running cycle.
    std::string name = colorName;
    // Owned by this component, so the endless cycle ends with it instead of outliving the level.
    Sequence cycle = Tweens::sequence(*this);
    // The steps run one after another: the five default colours take 2.5 s a round. The first step
    // starts from whatever colour the material has.
    for (Color c : colors) {
        Color goal = ColorUtils::set(c).intensity(-0.25f).get();
        cycle.append(Tweens::to(
            m.get(), [m, name] { return m->getColor(name); }, [m, name](Color v) { m->setColor(name, v); }, goal,
            kStepSeconds));
    }
    cycle.loops(-1);
    cycle.play();
}

void UvScroll::describe(TypeBuilder<UvScroll>& type) { type.field("scrollSpeed", &UvScroll::scrollSpeed); }

void UvScroll::onFirstFrame() { rend = &ownComponent<Renderer>(*this, "renderer"); }

void UvScroll::onUpdate() {
    // Worked out from the total time rather than added up: at speed 0.5 and time 4 the offset is
    // -2. Scrollers of equal speed therefore keep in step, and an offset set by others is
    // overwritten, y included.
    if (rend) ownMaterial(*rend).setTextureOffset("_MainTex", {-Clock::time() * scrollSpeed, 0});
}

void MoveTextureOffsetConstantly::describe(TypeBuilder<MoveTextureOffsetConstantly>& type) {
    type.field("renderer", &MoveTextureOffsetConstantly::renderer)
        .field("speedPerSecond", &MoveTextureOffsetConstantly::speedPerSecond);
}

void MoveTextureOffsetConstantly::onEnable() { material = &ownMaterial(*renderer); }

void MoveTextureOffsetConstantly::onUpdate() {
    // Adds to the offset already there, so the material's starting offset counts, and the scroll
    // advances only by the updates this component gets.
    if (material) material->mainTextureOffset += speedPerSecond * Clock::deltaTime();
}

void FadeUI::describe(TypeBuilder<FadeUI>& type) {
    type.field("graphic", &FadeUI::graphic).field("fadeValue", &FadeUI::fadeValue).field("duration", &FadeUI::duration);
}

void FadeUI::onFirstFrame() { CanvasTweens::fade(*graphic, fadeValue, duration); }

void ScriptableRenderer::describe(TypeBuilder<ScriptableRenderer>& type) {
    using T = ScriptableRenderer;
    type.operation("setMaterialColor", &T::setMaterialColor)
        .operation("setEmissionColor", &T::setEmissionColor)
        .operation("setEmissionColorWithDoubleIntensity", &T::setEmissionColorWithDoubleIntensity)
        .operation("setEmissionColorWithTripleIntensity", &T::setEmissionColorWithTripleIntensity);
}

// The setters use this reference without a test, so the object needs a renderer before any of them
// is called.
void ScriptableRenderer::onCreate() { renderer = getComponent<Renderer>(); }

void ScriptableRenderer::setMaterialColor(Color c) { ownMaterial(*renderer).color = c; }

// The double and triple intensity operations multiply the colour first and then come through here.
void ScriptableRenderer::setEmissionColor(Color c) { ownMaterial(*renderer).setColor("_EmissionColor", c); }

void ScriptableRenderer::setMaterialPropertyValue(const std::string& propertyName, float value) {
    ownMaterial(*renderer).setFloat(propertyName, value);
}

void ScriptableTransform::describe(TypeBuilder<ScriptableTransform>& type) {
    using T = ScriptableTransform;
    type.operation("setScaleY", &T::setScaleY)
        .operation("setScale", &T::setScale)
        .operation("addScale", &T::addScale)
        .operation("setPositionY", &T::setPositionY)
        .operation("addPositionY", &T::addPositionY);
}

void ScriptableTransform::setScaleY(float y) {
    Vec3 s = transform().localScale();
    transform().setLocalScale({s.x, y, s.z});
}

void ScriptableTransform::setPositionY(float y) { TransformExtensions::setPositionY(transform(), y); }

// Reads the current world height, so calls add up: from y 2, two calls with 0.5 end at y 3.
void ScriptableTransform::addPositionY(float dy) { setPositionY(transform().position().y + dy); }

}  // namespace zel::game
