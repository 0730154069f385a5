#include "game/guide/ik/body_grounding.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>

namespace zel::game {

namespace {

/// Share of a limb's length past which a target strains it, as the solver's comfortable reach has it.
constexpr float kStrain = 0.95f;
/// Seconds the feet stay planted after the last strain, so that a target about the edge of reach does not flicker.
constexpr double kStrainHold = 0.5;

bool same(const BodyEffector& a, const BodyEffector& b) {
    return a.position == b.position && a.rotation == b.rotation && a.positionWeight == b.positionWeight &&
           a.rotationWeight == b.rotationWeight;
}

}  // namespace

void BodyGrounding::describe(TypeBuilder<BodyGrounding>& type) {
    type.field("ik", &BodyGrounding::ik)
        .field("armAllowance", &BodyGrounding::armAllowance)
        .field("legAllowance", &BodyGrounding::legAllowance);
}

BodyGrounding& BodyGrounding::keep(FullBodyIK& rig) {
    Object& o = rig.object();
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* found = dynamic_cast<BodyGrounding*>(&o.component(i)); found && found->ik.get() == &rig)
            return *found;
    auto& added = o.addComponent<BodyGrounding>();
    added.ik = &rig;
    return added;
}

Vec3 BodyGrounding::withinReach(Vec3 target, Vec3 base, float reach) {
    Vec3 d = target - base;
    float length = d.length();
    if (length <= reach || length <= 0) return target;
    return base + d * (reach / length);
}

void BodyGrounding::onAfterUpdate() {
    FullBodyIK* rig = ik.get();
    if (!rig) return;
    // The bones hold the animated pose now, before the solver bends them.
    Transform* feet[2] = {rig->leftFoot.get(), rig->rightFoot.get()};
    if (feet[0] && feet[1]) {
        animatedFeet_ = {feet[0]->position(), feet[1]->position()};
        animatedFrame_ = world().clock().frameCount;
    }
    if (!rig->enabled() || rig->weight() <= 0) return;
    // A frame that ended before the put-back ran leaves nothing behind.
    putBack();
    auto change = [&](BodyEffectorType type, auto&& edit) {
        BodyEffector& e = rig->effector(type);
        Held& h = held_[size_t(type)];
        h.level = e;
        edit(e);
        h.ours = e;
        h.changed = !same(h.level, h.ours);
    };
    const Ref<Transform>* limbs[kLimbCount][3] = {{&rig->leftUpperArm, &rig->leftForearm, &rig->leftHand},
                                                  {&rig->rightUpperArm, &rig->rightForearm, &rig->rightHand},
                                                  {&rig->leftThigh, &rig->leftCalf, &rig->leftFoot},
                                                  {&rig->rightThigh, &rig->rightCalf, &rig->rightFoot}};
    std::array<float, kLimbCount> lengths{};
    bool strained = false;
    for (int l = 0; l < kLimbCount; ++l) {
        Transform *base = limbs[l][0]->get(), *mid = limbs[l][1]->get(), *tip = limbs[l][2]->get();
        if (!base || !mid || !tip) continue;
        lengths[size_t(l)] =
            Vec3::distance(base->position(), mid->position()) + Vec3::distance(mid->position(), tip->position());
        const BodyEffector& e = rig->effector(limbTip(l));
        Vec3 target = e.target ? e.target->position() : e.position;
        if (e.positionWeight > 0 && Vec3::distance(target, base->position()) > kStrain * lengths[size_t(l)])
            strained = true;
    }
    double now = world().clock().unscaledTime;
    if (strained) strainedUntil_ = now + kStrainHold;
    // While a limb is asked past its reach, the rest of the body would follow it: the free feet are planted where
    // the animation puts them, and the pelvis stays upright over them.
    // A limb the level lets go of takes the body along wherever it goes.
    bool follows = false;
    for (BodyEffectorType type : letGo_) follows = follows || rig->effector(type).positionWeight > 0;
    if (now < strainedUntil_ && !follows) {
        bool planted = true;
        for (int s = 0; s < 2; ++s) {
            BodyEffectorType type = s == 0 ? BodyEffectorType::LeftFoot : BodyEffectorType::RightFoot;
            BodyEffector& e = rig->effector(type);
            if (e.positionWeight > 0 || e.target) continue;
            if (!feet[s] || isLetGo(type)) {
                planted = false;
                continue;
            }
            change(type, [&](BodyEffector& f) {
                f.position = feet[s]->position();
                f.rotation = feet[s]->rotation();
                f.positionWeight = 1;
                f.rotationWeight = std::max(f.rotationWeight, 1.0f);
            });
        }
        Transform* pelvis = rig->pelvis.get();
        BodyEffector& body = rig->effector(BodyEffectorType::Body);
        if (planted && pelvis && body.rotationWeight <= 0 && !body.target)
            change(BodyEffectorType::Body, [&](BodyEffector& b) {
                b.rotation = pelvis->rotation();
                b.rotationWeight = 1;
            });
    }
    // Targets beyond what the limb can reach from its animated place only drag the rest of the body after them.
    for (int l = 0; l < kLimbCount; ++l) {
        BodyEffectorType type = limbTip(l);
        BodyEffector& e = rig->effector(type);
        Transform* base = limbs[l][0]->get();
        if (!base || lengths[size_t(l)] <= 0 || e.positionWeight <= 0 || held_[size_t(type)].changed || isLetGo(type))
            continue;
        float reach = lengths[size_t(l)] * (1 + (l < 2 ? armAllowance : legAllowance));
        Vec3 target = e.target ? e.target->position() : e.position;
        Vec3 within = withinReach(target, base->position(), reach);
        if (within == target) continue;
        change(type, [&](BodyEffector& f) {
            f.position = within;
            // A target object would copy its place over this one.
            f.target = nullptr;
        });
    }
    start(doPutBack());
}

void BodyGrounding::letGo(BodyEffectorType type) {
    if (!isLetGo(type)) letGo_.push_back(type);
}

bool BodyGrounding::isLetGo(BodyEffectorType type) const {
    return std::find(letGo_.begin(), letGo_.end(), type) != letGo_.end();
}

const Vec3* BodyGrounding::animatedFoot(int side) const {
    if (animatedFrame_ != world().clock().frameCount || side < 0 || side > 1) return nullptr;
    return &animatedFeet_[size_t(side)];
}

Routine BodyGrounding::doPutBack() {
    co_await endOfFrame();
    putBack();
}

void BodyGrounding::putBack() {
    FullBodyIK* rig = ik.get();
    for (int i = 0; i < kEffectorCount; ++i) {
        Held& h = held_[size_t(i)];
        if (!h.changed) continue;
        h.changed = false;
        if (!rig) continue;
        BodyEffector& e = rig->effector(BodyEffectorType(i));
        // What the level set since stays.
        if (same(e, h.ours) && e.target == h.ours.target) e = h.level;
    }
}

void BodyGrounding::onDisable() { putBack(); }

}  // namespace zel::game
