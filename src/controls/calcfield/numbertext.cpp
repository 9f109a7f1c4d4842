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

bool readNumber(const QString& text, double* value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    const double read = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return false;
    *value = read;
    return true;
}

namespace {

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

bool readNumber(const QString& text, QChar decimalPoint, QChar separator, bool useSeparator,
                double* value)
{
    QString normal = text.trimmed();
    // A text that carries thousands separators where they belong reads even
    // while the field writes none, so that a field's saved text restores
    // before its UseSeparator setting does ("1,234.5"); a stray separator
    // ("1,5") is no number then.
    if (!separator.isNull() && separator != decimalPoint
        && (useSeparator || hasGroupedSeparators(normal, decimalPoint, separator)))
        normal.remove(separator);
    if (decimalPoint != QLatin1Char('.')) {
        if (normal.contains(QLatin1Char('.')))
            return false;
        normal.replace(decimalPoint, QLatin1Char('.'));
    }
    return readNumber(normal, value);
}

} // namespace quenta
