/*
 * Pins down the text the number formatter produces for floats and whole numbers, using tables of
 * inputs and exact expected strings. Many inputs sit at the borders where rounding, sign or
 * notation changes.
 */
#include "game/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

struct Case {
    float value;
    std::string expected;
};

TEST(NumberFormatTest, GeneralIsTheShortestFormWithSevenSignificantDigits) {
    // 12345678 has eight digits, so it is rounded to seven and shown with an exponent; 0.0001 is
    // still written out, while 0.00001 takes the exponent form. Negative zero loses its sign.
    const std::vector<Case> cases = {
        {2.f, "2"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {-3.75f, "-3.75"},
        {100.f, "100"},
        {1.f / 3.f, "0.3333333"},
        {1234567.f, "1234567"},
        {12345678.f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::General(c.value), c.expected) << c.expected;
    }
}

TEST(NumberFormatTest, OneDecimalRoundsTheShownDigitsHalfAwayFromZero) {
    // The value is first brought to seven significant digits, and those digits are rounded again:
    // 12345678 becomes 12345680.0. -0.04 rounds to zero and drops its sign.
    const std::vector<Case> cases = {
        {2.f, "2.0"},   {0.f, "0.0"},     {2.25f, "2.3"},  {0.25f, "0.3"},
        {1.05f, "1.1"},  // stored as 1.04999995, shown as 1.050000
        {0.35f, "0.4"}, {-1.25f, "-1.3"}, {0.04f, "0.0"},  {-0.04f, "0.0"},
        {0.05f, "0.1"}, {9.96f, "10.0"},  {0.001f, "0.0"}, {12345678.f, "12345680.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::OneDecimal(c.value), c.expected) << c.expected;
    }
}

TEST(NumberFormatTest, RoundedWholeTakesHalvesToTheEvenNeighbour) {
    // Halves go both ways: 2.5 falls to 2 while 3.5 rises to 4. -0.4 becomes 0 without a sign.
    const std::vector<Case> cases = {
        {2.5f, "2"},  {3.5f, "4"},       {-2.5f, "-2"},     {2.4999f, "2"}, {2.6f, "3"},
        {-0.4f, "0"}, {1234.5f, "1234"}, {1235.5f, "1236"}, {0.5f, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::RoundedWhole(c.value), c.expected) << c.value;
    }
}

TEST(NumberFormatTest, FormatFillsEveryPlaceholder) {
    EXPECT_EQ(NumberFormat::Format("+{0} ", 2.5f), "+2.5 ");
    EXPECT_EQ(NumberFormat::Format("{0}/{0}", 3), "3/3");
    // An int keeps all eight digits, where the same value as a float would be rounded to seven.
    EXPECT_EQ(NumberFormat::Format("x{0}", 12345678), "x12345678");
    EXPECT_EQ(NumberFormat::Format("no value", 1.f), "no value");
}

}  // namespace
