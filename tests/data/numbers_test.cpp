#include "data/errors.h"
#include "data/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using namespace corvane;

namespace {

struct RoundCase {
    const char *name;
    double x;
    double digits;
    double expected;
};

class RoundHalfUpTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfUpTest, RoundsHalvesTowardPositiveInfinityAtFifteenDigits)
{
    const RoundCase &c = GetParam();
    EXPECT_DOUBLE_EQ(RoundHalfUp(c.x, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfUpTest,
    ::testing::Values(RoundCase{"decimalNoiseBelow15Digits", 1.005, 2, 1.01}, RoundCase{"exactHalf", 0.125, 2, 0.13},
                      RoundCase{"positiveHalfUp", 2.5, 0, 3}, RoundCase{"negativeHalfTowardZero", -2.5, 0, -2},
                      RoundCase{"negativeBeyondHalf", -2.6, 0, -3}, RoundCase{"belowHalf", 2.49, 0, 2},
                      RoundCase{"negativeDigits", 1250, -2, 1300}, RoundCase{"zero", 0, 2, 0}),
    [](const auto &info) { return std::string(info.param.name); });

class RoundUpTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundUpTest, RoundsUpFromOneHundredthOfTheLastDecimal)
{
    const RoundCase &c = GetParam();
    EXPECT_DOUBLE_EQ(RoundUp(c.x, c.digits), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundUpTest,
                         ::testing::Values(RoundCase{"oneHundredthUp", 2.01, 0, 3},
                                           RoundCase{"belowOneHundredthStays", 2.009, 0, 2},
                                           RoundCase{"twoDecimalsUp", 1.0001, 2, 1.01},
                                           RoundCase{"twoDecimalsStays", 1.00001, 2, 1.00},
                                           RoundCase{"wholeStays", 4, 0, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.135, 2), 0.14);
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.5, 0), 2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(-1.5, 0), -2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.0 / 12.0, 2), 0.08);
}

TEST(ToInt16, RoundsHalvesToEvenAndOverflowsOutsideSixteenBits)
{
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    EXPECT_EQ(ToInt16(-32768.4), -32768);
    EXPECT_EQ(ToInt16(32767.0), 32767);
    for (double bad : {32767.5, 32768.0, -32769.0, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            ToInt16(bad);
            ADD_FAILURE() << "no overflow for " << bad;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
            EXPECT_EQ(e.description(), QStringLiteral("Overflow"));
        }
    }
}

TEST(ToInt16, TextMustBeANumber)
{
    EXPECT_EQ(ToInt16(QStringLiteral(" 450 ")), 450);
    for (const char *bad : {"", "abc", "12ft"}) {
        try {
            ToInt16(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch) << bad;
        }
    }
    EXPECT_THROW(ToInt16(QStringLiteral("40000")), Error);
}

TEST(Val, ReadsTheLeadingNumberAndZeroForNone)
{
    const struct {
        const char *text;
        double expected;
    } cases[] = {{"", 0},           {"abc", 0},     {"12 ft", 12}, {"-5", -5},      {".5", 0.5},
                 {"  3.25x", 3.25}, {"1e3", 1000},  {"2e", 2},     {"1 000", 1000}, {"+7", 7},
                 {"-", 0},          {"4.5.6", 4.5}, {"1,5", 1}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ToDouble, StrictReadingRejectsNonNumbers)
{
    EXPECT_DOUBLE_EQ(ToDouble(QStringLiteral(" -1.5e2 ")), -150);
    EXPECT_DOUBLE_EQ(ToDouble(QStringLiteral(".25")), 0.25);
    for (const char *bad : {"", " ", "1,000", "inf", "nan", "0x10", "3 ft", "1e"}) {
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(bad))) << bad;
        try {
            ToDouble(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
            EXPECT_EQ(e.description(), QStringLiteral("Type mismatch"));
        }
    }
}

TEST(NumberText, FifteenSignificantDigitsWithoutExponent)
{
    const struct {
        double x;
        const char *expected;
    } cases[] = {{0, "0"},
                 {-0.0, "0"},
                 {0.5, "0.5"},
                 {-5, "-5"},
                 {1.0 / 3.0, "0.333333333333333"},
                 {0.1 + 0.2, "0.3"},
                 {1e20, "100000000000000000000"},
                 {1.5e-7, "0.00000015"},
                 {123456.789, "123456.789"},
                 {2.0 / 3.0 * 100, "66.6666666666667"}};
    for (const auto &c : cases)
        EXPECT_EQ(NumberText(c.x).toStdString(), c.expected);
}

// The program runs under the user's regional settings (a Qt program on Unix
// sets the C library's locale from the environment); numbers must still be
// read and written with a decimal point.
TEST(NumberText, ReadingAndWritingIgnoreADecimalCommaLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char *comma = nullptr;
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) && std::string(std::localeconv()->decimal_point) == ",") {
            comma = name;
            break;
        }
    if (!comma) {
        std::setlocale(LC_NUMERIC, previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("12.75 ft")), 12.75);
    EXPECT_DOUBLE_EQ(ToDouble(QStringLiteral("2.25")), 2.25);
    EXPECT_TRUE(IsNumeric(QStringLiteral("0.5")));
    EXPECT_EQ(NumberText(1.5).toStdString(), "1.5");
    EXPECT_EQ(NumberText(-1234.0625).toStdString(), "-1234.0625");
    EXPECT_DOUBLE_EQ(RoundHalfUp(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(IsEven, IncludesNegativeNumbers)
{
    EXPECT_TRUE(IsEven(0));
    EXPECT_TRUE(IsEven(-4));
    EXPECT_FALSE(IsEven(-3));
    EXPECT_FALSE(IsEven(7));
}

} // namespace
