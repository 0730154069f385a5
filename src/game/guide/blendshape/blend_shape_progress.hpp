#pragma once
// Progress from how much the player has moved the level's blend-shape lines,
// in either direction: every change of their summed progress counts.

#include "game/flow/progress/progress_provider.hpp"

#include <vector>

namespace zel::game {

class BlendShapeGuideLine;
class BlendShapeGuidePoint;

/// The mean progress of the level's blend-shape guide points.
class BlendShapeProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<BlendShapeProgressProvider>& type);

    std::vector<Ref<BlendShapeGuidePoint>> points;  ///< Empty: every active point of the level that counts.
    float lastProgress = 1;

    /// 1 with no points.
    float getProgress() override;

protected:
    void onCreate() override;
};

class BlendShapeAccumulatedMovementProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<BlendShapeAccumulatedMovementProgressProvider>& type);

    std::vector<Ref<BlendShapeGuideLine>> lines;  ///< Every active line of the level, found on the first frame.
    float accumualtedTotalProgress = 0;           ///< Spelled so; content relies on it.
    float lastTotalProgressSnapshot = 0;
    float initialAccumulatedProgress = 0;  ///< The lines' summed progress on the first frame.
    float targetAccumulateProgress = 0;    ///< Movement that solves the step; must be set above 0.

    /// 1 less the movement so far over the target, unclamped; counts only what changed since the last call.
    float getProgress() override;

protected:
    void onFirstFrame() override;

private:
    float linesProgress() const;
};

}  // namespace zel::game
