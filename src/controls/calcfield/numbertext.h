#pragma once

// Numbers as the calculator writes and reads them: "." as the decimal point,
// no thousands separator, whatever the process locale.

#include <QString>

namespace quenta {

// General format: at most 15 significant digits, exponent form for very large
// or very small values; minus zero is written "0".
QString formatNumber(double value);

// Reads a number written in the C format. An empty text reads as 0. False for
// anything else that is not a finite number ("abc", "inf", "1,5").
bool readNumber(const QString& text, double* value);

// Reads text written with the given decimal point and thousands separators.
// A separator reads only between groups of three digits ("1,234.5"), whether
// or not the field writes separators (useSeparator), so that "12,5" is no
// number rather than 125. The same rules as readNumber otherwise. A number
// too large for a double ("1" and 400 zeros) is no number either; tooLarge
// then tells so, and value is set to the infinity of its sign.
bool readNumber(const QString& text, QChar decimalPoint, QChar separator, bool useSeparator, double* value,
                bool* tooLarge = nullptr);

} // namespace quenta
