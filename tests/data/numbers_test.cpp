#include "data/errors.h"
#include "data/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// Compares the stored bits, which == cannot replace: == calls 0.0 and -0.0 equal and calls a NaN
// different from itself.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// One row of a rounding table. The name becomes part of the test's name, so it may hold only
// letters and digits and must differ from the others in its table.
struct RoundCase {
    const char *name;
    double x;
    double digits;
    double expected;
};

// A failing case names itself and its numbers instead of printing raw bytes.
void PrintTo(const RoundCase &c, std::ostream *os)
{
    *os << c.name << " (x " << c.x << ", digits " << c.digits << ", expected " << c.expected << ")";
}

// Holds no state. It exists so that the table below can feed its rows to the test body one at a
// time.
class RoundHalfUpTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfUpTest, RoundsHalvesTowardPositiveInfinityAtFifteenDigits)
{
    const RoundCase &c = GetParam();
    EXPECT_DOUBLE_EQ(RoundHalfUp(c.x, c.digits), c.expected);
}

// The double nearest 1.005 lies a little below it, and times 100 it falls just short of 100.5.
// Taken at fifteen digits it is 100.5 again, so the result is 1.01. Halves go upward, not away
// from zero: -2.5 gives -2. Negative digits round left of the point: 1250 at -2 is 12.5 hundreds,
// hence 1300.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfUpTest,
    ::testing::Values(RoundCase{"decimalNoiseBelow15Digits", 1.005, 2, 1.01}, RoundCase{"exactHalf", 0.125, 2, 0.13},
                      RoundCase{"positiveHalfUp", 2.5, 0, 3}, RoundCase{"negativeHalfTowardZero", -2.5, 0, -2},
                      RoundCase{"negativeBeyondHalf", -2.6, 0, -3}, RoundCase{"belowHalf", 2.49, 0, 2},
                      RoundCase{"negativeDigits", 1250, -2, 1300}, RoundCase{"zero", 0, 2, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A fixture of its own, because the same kind of row is read here with another rule.
class RoundUpTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundUpTest, RoundsUpFromOneHundredthOfTheLastDecimal)
{
    const RoundCase &c = GetParam();
    EXPECT_DOUBLE_EQ(RoundUp(c.x, c.digits), c.expected);
}

// A remainder counts once it reaches one hundredth of the last decimal kept. At 0 digits that is
// 0.01, so 2.01 rises to 3 and 2.009 falls back to 2. At 2 digits it is 0.0001, so 1.0001 rises to
// 1.01 and 1.00001 stays 1.00.
INSTANTIATE_TEST_SUITE_P(Cases, RoundUpTest,
                         ::testing::Values(RoundCase{"oneHundredthUp", 2.01, 0, 3},
                                           RoundCase{"belowOneHundredthStays", 2.009, 0, 2},
                                           RoundCase{"twoDecimalsUp", 1.0001, 2, 1.01},
                                           RoundCase{"twoDecimalsStays", 1.00001, 2, 1.00},
                                           RoundCase{"wholeStays", 4, 0, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    // 0.125 lies between 0.12 and 0.13 and takes the even 0.12, while 0.135 takes the even 0.14.
    // The same rule sends both 1.5 and 2.5 to 2.
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfEven(0.135, 2), 0.14);
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.5, 0), 2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(-1.5, 0), -2);
    EXPECT_DOUBLE_EQ(RoundHalfEven(1.0 / 12.0, 2), 0.08);
}

// Whole numbers below 10^14 in size come back as they are (the sign of zero
// as each rule gives it); from there on the fifteen digits reach the units.
TEST(RoundHalfEven, WholeNumbersToWholeNumbers)
{
    // Both zeros are in the list because the results are compared bit by bit. The largest entry,
    // -99999999999999, has fourteen digits and so stays just inside the limit.
    const double cases[] = {
        0.0, -0.0, 1.0, -1.0, 20.0, -7.0, 32767.0, 4503599627.0, -1e12, 9999999999999.0, 1e13, -99999999999999.0};
    for (const double x : cases) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(sameBits(RoundHalfEven(x, 0), x));
        EXPECT_TRUE(sameBits(RoundHalfUp(x, 0), x == 0 ? 0.0 : x)); // -0 + 0.5 rounds to +0
    }
}

TEST(ToInt16, RoundsHalvesToEvenAndOverflowsOutsideSixteenBits)
{
    // The pair 2.5 and 3.5 tells the even rule from rounding up, which would give 3 and 4.
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    // Rounding comes before the range check: -32768.4 is below the smallest value but rounds to it
    // and is accepted.
    EXPECT_EQ(ToInt16(-32768.4), -32768);
    EXPECT_EQ(ToInt16(32767.0), 32767);
    // 32767.5 rounds to the even 32768, one too many. NaN has no integer value and is reported as
    // an overflow too.
    for (double bad : {32767.5, 32768.0, -32769.0, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            ToInt16(bad);
            // Reached only when the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no overflow for " << bad;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
            EXPECT_EQ(e.description(), QStringLiteral("Overflow"));
        }
    }
}

TEST(ToInt16, TextMustBeANumber)
{
    // Spaces around the number are allowed, but anything else left over is not: "12ft" is refused
    // here, whereas Val reads 12 from such a text.
    EXPECT_EQ(ToInt16(QStringLiteral(" 450 ")), 450);
    for (const char *bad : {"", "abc", "12ft"}) {
        try {
            ToInt16(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch) << bad;
        }
    }
    // A valid number outside sixteen bits still throws. This is a different case from text that is
    // no number.
    EXPECT_THROW(ToInt16(QStringLiteral("40000")), Error);
}

TEST(Val, ReadsTheLeadingNumberAndZeroForNone)
{
    // Reading stops at the first character that cannot continue the number: "4.5.6" gives 4.5 and
    // "1,5" gives 1. An exponent mark without digits is dropped, so "2e" is 2. Spaces inside the
    // number are skipped, which makes "1 000" a thousand.
    const struct {
        const char *text;
        double expected;
    } cases[] = {{"", 0},           {"abc", 0},     {"12 ft", 12}, {"-5", -5},      {".5", 0.5},
                 {"  3.25x", 3.25}, {"1e3", 1000},  {"2e", 2},     {"1 000", 1000}, {"+7", 7},
                 {"-", 0},          {"4.5.6", 4.5}, {"1,5", 1}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.expected) << c.text;
    // A number too large for a double is infinite of its sign, never 0; one
    // too small is 0.
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Val(QStringLiteral("1e999")), infinity);
    EXPECT_EQ(Val(QStringLiteral("-1e999 ft")), -infinity);
    // A one followed by 400 zeros overflows without any exponent, so the length of the digits has
    // to be handled as well.
    EXPECT_EQ(Val(QStringLiteral("1") + QString(400, QLatin1Char('0'))), infinity);
    EXPECT_EQ(Val(QStringLiteral("1e-999")), 0);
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
    // 0.1 + 0.2 is stored as slightly more than 0.3, and fifteen digits hide the difference. The
    // digits are counted from the first one that is not zero: 66.6666666666667 has two before the
    // point and thirteen after it. Negative zero loses its sign.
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
    // Called with a null pointer, setlocale only tells the current name. It is copied into a
    // string because later calls may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char *comma = nullptr;
    // The same locale goes by different names on different systems. Being able to set one is not
    // enough, so its decimal point is checked to be a comma as well.
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) && std::string(std::localeconv()->decimal_point) == ",") {
            comma = name;
            break;
        }
    // The old locale is put back first, because FAIL leaves the function at once.
    if (!comma) {
        std::setlocale(LC_NUMERIC, previous.c_str());
        FAIL() << "no locale with a decimal comma is installed (scripts/install-deps installs locales-all)";
    }
    // The checks from here on are EXPECTs, which carry on after a failure, so the line that
    // restores the locale is always reached. A changed locale would affect the tests that run
    // after this one in the same process.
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

// Doubles that sit on the edges of the fast paths (whole numbers, shortest
// texts of 15 and 16 digits, the ends of their ranges), then random bit
// patterns and random short decimals.
std::vector<double> numberTextSamples()
{
    // Some of these matter for what they turn into: 999999999999999.5 needs sixteen digits and at
    // fifteen rounds up to 1e15, and 9007199254740993 is not a double, so it is stored as its
    // neighbour ending in 2. The values around 1e-300 and 1e300 straddle the limits allowed to
    // NumberTextValue.
    std::vector<double> xs = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              0.1 + 0.2,
                              1.0 / 3.0,
                              2.675,
                              1.005,
                              123456789012345.0,
                              999999999999999.0,
                              999999999999999.5,
                              1e15,
                              1e15 + 2,
                              1234567890123456.0,
                              9007199254740993.0,
                              1e20,
                              1e-7,
                              9.99999999999999e-8,
                              1.5e-7,
                              1e-8,
                              0.12345678901234567,
                              9.9999999999999995,
                              99999999999999.99,
                              1e-300,
                              9.99e-301,
                              1e300,
                              1.0001e300,
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // A fixed seed, so that a failure on a random value can be repeated.
    std::mt19937_64 random(20261228);
    for (int i = 0; i < 20000; ++i) {
        // Any 64 bits form some double, so this reaches huge, tiny, infinite and NaN values alike.
        // Copying the bytes is the defined way to reinterpret them.
        const std::uint64_t bits = random();
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        xs.push_back(x);
        // A whole number from -1000000 to 1000000 divided by a power of ten from 10^0 to 10^11:
        // the short decimals that users type.
        xs.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000)
                     / std::pow(10.0, static_cast<double>(random() % 12)));
        // Dropping 11 bits leaves 53, which a double holds exactly. The scale runs from 2^-80 to
        // 2^39, so that most results have long fractions.
        xs.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 80));
    }
    return xs;
}

// The general form is the yardstick. Each sample's text, the check of that text and the value read
// from it must come out the same by the fast way.
TEST(NumberText, FastPathsGiveWhatTheGeneralFormsGive)
{
    for (const double x : numberTextSamples()) {
        const QString text = detail::NumberTextGeneral(x);
        // ASSERT stops at the first difference, where EXPECT could print thousands of them.
        ASSERT_EQ(NumberText(x), text) << x;
        ASSERT_EQ(IsNumeric(text), detail::IsNumericGeneral(text)) << text.toStdString();
        // Gives the number that the text of x would be read as, or nothing where it leaves that to
        // the text itself.
        const std::optional<double> value = NumberTextValue(x);
        if (!value) {
            // Only where the text is needed: not finite, or beyond the range.
            ASSERT_TRUE(!std::isfinite(x) || std::fabs(x) < 1e-300 || std::fabs(x) > 1e300) << x;
            continue;
        }
        ASSERT_TRUE(IsNumeric(text)) << text.toStdString();
        // The value is that of the text, not of x: for 0.1 + 0.2 the text is "0.3", so the value
        // must be the double 0.3, bit for bit.
        ASSERT_TRUE(sameBits(*value, ToDouble(text))) << text.toStdString();
        ASSERT_TRUE(sameBits(*value, Val(text))) << text.toStdString();
    }
}

TEST(IsNumeric, HandMatchGivesWhatThePatternGives)
{
    // Beside ordinary forms the list holds digits and spaces from outside ASCII, such as the
    // Arabic one (U+0661) and the no-break space (U+00A0), where a hand-written match and a
    // pattern easily part ways. Only agreement is tested, not which answer is given.
    const char16_t *texts[] = {u"",        u" ",        u"1",      u" 1 ",    u"+1",      u"-1",        u"+-1",
                               u"1.",      u".5",       u"+.5",    u"-.e5",   u".",       u"1e",        u"1e5",
                               u"1E+5",    u"1e-5 ",    u"1e+",    u"\t1\n",  u"\v1\f",   u"\r\n2.5\r", u"1 2",
                               u"1x",      u"x1",       u"0x10",   u"1e400",  u"1e-400",  u"inf",       u"nan",
                               u"NaN",     u"Infinity", u"1,5",    u"--1",    u"1..2",    u"1.2.3",     u"e5",
                               u"00012",   u"  -0.0  ", u"1_000",  u"\u0661", u"1\u00a0", u"\u00a01",   u"12\u2003",
                               u"\u20031", u"1\u0085",  u"\uff11", u"12 ft",  u"1e5.5"};
    for (const char16_t *t : texts) {
        const QString text = QString::fromUtf16(t);
        EXPECT_EQ(IsNumeric(text), detail::IsNumericGeneral(text)) << text.toStdString();
    }
    // Far more digits than a double can hold, to show that the length of a text does not change
    // the answer.
    const QString longText = QStringLiteral("  1234567890123456789012345678901234567890.1234567890123456789012345  ");
    EXPECT_EQ(IsNumeric(longText), detail::IsNumericGeneral(longText));
    // Agreement alone would also hold if both forms refused the text, so the answer itself is
    // checked too.
    EXPECT_TRUE(IsNumeric(longText));
}

TEST(IsEven, IncludesNegativeNumbers)
{
    // In C++ -3 % 2 is -1, so a test for a remainder of 1 would take -3 for even.
    EXPECT_TRUE(IsEven(0));
    EXPECT_TRUE(IsEven(-4));
    EXPECT_FALSE(IsEven(-3));
    EXPECT_FALSE(IsEven(7));
}

} // namespace
