#include "ui/main/firstrunsetting.h"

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
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber && number != 0;
}

void storeNoShowDatabaseDialog()
{
    QSettings settings = store();
    settings.setValue(kKey, QStringLiteral("True"));
    settings.sync();
}

} // namespace corvane
