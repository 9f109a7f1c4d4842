/*
 * Builds the database state that the air-load tests run against and gives them short ways to fill
 * and read it. Construction creates the method tables from the shipped schema, fills them from the
 * shipped CSV rows, then sets up one city and the design conditions. Tests then add job items as
 * text, which become rows of nodes under the job 'working', and read results back by table, node
 * id and column. All of it goes through the databases of one application state, so changes made by
 * a calculation are visible to the readers here.
 */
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

// An unreadable file is reported as a non-fatal failure and the function still returns, with empty
// text, so later failures in the same test may only be consequences of this one.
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
    // Line comments go before the split, because a semicolon inside one would cut a statement in
    // two.
    text.remove(QRegularExpression("--[^\n]*"));
    // The search includes the closing quote of the table name, so a longer name that merely starts
    // with this one doesn't match. Splitting drops the semicolon, which the caller has to put back
    // before running the statement.
    for (const QString &statement : text.split(';'))
        if (statement.contains(QStringLiteral("CREATE TABLE \"%1\"").arg(table), Qt::CaseInsensitive))
            return statement.trimmed();
    ADD_FAILURE() << "no table " << table.toStdString() << " in " << file.toStdString();
    return {};
}

// Loads the shipped rows of a method table.
void loadRows(Database &db, const QString &table)
{
    // The CSV header supplies the column names, so the insert doesn't depend on the order of
    // columns in the schema. A header of two columns gives two quoted names and VALUES (?,?).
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
        // A field without a value is bound as a null Value rather than as empty text, which keeps
        // the two apart in the table.
        for (const CsvField &f : row)
            params.push_back(f ? Value(*f) : Value());
        db.execute(sql, params);
    }
    tx.commit();
}

// Each name is both a table and the base name of its CSV file under refdata/rows, so an entry
// added here needs the file as well as a table created by the constructor.
const char *const kMethodTables[] = {"HtgACH",           "ClgACH",       "FireplaceCFM", "ShieldingCs",  "ShieldingCw",
                                     "componentleakage", "DuctSysNames", "DuctSysBHLF",  "DuctSysBSGF",  "DuctSysBLG",
                                     "DuctSysWIFHL",     "DuctSysWIFSG", "DuctSysLCFHL", "DuctSysLCFSG", "DuctSysLCFLG",
                                     "DuctSysSAF",       "DuctSysDDWSA", "acf",          "airdensity"};

} // namespace

AirLoadsFixture::AirLoadsFixture()
{
    // The method tables in one transaction: one write to the disk.
    Database &mj8 = state().dbMJ8Tables;
    // Opened before the schema runs and committed after the last table is loaded; the transactions
    // that loadRows opens lie inside it.
    Transaction tx(mj8);
    mj8.executeScript(readText("refdata/schema/mj8tables.airloads.sql"));
    mj8.executeScript(schemaStatement("mj8tables.climate", "airdensity") + ";");
    // Both schema steps must come first, since loadRows only inserts. The airdensity table is in
    // this list too, though its definition comes from the climate schema.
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
    // Group 1 is the column, group 2 the raw value, group 3 the text inside quotes and group 4 a
    // bare word. Type="Conditioned Area" yields Type and Conditioned Area through group 3;
    // Length=30 has no group 3, so group 2 supplies 30. Testing whether group 3 took part, not
    // whether it is empty, lets "" stand for an empty value.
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
        // A failed assertion leaves only this function: items from earlier lines stay in the job
        // and the calling test carries on.
        ASSERT_EQ(words.size(), 3) << line.toStdString();
        const QString tag = words[0];
        const int id = words[1].toInt();
        const int parent = words[2].toInt();
        // The row starts with a default name, and the pairs are applied as updates afterwards, so
        // a Name=Living on the line replaces it.
        jobDb().execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, partwtd, partstd) "
                        "VALUES ('working', ?, ?, ?, ?, -999, -999)",
                        {Value(id), Value(parent), Value(tag), Value(tag == "inf" ? "Infiltration" : tag)});
        // Column names can't be bound as parameters, so they are quoted into the SQL while the
        // value is bound. Numeric text is stored as a number, so Length=30 goes in as 30 and not
        // as a string.
        for (const auto &[column, value] : columns)
            jobDb().execute(
                QStringLiteral("UPDATE nodes SET %1 = ? WHERE job = 'working' AND Node = ?").arg(QuoteName(column)),
                {IsNumeric(value) ? Value(ToDouble(value)) : Value(value), Value(id)});
    }
}

void AirLoadsFixture::setElevation(double feet)
{
    // There is no WHERE clause, so every row of the table takes this elevation.
    state().dbWeather.execute("UPDATE bindata_pellix SET Elevation = ?", {Value(feet)});
}

void AirLoadsFixture::setTemperatures(double winterOutdoor, double summerOutdoor, double winterIndoor,
                                      double summerIndoor)
{
    // The temperatures live in two places, the live conditions and the stored city row. Both are
    // written here so that code reading either one sees the same design.
    DesignConditions &dc = conditions();
    dc.winterOutdoor = winterOutdoor;
    dc.summerOutdoor = summerOutdoor;
    dc.winterIndoor = winterIndoor;
    dc.summerIndoor = summerIndoor;
    m_design.setJobCity("ST", "Town", NumberText(winterOutdoor), NumberText(summerOutdoor), winterIndoor, summerIndoor);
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
    return static_cast<int>(jobDb()
                                .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE job = 'working' AND %2 = ?")
                                            .arg(QuoteName(table), nodeColumn),
                                        {Value(node)})
                                .number());
}

std::map<QString, Value> AirLoadsFixture::settingsRow(int inf)
{
    // Only the first row is read, as the recordset is never advanced. The keys are lower case, so
    // callers must look columns up in lower case.
    std::map<QString, Value> row;
    Recordset rs = jobDb().openRecordset("SELECT * FROM ivdsettings WHERE job = 'working' AND node = ?", {Value(inf)});
    for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
        row[rs.fieldName(i).toLower()] = rs.field(i); // names match without regard to case
    return row;
}

AirLoadRecord EditedAirLoadRecord(Database &mj8)
{
    // Item 2 under system 1, matching the ids that a test's job text has to use for its "inf" and
    // "system" lines.
    AirLoadRecord r = NewAirLoadRecord(mj8, 2, 1);
    r.method = kMethodBlowerDoor;
    r.envTight = "Loose";
    r.fireTight = "Tight";
    r.exposures = "1-2";
    r.fireplaces = 2;
    r.bdType = 0;
    r.bdC = 55.5;
    r.bdN = 0.61;
    r.bdELA = 42.25;
    r.htgWind = 12;
    r.clgWind = 6;
    r.floors = "Two";
    r.shielding = "3";
    r.codeUse = true;
    r.codeACH = 0.35;
    r.codeCFM = 45;
    r.bedrooms = 3;
    // OccupantsOfBedrooms(3) would give 4, so a load that derived the count instead of reading it
    // would show up as a difference.
    r.occupants = 2; // not bedrooms + 1
    r.burnerBTUH = 80000;
    r.specifiedVent = 60;
    r.specifiedExhaust = 20;
    r.hrvUse = true;
    r.hrvCFM = 40;
    r.hrvCoolingSER = 0.5;
    r.hrvHeatingSER = 0.65;
    r.hrvLatentSER = 0.4;
    // The array counts from 0, so ducts[0] is run 1 and ducts[3] is run 4.
    r.ducts[0].ductType = Value("Radial|Attic, Vented|Asphalt Shingles|Dark|Same Space as Supply");
    r.ducts[0].ddIndex = Value(0);
    r.ducts[0].percent = 60;
    r.ducts[1].ductType = Value("7B-R|Asphalt Shingles, Dark");
    r.ducts[1].ddIndex = Value(1);
    r.ducts[1].insulation = "R8";
    r.ducts[1].leakage = "0.24/0.47";
    r.ducts[1].supplyArea = "120.5";
    r.ducts[1].returnArea = "33";
    r.ducts[1].location = kCooledNotHeated;
    r.ducts[2].location = kConditionedArea;
    r.ducts[3].percentMode = true;
    r.ducts[3].percent = 40;
    return r;
}

} // namespace corvane::testing
