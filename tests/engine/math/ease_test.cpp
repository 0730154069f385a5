/*
 * Checks the easing functions first by rules that whole groups must obey, then by known values.
 * evaluate() takes the kind, the progress and two optional numbers that change the shape of some
 * kinds, and progress outside 0 to 1 is allowed. Several tests loop over the numeric values of the
 * kinds, so they depend on the numbering having no gaps, and the last test pins that numbering.
 */
#include "engine/math/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zel {
namespace {

// Upper end of the loops over all kinds. It must name the last kind, or those after it go
// untested.
constexpr int kLast = static_cast<int>(Ease::InOutFlash);

// Works because the flash kinds are numbered after the others.
bool isFlash(Ease e) { return e >= Ease::Flash; }

}  // namespace

TEST(Ease, EndsAreExactAndCurvesAreContinuousThere) {
    for (int i = 0; i <= kLast; ++i) {
        auto e = static_cast<Ease>(i);
        // Compared exactly, so a formula that merely comes close to 0 or 1 at the ends fails.
        EXPECT_EQ(evaluate(e, 0), 0.0f) << easeName(e);
        EXPECT_EQ(evaluate(e, 1), 1.0f) << easeName(e);
        // The exact ends must not hide a formula that lands elsewhere.
        EXPECT_NEAR(evaluate(e, 1e-6f), 0.0f, 0.01f) << easeName(e);
        EXPECT_NEAR(evaluate(e, 1 - 1e-6f), 1.0f, 0.01f) << easeName(e);
    }
}

TEST(Ease, InOutKindsMeetAtTheMiddle) {
    const Ease kinds[] = {Ease::InOutSine,  Ease::InOutQuad,   Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint, Ease::InOutExpo,   Ease::InOutCirc,  Ease::InOutElastic,
                          Ease::InOutBack,  Ease::InOutBounce, Ease::Linear};
    for (Ease e : kinds) {
        EXPECT_NEAR(evaluate(e, 0.5f), 0.5f, 1e-5f) << easeName(e);
        // In-out kinds usually use one formula for each half; samples just before and just after
        // the middle catch a jump between them.
        EXPECT_NEAR(evaluate(e, 0.5f - 1e-6f), evaluate(e, 0.5f + 1e-6f), 0.01f) << easeName(e);
    }
}

TEST(Ease, InAndOutMirrorEachOther) {
    const Ease pairs[][2] = {
        {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce}};
    // The out curve is the in curve turned half round about (0.5, 0.5). For InQuad at 0.3, 0.09
    // equals 1 - OutQuad(0.7) = 1 - 0.91. Elastic and flash kinds are not in the table.
    for (const auto& p : pairs)
        for (float t : {0.1f, 0.3f, 0.6f, 0.85f})
            EXPECT_NEAR(evaluate(p[0], t), 1 - evaluate(p[1], 1 - t), 1e-5f) << easeName(p[0]) << " at " << t;
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease e;
        float t, value;
    };
    // From InQuad to InQuint the values are 0.5 to the powers 2 to 5. InExpo is 2^(10 * (0.5 - 1))
    // = 2^-5 = 0.03125, InOutQuad is 2 * 0.25² = 0.125, and InCirc is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCirc, 0.6f, 0.2f},
    };
    for (const Case& c : cases) EXPECT_NEAR(evaluate(c.e, c.t), c.value, 1e-5f) << easeName(c.e) << " at " << c.t;
}

TEST(Ease, UnsetMeansOutQuadAndUnknownNumbersToo) {
    for (float t : {0.2f, 0.5f, 0.9f, 1.5f}) {
        EXPECT_EQ(evaluate(Ease::Unset, t), evaluate(Ease::OutQuad, t));
        EXPECT_EQ(evaluate(static_cast<Ease>(99), t), evaluate(Ease::OutQuad, t));
    }
    // Shows that the fallback is a real choice of curve: OutQuad gives 0.75 here and Linear gives
    // 0.5.
    EXPECT_NE(evaluate(Ease::Unset, 0.5f), evaluate(Ease::Linear, 0.5f));
}

TEST(Ease, OvershootIsNotClampedAndWorksOutside0To1) {
    float peak = 0;
    // OutBack runs past its target before settling, so its highest sample must lie clearly above
    // 1. InBack below does the reverse and first dips under 0.
    for (float t = 0; t <= 1; t += 0.01f) peak = std::fmax(peak, evaluate(Ease::OutBack, t));
    EXPECT_GT(peak, 1.05f);
    float dip = 0;
    for (float t = 0; t <= 1; t += 0.01f) dip = std::fmin(dip, evaluate(Ease::InBack, t));
    EXPECT_LT(dip, -0.05f);
    // A larger overshoot goes further.
    EXPECT_GT(evaluate(Ease::OutBack, 0.6f, 4), evaluate(Ease::OutBack, 0.6f));
    EXPECT_GT(std::fabs(evaluate(Ease::OutElastic, 0.1f) - 1), 0.1f);
    // Only the last argument differs, so this fails if the elastic formula ignores it.
    EXPECT_NE(evaluate(Ease::OutElastic, 0.25f, 1, 0.1f), evaluate(Ease::OutElastic, 0.25f, 1, 0));

    EXPECT_FLOAT_EQ(evaluate(Ease::Linear, 1.5f), 1.5f);
    // The square of -1 is 1, which shows that progress before the start is not clamped to 0.
    EXPECT_FLOAT_EQ(evaluate(Ease::InQuad, -1), 1);
    // Outside 0 to 1 a plain formula can break down: a circular one would take the square root of
    // 1 - 9 at 3. Each kind must still return a finite number.
    for (int i = 0; i <= kLast; ++i)
        for (float t : {-0.5f, 1.5f, 3.0f})
            EXPECT_TRUE(std::isfinite(evaluate(static_cast<Ease>(i), t))) << i << " at " << t;
}

TEST(Ease, FlashSwingsTheGivenNumberOfTimes) {
    // One swing by default; an even count ends back where it started.
    EXPECT_FLOAT_EQ(evaluate(Ease::Flash, 0.4f), 0.4f);
    // With n swings each takes 1/n of the time, going up to 1 and back down in turn, so an even
    // count ends at 0 and an odd one at 1.
    EXPECT_EQ(evaluate(Ease::Flash, 1, 2), 0.0f);
    EXPECT_EQ(evaluate(Ease::Flash, 1, 3), 1.0f);
    EXPECT_FLOAT_EQ(evaluate(Ease::Flash, 0.5f, 2), 1);
    EXPECT_FLOAT_EQ(evaluate(Ease::Flash, 0.25f, 4), 1);
    // With 4 swings each lasts 0.25, so 0.375 is halfway down the second one.
    EXPECT_FLOAT_EQ(evaluate(Ease::Flash, 0.375f, 4), 0.5f);
    EXPECT_LT(evaluate(Ease::InFlash, 0.5f), evaluate(Ease::Flash, 0.5f));
    EXPECT_GT(evaluate(Ease::OutFlash, 0.5f), evaluate(Ease::Flash, 0.5f));
    EXPECT_TRUE(isFlash(Ease::InOutFlash));
}

TEST(Ease, NamesFollowTheNumbering) {
    EXPECT_STREQ(easeName(Ease::Unset), "Unset");
    EXPECT_STREQ(easeName(Ease::OutQuad), "OutQuad");
    EXPECT_STREQ(easeName(Ease::InOutFlash), "InOutFlash");
    // One past the end has no name, which also shows that no named kind follows InOutFlash and
    // that kLast is still right.
    EXPECT_STREQ(easeName(static_cast<Ease>(kLast + 1)), "Unknown");
    // Content refers to these by number.
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::InElastic), 23);
    EXPECT_EQ(static_cast<int>(Ease::Flash), 32);
    // A kind inserted anywhere earlier would shift this number.
    EXPECT_EQ(kLast, 35);
}

}  // namespace zel
