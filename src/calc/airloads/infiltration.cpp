/*
 * Computes the outdoor air leaking into a system and the heating, sensible and latent loads it
 * causes. One entry point picks the method from the record: the square-foot method turns volumes
 * and air changes into airflow, while the other two turn a leakage area, wind and temperature
 * difference into airflow. Both paths clear their old results first, correct the airflow through
 * UnbalancedVentilation and then derive the loads. The required ventilation follows only when the
 * infiltration was completed. Smaller queries supply the choices for the inputs.
 */
#include "infiltration.h"

#include "airdesign.h"
#include "componentleakage.h"
#include "ventilation.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/jobrows.h"

#include <cmath>
#include <optional>

namespace corvane {

namespace {

const QString kForm = QStringLiteral("frmInfVentDuct");

// The ACH of the first row of table for the tightness, floor area and exposures.
double lookupACH(Database &mj8, const char *table, const QString &tightness, double area, const QString &exposures)
{
    // Both area limits are inclusive, so an area on a shared limit can match two rows; the rowid
    // order then decides.
    return mj8
        .scalar(QStringLiteral("SELECT ACH FROM %1 WHERE Const = ? AND SqftMin <= ? AND SqftMax >= ? "
                               "AND exposures = ? ORDER BY rowid LIMIT 1")
                    .arg(QuoteName(QLatin1String(table))),
                {Value(tightness), Value(area), Value(area), Value(exposures)})
        .number();
}

// The stories column of the shielding tables, quoted: "One", "Two" or
// "Three" (in any letter case, as the tables match column names).
QString storiesColumn(const QString &stories)
{
    for (const char *column : {"One", "Two", "Three"})
        if (stories.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return QuoteName(stories);
    // A column name cannot be bound as a parameter, so other text must stop here rather than enter
    // the SQL.
    throw Error(
        ErrorNumber::ItemNotFound,
        QStringLiteral("The number of stories \"%1\" is none of One, Two and Three; choose one of them.").arg(stories));
}

void reportMissingRow(const QString &what)
{
    prompt().message(what + QStringLiteral(" The infiltration loads are set to 0 until the method tables hold it."),
                     PromptIcon::Exclamation);
}

// Runs before the calculation and again after a throw, so that neither old nor half-written
// results remain. The entered or derived blower-door area is not cleared.
void clearLeakageResults(AirLoadRecord &r)
{
    r.componentELA = r.heatingICFM = r.coolingICFM = 0;
    r.leakHeatLoad = r.leakSensLoad = r.leakLatLoad = 0;
}

void clearSquareFootResults(AirLoadRecord &r)
{
    r.totalHeatingCFM = r.totalCoolingCFM = r.sqftHeatLoad = r.sqftSensLoad = r.sqftLatLoad = 0;
}

void squareFootMethod(AirLoadRecord &r, Database &mj8, const AirDesign &d)
{
    clearSquareFootResults(r);
    const double heatingACH = lookupACH(mj8, "HtgACH", r.envTight, r.heatedArea, r.exposures);
    const double coolingACH = lookupACH(mj8, "ClgACH", r.envTight, r.cooledArea, r.exposures);
    // Starts as the table's value for one fireplace; CalcInf overwrites it with the allowance for
    // the actual count.
    std::int16_t fireplaceCFM =
        ToInt16(mj8.scalar("SELECT CFM FROM FireplaceCFM WHERE Const = ? ORDER BY rowid LIMIT 1", {Value(r.fireTight)})
                    .number());
    const std::int16_t fireplaces = ToInt16(r.fireplaces);
    double h = 0;
    double c = 0;
    CalcInf(r.heatedVolume, r.cooledVolume, heatingACH, coolingACH, fireplaces, fireplaceCFM, h, c);
    // The fireplace allowance is already part of the heating airflow here, so it goes through the
    // ventilation correction too.
    h = UnbalancedVentilation(h, r.specifiedExhaust, r.specifiedVent);
    c = UnbalancedVentilation(c, r.specifiedExhaust, r.specifiedVent);

    const double ctd = RoundHalfEven(d.ctd, 0);
    // The loads use airflows rounded to two places, not the whole CFM stored below. With acf 1, an
    // airflow of 120.456 and htd 60, the load is 1.1 x 120.46 x 60 = 7950; the whole 120 would
    // give 7920.
    const double h2 = RoundHalfUp(h, 2);
    const double c2 = RoundHalfUp(c, 2);
    r.totalHeatingCFM = RoundHalfUp(h, 0);
    r.totalCoolingCFM = RoundHalfUp(c, 0);
    r.sqftHeatLoad = RoundHalfUp(d.acf * 1.1 * h2 * d.htd, 0);
    r.sqftSensLoad = RoundHalfUp(d.acf * 1.1 * c2 * ctd, 0);
    r.sqftLatLoad = RoundHalfUp(d.acf * 0.68 * c2 * d.grains, 0);
}

// False when a method table lacks a row it needs (reported; the loads stay 0).
bool leakageAreaMethod(AirLoadRecord &r, Database &mj8, const AirDesign &d)
{
    clearLeakageResults(r);
    // The elevation is rounded to whole feet before the search. The lower limit is inclusive and
    // the upper exclusive, so a height on a shared border matches only the upper band.
    const double elevation = RoundHalfEven(d.elevation, 0);
    const Value rho =
        mj8.scalar("SELECT LbCuFt FROM airdensity WHERE altmin <= ? AND altmax > ? ORDER BY rowid LIMIT 1",
                   {Value(elevation), Value(elevation)});
    // The density row is required for every leakage-area method, even where the leakage area does
    // not come from the density.
    if (rho.isNull()) {
        reportMissingRow(QStringLiteral("The method tables hold no air density for the job's elevation of %1 ft "
                                        "(table airdensity).")
                             .arg(NumberText(elevation)));
        return false;
    }
    double ela = 0;
    if (r.methodTab() == 3)
        ela = ComponentLeakageELA(r.compLeak);
    else if (r.bdType == 0)
        ela = r.bdELA;
    else
        ela = r.bdC * 2.929 * std::pow(4.0, r.bdN - 0.5) * std::sqrt(rho.number() / 2.0);
    if (r.bdType == 1)
        r.bdELA = ela;

    const Value cs =
        mj8.scalar(QStringLiteral("SELECT %1 FROM ShieldingCs ORDER BY rowid LIMIT 1").arg(storiesColumn(r.floors)));
    // Only the first character of the shielding text is the key, so a description after the class
    // letter does no harm.
    const Value cw = mj8.scalar(QStringLiteral("SELECT %1 FROM ShieldingCw WHERE ShieldingClass = ? "
                                               "ORDER BY rowid LIMIT 1")
                                    .arg(storiesColumn(r.floors)),
                                {Value(r.shielding.left(1))});
    // Both coefficients are checked before any result is set, so an early return leaves the
    // cleared zeros in place.
    if (cs.isNull() || cw.isNull()) {
        reportMissingRow(cs.isNull() ? QStringLiteral("The method tables hold no stack coefficient for \"%1\" stories "
                                                      "(table ShieldingCs).")
                                           .arg(r.floors)
                                     : QStringLiteral("The method tables hold no wind coefficient for shielding class "
                                                      "\"%1\" and \"%2\" stories (table ShieldingCw).")
                                           .arg(r.shielding.left(1), r.floors));
        return false;
    }
    const double htd = RoundHalfEven(d.htd, 0);
    const double ctd = RoundHalfEven(d.ctd, 0);
    r.componentELA = ela;
    // Wind and temperature difference add up under the root. With wind 15, cw 0.01, htd 60, cs
    // 0.015 and an area of 100 it is sqrt(2.25 + 0.9) x 100 = 177.5.
    const double hi = std::sqrt(r.htgWind * r.htgWind * cw.number() + htd * cs.number()) * ela;
    const double ci = std::sqrt(r.clgWind * r.clgWind * cw.number() + ctd * cs.number()) * ela;
    r.heatingICFM = UnbalancedVentilation(hi, r.specifiedExhaust, r.specifiedVent);
    r.coolingICFM = UnbalancedVentilation(ci, r.specifiedExhaust, r.specifiedVent);
    // Unlike the square-foot method, this one uses the unrounded airflow and keeps the loads to
    // two places.
    r.leakHeatLoad = RoundHalfUp(r.heatingICFM * (d.acf * 1.1) * htd, 2);
    r.leakSensLoad = RoundHalfUp(r.coolingICFM * (d.acf * 1.1) * ctd, 2);
    r.leakLatLoad = RoundHalfUp(r.coolingICFM * (d.acf * 0.68) * d.grains, 2);
    return true;
}

} // namespace

// Since fireplaceCFM is overwritten, a second call needs the table value afresh, or the surcharge
// is added twice. For 16000 cu ft, 0.45 ACH, two fireplaces and a table value of 20, heating gets
// 120 + 27 = 147 CFM; cooling never gets the allowance.
void CalcInf(double heatedVolume, double cooledVolume, double heatingACH, double coolingACH, std::int16_t fireplaces,
             std::int16_t &fireplaceCFM, double &heatingCFM, double &coolingCFM)
{
    if (fireplaces == 0)
        fireplaceCFM = 0;
    else if (fireplaces == 2)
        fireplaceCFM = ToInt16(fireplaceCFM + 7.0);
    else if (fireplaces >= 3)
        fireplaceCFM = ToInt16(fireplaceCFM + 10.0);
    heatingCFM = heatedVolume * heatingACH / 60 + fireplaceCFM;
    coolingCFM = coolingACH * cooledVolume / 60;
}

// An airflow of 100 with 60 more exhaust than ventilation gives sqrt(13600) = 116.6; with 60 more
// ventilation it gives 80, and with 120 more it gives 0. Balanced ventilation leaves the airflow
// as it is.
double UnbalancedVentilation(double airflow, double exhaust, double ventilation)
{
    const double d = exhaust - ventilation;
    if (d > 0)
        return std::sqrt(airflow * airflow + d * d);
    if (d < 0) {
        const double rest = airflow * airflow - d * d;
        return rest > 0 ? std::sqrt(rest) : 0;
    }
    return airflow;
}

void CalcCurInf(AirLoadRecord &r, const AirDesignSources &sources)
{
    std::optional<AirDesign> design;
    try {
        // Only the reading of the design quantities is trapped here, and a failure leaves the
        // record untouched; the overload traps and reports its own failures.
        design = ReadAirDesign(JobRows(sources.jobDb), r.infId, r.systemId, sources);
    } catch (...) {
        ReportError(currentError(), kForm, QStringLiteral("CalcCurInf"));
        return;
    }
    CalcCurInf(r, sources.mj8, *design);
}

void CalcCurInf(AirLoadRecord &r, Database &mj8, const AirDesign &d)
{
    const QString proc = QStringLiteral("CalcCurInf");
    // Any tab other than 1 takes the leakage path, where tab 3 means component leakage and the
    // rest use the blower-door inputs.
    const bool squareFoot = r.methodTab() == 1;
    bool complete = false;
    // Trapped whatever the debug mode. A failure never leaves the loads of an
    // earlier calculation standing as current.
    try {
        if (squareFoot) {
            squareFootMethod(r, mj8, d);
            complete = true;
        } else {
            complete = leakageAreaMethod(r, mj8, d);
        }
    } catch (...) {
        if (squareFoot)
            clearSquareFootResults(r);
        else
            clearLeakageResults(r);
        ReportError(currentError(), kForm, proc);
        return;
    }
    // The missing row has already been reported, and the required ventilation is not recomputed.
    if (!complete)
        return;
    // A separate block, because a failure here must not clear the infiltration loads that were
    // just completed.
    try {
        // The branches make the same two calls in opposite order; do not merge them without
        // checking whether one call reads what the other writes.
        if (squareFoot) {
            FreshAirCFM(r);
            CodeCFM(r);
        } else {
            CodeCFM(r);
            FreshAirCFM(r);
        }
    } catch (...) {
        ReportError(currentError(), kForm, proc);
    }
}

// Queries HtgACH without asking whether it exists; ReadInfiltrationChoices makes that check first.
QStringList ExposureClasses(Database &mj8)
{
    QStringList exposures;
    for (Recordset rs = mj8.openRecordset("SELECT DISTINCT exposures FROM HtgACH ORDER BY exposures"); !rs.eof();
         rs.moveNext())
        exposures << rs.field(0).text();
    return exposures;
}

InfiltrationChoices ReadInfiltrationChoices(Database &mj8)
{
    InfiltrationChoices choices;
    if (mj8.tableExists(QStringLiteral("HtgACH")))
        choices.exposures = ExposureClasses(mj8);
    if (mj8.tableExists(QStringLiteral("ShieldingCw"))) {
        // Distinct applies to the pair, so a class stored with two descriptions is listed twice.
        for (Recordset rs = mj8.openRecordset(
                 "SELECT DISTINCT ShieldingClass, ShieldingDesc FROM ShieldingCw ORDER BY ShieldingClass");
             !rs.eof(); rs.moveNext())
            choices.shielding.push_back({rs.field(0).text(), rs.field(1).text()});
    }
    return choices;
}

std::optional<QString> ShieldingDescription(Database &mj8, const QString &shieldingClass)
{
    // Asking for the table first turns an absent table into "none" instead of a failed query.
    if (!mj8.tableExists(QStringLiteral("ShieldingCw")))
        return std::nullopt;
    Recordset rs = mj8.openRecordset(
        "SELECT ShieldingDesc FROM ShieldingCw WHERE ShieldingClass = ? ORDER BY ShieldingClass", {shieldingClass});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).text();
}

} // namespace corvane
