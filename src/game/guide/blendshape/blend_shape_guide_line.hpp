#pragma once
// Guide lines below a blend-shape guide point. Each projects the point's
// control point onto its own local X axis (the line's mesh spans -0.5..0.5
// there) and turns the offset into the weights of a pair of blend shapes, one
// per direction, or into a rotation or position of an object. Ratio = 2 x offset.

#include "engine/math/bounds.hpp"
#include "engine/math/quat.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"

#include <string>

namespace zel::game {

class BlendShapeGuidePoint;
class BlendShapeMap;

class BlendShapeGuideLine : public Script {
public:
    static void describe(TypeBuilder<BlendShapeGuideLine>& type);

    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;  ///< The mesh whose weights the line drives; none for marker lines.
    std::string blendShapeName;                    ///< Base name of the pair: "<name>_Pos" and "<name>_Neg".
    std::string positionBlendShapeName;            ///< Shape of positive offsets; spelled so, content relies on it.
    std::string negativeBlendShapeName;
    bool centered = false;             ///< One shape serves both directions.
    bool reversed = false;             ///< Weights are written as 1 - value.
    int positiveBlendShapeIndex = -1;  ///< -1 none.
    int negativeBlendShapeIndex = -1;
    Vec3 lastControlPointPosition;              ///< World position of the control point at the last update.
    Ref<BlendShapeGuidePoint> point;            ///< The owning point, found on creation.
    Bounds bounds;                              ///< The line's box, from its renderer.
    float originalPositiveBlendShapeValue = 0;  ///< 0..100, the template's weight.
    float originalNegativeBlendShapeValue = 0;
    float lenienceRatio = 0.1f;  ///< Dead zone around the target, in offset units; spelled so.
    float targetX = 0;           ///< Target offset -0.5..0.5; 0 derives it from the template's weights.
    float progress = 1;          ///< Remaining distance to the target beyond the dead zone, 0..1.
    float ratio = 0;             ///< Current signed ratio, -1..1.
    Ref<BlendShapeMap> map;
    bool trimPos = false;  ///< Kept for content; no effect.
    bool trimNeg = false;
    float blendShapeScale = 1;  ///< Multiplies the written weights; 0 hides the shapes.
    bool ignoreProgress = false;
    bool forceIncludeInAutocomplete = false;
    bool avoidUpdatingBlendShapeIfControlPointUnchanged = true;

    float getProgress() const { return progress; }
    float getRatio() const { return ratio; }
    Vec3 getTargetLocalPosition() const { return {targetX, 0, 0}; }
    /// The line-local offset of the last control-point position, clamped to the line.
    Vec3 getCurrentLocalPosition() const;
    void setTargetX(float x) { targetX = x; }
    float getBlendShapeScale() const { return blendShapeScale; }
    void setBlendShapeScale(float s);
    /// Moves the control point to where the current weights put it (after a restore).
    void syncControlPointWithBlendShapeValue();
    float transformRatioToBlendShapeWeight(float r) const { return r * 100 * blendShapeScale; }
    float transformBlendShapeWeightToRatio(float w) const;
    void recalculateBounds();
    /// Writes one side; `value` 0..1.
    virtual void setBlendShapeValue(int index, float value);

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;

    void updateBlendShapes();
    /// The world position of the point's control point.
    Vec3 controlPointPosition() const;
    /// The line's world point at a line-local offset.
    Vec3 pointAt(float offset) const;

private:
    void resolveShape(const std::string& shapeName, int& index, float& original);
    float weightOf(int index) const;
};

/// Turns an object between two end poses as the control point moves along the line.
class TransformGuideLine : public BlendShapeGuideLine {
public:
    static void describe(TypeBuilder<TransformGuideLine>& type);

    Ref<Transform> movedObject;
    Ref<Transform> positiveLocalTransform;  ///< Its local rotation is the pose at ratio 1.
    Ref<Transform> negativeLocalTransform;  ///< Its local rotation is the pose at ratio -1.
    Quat originalRotation;                  ///< Captured on the first frame, like the two below.
    Quat positiveRotation;
    Quat negativeRotation;
    float updatedRatio = 0;  ///< Signed ratio of this frame's update, consumed after the updates.

    void setBlendShapeValue(int index, float value) override;

protected:
    void onFirstFrame() override;
    void onAfterUpdate() override;
};

/// Places an object on the line at the control point's offset.
class TransformPositionGuideLine : public BlendShapeGuideLine {
public:
    static void describe(TypeBuilder<TransformPositionGuideLine>& type);

    Ref<Transform> movedObject;
    Vec3 movedObjectPositionOffset;  ///< Added to the line point, in world units.
    float updatedRatio = 0;
    bool ignoreAxisX = false;  ///< Keep the moved object's own world x.
    bool ignoreAxisY = false;
    bool ignoreAxisZ = false;
    float smoothLerp = 0;            ///< 0..1 of the way left to go each frame; 0 jumps straight there.
    Ref<Transform> targetTransform;  ///< When set, the target offset is where it stands on the line.

    void setBlendShapeValue(int index, float value) override;

protected:
    void onFirstFrame() override;
    void onAfterUpdate() override;
};

}  // namespace zel::game
