#pragma once
// Design-time generators that mostly carry settings: laying templates along a
// path or in a grid, offsetting and spacing platforms, placing a raised-platform
// run's items, and posing a character as the start of a pose level.

#include "engine/ik/biped_solver.hpp"
#include "engine/math/range.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/routine.hpp"
#include "game/common/util/utils.hpp"
#include "game/variants/generation/generator.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zel {
class Animator;
class FullBodyIK;
}  // namespace zel

namespace zel::game {

class IKGuidePoint;
class RaisedPlatformRunnerManager;

enum class GeneratorAxis { X = 0, Y = 1, Z = 2 };

/// Copies of a template spaced `gap` apart along a path.
class GenerateAlongPath : public Generator {
public:
    static void describe(TypeBuilder<GenerateAlongPath>& type);
    Ref<Object> itemTemplate;  ///< "template" in data files.
    float gap = 0;

    void generate() override {}
};

/// Copies of a template in a grid of `count` items per axis.
class GenerateInGrid : public Generator {
public:
    static void describe(TypeBuilder<GenerateInGrid>& type);
    Ref<Object> itemTemplate;  ///< "template" in data files.
    Vec3 count;
    Vec3 itemSize;
    bool intertwined = false;

    void generate() override {}
};

/// Offsets of the platforms below, one per platform along an axis.
class OffsetPlatforms : public Generator {
public:
    static void describe(TypeBuilder<OffsetPlatforms>& type);
    GeneratorAxis axis = GeneratorAxis::X;
    std::vector<float> offsets;

    void generate() override {}
};

/// A row of `count` platforms of a size within `size` along an axis.
class SpaceOutPlatforms : public Generator {
public:
    static void describe(TypeBuilder<SpaceOutPlatforms>& type);
    Ref<Object> platformTemplate;
    Vec3 platformBounds = Vec3::one();
    bool scaleToFit = false;
    FloatRange size;
    GeneratorAxis axis = GeneratorAxis::X;
    int count = 0;

    void generate() override {}
};

/// A screen grid laid out by hand: nothing to make and nothing to remove.
class UIGridGenerator : public Generator {
public:
    static void describe(TypeBuilder<UIGridGenerator>& type);
    void generate() override {}
    void clearGenerated() override {}
};

/// Item templates placed on the platforms of a raised-platform run, under a child named `containerName` of
/// each platform.
class RunnerPlatformItemGenerator : public Generator {
public:
    static void describe(TypeBuilder<RunnerPlatformItemGenerator>& type);
    Ref<RaisedPlatformRunnerManager> runnerManager;
    std::vector<Ref<Object>> itemTemplates;
    std::string containerName;
    FloatRange distanceGapRange;
    FloatRange horizontalOffsetRange;
    FloatRange verticalOffsetRange;
    RangedVector3 rotationRange;
    FloatRange scaleRange{1, 1};

    void generate() override {}
    /// With `clearOnGenerate`, destroys at once the item container of every platform of the run.
    void clearGenerated() override;
    using Generator::clearGenerated;
};

/// Freezes a character's animator at a moment of a clip (`targetPose`) and records the pose its solver reaches
/// from there as the markers a pose level measures against; then leaves it at `originalPose`, when named.
class PoseLevelGenerator : public Generator {
public:
    static void describe(TypeBuilder<PoseLevelGenerator>& type);
    std::vector<Ref<IKGuidePoint>> templateGuidePoints;
    float originalPoseNormalizedTime = 0;
    float targetPoseNormalizedTime = 0;
    std::string originalPose;
    std::string targetPose;
    std::vector<BodyEffectorType> types;
    Vec3 originalPositionOffset;
    bool fadeOutIKOnCompletion = true;
    bool fadeOrientation = false;
    Ref<Transform> optionalTargetPosition;
    bool fluid = false;
    Ref<FullBodyIK> ik;

    /// Only while the game runs: poses the character and, a frame later, records the markers.
    void generate() override;
    /// The markers stay until the next generation replaces them.
    void clearGenerated() override {}
    using Generator::clearGenerated;
    Routine doGenerate();
    /// Plays `poseName` on the base layer at `normalizedTime` of its clip and freezes it there.
    static void setAnimatorPose(Animator& animator, std::string poseName, float normalizedTime);

private:
    Animator* findAnimator() const;
};

}  // namespace zel::game
