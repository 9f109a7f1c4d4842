/*
 * Gives a test's job the settings, defaults and custdata tables by running CREATE TABLE statements
 * cut out of the schema files. The constructor does this once, on databases the base fixture has
 * already set up. The other methods read or reset rows of job 'working' in dbLoadData.
 */
#include "formfixture.h"

#include "support/testpaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane::testing {

FormFixture::FormFixture()
{
    AppState &s = state();
    s.dbSettings.open(s.dataPath("settings.mdb"));
    // Each statement comes back without its semicolon, so one is added to separate the two.
    s.dbSettings.executeScript(schemaStatement("settings", "settings") + ";" + schemaStatement("settings", "defaults")
                               + ";");
    // The old custdata has to go first, or creating a table of the same name would fail.
    s.dbLoadData.executeScript("DROP TABLE custdata;" + schemaStatement("loaddata", "custdata") + ";");
}

QString FormFixture::schemaStatement(const QString &file, const QString &table)
{
    QFile schema(sourceDir() + "/refdata/schema/" + file + ".sql");
    if (!schema.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << schema.fileName().toStdString();
        return {};
    }
    QString text = QString::fromUtf8(schema.readAll());
    // Comments go before the split, so a semicolon inside one cannot cut a statement in two.
    text.remove(QRegularExpression("--[^\n]*"));
    for (const QString &statement : text.split(';')) {
        if (statement.contains(QStringLiteral("CREATE TABLE \"%1\"").arg(table), Qt::CaseInsensitive))
            return statement.trimmed();
    }
    ADD_FAILURE() << "no table " << table.toStdString() << " in " << file.toStdString();
    return {};
}

Value FormFixture::jobValue(const QString &column)
{
    return state().dbLoadData.scalar(
        QStringLiteral("SELECT %1 FROM custdata WHERE job = 'working'").arg(QuoteName(column)));
}

int FormFixture::markedRows()
{
    return static_cast<int>(
        state().dbLoadData.scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working' AND reCalculate <> 0").number());
}

void FormFixture::clearMarks()
{
    state().dbLoadData.execute("UPDATE nodes SET reCalculate = 0 WHERE job = 'working'");
}

} // namespace corvane::testing
