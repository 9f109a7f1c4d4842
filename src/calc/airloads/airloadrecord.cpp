/*
 * Moves an air-load record between memory and its rows in the job database. A load starts from a
 * base record, lays the settings row over it, fills gaps from the method tables, and then reads
 * the results, whose target fields depend on the method just loaded. A full store checks the
 * figures for finiteness and replaces the rows inside one transaction, while an inputs-only store
 * updates the settings row alone. Both stores take their input columns from the same list, and
 * duct columns of the settings row are named by one helper for reading and writing, so names must
 * stay matched in the load and store halves.
 */
#include "airloadrecord.h"

#include "componentleakage.h"
#include "infiltration.h"

#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"
#include "job/nodekey.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The settings column of a duct run: run 1 has the bare name, runs 2..4 add
// their number ("ductins", "ductins2").
QString runColumn(const char *base, int run)
{
    // The index counts from zero: index 0 gives "ductins", index 1 gives "ductins2" and index 3
    // gives "ductins4".
    const QString name = QLatin1String(base);
    return run == 0 ? name : name + QString::number(run + 1);
}

// Reads the settings row's columns; a missing column or a Null value gives
// the default.
class SettingsReader {
public:
    explicit SettingsReader(const Recordset &rs)
        : m_rs(rs)
    {
    }

    bool has(const QString &column) const { return !value(column).isNull(); }
    Value value(const QString &column) const
    {
        // A negative index marks a column the row does not have; it becomes a Null value, so the
        // callers need only one test for both cases.
        const int i = m_rs.fieldIndex(column);
        return i < 0 ? Value() : m_rs.field(i);
    }
    QString text(const QString &column, const QString &fallback) const
    {
        // Only Null takes the fallback; a text that is stored but empty comes back empty, and
        // callers that want a default for it must test for that themselves.
        const Value v = value(column);
        return v.isNull() ? fallback : v.text();
    }
    double number(const QString &column, double fallback) const
    {
        const Value v = value(column);
        return v.isNull() ? fallback : v.number();
    }
    // A check box: the value rounded to a whole number, any non-zero state ticked.
    bool flag(const QString &column, bool fallback) const
    {
        // Rounding is half to even, so 0.5 becomes 0 and reads as unticked, while 0.6 and -1 both
        // read as ticked.
        const Value v = value(column);
        return v.isNull() ? fallback : RoundHalfEven(v.number(), 0) != 0;
    }

private:
    // Held by reference, so the recordset has to outlive the reader.
    const Recordset &m_rs;
};

Value flagValue(bool on)
{
    return Value(on ? 1 : 0);
}

// A number stored in a text column: its general number text.
Value numberText(double x)
{
    return Value(NumberText(x));
}

// Which defaults of the method tables a record still needs.
struct TableDefaults {
    // All start as needed, which is the right state for a new record or an item without a settings
    // row; loading a row clears the ones it supplies.
    bool exposures = true;
    bool shielding = true;
    bool compLeak = true;
};

// Touches only the fields marked as needed, so texts already loaded from the settings row are kept
// and their tables are not queried.
void applyTableDefaults(Database &mj8, AirLoadRecord &r, const TableDefaults &need)
{
    // The exposures list holds the table's classes in order with the second
    // chosen; the shielding list its classes with the first chosen.
    if (need.exposures) {
        const QStringList exposures = ExposureClasses(mj8);
        // With a single class in the list that class is taken, and with an empty list the text
        // "3-4".
        r.exposures = exposures.size() >= 2 ? exposures[1] : exposures.value(0, QStringLiteral("3-4"));
    }
    if (need.shielding)
        r.shielding = mj8.scalar("SELECT ShieldingClass FROM ShieldingCw ORDER BY ShieldingClass LIMIT 1").text();
    if (need.compLeak)
        r.compLeak = FreshComponentLeakageText(mj8);
}

// The common start of new and loaded records; the values set here and the member initializers are
// the fallbacks that loadSettings passes for absent columns.
AirLoadRecord baseRecord(int infId, int systemId)
{
    AirLoadRecord r;
    r.infId = infId;
    r.systemId = systemId;
    // The first run is in percentage mode with all of the system's ducts.
    r.ducts[0].percentMode = true;
    // Runs 2 to 4 keep the struct's percentage of 0, so by default the first run alone accounts
    // for the whole duct system.
    r.ducts[0].percent = 100;
    return r;
}

// Overlays the stored inputs on r, using r's present values as fallbacks, and returns which table
// defaults are still missing. It must therefore be given a base record, not one that was already
// filled from another item.
TableDefaults loadSettings(const Recordset &rs, AirLoadRecord &r)
{
    const SettingsReader s(rs);
    TableDefaults need;
    // Presence is decided by Null here, so an empty stored text counts as a value and is not
    // replaced by the table default.
    need.exposures = !s.has("exposures");
    need.shielding = !s.has("shielding");
    r.method = s.text("method", r.method);
    r.envTight = s.text("envtight", r.envTight);
    r.fireplaces = s.number("Fireplaces", r.fireplaces);
    r.fireTight = s.text("firetight", r.fireTight);
    r.exposures = s.text("exposures", r.exposures);
    r.codeUse = s.flag("codeuse", r.codeUse);
    r.codeACH = s.number("codeach", r.codeACH);
    r.codeCFM = s.number("CodeCFM", r.codeCFM);
    r.bedrooms = s.number("bedrooms", r.bedrooms);
    r.occupants = s.number("occupants", r.occupants);
    r.burnerBTUH = s.number("BurnerBTUH", r.burnerBTUH);
    r.specifiedVent = s.number("specifiedvent", r.specifiedVent);
    r.specifiedExhaust = s.number("specifiedexhaust", r.specifiedExhaust);
    r.hrvUse = s.flag("hrvuse", r.hrvUse);
    r.hrvCFM = s.number("HRVCFM", r.hrvCFM);
    r.hrvCoolingSER = s.number("HRVCSER", r.hrvCoolingSER);
    r.hrvHeatingSER = s.number("HRVHSER", r.hrvHeatingSER);
    r.hrvLatentSER = s.number("HRVLSER", r.hrvLatentSER);
    // Reduces the stored number to the two known states: 0.4 rounds to 0 and means single-point,
    // while 1, 2 or -1 all become 1, multipoint.
    r.bdType = s.has("bdtype") ? (RoundHalfEven(s.value("bdtype").number(), 0) == 0 ? 0 : 1) : r.bdType;
    r.bdC = s.number("bdc", r.bdC);
    r.bdN = s.number("bdn", r.bdN);
    // The leakage area lives in the column "bdpd"; settingsInputs writes it under the same name.
    r.bdELA = s.number("bdpd", r.bdELA);
    r.htgWind = s.number("htgwind", r.htgWind);
    r.clgWind = s.number("clgwind", r.clgWind);
    r.floors = s.text("floors", r.floors);
    r.shielding = s.text("shielding", r.shielding);
    // An empty table text means "not filled in yet": the fresh table stays.
    if (s.has("compleak") && !s.value("compleak").text().isEmpty()) {
        r.compLeak = s.value("compleak").text();
        need.compLeak = false;
    }

    for (int k = 0; k < kDuctRuns; ++k) {
        DuctRun &d = r.ducts[k];
        // The path and its drill order are taken as a pair: without a stored path the order is
        // left Null too, even if its column has a value.
        if (s.has(runColumn("ducttype", k))) {
            d.ductType = s.value(runColumn("ducttype", k));
            d.ddIndex = s.value(runColumn("DDIndex", k));
        }
        d.insulation = s.text(runColumn("ductins", k), d.insulation);
        d.leakage = s.text(runColumn("ductleakage", k), d.leakage);
        d.supplyArea = s.text(runColumn("ductsupsa", k), d.supplyArea);
        d.returnArea = s.text(runColumn("ductretsa", k), d.returnArea);
        d.percentMode = s.flag(runColumn("ductperchk", k), d.percentMode);
        d.percent = s.number(runColumn("ductpervalue", k), d.percent);
        // Null and empty text are treated alike here, so a run always ends up with a location.
        const QString loc = s.text(runColumn("DuctLoc", k), QString());
        d.location = loc.isEmpty() ? kUnconditionedArea : loc;
        // Only the heating and sensible loads come from this row; the run's latent gain is read
        // from the item's node row in loadResults.
        d.heatLoss = s.number(runColumn("ductheat", k), 0);
        d.sensGain = s.number(runColumn("ductcoolsens", k), 0);
    }
    return need;
}

// Needs r.method to be loaded already, because the method decides which fields the shared result
// columns belong to.
void loadResults(const NodeRow &node, AirLoadRecord &r)
{
    const auto number = [&node](const QString &column) { return node.number(column); };
    // The node row has one set of infiltration columns for all methods. They go to the square-foot
    // fields or to the leakage fields, which blower door and component leakage share; the other
    // set stays at 0 until the item is recomputed.
    if (r.methodTab() == 1) {
        r.sqftHeatLoad = number("HeatLoad");
        r.sqftSensLoad = number("CoolLoadSens");
        r.sqftLatLoad = number("CoolLoadLat");
        r.totalHeatingCFM = number("htginfcfm");
    } else {
        r.leakHeatLoad = number("HeatLoad");
        r.leakSensLoad = number("CoolLoadSens");
        r.leakLatLoad = number("CoolLoadLat");
        r.heatingICFM = number("htginfcfm");
    }
    r.htgVentCFM = number("htgventcfm");
    r.ventHeat = number("ventheat");
    r.ventSens = number("ventcoolsens");
    r.ventLat = number("ventcoollat");
    for (int k = 0; k < kDuctRuns; ++k) {
        // Node columns number every run, starting with "ductheat1", unlike the settings row, where
        // run 1 is plain "ductheat". The contents differ as well: here the heating and sensible
        // columns hold factors, there they hold loads.
        const QString n = QString::number(k + 1);
        r.ducts[k].heatFactor = number("ductheat" + n);
        r.ducts[k].sensFactor = number("ductcoolsens" + n);
        r.ducts[k].latentGain = number("ductcoollat" + n);
    }
}

// Runs an INSERT of the named columns with bound values.
void insertRow(Database &db, const QString &table, const std::vector<std::pair<QString, Value>> &values)
{
    QStringList names;
    QStringList marks;
    Params params;
    // Names, marks and parameters grow together in one pass, which keeps each bound value under
    // its own column.
    for (const auto &[name, value] : values) {
        names << QuoteName(name);
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    // The three texts are substituted in a single call, so a percent sign inside a name is not
    // taken for a later placeholder.
    db.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuoteName(table), names.join(", "), marks.join(", ")),
        params);
}

// A duct run's number: run 1's numeric columns are numbers, runs 2..4 keep
// numbers as text.
Value runNumber(int run, double x)
{
    return run == 0 ? Value(x) : numberText(x);
}

// The input columns of the settings row.
std::vector<std::pair<QString, Value>> settingsInputs(const AirLoadRecord &r)
{
    // Holds inputs only. StoreAirLoadInputs relies on this to leave the stored duct loads alone,
    // so a result column added here would be overwritten by every edit. A new input needs an entry
    // here and a matching read in loadSettings.
    std::vector<std::pair<QString, Value>> settings{
        {"method", Value(r.method)},
        {"exposures", Value(r.exposures)},
        {"envtight", Value(r.envTight)},
        {"Fireplaces", Value(r.fireplaces)},
        {"firetight", Value(r.fireTight)},
        {"bdc", Value(r.bdC)},
        {"bdn", Value(r.bdN)},
        {"bdpd", Value(r.bdELA)},
        {"bdtype", Value(r.bdType)},
        {"compleak", Value(r.compLeak)},
        {"htgwind", Value(r.htgWind)},
        {"clgwind", Value(r.clgWind)},
        {"floors", Value(r.floors)},
        {"shielding", Value(r.shielding)},
        {"codeuse", flagValue(r.codeUse)},
        {"codeach", Value(r.codeACH)},
        {"CodeCFM", Value(r.codeCFM)},
        {"bedrooms", Value(r.bedrooms)},
        {"occupants", Value(r.occupants)},
        {"BurnerBTUH", Value(r.burnerBTUH)},
        {"specifiedvent", Value(r.specifiedVent)},
        {"specifiedexhaust", Value(r.specifiedExhaust)},
        {"hrvuse", flagValue(r.hrvUse)},
        {"HRVCFM", Value(r.hrvCFM)},
        {"HRVCSER", Value(r.hrvCoolingSER)},
        {"HRVHSER", Value(r.hrvHeatingSER)},
        {"HRVLSER", Value(r.hrvLatentSER)},
    };
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRun &d = r.ducts[k];
        // Both drill-down values are passed on as they are, so a choice that was never made stays
        // Null and loads again as not chosen.
        settings.emplace_back(runColumn("DDIndex", k), d.ddIndex);
        settings.emplace_back(runColumn("ducttype", k), d.ductType);
        settings.emplace_back(runColumn("ductins", k), Value(d.insulation));
        settings.emplace_back(runColumn("ductleakage", k), Value(d.leakage));
        settings.emplace_back(runColumn("ductsupsa", k), Value(d.supplyArea));
        settings.emplace_back(runColumn("ductretsa", k), Value(d.returnArea));
        settings.emplace_back(runColumn("DuctLoc", k), Value(d.location));
        settings.emplace_back(runColumn("ductperchk", k), flagValue(d.percentMode));
        settings.emplace_back(runColumn("ductpervalue", k), runNumber(k, d.percent));
    }
    return settings;
}

} // namespace

int MethodTab(const QString &method)
{
    // The comparison is exact and case-sensitive; "sqft" needs no test of its own because it
    // shares the result of an unknown text.
    if (method == kMethodBlowerDoor)
        return 2;
    if (method == kMethodComponentLeakage)
        return 3;
    return 1;
}

int AirLoadRecord::methodTab() const
{
    return MethodTab(method);
}

double AirLoadRecord::infHeatLoad() const
{
    // Tabs 2 and 3 share the leakage fields, so the figure is that of whichever of the two methods
    // was computed last.
    return methodTab() == 1 ? sqftHeatLoad : leakHeatLoad;
}

double AirLoadRecord::infSensLoad() const
{
    return methodTab() == 1 ? sqftSensLoad : leakSensLoad;
}

double AirLoadRecord::infLatLoad() const
{
    return methodTab() == 1 ? sqftLatLoad : leakLatLoad;
}

double AirLoadRecord::ductHeatLoad() const
{
    // Adds the loads of all runs, whatever their mode; an unused run contributes its default of 0.
    double sum = 0;
    for (const DuctRun &d : ducts)
        sum += d.heatLoss;
    return sum;
}

double AirLoadRecord::ductSensLoad() const
{
    double sum = 0;
    for (const DuctRun &d : ducts)
        sum += d.sensGain;
    return sum;
}

double AirLoadRecord::ductLatLoad() const
{
    double sum = 0;
    for (const DuctRun &d : ducts)
        sum += d.latentGain;
    return sum;
}

double AirLoadRecord::infHeatingCFM() const
{
    return methodTab() == 1 ? totalHeatingCFM : heatingICFM;
}

AirLoadRecord NewAirLoadRecord(Database &mj8, int infId, int systemId)
{
    AirLoadRecord r = baseRecord(infId, systemId);
    // A default-constructed set asks for all three table texts, since there is no stored row to
    // supply them.
    applyTableDefaults(mj8, r, TableDefaults{});
    return r;
}

AirLoadRecord LoadAirLoadRecord(Database &jobDb, Database &mj8, int infId)
{
    // The temporary row reader lives until the call returns, and the record comes back by value.
    return LoadAirLoadRecord(JobRows(jobDb), jobDb, mj8, infId);
}

AirLoadRecord LoadAirLoadRecord(const JobRows &rows, Database &jobDb, Database &mj8, int infId)
{
    const auto node = rows.node(infId);
    // Checked before anything else is read, since the parent taken from this row is the record's
    // system.
    if (!node)
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("The job has no air-load item %1.").arg(infId));
    AirLoadRecord r = baseRecord(infId, node->parent());
    // Should the item have several settings rows, the one with the lowest rowid is used, which
    // keeps the result the same from load to load.
    Recordset settings = jobDb.openRecordset(
        "SELECT * FROM ivdsettings WHERE job = ? AND node = ? ORDER BY rowid LIMIT 1", {kWorkingJob, Value(infId)});
    // loadSettings runs while the arguments are being evaluated, so r holds the stored inputs
    // before the defaults are applied. Without a row all three defaults are asked for.
    applyTableDefaults(mj8, r, settings.eof() ? TableDefaults{} : loadSettings(settings, r));
    // Has to come after the settings, because loadResults picks its target fields by the method.
    loadResults(*node, r);
    return r;
}

void StoreAirLoadRecord(Database &jobDb, const AirLoadRecord &r)
{
    // An error thrown before the commit at the end undoes the deletes as well, so the item cannot
    // be left without its rows.
    Transaction tx(jobDb);
    const Params key{kWorkingJob, Value(r.infId)};
    // The node row is written afresh from the list below, so a column of the old row that is
    // missing from that list is not carried over.
    jobDb.execute("DELETE FROM nodes WHERE job = ? AND Node = ?", key);
    jobDb.execute("DELETE FROM ivdsettings WHERE job = ? AND node = ?", key);
    jobDb.execute("DELETE FROM ivdareas WHERE job = ? AND node = ?", key);

    // The infiltration figures come from the selected method alone; results of the other methods
    // are dropped here. The ventilation airflow is added up from the two inputs, not taken from
    // htgVentCFM: 60 through the recovery unit and 40 specified store 100.
    std::vector<std::pair<QString, Value>> node{
        {nodecol::job, kWorkingJob},
        {nodecol::Node, Value(r.infId)},
        {nodecol::Parent, Value(r.systemId)},
        {nodecol::Tag, Value(kAirLoadItemTag)},
        {nodecol::Name, Value(kAirLoadItemName)},
        {nodecol::HeatLoad, Value(r.infHeatLoad())},
        {nodecol::CoolLoadSens, Value(r.infSensLoad())},
        {nodecol::CoolLoadLat, Value(r.infLatLoad())},
        {nodecol::htginfcfm, Value(r.infHeatingCFM())},
        {nodecol::htgventcfm, Value(r.hrvCFM + r.specifiedVent)},
        {nodecol::ventheat, Value(r.ventHeat)},
        {nodecol::ventcoolsens, Value(r.ventSens)},
        {nodecol::ventcoollat, Value(r.ventLat)},
    };
    // An air load that is not a finite number is never stored: the store
    // fails, naming the system's air-load item and the column, and the
    // transaction leaves the rows as they were.
    for (const auto &[column, value] : node) {
        // Only values of the double kind are tested, so ids, texts and whole numbers pass straight
        // through.
        if (value.kind() == Value::Kind::Double && !std::isfinite(value.number()))
            throw Error(ErrorNumber::Overflow,
                        QStringLiteral("Overflow: the infiltration, ventilation and duct item n%1 of system n%2 would "
                                       "store %3 in %4; check the system's air-load inputs and its rooms.")
                            .arg(r.infId)
                            .arg(r.systemId)
                            .arg(std::isnan(value.number()) ? QStringLiteral("NaN") : QStringLiteral("Infinity"),
                                 column));
    }
    // The duct figures are stored as number text, which would carry
    // "Infinity" or "NaN" as well: they are checked as numbers first.
    for (int k = 0; k < kDuctRuns; ++k) {
        // Covers the node factors and the settings loads of each run in one list, and the
        // percentage too, because runs 2 to 4 store it as text. The column name in the message
        // tells which of the two rows was affected.
        const DuctRun &d = r.ducts[k];
        const QString n = QString::number(k + 1);
        for (const auto &[column, x] : {std::pair{"ductheat" + n, d.heatFactor},
                                        {"ductcoolsens" + n, d.sensFactor},
                                        {"ductcoollat" + n, d.latentGain},
                                        {runColumn("ductheat", k), d.heatLoss},
                                        {runColumn("ductcoolsens", k), d.sensGain},
                                        {runColumn("ductpervalue", k), d.percent}})
            if (!std::isfinite(x))
                throw Error(ErrorNumber::Overflow,
                            QStringLiteral("Overflow: the infiltration, ventilation and duct item n%1 of system n%2 "
                                           "would store %3 in %4; check the system's air-load inputs and its rooms.")
                                .arg(r.infId)
                                .arg(r.systemId)
                                .arg(std::isnan(x) ? QStringLiteral("NaN") : QStringLiteral("Infinity"), column));
    }
    for (int k = 0; k < kDuctRuns; ++k) {
        const QString n = QString::number(k + 1);
        node.emplace_back("ductheat" + n, numberText(r.ducts[k].heatFactor));
        node.emplace_back("ductcoolsens" + n, numberText(r.ducts[k].sensFactor));
        node.emplace_back("ductcoollat" + n, numberText(r.ducts[k].latentGain));
    }
    insertRow(jobDb, "nodes", node);

    // The row is made of three parts: the key, the inputs shared with StoreAirLoadInputs, and the
    // duct results, which only this full store writes.
    std::vector<std::pair<QString, Value>> settings{{"job", kWorkingJob}, {"node", Value(r.infId)}};
    for (auto &column : settingsInputs(r))
        settings.push_back(std::move(column));
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRun &d = r.ducts[k];
        // Run 1's numeric columns are numbers; runs 2..4 keep numbers as text.
        settings.emplace_back(runColumn("ductheat", k), runNumber(k, d.heatLoss));
        settings.emplace_back(runColumn("ductcoolsens", k), runNumber(k, d.sensGain));
        settings.emplace_back(runColumn("ductcoollat", k), numberText(d.latentGain));
    }
    insertRow(jobDb, "ivdsettings", settings);

    // The area rows a few hundred to a statement, in table order.
    constexpr std::size_t kRowsPerInsert = 200;
    // For 450 rooms this runs three statements, of 200, 200 and 50 rows; with no rooms it runs
    // none. Loading does not fill the areas, so they must be rebuilt before a loaded record is
    // stored, or the deletes above leave the item's area table empty.
    for (std::size_t first = 0; first < r.areas.size(); first += kRowsPerInsert) {
        QStringList rows;
        Params params;
        const std::size_t end = std::min(r.areas.size(), first + kRowsPerInsert);
        for (std::size_t i = first; i < end; ++i) {
            const AreaRow &a = r.areas[i];
            rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // Ten values for the ten marks, in the order of the column list in the statement
            // below; a change to one needs the same change in the other two.
            params.insert(params.end(), {kWorkingJob, Value(r.infId), Value(a.name), Value(a.htgSqFt),
                                         Value(a.htgHeight), Value(a.htgVolume), Value(a.clgMatches), Value(a.clgSqFt),
                                         Value(a.clgHeight), Value(a.clgVolume)});
        }
        jobDb.execute(QStringLiteral("INSERT INTO ivdareas (job, node, Name, HtgSqFt, HtgHeight, HtgVolume, "
                                     "ClgMatches, ClgSqFt, clgheight, ClgVolume) VALUES ")
                          + rows.join(", "),
                      params);
    }
    // Must stay the last step, so that the node, settings and area rows become visible together.
    tx.commit();
}

void StoreAirLoadInputs(Database &jobDb, const AirLoadRecord &r)
{
    // Kept in a variable because the list is used twice: for the update and, if no row was there,
    // for the insert.
    const std::vector<std::pair<QString, Value>> inputs = settingsInputs(r);
    QStringList assignments;
    Params params;
    for (const auto &[name, value] : inputs) {
        assignments << QuoteName(name) + QStringLiteral(" = ?");
        params.push_back(value);
    }
    // The key goes in last because the marks of the WHERE clause follow those of the assignments.
    params.insert(params.end(), {kWorkingJob, Value(r.infId)});
    // The number of changed rows tells whether the item has a settings row, which saves a query
    // beforehand.
    const int changed = jobDb.execute(
        QStringLiteral("UPDATE ivdsettings SET %1 WHERE job = ? AND node = ?").arg(assignments.join(", ")), params);
    if (changed > 0)
        return;
    // The added row has no duct loads; a later load reads them as 0 until a full store writes
    // them.
    std::vector<std::pair<QString, Value>> row{{"job", kWorkingJob}, {"node", Value(r.infId)}};
    row.insert(row.end(), inputs.begin(), inputs.end());
    insertRow(jobDb, "ivdsettings", row);
}

} // namespace corvane
