/*
 * Supplies two measures of how much of a blend-shape step is left. One averages the progress of
 * guide points at each call, while the other adds up the changes in the lines' summed progress and
 * takes their share of the target from 1. The second keeps its state between calls, so movement
 * that goes out and back between two calls goes unnoticed.
 */
#include "game/guide/blendshape/blend_shape_progress.hpp"

#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/blendshape/blend_shape_guide_line.hpp"
#include "game/guide/blendshape/blend_shape_guide_point.hpp"

#include <cmath>
#include <stdexcept>

namespace zel::game {

void BlendShapeProgressProvider::describe(TypeBuilder<BlendShapeProgressProvider>& type) {
    type.field("points", &BlendShapeProgressProvider::points)
        .runTimeField("lastProgress", &BlendShapeProgressProvider::lastProgress);
}

void BlendShapeProgressProvider::onCreate() {
    // Authored points take precedence over the search, and their ignoreProgress flag is not looked
    // at.
    if (!points.empty()) return;
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) return;
    for (BlendShapeGuidePoint* point : TransformExtensions::findAll<BlendShapeGuidePoint>(level->transform(), 15))
        if (!point->ignoreProgress) points.push_back(point);
}

float BlendShapeProgressProvider::getProgress() {
    float sum = 0;
    int counted = 0;
    // Points that are gone drop out of the divisor too: 1, 0.5 and a null reference average to
    // 0.75.
    for (auto& point : points)
        if (point) sum += point->getProgress(), ++counted;
    return lastProgress = counted ? sum / float(counted) : 1.0f;
}

void BlendShapeAccumulatedMovementProgressProvider::describe(
    TypeBuilder<BlendShapeAccumulatedMovementProgressProvider>& type) {
    type.field("lines", &BlendShapeAccumulatedMovementProgressProvider::lines)
        .field("accumualtedTotalProgress", &BlendShapeAccumulatedMovementProgressProvider::accumualtedTotalProgress)
        .runTimeField("lastTotalProgressSnapshot",
                      &BlendShapeAccumulatedMovementProgressProvider::lastTotalProgressSnapshot)
        .field("initialAccumulatedProgress", &BlendShapeAccumulatedMovementProgressProvider::initialAccumulatedProgress)
        .field("targetAccumulateProgress", &BlendShapeAccumulatedMovementProgressProvider::targetAccumulateProgress);
}

void BlendShapeAccumulatedMovementProgressProvider::onFirstFrame() {
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) throw std::runtime_error("Blend-shape movement measure " + object().name() + " is not in a level");
    lines.clear();
    for (BlendShapeGuideLine* line : TransformExtensions::findAll<BlendShapeGuideLine>(level->transform(), 10))
        lines.push_back(line);
    // The snapshot starts at the present sum, so progress the lines already have does not count as
    // movement.
    initialAccumulatedProgress = lastTotalProgressSnapshot = linesProgress();
}

float BlendShapeAccumulatedMovementProgressProvider::linesProgress() const {
    float total = 0;
    for (auto& line : lines)
        if (line) total += line->progress;
    return total;
}

float BlendShapeAccumulatedMovementProgressProvider::getProgress() {
    // The negated comparison also refuses NaN.
    if (!(targetAccumulateProgress > 0))
        throw std::runtime_error("Blend-shape movement measure " + object().name() + " needs a target above 0");
    float total = linesProgress();
    // With a target of 2, a sum going from 0.5 to 1 and then to 0.75 over two calls accumulates
    // 0.75 and gives 0.625. A further call without movement adds 0, so several callers can share
    // this measure.
    accumualtedTotalProgress += std::abs(total - lastTotalProgressSnapshot);
    lastTotalProgressSnapshot = total;
    return 1 - accumualtedTotalProgress / targetAccumulateProgress;
}

}  // namespace zel::game
