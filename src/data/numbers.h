// Number conversions and rounding shared by the whole program. Each rule is
// written once here; callers never round or parse numbers themselves.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

// x rounded to `digits` decimals, halves upwards (toward +infinity):
// floor(x * 10^digits + 0.5), taken at 15 significant decimal digits, / 10^digits.
// RoundHalfUp(1.005, 2) = 1.01, (2.5, 0) = 3, (-2.5, 0) = -2.
double RoundHalfUp(double x, double digits);

// As RoundHalfUp with 0.99 added instead of 0.5: rounds up when the part
// beyond the last kept decimal is at least 1/100 of that decimal's unit.
// RoundUp(2.01, 0) = 3, (2.009, 0) = 2.
double RoundUp(double x, double digits);

// x rounded to `digits` decimals, halves to even (banker's rounding), taken at
// 15 significant digits so that 0.125 / 12-style values round as they read.
double RoundHalfEven(double x, int digits);

// x rounded to a whole number, halves to even, as a 16-bit signed integer.
// Throws Error 6 "Overflow" outside -32768..32767 (after rounding) or for NaN.
std::int16_t ToInt16(double x);

// As ToInt16 for 32-bit signed integers (Error 6 outside the range).
std::int32_t ToInt32(double x);

// Lenient reading: the number at the start of text, like reading a dimension
// a user typed. Leading blanks are skipped; reading stops at the first
// character that cannot continue the number; "" and text without a leading
// number read 0. Accepts a sign, decimals and an exponent ("1e3"). "12 ft" reads 12, "-5" reads -5, ".5" reads 0.5.
// A number too large for a double reads as infinite of its sign ("1e999",
// "-1e999"); one too small reads 0 ("1e-999").
double Val(const QString &text);

// Strict reading: the whole text (blanks around it allowed) must be a number;
// otherwise throws Error 13 "Type mismatch". "" is a type mismatch too.
double ToDouble(const QString &text);

// Strict reading then ToInt16 (Error 13 for text, Error 6 for out of range).
std::int16_t ToInt16(const QString &text);

// True when ToDouble(text) would succeed.
bool IsNumeric(const QString &text);

// General number text: up to 15 significant digits, no exponent, no trailing
// zeros, no thousands separator, "." as decimal point, a "0" before the
// decimal point ("0.5"). -0 prints "0". 1e20 prints
// "100000000000000000000", 1/3 prints "0.333333333333333".
QString NumberText(double x);

// The number NumberText(x) reads back as, by ToDouble and by Val alike (the
// nearest double of x's 15-significant-digit decimal; 0 for -0), worked out
// without writing the text. nullopt for NaN, the infinities and sizes beyond
// 1e300 or below 1e-300: a caller reads the text there.
std::optional<double> NumberTextValue(double x);

// True when n modulo 2 is 0 (negative numbers included).
bool IsEven(std::int32_t n);

namespace detail {
// The general forms behind the fast paths of NumberText and IsNumeric, which
// give the same for every input; for the tests that compare them.
QString NumberTextGeneral(double x);
bool IsNumericGeneral(const QString &text);
} // namespace detail

} // namespace corvane
