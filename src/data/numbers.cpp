#include "numbers.h"

#include "errors.h"

#include <QRegularExpression>

#include <array>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace corvane {

namespace {

// Every conversion between numbers and text here uses "." as the decimal
// point whatever the user's regional settings: a Qt program on Unix runs
// under the user's locale, where strtod and printf would read "1.5" as 1 and
// write "1,5".

// x as d.dddddddddddddde±NN: 15 significant digits.
std::string scientific15(double x)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 14);
    return std::string(buffer, result.ptr);
}

// Reads the whole of text (a decimal number with an optional sign and
// exponent, nothing around it). A value too small for a double reads 0; one
// too large does not read.
bool parseNumber(std::string_view text, double &out)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return false;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    if (result.ptr != end)
        return false;
    if (result.ec == std::errc::result_out_of_range) {
        const auto e = text.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-') {
            out = text.front() == '-' ? -0.0 : 0.0;
            return true;
        }
        return false;
    }
    return result.ec == std::errc() && std::isfinite(out);
}

// x in fixed notation with the fewest digits that read back as x, into
// buffer: its length, or 0 when that takes more than 15 significant digits or
// x lies outside 1e-7 to 1e15 in size (0, NaN and the infinities included).
// Such a text is also x's 15-significant-digit form, as NumberText writes it:
// x lies within half a unit in its last place of the text, and every other
// decimal of 15 digits lies further from x than that.
int shortestWithin15(double x, char (&buffer)[64])
{
    const double size = std::fabs(x);
    if (!(size >= 1e-7 && size < 1e15))
        return 0;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    if (result.ec != std::errc())
        return 0;
    int significant = 0;
    for (const char *p = buffer; p != result.ptr; ++p) {
        if (*p >= '0' && *p <= '9' && (significant > 0 || *p != '0'))
            ++significant;
    }
    return significant <= 15 ? static_cast<int>(result.ptr - buffer) : 0;
}

// A whole number below 10^15 in size: its 15 digits are all of it.
bool isSmallWhole(double x)
{
    return std::fabs(x) < 1e15 && x == std::trunc(x);
}

bool isBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// x as the nearest double of its 15-significant-digit decimal form: the value
// the user sees, with the binary noise below the 15th digit gone.
double at15Digits(double x)
{
    if (!std::isfinite(x) || x == 0.0)
        return x;
    double value = x;
    parseNumber(scientific15(x), value);
    return value;
}

// std::pow(10, n), the whole powers from 10^-20 to 10^22 taken from a table
// of std::pow's own results: the same value for fewer instructions.
double powerOf10(double n)
{
    static const auto powers = [] {
        std::array<double, 43> table{};
        for (int i = 0; i < static_cast<int>(table.size()); ++i)
            table[static_cast<std::size_t>(i)] = std::pow(10.0, i - 20);
        return table;
    }();
    if (n >= -20 && n <= 22 && n == std::trunc(n))
        return powers[static_cast<std::size_t>(static_cast<int>(n) + 20)];
    return std::pow(10.0, n);
}

// True when g <= 5 x 10^(decade - 15), exactly: half a unit of the 15th
// significant digit of a number of that decade (-1 to 13). g is positive.
bool withinHalfUnit(double g, int decade)
{
    // Compared as whole numbers: g = m x 2^(e - 53) against
    // 5 x 10^(decade - 15), both sides scaled by 2^(53 - e) x 10^(15 - decade).
    // Only needed close to the bound, where 53 - e lies between about 55 and
    // 112 and both products fit in 128 bits.
    const double bound = 5 * powerOf10(decade - 15);
    if (g < bound / 4)
        return true;
    if (g > bound * 4)
        return false;
    int e = 0;
    const double m = std::frexp(g, &e);
    const auto mantissa = static_cast<unsigned __int128>(std::ldexp(m, 53));
    unsigned __int128 scale = 1;
    for (int i = 0; i < 15 - decade; ++i)
        scale *= 10;
    return mantissa * scale <= static_cast<unsigned __int128>(5) << (53 - e);
}

// The decade of a size from 0.1 up to 10^14: -1 for 0.1 to 1, 0 for 1 to 10, ... 13.
int decadeOf(double size)
{
    int decade = -1;
    for (double power = 1; decade < 13 && size >= power; power *= 10)
        ++decade;
    return decade;
}

// floor of t as it reads at 15 significant decimal digits (the nearest such
// decimal, ties to even, as the number text shows it), computed without
// writing the text. A value below 10^15 in size can only read as the next
// whole number up when it lies within half a unit of its 15th digit below
// it; from 10^14 on the 15th digit is the units digit itself.
double floorAt15Digits(double t)
{
    const double size = std::fabs(t);
    if (!std::isfinite(t) || t == 0.0 || size < 0.1)
        return std::floor(t); // below 0.1 no 15-digit reading reaches a whole number
    if (size >= 1e15)
        return std::floor(at15Digits(t)); // the 15 digits no longer reach the units
    if (size >= 1e14)
        return std::nearbyint(t);
    const int decade = decadeOf(size);
    const double whole = std::floor(t);
    // Exact (Sterbenz) wherever the comparison is close.
    const double gap = (whole + 1) - t;
    return withinHalfUnit(gap, decade) ? whole + 1 : whole;
}

double roundWith(double x, double digits, double addend)
{
    if (!std::isfinite(x))
        return x;
    const double p = powerOf10(digits);
    const double t = x * p + addend;
    return floorAt15Digits(t) / p;
}

} // namespace

double RoundHalfUp(double x, double digits)
{
    // A whole number well below 10^14 rounds to itself (-0 to +0, as -0 + 0.5 does).
    if (digits == 0 && std::fabs(x) < 1e13 && x == std::trunc(x))
        return x + 0.0;
    return roundWith(x, digits, 0.5);
}

double RoundUp(double x, double digits)
{
    return roundWith(x, digits, 0.99);
}

double RoundHalfEven(double x, int digits)
{
    // A whole number below 10^14 in size rounds to itself.
    if (digits == 0 && std::fabs(x) < 1e14 && x == std::trunc(x))
        return x;
    if (!std::isfinite(x))
        return x;
    const double p = powerOf10(digits);
    const double t = x * p;
    const double size = std::fabs(t);
    if (!std::isfinite(t) || size >= 1e14) {
        // The 15 digits reach the units or less: rounded as it reads.
        const double scaled = at15Digits(t);
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        double rounded = whole;
        if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
            rounded = whole + 1.0;
        return rounded / p;
    }
    // t as it reads at 15 digits lies at, above or below the half above its
    // whole part: the half itself has at most 15 digits, so the reading is
    // the half exactly when t lies within half a unit of the 15th digit of
    // it, and otherwise falls on t's side of it.
    const double whole = floorAt15Digits(t);
    const double half = whole + 0.5;
    const double gap = t - half; // exact (Sterbenz) wherever it is small
    bool up = gap > 0;
    if (size >= 0.1 && withinHalfUnit(std::fabs(gap), decadeOf(size)))
        up = std::fmod(whole, 2.0) != 0.0;
    return (up ? whole + 1.0 : whole) / p;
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
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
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
    double value = 0.0;
    if (parseNumber(number, value))
        return value;
    // The only number that does not read is one too large for a double
    // ("1e999"): it reads as infinite, so that a check for a finite size
    // refuses it rather than taking it as 0.
    return number.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

bool IsNumeric(const QString &text)
{
    // ASCII text is matched by hand against the general form's pattern (for
    // it \s is a blank, tab, line break, vertical tab or form feed and \d a
    // digit 0-9, as trimmed() sees them); other text goes the general way.
    char ascii[64];
    const qsizetype size = text.size();
    if (size >= static_cast<qsizetype>(sizeof ascii))
        return detail::IsNumericGeneral(text);
    const auto *chars = reinterpret_cast<const char16_t *>(text.utf16());
    qsizetype begin = 0;
    qsizetype end = size;
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i] > 127)
            return detail::IsNumericGeneral(text);
        ascii[i] = static_cast<char>(chars[i]);
    }
    while (begin < end && isBlank(chars[begin]))
        ++begin;
    while (end > begin && isBlank(chars[end - 1]))
        --end;
    const auto isDigit = [&](qsizetype i) { return i < end && ascii[i] >= '0' && ascii[i] <= '9'; };
    qsizetype i = begin;
    if (i < end && (ascii[i] == '+' || ascii[i] == '-'))
        ++i;
    int whole = 0;
    int fraction = 0;
    for (; isDigit(i); ++i)
        ++whole;
    if (i < end && ascii[i] == '.') {
        ++i;
        for (; isDigit(i); ++i)
            ++fraction;
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < end && (ascii[i] == 'e' || ascii[i] == 'E')) {
        ++i;
        if (i < end && (ascii[i] == '+' || ascii[i] == '-'))
            ++i;
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ++i;
    }
    if (i != end)
        return false;
    double value = 0.0;
    return parseNumber(std::string_view(ascii + begin, static_cast<std::size_t>(end - begin)), value);
}

namespace detail {

bool IsNumericGeneral(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!pattern.match(text).hasMatch())
        return false;
    double value = 0.0;
    return parseNumber(text.trimmed().toStdString(), value);
}

} // namespace detail

double ToDouble(const QString &text)
{
    double value = 0.0;
    if (!IsNumeric(text) || !parseNumber(text.trimmed().toStdString(), value))
        throw makeError(ErrorNumber::TypeMismatch);
    return value;
}

std::int16_t ToInt16(const QString &text)
{
    return ToInt16(ToDouble(text));
}

QString NumberText(double x)
{
    if (x == 0.0)
        return QStringLiteral("0");
    if (isSmallWhole(x))
        return QString::number(static_cast<qint64>(x));
    char buffer[64];
    if (const int length = shortestWithin15(x, buffer))
        return QString::fromLatin1(buffer, length);
    return detail::NumberTextGeneral(x);
}

std::optional<double> NumberTextValue(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    if (x == 0.0)
        return 0.0;
    const double size = std::fabs(x);
    if (size < 1e-300 || size > 1e300)
        return std::nullopt;
    char buffer[64];
    if (isSmallWhole(x) || shortestWithin15(x, buffer))
        return x;
    return at15Digits(x);
}

namespace detail {

QString NumberTextGeneral(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (x == 0.0)
        return QStringLiteral("0");
    // 15 significant digits as d.dddddddddddddde±N, then written out in full.
    const std::string s = scientific15(x);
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
        out = digits.substr(0, static_cast<size_t>(pointAt)) + "." + digits.substr(static_cast<size_t>(pointAt));
    }
    return QString::fromLatin1((negative ? "-" : "") + out);
}

} // namespace detail

bool IsEven(std::int32_t n)
{
    return n % 2 == 0;
}

} // namespace corvane
