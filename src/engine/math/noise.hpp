#pragma once
// Smooth 2D noise for wobble, shake and idle motion.

namespace zel {

/// Gradient noise in 0..1, varying smoothly over about one unit. The lattice is shifted by a fixed fraction,
/// so whole-number samples are not all 0.5 and each whole-numbered row (noise(x, 0), noise(x, 1), ...)
/// is a different signal: callers use rows as independent channels. Non-finite input gives 0.5.
float gradientNoise(float x, float y);

}  // namespace zel
