// RoundHalfUp and RoundUp compute numerically what the program always
// computed by writing x * 10^digits + addend as 15-significant-digit text,
// reading it back and taking its floor; RoundHalfEven (and ToInt16 through
// it) what it computed by reading x * 10^digits back from that text and
// rounding its half to even. Those text-based roundings are kept here as the
// reference; both must agree bit for bit.
#include "data/errors.h"
#include "data/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Scales x by 10^digits, adds the addend, passes the sum through 15-digit text, floors it and
// scales back. With x = 1.005, digits = 2 and addend 0.5 the sum is 100.99999999999999; the text
// makes it 101, so the result is 1.01, where a floor without the text would give 1.
double textRounding(double x, double digits, double addend)
{
    if (!std::isfinite(x))
        return x;
    const double p = std::pow(10.0, digits);
    const double t = x * p + addend;
    // Starting from t matters near the top of the range: the largest double rounds to
    // 1.79769313486232e308 as text, which is too large to read back, and std::from_chars then
    // leaves its output untouched, so t itself is floored.
    double read = t;
    if (std::isfinite(t) && t != 0.0) {
        char buffer[64];
        // Precision 14 in scientific form means one digit before the point and 14 after it, the 15
        // significant digits the rounding depends on.
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, t, std::chars_format::scientific, 14);
        std::from_chars(buffer, written.ptr, read);
    }
    return std::floor(read) / p;
}

// No addend here: the scaled value goes through the text first and its fraction then picks the
// neighbour. 1.005 with 2 digits scales to 100.49999999999999, reads back as exactly 100.5 and
// goes to the even 100, giving 1.
double textHalfEven(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    const double p = std::pow(10.0, digits);
    const double t = x * p;
    double scaled = t;
    if (std::isfinite(t) && t != 0.0) {
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, t, std::chars_format::scientific, 14);
        std::from_chars(buffer, written.ptr, scaled);
    }
    const double whole = std::floor(scaled);
    // The floor keeps the fraction from being negative: -2.5 splits into -3 and 0.5. If the
    // scaling overflowed to infinity, the fraction is NaN, both tests below fail and the infinity
    // is returned.
    const double fraction = scaled - whole;
    double rounded = whole;
    // std::fmod keeps the sign of its first argument, so an odd negative whole gives -1; comparing
    // with 0 covers both signs. 2.5 stays at 2, 1.5 goes up to 2, and -2.5 goes up from -3 to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        rounded = whole + 1.0;
    return rounded / p;
}

// NaN never equals itself, so two NaNs are matched separately, whatever their bits. Since 0.0 ==
// -0.0 holds, the sign bit is compared as well.
bool sameDouble(double expected, double got)
{
    return (std::isnan(expected) && std::isnan(got))
           || (expected == got && std::signbit(expected) == std::signbit(got));
}

// The half-even rounding and the 16-bit whole number of x as the text gives them.
::testing::AssertionResult halfEvenAsText(double x, int digits)
{
    const double expected = textHalfEven(x, digits);
    const double got = corvane::RoundHalfEven(x, digits);
    char text[200];
    if (!sameDouble(expected, got)) {
        // 17 significant digits identify a double uniquely, so the x printed on a failure can be
        // pasted back to repeat the case.
        std::snprintf(text, sizeof text, "RoundHalfEven(%.17g, %d) = %.17g, the text gives %.17g", x, digits, got,
                      expected);
        return ::testing::AssertionFailure() << text;
    }
    if (digits == 0) {
        const double whole = textHalfEven(x, 0);
        // The range is tested after rounding: 32767.5 goes to the even 32768 and must overflow,
        // while -32768.5 goes to -32768 and fits. NaN fails both comparisons, so it too is
        // expected to throw.
        const bool fits = whole >= -32768.0 && whole <= 32767.0;
        bool threw = false;
        std::int16_t n = 0;
        try {
            n = corvane::ToInt16(x);
        } catch (const corvane::Error &) {
            threw = true;
        }
        // The first half catches both a throw for a value that fits and a missing throw for one
        // that does not. The cast is reached only when whole fits, because converting an
        // out-of-range double to an integer is undefined.
        if (threw == fits || (fits && n != static_cast<std::int16_t>(whole))) {
            std::snprintf(text, sizeof text, "ToInt16(%.17g) = %d%s, the text gives %.17g", x, int(n),
                          threw ? " (Overflow)" : "", whole);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Same value and, for zero, the same sign.
::testing::AssertionResult sameAsText(double x, double digits)
{
    // The addend selects the function under test: 0.5 for RoundHalfUp, 0.99 for RoundUp. With 0.99
    // and no decimals, 2.01 becomes 3 but 2.001 stays at 2.
    for (const double addend : {0.5, 0.99}) {
        const double expected = textRounding(x, digits, addend);
        const double got = addend == 0.5 ? corvane::RoundHalfUp(x, digits) : corvane::RoundUp(x, digits);
        if (!sameDouble(expected, got)) {
            char text[200];
            std::snprintf(text, sizeof text, "x = %.17g, digits %g, addend %g: %.17g, the text gives %.17g", x, digits,
                          addend, got, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every value just around the halves and the whole numbers of the kept
// decimal, where the 15th digit decides.
template <class Check>
void checkAroundHalves(Check check)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Steps of 0.5 are exact in binary, so the loop meets every half and whole number without
    // drift. Dividing by 10^digits places them at the kept decimal: for 2 digits, 0.5 becomes
    // 0.005.
    for (const int digits : {0, 2, 4})
        for (double whole = -2000; whole <= 2000; whole += 0.5) {
            double x = whole / std::pow(10.0, digits);
            // Backs up 40 neighbouring doubles, so that the 80 checks below run from 40 below the
            // starting value to 39 above it.
            for (int step = 0; step < 40; ++step)
                x = std::nextafter(x, -inf);
            for (int step = 0; step < 80; ++step, x = std::nextafter(x, inf))
                ASSERT_TRUE(check(x, digits));
        }
}

// A million random values drawn from `seed`: loads, typed decimals near a
// half, any magnitude and any bit pattern, each with 0 to 4 decimals.
template <class Check>
void checkRandomValues(std::uint64_t seed, Check check)
{
    // The fixed seed repeats the same engine sequence on every run. The cases below share this
    // engine, so adding, removing or reordering a draw changes all later values.
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> loads(-200000.0, 200000.0);
    std::uniform_int_distribution<int> decimals(0, 4);
    std::uniform_int_distribution<int> exponent(-20, 20);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 1000000; ++i) {
        double x = 0;
        switch (i % 4) {
        case 0: // a load or a size as computed
            x = loads(random);
            break;
        case 1: // a decimal as typed: n / 10^k, the binary neighbours of a half
            // Rounding to three decimals and adding 0.0005 gives values such as 12.3455, which is
            // a half only when three decimals are kept.
            x = std::round(loads(random) * 1000) / 1000 + 0.0005;
            break;
        case 2: // any magnitude
            x = loads(random) * std::pow(10.0, exponent(random));
            break;
        default: { // any bit pattern
            const std::uint64_t b = bits(random);
            // Copying the bits also yields infinities, NaNs and subnormal numbers, which the
            // arithmetic cases do not produce.
            std::memcpy(&x, &b, sizeof x);
            break;
        }
        }
        // About one draw in five asks for 0 decimals, and only those reach the ToInt16 comparison
        // in halfEvenAsText.
        ASSERT_TRUE(check(x, decimals(random)));
    }
}

TEST(NumericRounding, AgreesWithTheTextRoundingOnEdgeCases)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> values{
        0.0,
        -0.0,
        1.005,
        2.5,
        -2.5,
        0.5,
        -0.5,
        0.49999999999999994,
        -0.49999999999999994,
        1.4999999999999998,
        2.675,
        1.0049999999999999,
        0.285,
        1.255,
        8.345,
        -1.005,
        0.1,
        0.7,
        1e-20,
        -1e-20,
        5e-324,
        -5e-324,
        0.9999999999999999,
        0.99999999999999989,
        -0.9999999999999999,
        0.099999999999999992,
        9.9999999999999982,
        9.9999999999999995,
        99.999999999999986,
        999999.99999999953,
        12345.678949999999,
        4.35,
        4.45,
        1e13 - 0.0005,
        1e13 - 0.005,
        99999999999999.98,
        99999999999999.5,
        100000000000000.5,
        100000000000001.5,
        999999999999999.5,
        999999999999999.4,
        1e15,
        1234567890123456.0,
        1000000000000005.0,
        4503599627370495.5,
        9007199254740993.0,
        1e17,
        1.7976931348623157e308,
        -1.7976931348623157e308,
        1e300,
        -1e300,
        inf,
        -inf,
        std::numeric_limits<double>::quiet_NaN(),
        123.45,
        -123.45,
        0.045,
        7.0000000000000009,
        -7.0000000000000009,
        3.9999999999999996,
        -3.9999999999999996,
        65535.5,
        -32768.5,
        0.125,
        0.375,
    };
    for (const double x : values)
        for (const double digits : {0.0, 1.0, 2.0, 3.0, 4.0, 6.0, -1.0, -2.0, 15.0})
            EXPECT_TRUE(sameAsText(x, digits));
    checkAroundHalves(sameAsText);
    // The powers run past 1e15, where 15 digits no longer hold every unit: 1234567890123456 reads
    // back as 1234567890123460, and the numeric rounding has to reproduce that too.
    for (double large = 1; large < 1e18; large *= 10)
        for (const double near :
             {large, large * 0.9999999999999995, large * 1.0000000000000004, large - 0.5, large - 0.25, large + 0.5})
            for (const double digits : {0.0, 2.0})
                EXPECT_TRUE(sameAsText(near, digits));
}

TEST(NumericRounding, AgreesWithTheTextRoundingOnAMillionRandomValues)
{
    checkRandomValues(20261228, sameAsText);
}

TEST(NumericRounding, HalfEvenAgreesWithTheTextRoundingOnEdgeCases)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The values near 32767 and -32768 test the limits of ToInt16. 32767.499999999996 reads back
    // as 32767.5 and so must overflow, although the double itself lies below the half.
    const std::vector<double> values{
        0.0,
        -0.0,
        0.5,
        -0.5,
        1.5,
        -1.5,
        2.5,
        -2.5,
        0.125,
        0.375,
        1.005,
        2.675,
        0.285,
        1.255,
        8.345,
        4.35,
        4.45,
        0.49999999999999994,
        -0.49999999999999994,
        1.4999999999999998,
        2.4999999999999996,
        0.50000000000000011,
        -0.50000000000000011,
        0.9999999999999999,
        -0.9999999999999999,
        0.099999999999999992,
        1e-20,
        -1e-20,
        5e-324,
        32767.5,
        32766.5,
        -32768.5,
        -32767.5,
        32767.499999999996,
        -32768.499999999996,
        65535.5,
        12345.678949999999,
        99999999999999.5,
        99999999999999.98,
        100000000000000.5,
        100000000000001.5,
        999999999999999.5,
        1e15,
        4503599627370495.5,
        9007199254740993.0,
        1e300,
        -1e300,
        1.7976931348623157e308,
        inf,
        -inf,
        std::numeric_limits<double>::quiet_NaN(),
        7.0000000000000009,
        3.9999999999999996,
        -3.9999999999999996,
    };
    for (const double x : values)
        for (const int digits : {0, 1, 2, 3, 4, 6, -1, -2, 15})
            EXPECT_TRUE(halfEvenAsText(x, digits));
    checkAroundHalves(halfEvenAsText);
    for (double large = 1; large < 1e18; large *= 10)
        for (const double near : {large, large * 0.9999999999999995, large * 1.0000000000000004, large - 0.5,
                                  large + 0.5, large * 10 - 0.5})
            for (const int digits : {0, 2})
                EXPECT_TRUE(halfEvenAsText(near, digits));
}

TEST(NumericRounding, HalfEvenAgreesWithTheTextRoundingOnAMillionRandomValues)
{
    checkRandomValues(20261229, halfEvenAsText);
}

} // namespace
