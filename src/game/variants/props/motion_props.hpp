#pragma once
// Props that move with the level: a cereal box that pours as it is carried, a veil (or cape) that grows
// longer step by step, and a hoop that swings around a moving body.

#include "engine/math/bounds.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/variants/generation/generator.hpp"

namespace zel {
class LineRenderer;
}  // namespace zel

namespace zel::game {

class FramingCamera;
class Level;
class TrailRendererWithVelocity;

/// Pours a piece of cereal each time it has moved a little while pouring is on, inside the box drawn by
/// `spawnBounds`' mesh.
class CerealBox : public Script {
public:
    static void describe(TypeBuilder<CerealBox>& type);

    Ref<Transform> spawnBounds;  ///< Carries the mesh renderer of the pouring volume.
    Bounds bounds;               ///< Its world box, on the first frame.
    Ref<Object> cerealPieceTemplate;
    Ref<Level> level;
    int maxCerealPieceCount = 100;  ///< One more than this pours in all.
    int spawnedCerealCount = 0;
    bool shouldPourCereal = false;
    Vec3 lastPosition;

    void setShouldPourCereal(bool b) { shouldPourCereal = b; }

private:
    void onFirstFrame() override;
    void onUpdate() override;
    void pour();

    Bounds localBounds_;  // the pouring volume in spawnBounds' own space
};

/// A trail that grows in steps: each step moves the camera down and tilts it, slows the trail's drift,
/// tiles its texture and makes it wave, all by the count over the full count.
class WeddingVeil : public Generator {
public:
    static void describe(TypeBuilder<WeddingVeil>& type);

    int count = 0;
    int maxCount = 0;
    float paddingStart = 0, paddingEnd = 0;  ///< The framing camera's bottom padding at 0 and at the full count.
    float pitchStart = 0, pitchEnd = 0;      ///< Degrees.
    float trailSpeedStartZ = 0, trailSpeedEndZ = 0, trailSpeedStartY = 0, trailSpeedEndY = 0;
    float tilingStart = 0, tilingEnd = 0;
    float oscilationStart = 0, oscilationEnd = 0;  ///< How strongly the trail waves.
    Ref<TrailRendererWithVelocity> trailRenderer;
    Ref<LineRenderer> lineRenderer;
    Ref<FramingCamera> cameraTarget;
    Vec3 trailVelocity;
    float trailVelocityOffset = 0;
    float oscilation = 0;

    /// Eases from the present ratio to the new one over half a second.
    void setCount(int newcount);
    void increment() { setCount(count + 1); }
    void generate() override { increment(); }
    void clearGenerated() override {}
    /// Lays out everything the count drives for a ratio: eased for the camera, clamped for the rest.
    void applyRatio(float ratio);

private:
    void onFirstFrame() override;
    void onUpdate() override;
};

/// Swings a hoop around a moving body: the faster `movedObject` goes, the more it turns toward it.
class HoolaHoop : public Script {
public:
    static void describe(TypeBuilder<HoolaHoop>& type);

    Ref<Transform> pivot;
    Ref<Transform> movedObject;
    Vec3 lastMovedObjectPosition;
    float lerpMovementMultiplier = 0.1f;
    Vec3 originalPosition;
    bool rotate = true;
    bool reposition = true;

private:
    void onFirstFrame() override;
    void onUpdate() override;
};

}  // namespace zel::game
