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

// Reads text written with the given decimal point and, when useSeparator is
// set, thousands separators; without useSeparator only separators between
// groups of three digits ("1,234.5"). The same rules as readNumber otherwise.
bool readNumber(const QString& text, QChar decimalPoint, QChar separator, bool useSeparator,
                double* value);

} // namespace quenta
