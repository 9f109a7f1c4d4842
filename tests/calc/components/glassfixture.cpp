/*
 * Prepares a Denver job in a newly installed data folder, so window and skylight loads can be
 * calculated and compared. Items come in as job text, which addItems parses into rows of the nodes
 * table. Tests then run the whole service through loads(), or only the glass lookup through
 * lookup(), and read results from the same rows by column, by hour or as a snapshot. The service
 * and its glass steps are made together at the first use, so changes to reference tables have to
 * come before that.
 */
#include "glassfixture.h"

#include "data/schema/installer.h"
#include "data/schema/installationsettings.h"
#include "calc/components/steprunner.h"
#include "data/schema/nodecolumns.h"
#include "support/testpaths.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace corvane::testing {

GlassFixture::GlassFixture()
{
    // Install, then password, then open: the password file lies in the installed folder, and
    // mj8tables needs it.
    AppState &s = state();
    installDataFolder({buildDbFilesDir(buildDir()), m_folder.folder(), false});
    s.gDbPassword = readSharedPassword(m_folder.path(kInstallationSettingsFile)).value_or(QString());
    s.dbLoadData.open(s.dataPath("loaddata.mdb"));
    s.dbWeather.open(s.dataPath("wbin.mdb"));
    s.dbMJ8Tables.open(s.dataPath("mj8tables.mdb"), s.gDbPassword);
    s.dbLoadData.execute("INSERT INTO custdata (job, BinCity, BinState, winteroutdoor, summeroutdoor, idesignwin, "
                         "idesignsum) VALUES ('working', 'Denver', 'Colorado', '1', '91', 70, 75)");
    // The same conditions as in the custdata row above; a test that changes one side leaves the
    // other as it was.
    DesignConditions &dc = design();
    dc.winterOutdoor = 1;
    dc.winterIndoor = 70;
    dc.summerOutdoor = 91;
    dc.summerIndoor = 75;
    dc.dailyRange = "H";
    dc.binState = "Colorado";
    dc.binCity = "Denver";
    // Made last, over the loaddata database opened above; the item helpers below go through it.
    m_rows = std::make_unique<JobRows>(s.dbLoadData);
}

components::ComponentLoadsService &GlassFixture::loads()
{
    if (!m_loads) {
        m_loads = std::make_unique<components::ComponentLoadsService>(state(), design(), m_design.tables());
        m_loads->setBusyIndicator(&readouts);
        // The glass steps work on the service's own context, so they are created right after it
        // and m_glass is set whenever m_loads is.
        m_glass = std::make_unique<glass::GlassSteps>(m_loads->context());
    }
    return *m_loads;
}

glass::GlassSteps &GlassFixture::glass()
{
    // Called for its effect: it makes m_glass on the first use.
    loads();
    return *m_glass;
}

void GlassFixture::lookup(int id, const components::LookupQuantities &q, ConstructionFactors &factors)
{
    components::StepRunner steps(QStringLiteral("GetDBData"), QString::number(id));
    // The item must already exist, as the row is dereferenced without a check.
    const components::ItemRow item(*m_rows->node(id));
    // Any tag other than window is handled as a skylight.
    if (item.tag() == "window")
        glass().GetWindowData(steps, item, q, factors);
    else
        glass().GetSkylightData(steps, item, q, factors);
}

void GlassFixture::addItems(const QString &jobText)
{
    // Captures id, parent (digits or "-"), tag and the rest of the line. The second pattern then
    // picks Column=value pairs from that rest, where a value is either quoted, and may hold
    // spaces, or runs to the next space.
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d+)\\s+(-|\\d+)\\s+(\\w+)(.*)$"));
    static const QRegularExpression column(QStringLiteral("(\\w+)=(\"([^\"]*)\"|\\S*)"));
    for (const QString &line : jobText.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        const auto m = item.match(line);
        // A line that does not parse stops the test at once, so a typing error cannot silently
        // drop an item.
        if (!m.hasMatch())
            throw std::invalid_argument(("bad job line: " + line).toStdString());
        const int id = m.captured(1).toInt();
        const Value parent = m.captured(2) == "-" ? Value() : Value(m.captured(2).toInt());
        state().dbLoadData.execute("INSERT INTO nodes (job, Node, Parent, Tag, Name, partwtd, partstd) "
                                   "VALUES ('working', ?, ?, ?, ?, -999, -999)",
                                   {Value(id), parent, Value(m.captured(3)), Value(m.captured(3))});
        std::vector<ColumnValue> values;
        for (auto it = column.globalMatch(m.captured(4)); it.hasNext();) {
            const auto c = it.next();
            // Group 3 is null unless the value was quoted. So Type="Conditioned Area" loses its
            // quotes, Length=10 is taken as it stands, Shade= becomes a null value, and Shade=""
            // stays an empty text.
            const QString raw = c.captured(3).isNull() ? c.captured(2) : c.captured(3);
            values.push_back({c.captured(1), raw.isEmpty() && c.captured(3).isNull() ? Value() : Value(raw)});
        }
        // An item without columns keeps just the inserted defaults.
        if (!values.empty())
            m_rows->write(id, values);
    }
}

void GlassFixture::set(int id, const QString &column, const Value &value)
{
    m_rows->write(id, {{column, value}});
}

double GlassFixture::number(int id, const QString &column)
{
    // A missing row throws here and in text(), whereas snapshot() reports it as "<no row>".
    return m_rows->node(id).value().number(column);
}

QString GlassFixture::text(int id, const QString &column)
{
    return m_rows->node(id).value().text(column);
}

QStringList GlassFixture::snapshot(int id)
{
    QStringList out;
    const auto row = m_rows->node(id);
    // Goes through the full list of column names, so a comparison also shows changes in columns
    // the test did not think of.
    for (const QString &name : nodeColumnNames())
        out << name + "=" + (row ? row->text(name) : QStringLiteral("<no row>"));
    return out;
}

QList<double> GlassFixture::hourly(int id)
{
    QList<double> out;
    // Index 0 is column aed8 and index 11 is aed19.
    for (int hour = 8; hour <= 19; ++hour)
        out << number(id, QStringLiteral("aed%1").arg(hour));
    return out;
}

void GlassFixture::changeReference(const QString &sql)
{
    // Has an effect on the calculation only before the first loads(), glass() or lookup(), because
    // the tables are read then.
    state().dbMJ8Tables.execute(sql);
}

QByteArray GlassFixture::errorLog() const
{
    QFile log(m_folder.path(QStringLiteral("error.log")));
    // Empty also when no log file has been written.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

} // namespace corvane::testing
