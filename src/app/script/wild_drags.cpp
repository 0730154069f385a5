#include "app/script/wild_drags.hpp"

#include "engine/animation/animator.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "engine/input/input.hpp"
#include "engine/input/screen_locator.hpp"
#include "engine/model/model_import.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/render/capture.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/guide/ik/body_grounding.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/guide/ik/ik_multi_guide_point.hpp"
#include "game/guide/points/guide_point.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zel::app {

namespace {

constexpr int kFastFrames = 4;     ///< Frames a fast drag takes from one place to the next.
constexpr int kSlowFrames = 30;    ///< And a slow one.
constexpr int kHoldFrames = 3;     ///< Frames the finger rests at each place.
constexpr int kSettleFrames = 75;  ///< Frames left to settle after the finger lifts.
/// How far a rule may be missed before it counts, in metres: a toy's sole is a few centimetres thick.
constexpr float kFootSlack = 0.05f;
constexpr float kPropSlack = 0.02f;
/// Share of a figure's height that its bones are thick, head included, for the test of one figure inside another.
constexpr float kLimbThickness = 0.045f;
constexpr float kHeadThickness = 0.13f;
/// Circles closer than this on the screen, in pixels of a 540 by 960 window, cover each other.
constexpr float kCircleSpacing = 50;
/// Largest turn of any bone from the model file's, in degrees, that still counts as the rest pose.
constexpr float kRestPoseDegrees = 0.25f;
/// Largest difference of a skinning matrix's turn from the bind pose's that still counts as the bind pose.
constexpr float kBindPoseTolerance = 1e-3f;

const char* const kMeasureNames[WildDrags::kMeasures] = {"pelvis-floor",  "pelvis-head",    "foot-lift",
                                                         "inside-figure", "inside-prop",    "bind-pose",
                                                         "not-a-number",  "circles-overlap"};
const char* const kMeasureRules[WildDrags::kMeasures] = {"the pelvis sank below the floor by",
                                                         "the pelvis rose above the head by",
                                                         "a foot left the floor by",
                                                         "a bone went inside another figure by",
                                                         "a bone went inside a solid prop by",
                                                         "the figure showed its bind or rest pose while held, frames:",
                                                         "a bone's position was not a number, frames:",
                                                         "two circles lie on top of each other, pixels too close:"};

void send(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    Input::queue(std::move(e));
}

std::string_view plainName(std::string_view name) {
    size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

Transform* findBone(Transform& t, std::string_view name) {
    if (plainName(t.object().name()) == name) return &t;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (Transform* found = findBone(t.child(i), name)) return found;
    return nullptr;
}

bool under(const Transform& t, const Transform& ancestor) {
    for (const Transform* up = &t; up; up = up->parent())
        if (up == &ancestor) return true;
    return false;
}

float segmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len = ab.lengthSquared();
    float t = len > 0 ? std::clamp(Vec3::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return Vec3::distance(p, a + ab * t);
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// How deep `p` lies inside the collider, in world units; at most 0 outside.
float depthInside(const Collider& c, Vec3 p) {
    const Transform& t = c.transform();
    Vec3 local = t.inverseTransformPoint(p) - c.center();
    Vec3 scale = t.lossyScale();
    float s = std::min({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        Vec3 half = box->size() * 0.5f;
        Vec3 world(half.x * std::fabs(scale.x), half.y * std::fabs(scale.y), half.z * std::fabs(scale.z));
        Vec3 in(local.x * std::fabs(scale.x), local.y * std::fabs(scale.y), local.z * std::fabs(scale.z));
        return std::min({world.x - std::fabs(in.x), world.y - std::fabs(in.y), world.z - std::fabs(in.z)});
    }
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) return (sphere->radius() - local.length()) * s;
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = std::clamp(capsule->direction(), 0, 2);
        float half = std::max(capsule->height() * 0.5f - capsule->radius(), 0.0f);
        Vec3 along;
        (axis == 0 ? along.x : axis == 1 ? along.y : along.z) = half;
        return (capsule->radius() - segmentDistance(local, -along, along)) * s;
    }
    return 0;
}

}  // namespace

struct WildDrags::Figure {
    // The model and what lies below it live and die together; the rest is held by checked references.
    Ref<Object> model;          ///< The animated model.
    Ref<Transform> rootRef;     ///< The figure as placed in the level: everything of it lies below.
    Object* object = nullptr;   ///< The model, while `model` holds.
    Transform* root = nullptr;  ///< Likewise.
    Transform *hips = nullptr, *head = nullptr, *feet[2] = {nullptr, nullptr};
    Ref<FullBodyIK> ik;
    Ref<game::BodyGrounding> grounding;
    Ref<RagdollRig> ragdoll;
    Ref<SkinnedMeshRenderer> skin;
    std::vector<std::pair<Transform*, Transform*>> bones;  ///< Parent joint to child joint.
    /// Each bone's local turn in the model file, as it stands when nothing poses it; empty when not found.
    std::vector<Quat> rest;
    float height = 1;
    float floor = 0;              ///< The feet's lowest height when the drags began.
    float footStart[2] = {0, 0};  ///< Each foot's height when the current drag began.
    bool footOnFloor[2] = {false, false};
    bool headAbove = true;  ///< The head stood above the pelvis when the current drag began.
    bool complete() const { return object && root && hips && head && feet[0] && feet[1]; }
    /// Still in the world, and taking part in the level.
    bool alive() const { return model && rootRef && object->activeInHierarchy(); }
    /// A rag doll that physics carries has no floor to keep.
    bool letGo() const {
        RagdollRig* r = ragdoll.get();
        return r && r->enabled() && r->mode() == RagdollMode::Active && r->mappingWeight > 0;
    }
};

WildDrags::WildDrags(std::string shotPrefix, bool watching) : shotPrefix_(std::move(shotPrefix)), watching_(watching) {}
WildDrags::~WildDrags() = default;

void WildDrags::plan(World& world) {
    planned_ = true;
    scanFigures(world);
    if (watching_) return;
    std::vector<Object*> circles;
    world.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* point = o.getComponent<game::GuidePoint>(); point && point->enabled() && ScreenLocators::locate(o))
            circles.push_back(&o);
    });
    circles_ = int(circles.size());
    // Where they start: a finger aimed at one must not land on another.
    IntVec2 size = Input::screenSize();
    float spacing = kCircleSpacing * std::min(float(size.x) / 540, float(size.y) / 960);
    for (size_t i = 0; i < circles.size(); ++i)
        for (size_t j = i + 1; j < circles.size(); ++j) {
            auto a = ScreenLocators::locate(*circles[i]), b = ScreenLocators::locate(*circles[j]);
            if (!a || !b) continue;
            float apart = Vec2::distance(*a, *b);
            if (apart < spacing)
                record(
                    world, CirclesOverlap, spacing - apart,
                    fmt::format("\"{}\" and \"{}\", {:.0f} px apart", circles[i]->name(), circles[j]->name(), apart));
        }
    for (Object* c : circles)
        for (int frames : {kFastFrames, kSlowFrames}) runs_.push_back({c, c->name(), frames});
}

void WildDrags::scanFigures(World& world) {
    std::erase_if(figures_, [](const Figure& f) { return !f.model || !f.rootRef; });
    world.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy() || !o.getComponent<Animator>()) return;
        for (const Figure& known : figures_)
            if (known.object == &o) return;
        Figure f;
        f.model = &o;
        f.object = &o;
        f.root = o.transform().parent() ? o.transform().parent() : &o.transform();
        f.ik = o.getComponent<FullBodyIK>();
        f.rootRef = f.root;
        if (f.ik) {
            f.hips = f.ik->pelvis.get();
            f.head = f.ik->head.get();
            f.feet[0] = f.ik->leftFoot.get();
            f.feet[1] = f.ik->rightFoot.get();
        }
        if (!f.hips) f.hips = findBone(o.transform(), "Hips");
        if (!f.head) f.head = findBone(o.transform(), "Head");
        if (!f.feet[0]) f.feet[0] = findBone(o.transform(), "LeftFoot");
        if (!f.feet[1]) f.feet[1] = findBone(o.transform(), "RightFoot");
        if (!f.complete()) return;
        for (size_t i = 0; i < f.root->childCount() && !f.ragdoll; ++i)
            f.ragdoll = f.root->child(i).object().getComponent<RagdollRig>();
        std::vector<Transform*> stack{f.hips};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (size_t i = 0; i < t->childCount(); ++i) {
                Transform& c = t->child(i);
                // The joints' ends, not the eyes or props a hand may carry.
                std::string_view n = plainName(c.object().name());
                if (n.find("Eye") != std::string_view::npos || c.object().name().find("rig:") == std::string::npos)
                    continue;
                f.bones.emplace_back(t, &c);
                stack.push_back(&c);
            }
        }
        std::vector<Object*> all{&o};
        while (!all.empty() && !f.skin.get()) {
            Object* x = all.back();
            all.pop_back();
            if (auto* s = x->getComponent<SkinnedMeshRenderer>(); s && s->mesh) f.skin = s;
            for (size_t i = 0; i < x->transform().childCount(); ++i) all.push_back(&x->transform().child(i).object());
        }
        f.rest = restPose(world, f);
        f.floor = std::min(f.feet[0]->position().y, f.feet[1]->position().y);
        f.height = std::max(f.head->position().y - f.floor, 0.1f);
        for (int s = 0; s < 2; ++s) {
            f.footStart[s] = f.feet[s]->position().y;
            f.footOnFloor[s] = f.footStart[s] - f.floor < kFootSlack;
        }
        f.headAbove = f.head->position().y > f.hips->position().y;
        figures_.push_back(std::move(f));
    });
}

std::vector<Quat> WildDrags::restPose(World& world, const Figure& f) {
    // The model file whose node tree has every bone of the figure by name.
    const ContentFolder* folder = world.resources().contentFolder();
    if (!folder) return {};
    for (const std::string& file : folder->files()) {
        std::filesystem::path path(file);
        if (!isModelFile(path)) continue;
        std::string key = (path.parent_path() / path.stem()).generic_string();
        Ref<Object> model = world.resources().loadTemplate(key);
        if (!model) continue;
        Transform* hips = findBone(model->transform(), plainName(f.hips->object().name()));
        if (!hips) continue;
        std::vector<Quat> rest;
        for (auto& [parent, bone] : f.bones) {
            Transform* same = findBone(*hips, plainName(bone->object().name()));
            if (!same) break;
            rest.push_back(same->localRotation());
        }
        if (rest.size() == f.bones.size()) return rest;
    }
    return {};
}

std::string WildDrags::describeMove() const {
    if (watching_) return fmt::format("frame {} of the watch", frame_);
    if (run_ >= runs_.size()) return "settling";
    const Run& r = runs_[run_];
    return fmt::format("circle \"{}\", {} drag, frame {}", r.name, r.framesPerLeg == kFastFrames ? "fast" : "slow",
                       frame_);
}

void WildDrags::record(World& world, Measure m, float value, const std::string& what) {
    Worst& w = worst_[size_t(m)];
    ++w.count;
    if (value <= w.value) return;
    w.value = value;
    w.where = fmt::format("{} at {:.2f} s ({})", what, world.clock().unscaledTime, describeMove());
    // A picture of a clearly worse case than the last one taken.
    if (shotPrefix_.empty() || value < shotAt_[size_t(m)] * 1.25f + 0.005f) return;
    shotAt_[size_t(m)] = value;
    std::string error;
    captureScreen(world, shotPrefix_ + "-" + kMeasureNames[m] + ".png", error);
}

void WildDrags::measure(World& world, bool held) {
    // Colliders of the level's solid props: not triggers, and not part of any figure.
    std::vector<const Collider*> props;
    world.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            auto* c = dynamic_cast<const Collider*>(&o.component(i));
            if (!c || !c->enabled() || c->isTrigger()) continue;
            bool own = false;
            for (const Figure& f : figures_)
                if (f.rootRef && under(o.transform(), *f.root)) own = true;
            if (!own) props.push_back(c);
        }
    });
    // What the finger really holds: a press may be taken by another circle than the one aimed at.
    std::vector<std::pair<const FullBodyIK*, BodyEffectorType>> driven;
    world.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* p = o.getComponent<game::IKGuidePoint>(); p && p->isTouchDown)
            driven.emplace_back(p->ik.get(), p->effectorType);
        if (auto* p = o.getComponent<game::IKMultiGuidePoint>(); p && p->isTouchDown)
            for (BodyEffectorType t : p->effectorTypes) driven.emplace_back(p->ik.get(), t);
    });
    auto drives = [&](const Figure& f, BodyEffectorType type) {
        for (auto& [rig, t] : driven)
            if (rig && rig == f.ik.get() && t == type) return true;
        return false;
    };
    for (Figure& f : figures_) {
        if (!f.alive()) continue;
        std::string who = f.root->object().name();
        bool numbers = finite(f.hips->position()) && finite(f.head->position());
        for (auto& [a, b] : f.bones) numbers = numbers && finite(b->position());
        if (!numbers) {
            record(world, NotANumber, float(worst_[NotANumber].count + 1), who);
            continue;
        }
        if (f.ik && !f.grounding) f.grounding = f.ik->object().getComponent<game::BodyGrounding>();
        float pelvis = f.hips->position().y;
        bool grounded = !f.letGo();
        if (grounded && pelvis < f.floor) record(world, PelvisFloor, f.floor - pelvis, who);
        if (grounded && f.headAbove && pelvis > f.head->position().y)
            record(world, PelvisHead, pelvis - f.head->position().y, who);
        for (int s = 0; s < 2; ++s) {
            // A figure with no solver moves as its animation does, and only that lifts its feet.
            if (!grounded || !f.ik || !f.footOnFloor[s] ||
                drives(f, s == 0 ? BodyEffectorType::LeftFoot : BodyEffectorType::RightFoot))
                continue;
            // Where the animation puts the foot this frame, when it is known: a step or a jump lifts it.
            const Vec3* animated = f.grounding && f.grounding->enabled() ? f.grounding->animatedFoot(s) : nullptr;
            float from = animated ? animated->y : f.footStart[s];
            float lift = std::fabs(f.feet[s]->position().y - from) - kFootSlack;
            if (lift > 0) record(world, FootLift, lift, who + (s == 0 ? " left foot" : " right foot"));
        }
        // Joints and the middles of bones, against the props and the other figures.
        std::vector<Vec3> points;
        for (auto& [a, b] : f.bones) {
            points.push_back(b->position());
            points.push_back((a->position() + b->position()) * 0.5f);
        }
        for (const Collider* c : props)
            for (Vec3 p : points)
                if (float d = depthInside(*c, p) - kPropSlack; d > 0)
                    record(world, InsideProp, d, who + " inside " + c->object().name());
        for (const Figure& g : figures_) {
            if (&g == &f || !g.alive()) continue;
            float limb = kLimbThickness * g.height, headSize = kHeadThickness * g.height;
            // Two heads are round and big: they meet before any bone of one reaches into the other.
            float heads = Vec3::distance(f.head->position(), g.head->position());
            closestHeads_ = std::min(closestHeads_, heads);
            float apart = kHeadThickness * (f.height + g.height) - heads;
            if (apart > 0) record(world, InsideFigure, apart, who + "'s head in " + g.root->object().name() + "'s");
            for (Vec3 p : points) {
                float deepest = 0;
                for (auto& [a, b] : g.bones)
                    deepest = std::max(deepest, limb - segmentDistance(p, a->position(), b->position()));
                deepest = std::max(deepest, headSize - Vec3::distance(p, g.head->position()));
                if (deepest > 0) record(world, InsideFigure, deepest, who + " inside " + g.root->object().name());
            }
        }
        if (held && !f.rest.empty()) {
            // Every bone turned as in the model file: nothing poses the figure this frame.
            float largest = 0;
            for (size_t i = 0; i < f.bones.size(); ++i)
                largest = std::max(largest, Quat::angle(f.bones[i].second->localRotation(), f.rest[i]));
            closestToRest_ = std::min(closestToRest_, largest);
            if (largest < kRestPoseDegrees) record(world, BindPose, float(worst_[BindPose].count + 1), who);
        }
        if (held && f.skin && f.skin->mesh) {
            // In the bind pose every bone's skinning matrix is the same one, whatever the hips do.
            const Mesh& mesh = *f.skin->mesh;
            size_t n = std::min(mesh.bindPoses.size(), f.skin->bones.size());
            std::vector<Mat4> skinning(n);
            std::optional<Mat4> hips;
            for (size_t i = 0; i < n; ++i)
                if (Transform* bone = f.skin->bones[i].get()) {
                    skinning[i] = bone->localToWorld() * mesh.bindPoses[i];
                    if (bone == f.hips) hips = skinning[i].inverse();
                }
            if (hips) {
                float largest = 0;
                for (size_t i = 0; i < n; ++i) {
                    if (!f.skin->bones[i]) continue;
                    Mat4 m = *hips * skinning[i];
                    for (int r = 0; r < 3; ++r)
                        for (int c = 0; c < 3; ++c)
                            largest = std::max(largest, std::fabs(m.at(r, c) - (r == c ? 1.0f : 0.0f)));
                }
                closestToBind_ = std::min(closestToBind_, largest);
                if (largest < kBindPoseTolerance) record(world, BindPose, float(worst_[BindPose].count + 1), who);
            }
        }
    }
}

void WildDrags::watch(World& world) {
    if (!planned_) plan(world);
    // Figures come and go with the steps and the levels.
    if (++frame_ % 30 == 0) scanFigures(world);
    bool held = false;
    world.forEachObject([&](Object& o) {
        if (auto* point = o.getComponent<game::GuidePoint>(); point && o.activeInHierarchy() && point->isTouchDown)
            held = true;
    });
    measure(world, held);
}

bool WildDrags::step(World& world) {
    if (!planned_) plan(world);
    if (frame_ > 0 || run_ > 0) measure(world, down_);
    while (run_ < runs_.size()) {
        Run& r = runs_[run_];
        if (frame_ == 0) {
            // The circle where it is now, if it is still there to take.
            Object* circle = r.circle.get();
            auto at = circle && circle->activeInHierarchy() ? ScreenLocators::locate(*circle) : std::nullopt;
            IntVec2 size = Input::screenSize();
            if (!at || size.x <= 4 || size.y <= 4) {
                ++run_;
                continue;
            }
            Vec2 w(float(size.x - 3), float(size.y - 3));
            legs_ = {*at, {2, w.y}, {w.x, w.y}, {w.x, 2}, {2, 2}, {w.x * 0.5f, w.y * 0.5f}, *at};
            finger_ = *at;
            for (Figure& f : figures_) {
                if (!f.alive()) continue;
                for (int s = 0; s < 2; ++s) {
                    f.footStart[s] = f.feet[s]->position().y;
                    f.footOnFloor[s] = f.footStart[s] - f.floor < kFootSlack;
                }
                f.headAbove = f.head->position().y > f.hips->position().y;
            }
            send(InputEvent::Kind::Press, finger_);
            down_ = true;
            held_ = r.circle;
            ++frame_;
            return false;
        }
        int leg = r.framesPerLeg + kHoldFrames;
        int moving = int(legs_.size() - 1) * leg;
        if (frame_ <= moving) {
            int i = (frame_ - 1) / leg, k = (frame_ - 1) % leg + 1;
            float t = std::min(1.0f, float(k) / float(r.framesPerLeg));
            finger_ = legs_[size_t(i)] + (legs_[size_t(i + 1)] - legs_[size_t(i)]) * t;
            send(InputEvent::Kind::Move, finger_);
        } else if (frame_ == moving + 1) {
            send(InputEvent::Kind::Release, finger_);
            down_ = false;
        } else if (frame_ == moving + 2) {
            held_ = nullptr;
        } else if (frame_ > moving + kSettleFrames) {
            ++run_;
            frame_ = 0;
            continue;
        }
        ++frame_;
        return false;
    }
    return true;
}

void WildDrags::finish() {
    if (down_) send(InputEvent::Kind::Release, finger_);
    down_ = false;
    held_ = nullptr;
}

std::vector<std::string> WildDrags::faults() const {
    std::vector<std::string> out;
    for (int m = 0; m < kMeasures; ++m) {
        const Worst& w = worst_[size_t(m)];
        if (w.count == 0) continue;
        bool counted = m == BindPose || m == NotANumber;
        if (m == CirclesOverlap) {
            out.push_back(fmt::format("{} {:.0f} ({})", kMeasureRules[m], w.value, w.where));
            continue;
        }
        out.push_back(
            counted ? fmt::format("{} {} ({})", kMeasureRules[m], w.count, w.where)
                    : fmt::format("{} {:.3f} m in {} frames (worst: {})", kMeasureRules[m], w.value, w.count, w.where));
    }
    return out;
}

std::string WildDrags::summary() const {
    std::string bind =
        closestToBind_ < 1e9f ? fmt::format("; nearest the bind pose while held: {:.3f}", closestToBind_) : "";
    if (closestHeads_ < 1e9f) bind += fmt::format("; heads at least {:.2f} m apart", closestHeads_);
    if (closestToRest_ < 1e9f) bind += fmt::format(", the rest pose: {:.1f} degrees", closestToRest_);
    if (watching_)
        return fmt::format("{} frames, {} figures watched, {} rules broken{}", frame_, figures_.size(), faults().size(),
                           bind);
    return fmt::format("{} circles, {} drags, {} figures watched, {} rules broken{}", circles_, runs_.size(),
                       figures_.size(), faults().size(), bind);
}

}  // namespace zel::app
