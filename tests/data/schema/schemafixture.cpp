#include "schemafixture.h"

#include "data/schema/installer.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane::testing {

QString builtDbFiles()
{
    return buildDbFilesDir(buildDir());
}

QString snapshot(Database &db)
{
    QString text;
    Recordset schema = db.openRecordset(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
    QStringList tables;
    for (; !schema.eof(); schema.moveNext()) {
        text += schema.field(QStringLiteral("sql")).text() + QLatin1Char('\n');
        if (schema.field(QStringLiteral("type")).text() == QLatin1String("table"))
            tables << schema.field(QStringLiteral("name")).text();
    }
    for (const QString &table : std::as_const(tables)) {
        Recordset rows = db.openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteName(table)));
        for (; !rows.eof(); rows.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rows.fieldCount(); ++i)
                cells << (rows.field(i).isNull() ? QStringLiteral("<null>") : rows.field(i).text());
            text += table + QLatin1Char(':') + cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

QStringList columnValues(Database &db, const QString &table, const QString &column)
{
    QStringList values;
    Recordset rows =
        db.openRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(QuoteName(column), QuoteName(table)));
    for (; !rows.eof(); rows.moveNext())
        values << (rows.field(0).isNull() ? QStringLiteral("<null>") : rows.field(0).text());
    return values;
}

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text);
}

} // namespace corvane::testing
