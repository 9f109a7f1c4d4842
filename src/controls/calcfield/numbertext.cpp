#include "numbertext.h"

#include <QStringList>

#include <cmath>

namespace quenta {

QString formatNumber(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

namespace {

// Reads a number in the C format; an overflow gives false with tooLarge set.
bool readPlainNumber(const QString& text, double* value, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    const double read = trimmed.toDouble(&ok);
    if (!ok && std::isinf(read)) {
        if (tooLarge)
            *tooLarge = true;
        *value = read;
        return false;
    }
    if (!ok || !std::isfinite(read))
        return false;
    *value = read;
    return true;
}

// True when the whole part of text is split by separator into groups of three
// digits after a first group of one to three ("1,234,567.5"), as the field
// writes a number with separators.
bool hasGroupedSeparators(const QString& text, QChar decimalPoint, QChar separator)
{
    QString number = text;
    if (number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')))
        number.remove(0, 1);
    const qsizetype point = number.indexOf(decimalPoint);
    if (point >= 0 && number.indexOf(separator, point) >= 0)
        return false;
    const QStringList groups = number.left(point < 0 ? number.size() : point).split(separator);
    if (groups.size() < 2)
        return false;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString& group = groups.at(i);
        if (i == 0 ? (group.isEmpty() || group.size() > 3) : group.size() != 3)
            return false;
        for (QChar c : group) {
            if (!c.isDigit() || c.unicode() >= 128)
                return false;
        }
    }
    return true;
}

} // namespace

bool readNumber(const QString& text, double* value)
{
    return readPlainNumber(text, value, nullptr);
}

bool readNumber(const QString& text, QChar decimalPoint, QChar separator, bool /*useSeparator*/, double* value,
                bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    QString normal = text.trimmed();
    // Thousands separators read where they belong, also while the field
    // writes none, so that a field's saved text restores before its
    // UseSeparator setting does ("1,234.5"). A stray separator ("12,5") is
    // no number: dropping it would turn 12,5 into 125.
    if (!separator.isNull() && separator != decimalPoint && normal.contains(separator)) {
        if (!hasGroupedSeparators(normal, decimalPoint, separator))
            return false;
        normal.remove(separator);
    }
    if (decimalPoint != QLatin1Char('.')) {
        if (normal.contains(QLatin1Char('.')))
            return false;
        normal.replace(decimalPoint, QLatin1Char('.'));
    }
    return readPlainNumber(normal, value, tooLarge);
}

} // namespace quenta
