#pragma once
// Drags the tip of a bone chain (a tail, a neck, a tentacle) bent by a FABRIK
// chain: the chain's target follows the control point, a leash keeps the point
// near the tip, and it snaps back to the tip on release. Its progress comes
// from the base and its progress behaviour.

#include "engine/ik/fabrik_chain.hpp"
#include "engine/math/ease.hpp"
#include "engine/math/layer_mask.hpp"
#include "engine/tween/tween.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/variants/generation/generator.hpp"

#include <vector>

namespace zel::game {

class FABRIKGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<FABRIKGuidePoint>& type);

    Ref<FabrikChain> fabrik;
    float weight = 1;                     ///< 0..1, given to the chain at initialisation.
    Vec3 positionOffset;                  ///< Chain target = control point + this.
    bool positionOffsetIsLocal = false;   ///< `positionOffset` is in this object's frame.
    float maxEffectorToBoneDistance = 1;  ///< Leash between control point and tip, in world units.
    Vec3 originalBasePosition;            ///< The base bone at initialisation.
    Vec3 originalTipPosition;             ///< Rest position; source of the coordinates on ignored plane axes.
    bool snapEffectorOrientationToAnimation = true;
    bool syncEffectorWithControlPointOnUpdate = false;
    float touchDistanceToPointToMove = 0;  ///< Touch-down radius; 0 accepts a touch anywhere on the plane.
    Ease progressEase = Ease::Linear;      ///< InSine once made easy; nothing else reads it.
    bool movingToBone = false;
    Sequence movingToBoneTween;
    bool allowSnapControlPointBackToBoneOnTouchUp = true;
    Vec3 deltaTouchStartPositionToControlPoint;  ///< Control point minus touch point at the last toggle.
    Ref<Transform> baseBone;                     ///< First bone of the chain, taken on the first frame.
    Ref<Transform> tipBone;                      ///< Last bone of the chain.
    LayerMask impenetrableLayerMasks = LayerMask::none();
    float impenetrableObstacleRaycastLength = 1.5f;
    bool ueGlobalEffectorPositioning = false;  ///< Spelled so; the chain's target is the world point itself.
    bool allowMakingEasy = true;

    void makeEasy() override;
    float getGuidePointSpriteScaleForProgress(float progress) override;
    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    using GuidePoint::snapToBounds;
    Vec3 snapToBounds(Vec3 point) override;
    using GuidePoint::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint, Vec3 delta) override;

    Vec3 getPositionOffset() const;
    void syncEffectorWithControlPoint();
    void syncControlPointWithEffector();
    void setSyncEffectorWithControlPointOnUpdate(bool on) { syncEffectorWithControlPointOnUpdate = on; }
    void setOriginalPosition(Vec3 v) { originalTipPosition = v; }
    void moveOriginalPosition(Vec3 by) { originalTipPosition = originalTipPosition + by; }
    void poseToAnimation();
    void cancelMovingToBone();
    void syncControlPointWithBone();
    bool isSyncingEffectorInUpdate() const;

protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onUpdate() override;

private:
    Transform& tip() const;
    Routine doInitialize();
    Routine doCheckLeash();
    Routine doSnapControlPointBackToBone(float duration);
    Routine doSyncControlPointWithBone();
};

/// Lists a chain's bones for the designer; building does nothing.
class FABRIKBoneInitializer : public Generator {
public:
    static void describe(TypeBuilder<FABRIKBoneInitializer>& type);

    std::vector<Ref<Transform>> bones;

    void generate() override {}
};

}  // namespace zel::game
