#include "airloadsfixture.h"

#include "data/numbers.h"
#include "data/schema/csvreader.h"
#include "support/testpaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane::testing {

namespace {

QString sourcePath(const QString &relative)
{
    return sourceDir() + "/" + relative;
}

QString readText(const QString &relative)
{
    QFile f(sourcePath(relative));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << f.fileName().toStdString();
    return QString::fromUtf8(f.readAll());
}

// The CREATE TABLE statement of one table in a shipped schema file.
QString schemaStatement(const QString &file, const QString &table)
{
    QString text = readText("refdata/schema/" + file + ".sql");
    text.remove(QRegularExpression("--[^\n]*"));
    for (const QString &statement : text.split(';'))
        if (statement.contains(QStringLiteral("CREATE TABLE \"%1\"").arg(table), Qt::CaseInsensitive))
            return statement.trimmed();
    ADD_FAILURE() << "no table " << table.toStdString() << " in " << file.toStdString();
    return {};
}

// Loads the shipped rows of a method table.
void loadRows(Database &db, const QString &table)
{
    const CsvTable csv = readCsvFile(sourcePath("refdata/rows/" + table + ".csv"));
    QStringList names;
    QStringList marks;
    for (const QString &h : csv.header) {
        names << QuoteName(h);
        marks << "?";
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteName(table), names.join(","), marks.join(","));
    Transaction tx(db);
    for (const CsvRecord &row : csv.rows) {
        Params params;
        for (const CsvField &f : row)
            params.push_back(f ? Value(*f) : Value());
        db.execute(sql, params);
    }
    tx.commit();
}

const char *const kMethodTables[] = {"HtgACH",       "ClgACH",       "FireplaceCFM", "ShieldingCs",
                                     "ShieldingCw",  "componentleakage", "DuctSysNames", "DuctSysBHLF",
                                     "DuctSysBSGF",  "DuctSysBLG",   "DuctSysWIFHL", "DuctSysWIFSG",
                                     "DuctSysLCFHL", "DuctSysLCFSG", "DuctSysLCFLG", "DuctSysSAF",
                                     "DuctSysDDWSA", "acf",          "airdensity"};

} // namespace

AirLoadsFixture::AirLoadsFixture()
{
    // The method tables in one transaction: one write to the disk.
    Database &mj8 = state().dbMJ8Tables;
    Transaction tx(mj8);
    mj8.executeScript(readText("refdata/schema/mj8tables.airloads.sql"));
    mj8.executeScript(schemaStatement("mj8tables.climate", "airdensity") + ";");
    for (const char *table : kMethodTables)
        loadRows(mj8, QLatin1String(table));
    tx.commit();

    m_design.addCity("ST", "Town", 50, 40, "M", 30, 40, 50);
    m_design.setJobCity("ST", "Town", "0", "95", 70, 75);
    conditions().humidity = "50%";
    conditions().dailyRange = "M";
    setTemperatures(0, 95, 70, 75);
}

void AirLoadsFixture::addJob(const QString &text)
{
    static const QRegularExpression token(R"re((\w+)=("([^"]*)"|\S+)|(\S+))re");
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        QStringList words;
        std::vector<std::pair<QString, QString>> columns;
        for (auto it = token.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            if (m.hasCaptured(4))
                words << m.captured(4);
            else
                columns.emplace_back(m.captured(1), m.hasCaptured(3) ? m.captured(3) : m.captured(2));
        }
        if (words.isEmpty())
            continue;
        ASSERT_EQ(words.size(), 3) << line.toStdString();
        const QString tag = words[0];
        const int id = words[1].toInt();
        const int parent = words[2].toInt();
        jobDb().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, partwtd, partstd) "
                        "VALUES ('working', ?, ?, ?, ?, -999, -999)",
                        {Value(id), Value(parent), Value(tag), Value(tag == "inf" ? "Infiltration" : tag)});
        for (const auto &[column, value] : columns)
            jobDb().execute(
                QStringLiteral("UPDATE nodes SET %1 = ? WHERE job = 'working' AND Node = ?").arg(QuoteName(column)),
                {IsNumeric(value) ? Value(ToDouble(value)) : Value(value), Value(id)});
    }
}

void AirLoadsFixture::setElevation(double feet)
{
    state().dbWeather.execute("UPDATE bindata_pellix SET Elevation = ?", {Value(feet)});
}

void AirLoadsFixture::setTemperatures(double winterOutdoor, double summerOutdoor, double winterIndoor,
                                      double summerIndoor)
{
    DesignConditions &dc = conditions();
    dc.winterOutdoor = winterOutdoor;
    dc.summerOutdoor = summerOutdoor;
    dc.winterIndoor = winterIndoor;
    dc.summerIndoor = summerIndoor;
    m_design.setJobCity("ST", "Town", NumberText(winterOutdoor), NumberText(summerOutdoor), winterIndoor,
                        summerIndoor);
}

Value AirLoadsFixture::stored(const QString &table, int node, const QString &column)
{
    const QString nodeColumn = table == "nodes" ? "Node" : "node";
    return jobDb().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE job = 'working' AND %3 = ?")
                              .arg(QuoteName(column), QuoteName(table), nodeColumn),
                          {Value(node)});
}

int AirLoadsFixture::rowCount(const QString &table, int node)
{
    const QString nodeColumn = table == "nodes" ? "Node" : "node";
    return static_cast<int>(
        jobDb()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE job = 'working' AND %2 = ?")
                        .arg(QuoteName(table), nodeColumn),
                    {Value(node)})
            .number());
}

} // namespace corvane::testing
