#pragma once
// How things look rather than where they are: a trail streaming behind a
// moving object, a line drawn up to the first obstacle, materials faded in or
// out, a rainbow of colours, scrolling textures, and small bindable surfaces
// through which designer events set colours, material values and sizes.

#include "engine/canvas/graphic.hpp"
#include "engine/render/effects.hpp"

#include <deque>
#include <string>
#include <vector>

namespace zel::game {

/// Feeds the line renderer on its object a trail whose points drift against `velocity` and die after `lifetime`.
class TrailRendererWithVelocity : public Script {
public:
    static void describe(TypeBuilder<TrailRendererWithVelocity>& type);
    float lifetime = 5;                  ///< Seconds of game time a point lives.
    float minimumVertexDistance = 0.1f;  ///< World units the head moves from the newest point before another is laid.
    Vec3 velocity;                       ///< World units per second; the points move against it.
    float velocityMultiplier = 1;
    void setVelocityMultiplier(float m) { velocityMultiplier = m; }

    /// The head first, then the laid points from newest to oldest.
    const std::vector<Vec3>& trailPoints() const { return points; }

private:
    void onCreate() override;
    void onUpdate() override;

    Ref<LineRenderer> line;
    std::vector<Vec3> points;
    std::deque<double> spawnTimes;  // one per laid point, oldest first
};

/// Fades the alpha of every material below a root, on its first frame, or of one renderer through `fadeObject`.
class FindAndFadeAllMaterials : public Script {
public:
    static void describe(TypeBuilder<FindAndFadeAllMaterials>& type);
    float targetOpacity = 0;
    /// Switches each material to the fade blend first, and back to opaque at the end of a fade to 1.
    bool autoAssignAppropriateBlendMode = true;
    float duration = 0.5f;  ///< Seconds.
    Ref<Transform> optionalTargetTransform;
    /// Removes this component as a fade ends; only with the blend flag on, as content relies on it.
    bool destroyOnCompletion = false;
    float overrideInitialOpacity = -1;  ///< 0 or more: the alpha every fade starts from.

    void fadeObject(Renderer& renderer);

private:
    void onFirstFrame() override;
};

/// Two points from `from` toward `to` (and `extendedLength` beyond), stopping at the first thing hit.
class DrawLineRendererBetween : public Script {
public:
    static void describe(TypeBuilder<DrawLineRendererBetween>& type);
    Ref<LineRenderer> lineRenderer;
    Ref<Transform> from;
    Ref<Transform> to;
    bool clearLineRendererPointsWhenDisablec = true;  ///< Spelled so in content.
    float extendedLength = 0;                         ///< World units past `to`.
    /// Draws the line now; also done on the first frame and every physics step.
    void drawLine();

private:
    void onFirstFrame() override { drawLine(); }
    void onPhysicsStep() override { drawLine(); }
    void onDisable() override;
};

/// Cycles a colour property of its object's material through `colors`, half a second each, for as long as it lives.
class RainbowColorEffect : public Script {
public:
    static void describe(TypeBuilder<RainbowColorEffect>& type);
    std::vector<Color> colors;  ///< Empty takes the five default colours.
    std::string colorName = "_EmissionColor";
    static constexpr float kStepSeconds = 0.5f;

private:
    void onFirstFrame() override;
};

/// Scrolls the main texture to the left with game time.
class UvScroll : public Script {
public:
    static void describe(TypeBuilder<UvScroll>& type);
    float scrollSpeed = 0.5f;  ///< Texture widths per second.

private:
    void onFirstFrame() override;
    void onUpdate() override;

    Ref<Renderer> rend;
};

class MoveTextureOffsetConstantly : public Script {
public:
    static void describe(TypeBuilder<MoveTextureOffsetConstantly>& type);
    Ref<Renderer> renderer;
    Vec2 speedPerSecond;  ///< Texture sizes per second.

private:
    void onEnable() override;
    void onUpdate() override;

    Ref<Material> material;
};

class FadeUI : public Script {
public:
    static void describe(TypeBuilder<FadeUI>& type);
    Ref<Graphic> graphic;
    float fadeValue = 0;  ///< Alpha, 0..1.
    float duration = 0;   ///< Seconds.

private:
    void onFirstFrame() override;
};

/// Lets designer events colour the renderer on its object.
class ScriptableRenderer : public Script {
public:
    static void describe(TypeBuilder<ScriptableRenderer>& type);
    void setMaterialColor(Color c);
    void setEmissionColor(Color c);
    void setEmissionColorWithDoubleIntensity(Color c) { setEmissionColor(c * 2.0f); }
    void setEmissionColorWithTripleIntensity(Color c) { setEmissionColor(c * 3.0f); }
    /// Takes two values, so code calls it rather than designer events.
    void setMaterialPropertyValue(const std::string& propertyName, float value);

private:
    void onCreate() override;

    Ref<Renderer> renderer;
};

/// Lets designer events size and raise its own transform.
class ScriptableTransform : public Script {
public:
    static void describe(TypeBuilder<ScriptableTransform>& type);
    void setScaleY(float y);
    void setScale(float s) { transform().setLocalScale({s, s, s}); }
    void addScale(float s) { transform().setLocalScale(transform().localScale() + Vec3{s, s, s}); }
    /// World y.
    void setPositionY(float y);
    void addPositionY(float dy);
};

/// A bare marker.
class TransformChange : public Script {
public:
    static void describe(TypeBuilder<TransformChange>&) {}
};

}  // namespace zel::game
