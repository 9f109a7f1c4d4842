/*
 * Gives each setup test private, writable copies of the shipped databases: the constructor
 * replaces and opens four of them in the fixture's own data folder, and optionValues reads the
 * settings copy through the same state.
 */
#include "setupfixture.h"

#include "data/schema/schemafixture.h"

#include <QFile>

namespace corvane::testing {

void openShipped(AppState &state, Database &db, const QString &name)
{
    // Closed first, so the file is not deleted under an open connection. The remove is needed
    // because QFile::copy never overwrites.
    db.close();
    const QString target = state.dataPath(name);
    QFile::remove(target);
    if (!QFile::copy(builtDbFiles() + QLatin1Char('/') + name, target))
        throw std::runtime_error("cannot copy the shipped " + name.toStdString());
    // QFile::copy carries the source's permissions along, so a read-only shipped file would give a
    // read-only copy.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db.open(target, state.gDbPassword);
}

SetupFixture::SetupFixture()
{
    AppState &s = state();
    openShipped(s, s.dbSettings, QStringLiteral("settings.mdb"));
    openShipped(s, s.dbNames, QStringLiteral("names.mdb"));
    openShipped(s, s.dbDuct, QStringLiteral("duct.mdb"));
    openShipped(s, s.dbWeatherCust, QStringLiteral("wbincust.mdb"));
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
