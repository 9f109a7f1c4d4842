#include "ui/main/firstrunsetting.h"

#include "data/numbers.h"

#include <QSettings>
#include <QVariant>

namespace corvane {

namespace {

const QString kKey = QStringLiteral("Settings/NoShowDatabaseDialog");

QSettings store()
{
    return QSettings(QSettings::UserScope, QStringLiteral("Tormeq"), QStringLiteral("Tormeq"));
}

} // namespace

bool noShowDatabaseDialog()
{
    const QVariant value = store().value(kKey);
    if (!value.isValid())
        return false;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return IsNumeric(text) && ToDouble(text) != 0;
}

void storeNoShowDatabaseDialog()
{
    QSettings settings = store();
    settings.setValue(kKey, QStringLiteral("True"));
    settings.sync();
}

} // namespace corvane
