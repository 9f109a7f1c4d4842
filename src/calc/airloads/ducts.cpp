/*
 * Works out the load that each duct run adds to its system. The outdoor temperatures, the grains
 * difference and the level areas become text keys, and a run's drill-down choice becomes a duct
 * system number; together they select the table factors. Their products, filtered by the run's
 * location, are applied to the system loads that SetDuctSystemLoads must have put into the runs
 * beforehand. The work is done on a copy of the record, which replaces the caller's only when
 * nothing throws.
 */
#include "ducts.h"

#include "airdesign.h"
#include "systemareas.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/jobrows.h"

#include <QStringList>

#include <algorithm>

namespace corvane {

namespace {

// The levels of the duct drill-down's two drill orders.
const QStringList kTypeLevels{"System Type", "Duct Location", "Roofing Material", "Color of Roofing Material",
                              "Return Location"};
// The order matters in both lists: DuctSystemNumber matches the first path segment with the first
// column and so on, so reordering the names changes what a stored choice finds.
const QStringList kNumberLevels{"Number", "Number2"};

// The two area fields are ratios to the default duct area, not square feet. The latent one is
// separate because outside percentage mode it follows the return ducts alone.
struct DuctSystemFactors {
    double baseHeatLoss = 0;
    double heatLossInsulation = 0;
    double heatLossLeakage = 0;
    double baseSensible = 0;
    double sensibleInsulation = 0;
    double sensibleLeakage = 0;
    double baseLatent = 0;
    double latentLeakage = 0;
    double surfaceArea = 0;
    double latentSurfaceArea = 0;
};

// The insulation columns of the duct tables.
const QStringList kInsulations{"R2", "R4", "R6", "R8"};

// Reads the column of the first row of a duct table for the duct system and
// the extra keys; records the table in `missing` when no row matches.
class DuctTableReader {
public:
    DuctTableReader(Database &mj8, QString number)
        : m_db(mj8)
        , m_number(std::move(number))
    {
    }

    double read(const char *table, const QString &column, const char *keyColumn = nullptr,
                const QString &key = QString())
    {
        // Table and column names cannot be bound as SQL parameters, so they go into the text
        // through QuoteName, while the number and the key are bound.
        const QString t = QLatin1String(table);
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE number = ?").arg(QuoteName(column), QuoteName(t));
        Params params{Value(m_number)};
        if (keyColumn) {
            sql += QStringLiteral(" AND %1 = ?").arg(QuoteName(QLatin1String(keyColumn)));
            params.push_back(Value(key));
        }
        Recordset rs = m_db.openRecordset(sql + QStringLiteral(" ORDER BY rowid LIMIT 1"), params);
        // Returning 0 instead of throwing lets the remaining reads go on, so one pass collects the
        // tables that lack a row. calcDuct then drops all factors of that run.
        if (rs.eof()) {
            // DuctSysSAF and DuctSysDDWSA are read twice for a run, and the message should name
            // each table once.
            if (!m_missing.contains(t))
                m_missing << t;
            return 0;
        }
        return rs.field(0).number();
    }

    const QStringList &missing() const { return m_missing; }

private:
    Database &m_db;
    QString m_number;
    QStringList m_missing;
};

struct RunLookup {
    QString number;
    DuctSystemFactors factors;
    QStringList missing; // duct tables without a row for the chosen system
};

RunLookup lookUpRun(Database &mj8, const DuctRun &run, const QString &areaColumn, const QString &heatingRow,
                    const QString &coolingRow, const QString &grainsRow)
{
    RunLookup out;
    out.number = DuctSystemNumber(mj8, run);
    if (out.number.isEmpty())
        return out; // nothing chosen: every factor stays 0
    // The insulation text serves as a column name below, so it must be one of the four before it
    // reaches the SQL. The throw ends the calculation for all runs, not just this one.
    if (!kInsulations.contains(run.insulation))
        throw Error(ErrorNumber::ItemNotFound,
                    QStringLiteral("The duct insulation \"%1\" is none of R2, R4, R6 and R8; choose one of them.")
                        .arg(run.insulation));
    DuctTableReader t(mj8, out.number);
    DuctSystemFactors &f = out.factors;
    f.baseHeatLoss = t.read("DuctSysBHLF", areaColumn, "OAT", heatingRow);
    f.heatLossInsulation = t.read("DuctSysWIFHL", run.insulation);
    // In the leakage tables the insulation picks the column and the leakage text picks the row.
    f.heatLossLeakage = t.read("DuctSysLCFHL", run.insulation, "leakage", run.leakage);
    f.baseSensible = t.read("DuctSysBSGF", areaColumn, "OAT", coolingRow);
    f.sensibleInsulation = t.read("DuctSysWIFSG", run.insulation);
    f.sensibleLeakage = t.read("DuctSysLCFSG", run.insulation, "leakage", run.leakage);
    f.baseLatent = t.read("DuctSysBLG", areaColumn, "grains", grainsRow);
    f.latentLeakage = t.read("DuctSysLCFLG", run.insulation, "leakage", run.leakage);
    // The percentage replaces both area ratios directly: 80 percent gives 0.8. The run's own
    // supply and return areas are not read here.
    if (run.percentMode) {
        f.surfaceArea = f.latentSurfaceArea = run.percent / 100;
    } else {
        const double ks = t.read("DuctSysSAF", "Ks", "leakage", run.leakage);
        const double kr = t.read("DuctSysSAF", "KR", "leakage", run.leakage);
        // The default areas have separate supply and return columns for a floor-area class, such
        // as "sup1500" and "ret1500".
        const double ds = t.read("DuctSysDDWSA", "sup" + areaColumn);
        const double dr = t.read("DuctSysDDWSA", "ret" + areaColumn);
        // A default area of 0, which is also what a missing row yields, gives a ratio of 0 instead
        // of a division by zero.
        const double supplyRatio = ds == 0 ? 0 : Val(run.supplyArea) / ds;
        const double returnRatio = dr == 0 ? 0 : Val(run.returnArea) / dr;
        // With Ks 0.7, KR 0.3, a supply ratio of 1.2 and a return ratio of 1, this is 0.84 + 0.3 =
        // 1.14, while the latent ratio stays 1.
        f.surfaceArea = ks * supplyRatio + kr * returnRatio;
        f.latentSurfaceArea = returnRatio;
    }
    out.missing = t.missing();
    return out;
}

// An earlier run whose factors are looked up with the same keys; -1 when none.
int sameChoiceBefore(const std::array<DuctRun, kDuctRuns> &runs, int k)
{
    const DuctRun &d = runs[k];
    for (int j = 0; j < k; ++j) {
        const DuctRun &e = runs[j];
        // These are the run's inputs that lookUpRun depends on; an input added there must be
        // compared here too. Location and system loads are left out because they only matter after
        // the lookup.
        if (e.ductType == d.ductType && e.ddIndex.number() == d.ddIndex.number() && e.insulation == d.insulation
            && e.leakage == d.leakage && e.percentMode == d.percentMode && e.percent == d.percent
            && e.supplyArea == d.supplyArea && e.returnArea == d.returnArea)
            return j;
    }
    return -1;
}

// The first two are multipliers for the system's loads, whereas the latent value is already a gain
// and is not multiplied further.
struct RunFactors {
    double heat = 0;
    double sens = 0;
    double latent = 0;
};

RunFactors byLocation(const QString &location, const DuctSystemFactors &f)
{
    // Rounding comes before the factor is used, so the loads follow the stored four-place value:
    // 0.123 x 0.9 x 1 x 1.05 = 0.116235 becomes 0.1162, and a heating load of 40000 then gives
    // 4648.
    const double hl = RoundHalfUp(f.baseHeatLoss * f.heatLossInsulation * f.heatLossLeakage * f.surfaceArea, 4);
    const double sg = RoundHalfUp(f.baseSensible * f.sensibleInsulation * f.sensibleLeakage * f.surfaceArea, 4);
    const double lg = RoundHalfUp(f.baseLatent * f.latentLeakage * f.latentSurfaceArea, 0);
    if (location == kUnconditionedArea)
        return {hl, sg, lg};
    if (location == kHeatedNotCooled)
        return {0, sg, 0};
    if (location == kCooledNotHeated)
        return {hl, 0, lg};
    // A location text that matches none of the three constants, an empty one included, gives no
    // duct loads.
    return {};
}

void calcDuct(AirLoadRecord &r, const LevelAreas &levels, Database &mj8, const AirDesign &design)
{
    double level[3];
    // The larger area is taken level by level before the levels are combined, so one level may
    // count by its heated area and another by its cooled area.
    for (int l = 0; l < 3; ++l)
        level[l] = std::max(levels.heated[l], levels.cooled[l]);
    const double reference = ReferenceFloorArea(level[0], level[1], level[2]);
    if (reference == 0)
        return;
    const QString areaColumn = DuctAreaColumn(reference);

    const QString heatingRow = DuctHeatingRow(design.winterOutdoor);
    const QString coolingRow = DuctCoolingRow(design.summerOutdoor);
    const QString grainsRow = DuctGrainsRow(design.grains);

    // Every lookup first: a failure among them leaves the record as it was.
    // Runs of the same choice share their lookups.
    std::array<RunLookup, kDuctRuns> runs;
    for (int k = 0; k < kDuctRuns; ++k) {
        const int same = sameChoiceBefore(r.ducts, k);
        // The index found is below k, so that entry is already filled, including its list of
        // missing tables.
        runs[k] = same >= 0 ? runs[same] : lookUpRun(mj8, r.ducts[k], areaColumn, heatingRow, coolingRow, grainsRow);
    }

    QStringList problems;
    for (int k = 0; k < kDuctRuns; ++k) {
        DuctRun &d = r.ducts[k];
        RunFactors f;
        // One missing row zeroes the whole run, since a product with a factor left out would be
        // misleading. A run with nothing chosen has no missing tables and gets zeros without a
        // message.
        if (runs[k].missing.isEmpty())
            f = byLocation(d.location, runs[k].factors);
        else
            problems << QStringLiteral("Duct %1 (duct system %2): no row in %3.")
                            .arg(k + 1)
                            .arg(runs[k].number, runs[k].missing.join(", "));
        // The results are written for zero factors as well, so that loads of an earlier choice do
        // not remain.
        d.heatFactor = f.heat;
        d.sensFactor = f.sens;
        d.latentGain = f.latent;
        d.heatLoss = RoundHalfUp(d.systemHeatLoad * d.heatFactor, 0);
        d.sensGain = RoundHalfUp(d.systemSensLoad * d.sensFactor, 0);
    }
    if (!problems.isEmpty())
        prompt().message(QStringLiteral("The duct tables do not cover every duct run:\r\n") + problems.join("\r\n")
                             + QStringLiteral("\r\nThese runs get no duct loads; choose another duct system for them "
                                              "or repair the method tables."),
                         PromptIcon::Exclamation);
}

} // namespace

// Starts at the lowest row and climbs 10 for every bound passed: 12 passes -15, -5 and 5 and gives
// 10. Values beyond either end stay on the outermost row.
int GetHtgOat(double x)
{
    static const int bounds[] = {-15, -5, 5, 15, 25, 35, 45, 55, 65};
    int row = -20;
    for (int b : bounds) {
        if (x > b)
            row += 10;
    }
    return row;
}

// Same climb from 60: 90 passes 65, 75 and 85 and gives row 90.
int GetClgOat(double x)
{
    int row = 60;
    for (int b = 65; b <= 155; b += 10) {
        if (x > b)
            row += 10;
    }
    return row;
}

int GetAdjGrain(double x)
{
    int row = 10;
    for (int b = 15; b <= 65; b += 10) {
        if (x > b)
            row += 10;
    }
    return row;
}

// Rounding to tens first shifts the borders between rows: 25 becomes 30 and reads row 30, whereas
// GetHtgOat(25) alone gives 20.
QString DuctHeatingRow(double winterOutdoor)
{
    return QString::number(GetHtgOat(RoundHalfUp(winterOutdoor / 10, 0) * 10));
}

// Rounding to fives also moves values: 97 becomes 95 and reads row 90, while 98 becomes 100 and
// reads row 100.
QString DuctCoolingRow(double summerOutdoor)
{
    return QString::number(GetClgOat(RoundHalfUp(summerOutdoor / 5, 0) * 5));
}

QString DuctGrainsRow(double grains)
{
    return QString::number(GetAdjGrain(RoundHalfUp(grains / 10, 0) * 10));
}

// With a second floor the basement is ignored. Otherwise a first floor more than three times the
// basement counts alone: 2000 over 600 gives 2000 / 601 = 3.33, so 2000, but 1500 over 1000 gives
// 0.75 x 2500 = 1875. The added 1 avoids dividing by zero without a basement.
double ReferenceFloorArea(double a0, double a1, double a2)
{
    if (a2 > 0)
        return 0.75 * (a1 + a2);
    if (a1 / (a0 + 1) > 3)
        return a1;
    return 0.75 * (a0 + a1);
}

QString DuctAreaColumn(double area)
{
    // The limits lie midway between the column names, and an area on a limit goes up: 1250 reads
    // "1500".
    if (area < 1250)
        return QStringLiteral("1000");
    if (area < 1750)
        return QStringLiteral("1500");
    if (area < 2250)
        return QStringLiteral("2000");
    if (area < 2750)
        return QStringLiteral("2500");
    return QStringLiteral("3000");
}

QString DuctSystemNumber(Database &mj8, const DuctRun &run)
{
    const QString path = run.ductType.text();
    if (run.ductType.isNull() || path.isEmpty() || !IsPathComplete(path))
        return {};
    const QStringList &levels = run.ddIndex.number() == 1 ? kNumberLevels : kTypeLevels;
    const QStringList parts = path.split('|');
    // A path with more segments than levels would index past the end of the list below.
    if (parts.size() > levels.size())
        return {};
    QStringList where;
    Params params;
    for (int i = 0; i < parts.size(); ++i) {
        where << QuoteName(levels[i]) + QStringLiteral(" = ?");
        params.push_back(Value(parts[i]));
    }
    // Two rows are enough to tell a unique match from an ambiguous one, and only a unique match
    // gives a number.
    Recordset rs = mj8.openRecordset(
        QStringLiteral("SELECT ID FROM DuctSysNames WHERE %1 ORDER BY rowid LIMIT 2").arg(where.join(" AND ")), params);
    if (rs.recordCount() != 1)
        return {};
    return rs.field(0).text();
}

const DuctSystemList &DuctSystemListing()
{
    // Built from the same lists that DuctSystemNumber matches against, so the columns offered and
    // the columns searched stay in step.
    static const DuctSystemList list{QStringLiteral("DuctSysNames"), QStringLiteral("ID"), kTypeLevels.join('|'),
                                     kNumberLevels.join('|')};
    return list;
}

std::optional<QString> DuctSystemType(Database &mj8, const QString &id)
{
    Recordset rs = mj8.openRecordset("SELECT Type FROM DuctSysNames WHERE ID = ?", {id});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).text();
}

void RefreshDuctRunAreas(AirLoadRecord &r, Database &mj8)
{
    // The area class needs no whole-number limit: every area from 2750 up
    // reads the "3000" columns.
    const QString column = DuctAreaColumn(RoundHalfEven(std::max(r.heatedArea, r.cooledArea), 0));
    for (DuctRun &d : r.ducts) {
        if (!d.percentMode)
            continue;
        const QString number = DuctSystemNumber(mj8, d);
        if (number.isEmpty())
            continue;
        Recordset rs =
            mj8.openRecordset(QStringLiteral("SELECT %1, %2 FROM DuctSysDDWSA WHERE number = ? ORDER BY rowid LIMIT 1")
                                  .arg(QuoteName("sup" + column), QuoteName("ret" + column)),
                              {Value(number)});
        if (rs.eof())
            continue;
        // Half of a 400 sq ft default, for instance, is stored as the text for 200.
        d.supplyArea = NumberText(d.percent * rs.field(0).number() / 100);
        d.returnArea = NumberText(d.percent * rs.field(1).number() / 100);
    }
}

void CalcDuct(AirLoadRecord &r, const JobRows &rows, const AirDesignSources &sources)
{
    std::optional<AirDesign> design;
    LevelAreas levels;
    try {
        // Read failures are caught here because the overload below traps only its own calculation;
        // the record has not been touched yet.
        design = ReadAirDesign(rows, r.infId, r.systemId, sources);
        levels = ReadSystemRooms(rows, r.systemId).levels;
    } catch (...) {
        ReportError(currentError(), QStringLiteral("frmInfVentDuct"), QStringLiteral("CalcDuct"));
        return;
    }
    CalcDuct(r, levels, sources.mj8, *design);
}

void CalcDuct(AirLoadRecord &r, const LevelAreas &levels, Database &mj8, const AirDesign &design)
{
    // calcDuct changes the runs one after another, so a throw midway spoils only this copy.
    AirLoadRecord work = r;
    try {
        calcDuct(work, levels, mj8, design);
        r = std::move(work);
    } catch (...) {
        ReportError(currentError(), QStringLiteral("frmInfVentDuct"), QStringLiteral("CalcDuct"));
    }
}

void SetDuctSystemLoads(AirLoadRecord &record, double heatLessRadiant, double sens)
{
    for (DuctRun &d : record.ducts) {
        // Every run gets the full system loads, not a share of them.
        d.systemHeatLoad = heatLessRadiant;
        d.systemSensLoad = sens;
    }
}

} // namespace corvane
