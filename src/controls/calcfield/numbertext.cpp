#include "numbertext.h"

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

bool readNumber(const QString& text, QChar decimalPoint, QChar separator, bool useSeparator,
                double* value)
{
    QString normal = text.trimmed();
    if (useSeparator && !separator.isNull() && separator != decimalPoint)
        normal.remove(separator);
    if (decimalPoint != QLatin1Char('.')) {
        if (normal.contains(QLatin1Char('.')))
            return false;
        normal.replace(decimalPoint, QLatin1Char('.'));
    }
    return readNumber(normal, value);
}

} // namespace quenta
