/*
 * Checks the conversion of numbers and bools to and from text, and the UTF-8 helpers for length,
 * substrings, case, splitting and trimming. Formatting must yield the shortest digits that read
 * back to the same value, whatever C locale is set, so one table of cases runs both in the
 * starting locale and in one with a decimal comma. Parsing accepts a text as a whole or fails. The
 * UTF-8 tests count code points, not bytes, and feed malformed bytes to show that these neither
 * vanish nor hide their neighbours.
 */
#include "engine/math/text.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace zel::text {
namespace {

// Shared by the plain and the locale test, so both must give identical text. It parses a number
// too, because reading can depend on the locale as much as writing.
void expectFormats() {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {7, "7"},
        {2.2f, "2.2"},
        {0.1f, "0.1"},
        {-0.0f, "-0"},
        {0, "0"},
        {-3.75f, "-3.75"},
        {1234567, "1234567"},
        {1e20f, "1e+20"},
        {1e-5f, "1e-05"},
        {0.3333333432674408f, "0.33333334"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFloat(c.value), c.text);
    EXPECT_EQ(formatDouble(0.1), "0.1");
    EXPECT_EQ(formatDouble(2.0), "2");
    EXPECT_EQ(formatDouble(1.0 / 3), "0.3333333333333333");
    float parsed = 0;
    EXPECT_TRUE(parseFloat("2.5", parsed));
    EXPECT_EQ(parsed, 2.5f);
}

// Restores the C locale a test switched away from.
class LocaleScope {
public:
    // A null locale name only queries the current setting. The result is copied because a later
    // setlocale call may overwrite the string it points to.
    LocaleScope() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

}  // namespace

TEST(Text, FormatsFloatsInTheirShortestForm) { expectFormats(); }

TEST(Text, FormattingIgnoresADecimalCommaLocale) {
    LocaleScope scope;
    bool switched = false;
    // Locale names differ between systems, and setlocale returns null for one that is not
    // installed, so the first that works is taken.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    // The skip returns from the test, and scope still puts the old locale back.
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
    expectFormats();
}

TEST(Text, FloatsRoundTrip) {
    // The values include ones near both ends of the normal float range, where losing a digit or an
    // exponent would show.
    for (float v : {0.1f, 1.0f / 3, 123.456f, -7e-12f, 3.4e38f, 1.17549435e-38f}) {
        float back = 0;
        ASSERT_TRUE(parseFloat(formatFloat(v), back)) << formatFloat(v);
        EXPECT_EQ(back, v);
    }
    float back = 0;
    ASSERT_TRUE(parseFloat("-Infinity", back));
    EXPECT_EQ(back, -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(parseFloat("NaN", back));
    EXPECT_TRUE(std::isnan(back));
}

TEST(Text, BoolsAreCapitalised) {
    EXPECT_EQ(formatBool(true), "True");
    EXPECT_EQ(formatBool(false), "False");
}

TEST(Text, ParsingTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case floats[] = {
        {"1.5", true, 1.5f}, {"+2", true, 2},   {"-0.25", true, -0.25f}, {"1e3", true, 1000}, {".5", true, 0.5f},
        {"", false, 0},      {"+", false, 0},   {"+-1", false, 0},       {"1.5x", false, 0},  {" 1", false, 0},
        {"1 ", false, 0},    {"1,5", false, 0}, {"1e", false, 0},        {"1e50", false, 0},  {"0x10", false, 0},
    };
    for (const Case& c : floats) {
        // The marker -99 shows that a failed parse leaves the output untouched.
        float out = -99;
        EXPECT_EQ(parseFloat(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -99.0f) << c.text;
    }
    int i = -1;
    EXPECT_TRUE(parseInt("+42", i));
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(parseInt("-2147483648", i));
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(i, -2147483647 - 1);
    for (const char* bad : {"2147483648", "1.0", "12a", "", "+", "++1", " 3"}) EXPECT_FALSE(parseInt(bad, i)) << bad;
    int64_t big = 0;
    EXPECT_TRUE(parseInt64("9000000000", big));
    EXPECT_EQ(big, 9000000000);
    // This is 2^63, one more than an int64_t can hold.
    EXPECT_FALSE(parseInt64("9223372036854775808", big));
}

TEST(Text, Utf8LengthAndSubstringCountCodePoints) {
    // The text takes 1 + 2 + 4 = 7 bytes but has three code points.
    EXPECT_EQ(utf8Length("añ😀"), 3u);
    EXPECT_EQ(utf8Length(""), 0u);
    EXPECT_EQ(utf8Length("Ωмир"), 4u);
    EXPECT_EQ(utf8Substring("añ😀b", 1, 2), "ñ😀");
    EXPECT_EQ(utf8Substring("añ😀b", 2), "😀b");
    // A start past the end gives an empty text, and a count that is too large, as in the next
    // check, stops at the end.
    EXPECT_EQ(utf8Substring("añ😀b", 9, 2), "");
    EXPECT_EQ(utf8Substring("añ😀b", 3, 50), "b");
    // A malformed byte is one character; a cut-off sequence does not swallow what follows.
    EXPECT_EQ(utf8Length("a\xff"
                         "b"),
              3u);
    // The lead byte announces three bytes but only two are there, so each counts as one and the a
    // still counts. The literal is split because a hex escape would take the a as another digit.
    EXPECT_EQ(utf8Length("\xe2\x82"
                         "a"),
              3u);
    EXPECT_EQ(utf8Length("\xc0\xaf"), 2u);      // overlong
    EXPECT_EQ(utf8Length("\xed\xa0\x80"), 3u);  // surrogate
}

TEST(Text, CaseMappingKnowsAccents) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case pairs[] = {
        {"ñandú", "ÑANDÚ"},
        {"façade über", "FAÇADE ÜBER"},
        {"ÿ", "Ÿ"},
        {"łódź", "ŁÓDŹ"},
        {"čeština", "ČEŠTINA"},
        {"şişli", "ŞIŞLI"},
        {"ăâîșț", "ĂÂÎȘȚ"},
        {"привет ёж", "ПРИВЕТ ЁЖ"},
        {"άλφα ωμέγα", "ΆΛΦΑ ΩΜΈΓΑ"},
        {"tiếng việt", "TIẾNG VIỆT"},
        {"abc 123 😀", "ABC 123 😀"},
    };
    // Each pair runs in both directions, so only letters whose mapping can be undone belong in the
    // table.
    for (const Case& c : pairs) {
        EXPECT_EQ(toUpper(c.lower), c.upper) << c.lower;
        EXPECT_EQ(toLower(c.upper), c.lower) << c.upper;
    }
    // The usual capital form of ß is two letters, so it is left as it is.
    EXPECT_EQ(toUpper("straße"), "STRAßE");
    // Σ is the capital of both σ and ς, so this mapping is checked in one direction only.
    EXPECT_EQ(toUpper("ς"), "Σ");
    // These signs sit among the accented Latin letters, 32 apart like a capital and its small
    // letter, so a plain range rule would turn × into ÷.
    EXPECT_EQ(toLower("×÷"), "×÷");
    // The malformed byte passes through unchanged while the letters on both sides are mapped.
    EXPECT_EQ(toUpper("a\xff"
                      "b"),
              "A\xff"
              "B");
}

TEST(Text, SplitKeepsEmptyPiecesAndTrimStripsSpace) {
    using Parts = std::vector<std::string_view>;
    // The number of pieces is one more than the number of separators, so even an empty text gives
    // one empty piece.
    EXPECT_EQ(split("a,,b", ','), (Parts{"a", "", "b"}));
    EXPECT_EQ(split("", ','), (Parts{""}));
    EXPECT_EQ(split(",x,", ','), (Parts{"", "x", ""}));
    EXPECT_EQ(split("abc", ','), (Parts{"abc"}));
    EXPECT_EQ(trim("  a b \t\n"), "a b");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(trim("x"), "x");
}

}  // namespace zel::text
