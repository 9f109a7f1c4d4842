/*
 * Sets up a working data folder and an open job, so component loads can be calculated against real
 * database files. The constructor installs the folder, opens the databases and enters the Napa
 * design conditions both in the job's custdata row and in memory. Tests then add item rows with
 * add or addHouse, run the service from loads(), and read stored results back with get. The rows
 * belong to the job named 'working', and the service and the helpers share the one loaddata
 * database.
 */
#include "componentfixture.h"

#include "data/schema/installationsettings.h"
#include "data/schema/installer.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace corvane::testing {

ComponentFixture::ComponentFixture()
{
    AppState &s = state();
    // The folder must be installed first, since the password is read from a file in it and is
    // needed to open mj8tables.
    installDataFolder({buildDbFilesDir(buildDir()), m_folder.folder(), false});
    s.gDbPassword = readSharedPassword(m_folder.path(kInstallationSettingsFile)).value_or(QString());
    s.dbLoadData.open(s.dataPath("loaddata.mdb"));
    s.dbMJ8Tables.open(s.dataPath("mj8tables.mdb"), s.gDbPassword);
    s.dbInternalLoads.open(s.dataPath("internaloads.mdb"));
    s.dbWeather.open(s.dataPath("wbin.mdb"));
    s.dbWeatherCust.open(s.dataPath("wbincust.mdb"));
    s.dbWeather.attach(s.dataPath("wbincust.mdb"), "cust");
    // The view joins shipped and custom cities, so a city a test inserts through dbWeatherCust is
    // found like a shipped one. It names the cust schema and so must follow the attach.
    s.dbWeather.createTempView("bindata",
                               "SELECT * FROM main.bindata_pellix UNION ALL SELECT * FROM cust.bindata_cust");
    s.dbLoadData.execute("INSERT INTO custdata (job, BinCity, BinState, winteroutdoor, summeroutdoor, idesignwin, "
                         "idesignsum, humidity) VALUES ('working', 'Napa', 'California', '30', '95', 70, 75, '50%')");
    // These repeat the custdata values above. Tests change the temperatures here but the city in
    // custdata, which is where the lookup of the daily range takes it from.
    DesignConditions &dc = design();
    dc.winterOutdoor = 30;
    dc.summerOutdoor = 95;
    dc.winterIndoor = 70;
    dc.summerIndoor = 75;
    dc.binState = "California";
    dc.binCity = "Napa";
    dc.humidity = "50%";
    dc.dailyRange = "M";
}

ComponentFixture::~ComponentFixture() = default;

components::ComponentLoadsService &ComponentFixture::loads()
{
    // Built at the first call and then kept. Temperatures changed through design() between calls
    // still take effect.
    if (!m_loads) {
        m_loads = std::make_unique<components::ComponentLoadsService>(state(), design(), m_design.tables());
        m_loads->setBusyIndicator(&readouts);
    }
    return *m_loads;
}

void ComponentFixture::add(int id, int parent, const QString &tag, Columns values)
{
    // A negative parent is stored as null, which marks the root, and the name is set to the tag.
    // The -999 pair means the item is not a partition; values are written afterwards and can
    // replace it, as a ceiling with partstd 10 does.
    state().dbLoadData.execute(
        "INSERT INTO nodes (job, Node, Parent, Tag, Name, unsaved, reCalculate, partstd, partwtd) "
        "VALUES ('working', ?, ?, ?, ?, 0, 0, -999, -999)",
        {Value(id), parent < 0 ? Value() : Value(parent), Value(tag), Value(tag)});
    for (const auto &[column, value] : values)
        set(id, QLatin1String(column), value);
}

void ComponentFixture::set(int id, const QString &column, const Value &value)
{
    // A column name cannot be a bound parameter, so it is quoted into the statement, while value
    // and id are bound.
    state().dbLoadData.execute(
        QStringLiteral("UPDATE nodes SET %1 = ? WHERE job = 'working' AND Node = ?").arg(QuoteName(column)),
        {value, Value(id)});
}

Value ComponentFixture::get(int id, const QString &column)
{
    return state().dbLoadData.scalar(
        QStringLiteral("SELECT %1 FROM nodes WHERE job = 'working' AND Node = ?").arg(QuoteName(column)), {Value(id)});
}

void ComponentFixture::addHouse()
{
    // Tests rely on these ids: they hang their items on room 3 and number them from 10.
    add(0, -1, "load");
    add(1, 0, "system", {{"dohum", 0}, {"pipeloss", 0.0}, {"LoadMonth", 0}, {"VAV", 0}});
    add(2, 1, "inf");
    add(3, 1, "room", {{"Type", "Conditioned Area"}});
}

QStringList ComponentFixture::errorLog() const
{
    QFile log(m_folder.path("error.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // Each entry ends in a line break, so without SkipEmptyParts the list would have an empty last
    // element and its size would be one too many.
    QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

QString ComponentFixture::jobSnapshot()
{
    QString text;
    // The fixed order by Node makes snapshots taken before and after a calculation comparable as
    // plain strings.
    Recordset rs = state().dbLoadData.openRecordset("SELECT * FROM nodes WHERE job = 'working' ORDER BY Node");
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            text += rs.field(i).text() + QLatin1Char('|');
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace corvane::testing
