#include "numbers.h"

#include "errors.h"

#include <QRegularExpression>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvane {

namespace {

// x as the nearest double of its 15-significant-digit decimal form: the value
// the user sees, with the binary noise below the 15th digit gone.
double at15Digits(double x)
{
    if (!std::isfinite(x) || x == 0.0)
        return x;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    return std::strtod(buffer, nullptr);
}

double roundWith(double x, double digits, double addend)
{
    if (!std::isfinite(x))
        return x;
    const double p = std::pow(10.0, digits);
    const double t = x * p + addend;
    return std::floor(at15Digits(t)) / p;
}

} // namespace

double RoundHalfUp(double x, double digits)
{
    return roundWith(x, digits, 0.5);
}

double RoundUp(double x, double digits)
{
    return roundWith(x, digits, 0.99);
}

double RoundHalfEven(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    const double p = std::pow(10.0, digits);
    const double scaled = at15Digits(x * p);
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    double rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        rounded = whole + 1.0;
    return rounded / p;
}

std::int16_t ToInt16(double x)
{
    const double r = RoundHalfEven(x, 0);
    if (!(r >= -32768.0 && r <= 32767.0))
        throw makeError(ErrorNumber::Overflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t ToInt32(double x)
{
    const double r = RoundHalfEven(x, 0);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw makeError(ErrorNumber::Overflow);
    return static_cast<std::int32_t>(r);
}

double Val(const QString &text)
{
    // Blanks, tabs and line breaks are skipped anywhere, as the classic Val does.
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r'))
            continue;
        if (c.unicode() > 127)
            break;
        s.push_back(static_cast<char>(c.unicode()));
    }
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exponent.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

bool IsNumeric(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!pattern.match(text).hasMatch())
        return false;
    const double value = std::strtod(text.trimmed().toLatin1().constData(), nullptr);
    return std::isfinite(value);
}

double ToDouble(const QString &text)
{
    if (!IsNumeric(text))
        throw makeError(ErrorNumber::TypeMismatch);
    return std::strtod(text.trimmed().toLatin1().constData(), nullptr);
}

std::int16_t ToInt16(const QString &text)
{
    return ToInt16(ToDouble(text));
}

QString NumberText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (x == 0.0)
        return QStringLiteral("0");
    // 15 significant digits as d.dddddddddddddde±N, then written out in full.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    const std::string s(buffer);
    const bool negative = s[0] == '-';
    const size_t start = negative ? 1 : 0;
    const size_t ePos = s.find('e');
    std::string digits;
    for (size_t i = start; i < ePos; ++i)
        if (s[i] != '.')
            digits.push_back(s[i]);
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    const int pointAt = exponent + 1; // digits before the decimal point
    if (pointAt <= 0) {
        out = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
    } else if (static_cast<size_t>(pointAt) >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(pointAt)) + "."
            + digits.substr(static_cast<size_t>(pointAt));
    }
    return QString::fromLatin1((negative ? "-" : "") + out);
}

bool IsEven(std::int32_t n)
{
    return n % 2 == 0;
}

} // namespace corvane
