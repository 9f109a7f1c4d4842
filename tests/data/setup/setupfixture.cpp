#include "setupfixture.h"

#include "data/schema/schemafixture.h"

#include <QFile>

namespace corvane::testing {

void openShipped(TempDataFolder &folder, Database &db, const QString &name)
{
    const QString target = folder.path(name);
    QFile::remove(target);
    if (!QFile::copy(builtDbFiles() + QLatin1Char('/') + name, target))
        throw std::runtime_error("cannot copy the shipped " + name.toStdString());
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db.open(target, folder.state().gDbPassword);
}

SetupFixture::SetupFixture()
{
    AppState &s = state();
    openShipped(m_folder, s.dbSettings, QStringLiteral("settings.mdb"));
    openShipped(m_folder, s.dbNames, QStringLiteral("names.mdb"));
    openShipped(m_folder, s.dbDuct, QStringLiteral("duct.mdb"));
    openShipped(m_folder, s.dbWeatherCust, QStringLiteral("wbincust.mdb"));
}

QStringList SetupFixture::optionValues(const QString &key)
{
    QStringList values;
    Recordset rows = state().dbSettings.openRecordset(
        QStringLiteral("SELECT value1 FROM settings WHERE form = 'frmSetup' AND option = ? ORDER BY rowid"), {key});
    for (; !rows.eof(); rows.moveNext())
        values << (rows.field(0).isNull() ? QStringLiteral("<null>") : rows.field(0).text());
    return values;
}

} // namespace corvane::testing
