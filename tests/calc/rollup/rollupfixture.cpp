/*
 * Turns a job written as text into rows of the nodes table and reads them back for the tests to
 * compare. SetUp creates the database and the table, and has to run before anything else here.
 * loadJobFile reads a file and hands its text to loadJob, which splits it into items and inserts
 * each through addItem. The statements for single items are limited to the job named "working" and
 * find their row by Node.
 */
#include "rollupfixture.h"

#include "data/schema/nodecolumns.h"
#include "support/testpaths.h"

#include <QFile>

namespace corvane::testing {

namespace {

// A file that cannot be opened fails the test but does not stop it: the text comes back empty and
// no items are added.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

void RollUpFixture::SetUp()
{
    state().dbLoadData = folder.createDatabase("loaddata.mdb");
    db().createTable("nodes", nodeColumnDefs());
}

void RollUpFixture::loadJobFile(const QString &fileName)
{
    loadJob(readText(sourceDir() + "/tests/calc/rollup/" + fileName));
}

void RollUpFixture::loadJob(const QString &text)
{
    for (const QString &line : text.split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        // Four fields, then the columns (whose values may hold "|").
        QStringList fields;
        QString rest = trimmed;
        // Cuts at the first four bars only. "3|1|room|Kitchen|Type=a|b" gives four fields and
        // leaves "Type=a|b" whole. A short line yields empty fields, so the indexes 0 to 3 below
        // exist.
        for (int i = 0; i < 4; ++i) {
            const int bar = rest.indexOf('|');
            fields << (bar < 0 ? rest : rest.left(bar)).trimmed();
            rest = bar < 0 ? QString() : rest.mid(bar + 1);
        }
        const QString parent = fields[1];
        addItem(fields[0].toInt(), parent.isEmpty() ? -1 : parent.toInt(), fields[2], fields[3], rest.trimmed());
    }
}

void RollUpFixture::addItem(int id, int parent, const QString &tag, const QString &name, const QString &columns)
{
    // Names and values grow in step, because the placeholders are counted from the names. A
    // negative parent is stored as Null.
    QStringList names{"job", "Node", "Parent", "Tag", "Name"};
    Params values{"working", id, parent < 0 ? Value() : Value(parent), tag, name};
    for (const QString &pair : columns.split(';', Qt::SkipEmptyParts)) {
        const int eq = pair.indexOf('=');
        // Rejects a pair without "=" or without a name. The assertion leaves only addItem, before
        // the insert, so this item is missing while loadJob carries on. Later "=" signs belong to
        // the value.
        ASSERT_GT(eq, 0) << pair.toStdString();
        names << pair.left(eq).trimmed();
        values.push_back(pair.mid(eq + 1).trimmed());
    }
    QStringList quoted;
    for (const QString &n : names)
        quoted << QuoteName(n);
    db().execute(QStringLiteral("INSERT INTO nodes (%1) VALUES (%2)")
                     .arg(quoted.join(", "), QStringList(names.size(), "?").join(", ")),
                 values);
}

void RollUpFixture::set(int id, const QString &column, const Value &v)
{
    db().execute(QStringLiteral("UPDATE nodes SET %1 = ? WHERE job = 'working' AND Node = ?").arg(QuoteName(column)),
                 {v, id});
}

Value RollUpFixture::value(int id, const QString &column)
{
    return db().scalar(QStringLiteral("SELECT %1 FROM nodes WHERE job = 'working' AND Node = ?").arg(QuoteName(column)),
                       {id});
}

// An id with no row gives an empty list.
QStringList RollUpFixture::row(int id)
{
    QStringList cells;
    Recordset rs = db().openRecordset("SELECT * FROM nodes WHERE job = 'working' AND Node = ?", {id});
    if (rs.eof())
        return cells;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const Value v = rs.field(i);
        cells << rs.fieldName(i) + "=" + (v.isNull() ? QStringLiteral("<null>") : v.text());
    }
    return cells;
}

QStringList RollUpFixture::rows()
{
    QStringList all;
    Recordset rs = db().openRecordset("SELECT Node FROM nodes WHERE job = 'working' ORDER BY Node");
    for (; !rs.eof(); rs.moveNext())
        all << row(int(rs.field(0).number())).join('|');
    return all;
}

} // namespace corvane::testing
