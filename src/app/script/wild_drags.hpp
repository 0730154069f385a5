#pragma once
// A careless player's drags, and what they must never do to a figure. Each
// circle on the screen is pressed, dragged to the window's four corners, its
// middle and back where it started, once fast and once slow, then let go and
// left to settle. Every frame of it, every figure is measured: its pelvis stays
// above the floor and below its head, feet that stood on the floor keep it
// unless the held circle drives them, no bone lies inside another figure or a
// solid prop, and no figure shows its bind pose while a circle is held. The
// worst frame of each measure is saved as a picture. Before the drags, no two
// circles may lie on top of each other. A watch takes the same
// measures while a script plays the level its own way.

#include "engine/math/quat.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/object.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zel {
class World;
}

namespace zel::app {

class WildDrags {
public:
    /// Pictures of the worst frames go to "<shotPrefix>-<measure>.png"; an empty prefix takes none. A watch drags
    /// nothing: it only measures the figures, frame after frame, while the script plays on.
    explicit WildDrags(std::string shotPrefix, bool watching = false);
    ~WildDrags();
    WildDrags(const WildDrags&) = delete;
    WildDrags& operator=(const WildDrags&) = delete;

    /// Queues this frame's input and measures the last frame. True once every drag has been played.
    bool step(World& world);
    /// Measures the last frame, for a watch; the bind pose counts while any circle is held.
    void watch(World& world);
    /// Lifts a held finger.
    void finish();
    /// One line per broken rule, worst first; empty when the figures held up.
    std::vector<std::string> faults() const;
    /// What was played and the worst value of each measure.
    std::string summary() const;

    enum Measure {
        PelvisFloor,
        PelvisHead,
        FootLift,
        InsideFigure,
        InsideProp,
        BindPose,
        NotANumber,
        CirclesOverlap,
        kMeasures
    };

private:
    struct Figure;
    struct Worst {
        float value = 0;  ///< How far past the rule, in metres (or frames for the bind pose).
        std::string where;
        int count = 0;  ///< Frames that broke the rule.
    };
    void plan(World& world);
    void scanFigures(World& world);
    static std::vector<Quat> restPose(World& world, const Figure& f);
    void measure(World& world, bool held);
    void record(World& world, Measure m, float value, const std::string& what);
    std::string describeMove() const;

    struct Run {
        Ref<Object> circle;
        std::string name;
        int framesPerLeg = 0;
    };
    std::string shotPrefix_;
    std::vector<Figure> figures_;
    std::vector<Run> runs_;
    bool planned_ = false;
    size_t run_ = 0;
    int frame_ = 0;  ///< Frames into the current run.
    std::vector<Vec2> legs_;
    Vec2 finger_;
    bool down_ = false;
    Ref<Object> held_;
    bool watching_ = false;
    std::array<Worst, kMeasures> worst_{};
    std::array<float, kMeasures> shotAt_{};
    int circles_ = 0;
    float closestToBind_ = 1e10f;  ///< The smallest skinning difference from the bind pose seen while held.
    float closestToRest_ = 1e10f;  ///< The smallest largest bone turn from the rest pose seen while held, degrees.
    float closestHeads_ = 1e10f;   ///< The nearest two figures' heads came, in metres.
};

}  // namespace zel::app
