/*
 * Translates between a system's row and the texts its editor works on, and keeps the stored
 * results in step with the stored loads. Reading goes through SystemInputsOf, which takes either
 * the stored values or the start values and then lays the derived design values over them. Writing
 * goes through EditOf, which turns the inputs into column values and attaches CalcSystemOwnLoads
 * as the edit's calculation. RefreshStoredWorksheet reads the same way but writes back just
 * computed worksheet fields. The column tables at the top drive both directions, so a worksheet
 * field has to appear in the right ones to survive a save and a reload.
 */
#include "calc/equipment/systeminputs.h"

#include "calc/equipment/pipelines.h"
#include "data/appstate.h"
#include "data/database.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/schema/nodecolumns.h"
#include "job/job.h"
#include "job/nodekey.h"

#include <algorithm>
#include <cmath>

namespace corvane::equipment {

namespace {

using namespace msfield;

// Wraps a nodecol constant as the QString that the row accessors and ColumnValue take here; the
// constants are read as Latin-1.
QString col(const char *name)
{
    return QLatin1String(name);
}

// Worksheet and pick columns that hold the number of their field's text.
const std::pair<const char *, int> kNumberColumns[] = {{nodecol::SEQtotalclg, EquipmentTotal},
                                                       {nodecol::SEQsens, EquipmentSensible},
                                                       {nodecol::SEQlat, EquipmentLatent},
                                                       {nodecol::SEQhtg, AltitudeHeatingCapacity},
                                                       {nodecol::SEQhp, HeatPumpDesignOutput},
                                                       {nodecol::SEQ50sens, SensibleBeforeCredit},
                                                       {nodecol::SEQ50lat, LatentBeforeCredit},
                                                       {nodecol::SEQtd, DesignTd},
                                                       {nodecol::SEqdescfm, msfield::DesignAirflow},
                                                       {nodecol::SEqdesshr, DesignShr},
                                                       {nodecol::SElowcfm, LowerAirflow},
                                                       {nodecol::SEa1ra, WetBulbA1},
                                                       {nodecol::SEa2ra, DesignWetBulb},
                                                       {nodecol::SEa3ra, WetBulbA3},
                                                       {nodecol::SEa1total, TotalA1},
                                                       {nodecol::SEa2total, TotalA2},
                                                       {nodecol::SEa3total, TotalA3},
                                                       {nodecol::SEa1sens, SensibleA1},
                                                       {nodecol::SEa2sens, SensibleA2},
                                                       {nodecol::SEa3sens, SensibleA3},
                                                       {nodecol::SEa2lat, LatentA2},
                                                       {nodecol::SEhighcfm, HigherAirflow},
                                                       {nodecol::SEb1ra, WetBulbB1},
                                                       {nodecol::SEb2ra, WetBulbB2},
                                                       {nodecol::SEb3ra, WetBulbB3},
                                                       {nodecol::SEb1total, TotalB1},
                                                       {nodecol::SEb2total, TotalB2},
                                                       {nodecol::SEb3total, TotalB3},
                                                       {nodecol::SEb1sens, SensibleB1},
                                                       {nodecol::SEb2sens, SensibleB2},
                                                       {nodecol::SEb3sens, SensibleB3},
                                                       {nodecol::SEb2lat, LatentB2},
                                                       {nodecol::SEpdescfm, DesignAirflowCopy},
                                                       {nodecol::SEpra, DesignWetBulbCopy},
                                                       {nodecol::SEPTotal, TotalCapacity},
                                                       {nodecol::SEP1Sens, SensibleCapacity},
                                                       {nodecol::SEp1shr, CapacityShr},
                                                       {nodecol::SEP2Sens, ExcessLatentToSensible},
                                                       {nodecol::SEp2lat, ExcessLatentFromLatent},
                                                       {nodecol::SEP3Sens, CreditedSensible},
                                                       {nodecol::SEp3lat, CreditedLatent},
                                                       {nodecol::SEp3shr, CreditedShr},
                                                       {nodecol::SEThermBal, BalancePoint},
                                                       {nodecol::SESupHtgReq, SupplementalHeatKw},
                                                       {nodecol::SECalcAirFlow, FurnaceAirflow}};
// Equipment names, stored as their trimmed text.
const std::pair<const char *, int> kNameColumns[] = {
    {nodecol::SEQinmfg, IndoorMaker},      {nodecol::SEQinmodel, IndoorModel},   {nodecol::SEQinahri, IndoorAhri},
    {nodecol::SEQoutmfg, OutdoorMaker},    {nodecol::SEQoutmodel, OutdoorModel}, {nodecol::SEQoutcoil, OutdoorCoil},
    {nodecol::SEQoutfurn, OutdoorFurnace}, {nodecol::SEQoutahri, OutdoorAhri}};
// The capacity percentages, stored as shown.
const std::pair<const char *, int> kPercentColumns[] = {
    {nodecol::SEP1perc, TotalPercent}, {nodecol::SEP2perc, SensiblePercent}, {nodecol::SEP3perc, LatentPercent}};
// The worksheet fields a saved system shows as stored.
const std::pair<const char *, int> kShownAsStored[] = {{nodecol::SEqdescfm, msfield::DesignAirflow},
                                                       {nodecol::SEqdesshr, DesignShr},
                                                       {nodecol::SElowcfm, LowerAirflow},
                                                       {nodecol::SEhighcfm, HigherAirflow},
                                                       {nodecol::SEa1ra, WetBulbA1},
                                                       {nodecol::SEa3ra, WetBulbA3},
                                                       {nodecol::SEa1total, TotalA1},
                                                       {nodecol::SEa3total, TotalA3},
                                                       {nodecol::SEb1total, TotalB1},
                                                       {nodecol::SEb3total, TotalB3},
                                                       {nodecol::SEa1sens, SensibleA1},
                                                       {nodecol::SEa3sens, SensibleA3},
                                                       {nodecol::SEb1sens, SensibleB1},
                                                       {nodecol::SEb3sens, SensibleB3},
                                                       {nodecol::SEQtd, DesignTd},
                                                       {nodecol::SEa2ra, DesignWetBulb},
                                                       {nodecol::SEa2total, TotalA2},
                                                       {nodecol::SEa2sens, SensibleA2},
                                                       {nodecol::SEa2lat, LatentA2},
                                                       {nodecol::SEb1ra, WetBulbB1},
                                                       {nodecol::SEb2ra, WetBulbB2},
                                                       {nodecol::SEb3ra, WetBulbB3},
                                                       {nodecol::SEb2total, TotalB2},
                                                       {nodecol::SEb2sens, SensibleB2},
                                                       {nodecol::SEb2lat, LatentB2},
                                                       {nodecol::SEpdescfm, DesignAirflowCopy},
                                                       {nodecol::SEpra, DesignWetBulbCopy},
                                                       {nodecol::SEP1perc, TotalPercent},
                                                       {nodecol::SEPTotal, TotalCapacity},
                                                       {nodecol::SEP2perc, SensiblePercent},
                                                       {nodecol::SEP3perc, LatentPercent},
                                                       {nodecol::SEP1Sens, SensibleCapacity},
                                                       {nodecol::SEP2Sens, ExcessLatentToSensible},
                                                       {nodecol::SEP3Sens, CreditedSensible},
                                                       {nodecol::SEp2lat, ExcessLatentFromLatent},
                                                       {nodecol::SEp3lat, CreditedLatent},
                                                       {nodecol::SEp1shr, CapacityShr},
                                                       {nodecol::SEp3shr, CreditedShr},
                                                       {nodecol::SEQtotalclg, EquipmentTotal},
                                                       {nodecol::SEQsens, EquipmentSensible},
                                                       {nodecol::SEQlat, EquipmentLatent},
                                                       {nodecol::SEQhtg, AltitudeHeatingCapacity},
                                                       {nodecol::SEQhp, HeatPumpDesignOutput},
                                                       {nodecol::SEQ50sens, SensibleBeforeCredit},
                                                       {nodecol::SEQ50lat, LatentBeforeCredit}};
// The heat pump's and the furnace's inputs, "N/A" while not included.
const std::pair<const char *, int> kHeatPumpColumns[] = {{nodecol::SEcap47, HeatPumpCapacity47},
                                                         {nodecol::SEcap17, HeatPumpCapacity17}};
// While the include flag is off, SystemInputColumns stores kNotApplicable in these columns and the
// heat pump's instead of a number. RefreshStoredWorksheet does not walk these two tables, so it
// cannot overwrite the inputs they hold.
const std::pair<const char *, int> kFurnaceColumns[] = {{nodecol::SEfurnin, FurnaceInput},
                                                        {nodecol::SEfurnout, FurnaceOutput},
                                                        {nodecol::SEfurnafue, FurnaceAfue},
                                                        {nodecol::SEdesrise, DesiredRise}};

// A whole number of the row in [low, high]; fallback when empty or outside.
int wholeOf(const NodeRow &row, const char *column, int low, int high, int fallback)
{
    // Emptiness is tested first so that a missing value stays distinct from a stored 0, which is a
    // valid choice for several columns, such as dohum or blowertype.
    if (row.isEmpty(col(column)))
        return fallback;
    const double n = row.number(col(column));
    // The range test comes before the cast, so a number too large for int never reaches it. For
    // internalgain (1 to 4, fallback 1) a stored 3 gives 3, while 2.5 and 5 both give 1.
    return n >= low && n <= high && n == std::floor(n) ? static_cast<int>(n) : fallback;
}

// SystemInputsOf derives the design airflow from this number and RefreshStoredWorksheet hands it
// to the worksheet, so both work from the same load.
double designSensible(const NodeRow &row)
{
    return Val(row.text(col(nodecol::totalcoolsens)));
}

// The total is summed from its two parts on every call instead of being read from a column: 24000
// sensible and 6000 latent give 30000.
double designTotalCooling(const NodeRow &row)
{
    return designSensible(row) + Val(row.text(col(nodecol::totalcoollat)));
}

// The blower as stored; the saved rules show no rating for the cases that
// have none.
void blowerOf(const NodeRow &row, bool savedRules, SystemInputs &in)
{
    // -1 stands for an empty or invalid choice. Returning then leaves the inputs at
    // BlowerCase::None, for which SystemInputColumns writes no blower columns.
    const int type = wholeOf(row, nodecol::blowertype, 0, 2, -1);
    if (type < 0)
        return;
    in.blower = static_cast<BlowerCase>(type);
    // For a saved row, just the known motor brings its rating and unit along; the other cases get
    // an empty rating in Watts. A row not yet saved keeps whatever rating and unit it holds,
    // whatever the case.
    if (savedRules && in.blower != BlowerCase::KnownMotor) {
        in.blowerRating.clear();
        in.blowerUnits = QStringLiteral("Watts");
    } else {
        in.blowerRating = row.text(col(nodecol::blowersize));
        in.blowerUnits = row.text(col(nodecol::blowerunits));
    }
    // Runs last because it judges the case and the unit together, and both must have been read by
    // then.
    NormalizeBlower(in);
}

// Reads the one column that carries two facts: a temperature, or the sign that the temperature
// follows the SHR. Used for saved and new rows alike.
void coolingSupplyOf(const NodeRow &row, SystemInputs &in)
{
    // -999 is the marker SystemInputColumns writes for "by SHR"; an empty column means the same.
    // The marker is replaced by "0" below so that it does not show up as a temperature.
    in.coolingBySHR = row.isEmpty(col(nodecol::clgsupplytemp)) || row.number(col(nodecol::clgsupplytemp)) == -999;
    in.coolingSupplyTemp = in.coolingBySHR ? QStringLiteral("0") : row.text(col(nodecol::clgsupplytemp));
}

// Fills the worksheet and equipment part of a saved row's inputs. SystemInputsOf replaces some of
// these fields afterwards with freshly derived design values.
void savedWorksheetOf(const NodeRow &row, SystemInputs &in)
{
    const auto text = [&row](const char *column) { return row.text(col(column)); };
    // The texts are taken over without a pass through Val and NumberText, so the editor shows them
    // exactly as the row gives them.
    for (const auto &[column, n] : kShownAsStored)
        in.worksheet[n] = text(column);
    in.includeHeatPump = row.value(col(nodecol::SEHpCk)).toBool();
    in.includeFurnace = row.value(col(nodecol::SEFurCk)).toBool();
    // These need no check of the include flag: when it was off, the store put kNotApplicable in
    // the columns, and that text comes back here. The furnace inputs work the same way.
    for (const auto &[column, n] : kHeatPumpColumns)
        in.worksheet[n] = text(column);
    for (const auto &[column, n] : kFurnaceColumns)
        in.worksheet[n] = text(column);
    // Unlike the inputs above, these three results are stored through kNumberColumns as numbers
    // whether or not the equipment is included. The column therefore cannot say "not applicable",
    // and the include flag has to decide it on reading.
    in.worksheet[BalancePoint] = in.includeHeatPump ? text(nodecol::SEThermBal) : kNotApplicable;
    in.worksheet[SupplementalHeatKw] = in.includeHeatPump ? text(nodecol::SESupHtgReq) : kNotApplicable;
    in.worksheet[FurnaceAirflow] = in.includeFurnace ? text(nodecol::SECalcAirFlow) : kNotApplicable;
    in.latentCredit = row.value(col(nodecol::SEQchk)).toBool();
    // An empty column falls back to the same texts a new SystemInputs starts with, "0" kW and 75 %
    // SHR.
    in.kw = row.isEmpty(col(nodecol::SEQkw)) ? QStringLiteral("0") : text(nodecol::SEQkw);
    in.shrPercent = row.isEmpty(col(nodecol::SEQSHR)) ? QStringLiteral("75") : text(nodecol::SEQSHR);
    for (const auto &[column, n] : kNameColumns)
        in.worksheet[n] = text(column).trimmed();
}

// Fills the inputs of a row not yet saved from the start values. Its worksheet, names and include
// flags keep the defaults of SystemInputs, except for the design values SystemInputsOf sets
// afterwards.
void newSystemOf(const NodeRow &row, const SystemStartValues &start, SystemInputs &in)
{
    blowerOf(row, false, in);
    // Replaces the choice SystemInputsOf has just read from dohum: a new system follows the
    // program's option even if its row already holds a value.
    in.humidify = start.winterHumidification;
    in.vav = 0; // a new system starts as constant volume
    in.autoCfm = start.autoCfmPerTon;
    in.systemCfm = in.autoCfm ? QString::number(start.cfmPerTon) : QStringLiteral("0");
    // Without a defaults record the members keep their initial values: scenario 1, July and an
    // empty heating supply temperature.
    if (start.defaults) {
        const double g = start.defaults->internalgain.number();
        // The fraction is cut off here, not rejected as in wholeOf: 2.7 gives 2. Anything outside
        // 1 to 4 gives 1.
        in.internalGain = g >= 1 && g <= 4 ? int(g) : 1;
        // Only an exact 1 selects October; every other value means July.
        in.loadMonth = start.defaults->LoadMonth.number() == 1 ? 1 : 0;
        in.heatingSupplyTemp = start.defaults->htgsupplytemp.text();
    }
    coolingSupplyOf(row, in);
}

} // namespace

// Keeps the rule that a known motor has a unit BlowerFactor can convert. Rating and unit are
// replaced together, since a rating means nothing once its unit is dropped. A second call changes
// nothing, so it can run both on reading (blowerOf) and on storing (EditOf). Other blower cases
// pass through untouched.
void NormalizeBlower(SystemInputs &in)
{
    if (in.blower == BlowerCase::KnownMotor && !BlowerFactor(in.blowerUnits)) {
        in.blowerRating = QStringLiteral("500");
        in.blowerUnits = QStringLiteral("Watts");
    }
}

// Builds the inputs in three steps whose order matters: the fields common to all rows, then the
// saved or the new branch, then the derived design values, which must win over what the branch
// filled in.
SystemInputs SystemInputsOf(const NodeRow &row, const SystemStartValues &start)
{
    SystemInputs in;
    in.name = row.text(col(nodecol::Name));
    // Three outcomes: 1 humidifies, 0 does not, and -1 (empty or invalid) leaves the decision to
    // the start values.
    const int dohum = wholeOf(row, nodecol::dohum, 0, 1, -1);
    in.humidify = dohum == 1 || (dohum == -1 && start.winterHumidification);
    in.humidityRH = wholeOf(row, nodecol::humrh, 0, 100, 35);
    // The row counts as saved only when the column holds an explicit false; an empty column means
    // not yet saved. RefreshStoredWorksheet repeats this test, so the two must change together.
    const bool saved = !row.isEmpty(col(nodecol::unsaved)) && !row.value(col(nodecol::unsaved)).toBool();
    if (saved) {
        // Passing true applies the saved rules, which drop the rating of every case but the known
        // motor.
        blowerOf(row, true, in);
        in.internalGain = wholeOf(row, nodecol::internalgain, 1, 4, 1);
        in.loadMonth = wholeOf(row, nodecol::LoadMonth, 0, 1, 0);
        in.vav = wholeOf(row, nodecol::VAV, 0, 1, 0);
        coolingSupplyOf(row, in);
        in.autoCfm = row.value(col(nodecol::AutoCK)).toBool();
        in.heatingSupplyTemp = row.text(col(nodecol::htgsupplytemp));
        in.systemCfm = row.text(col(nodecol::systemcfm));
        savedWorksheetOf(row, in);
    } else {
        newSystemOf(row, start, in);
    }
    // The design values follow the design loads; the design wet bulb the
    // job's indoor humidity (a new system's table B starts from it too).
    if (const auto d = DeriveDesignAirflow(designSensible(row), designTotalCooling(row))) {
        in.worksheet[DesignShr] = NumberText(d->shr);
        in.worksheet[DesignTd] = NumberText(d->td);
        in.worksheet[msfield::DesignAirflow] = NumberText(d->cfm);
    }
    // An empty result means no wet bulb could be given for this humidity; the field then keeps the
    // stored text, or stays empty for a new system.
    const QString wb = DesignReturnAirWetBulb(start.indoorHumidity);
    if (!wb.isEmpty())
        in.worksheet[DesignWetBulb] = wb;
    // Must follow the assignment of DesignWetBulb, whose value it copies. In a saved system this
    // field holds the stored text, which may differ on purpose from table A's and is left as it
    // is.
    if (!saved)
        in.worksheet[WetBulbB2] = in.worksheet[DesignWetBulb];
    return in;
}

// The reverse of SystemInputsOf: turns texts and flags into column values. It reads the blower as
// given, so callers that need a convertible unit normalize first, as EditOf does.
std::vector<ColumnValue> SystemInputColumns(const SystemInputs &in)
{
    std::vector<ColumnValue> v;
    // Passing the text through Val and back through NumberText stores a plain number text, so an
    // empty field ends up as 0. RefreshStoredWorksheet relies on this when it tests for values
    // above 0.
    const auto number = [&in](int n) { return NumberText(Val(in.worksheet[n])); };
    v.emplace_back(col(nodecol::internalgain), in.internalGain);
    v.emplace_back(col(nodecol::LoadMonth), in.loadMonth);
    v.emplace_back(col(nodecol::VAV), in.vav);
    // The marker takes the place of the temperature, so a temperature left in coolingSupplyTemp is
    // not stored while the supply follows the SHR.
    v.emplace_back(col(nodecol::clgsupplytemp), in.coolingBySHR ? -999.0 : Val(in.coolingSupplyTemp));
    v.emplace_back(col(nodecol::htgsupplytemp), Val(in.heatingSupplyTemp));
    v.emplace_back(col(nodecol::AutoCK), in.autoCfm);
    const double cfm = Val(in.systemCfm);
    // A CFM of 0 is stored as an empty value, so the column tells "no airflow given" apart from a
    // number.
    v.emplace_back(col(nodecol::systemcfm), cfm == 0 ? Value() : Value(cfm));
    v.emplace_back(col(nodecol::dohum), in.humidify ? 1 : 0);
    v.emplace_back(col(nodecol::humrh), in.humidityRH);
    // Without a choice the three columns are left out of the list altogether, so this list carries
    // no blower values to store.
    if (in.blower != BlowerCase::None) {
        v.emplace_back(col(nodecol::blowertype), static_cast<int>(in.blower));
        v.emplace_back(col(nodecol::blowersize), Val(in.blowerRating));
        v.emplace_back(col(nodecol::blowerunits), in.blowerUnits);
    }
    for (const auto &[column, n] : kNameColumns)
        v.emplace_back(col(column), in.worksheet[n].trimmed());
    for (const auto &[column, n] : kNumberColumns)
        v.emplace_back(col(column), number(n));
    v.emplace_back(col(nodecol::SEQkw), NumberText(Val(in.kw)));
    v.emplace_back(col(nodecol::SEQSHR), in.shrPercent);
    v.emplace_back(col(nodecol::SEQchk), in.latentCredit);
    // The percentages go out as their text, not through number(), so the text comes back as it was
    // shown.
    for (const auto &[column, n] : kPercentColumns)
        v.emplace_back(col(column), in.worksheet[n]);
    // The flag is stored beside its inputs because savedWorksheetOf needs it to tell whether the
    // balance point and the supplemental heat apply.
    v.emplace_back(col(nodecol::SEHpCk), in.includeHeatPump);
    for (const auto &[column, n] : kHeatPumpColumns)
        v.emplace_back(col(column), in.includeHeatPump ? number(n) : kNotApplicable);
    v.emplace_back(col(nodecol::SEFurCk), in.includeFurnace);
    for (const auto &[column, n] : kFurnaceColumns)
        v.emplace_back(col(column), in.includeFurnace ? number(n) : kNotApplicable);
    return v;
}

// Packs the inputs and the follow-up calculation into one edit, so that whoever applies it can
// store the values and then derive the system's own loads from them.
ItemEdit EditOf(const SystemInputs &inputs, Database &loadData)
{
    // Works on a copy: the caller's inputs keep an unknown unit even though the edit stores 500
    // Watts.
    SystemInputs normalized = inputs;
    NormalizeBlower(normalized);
    ItemEdit edit;
    edit.name = normalized.name;
    edit.tag = QStringLiteral("system");
    edit.inputs = SystemInputColumns(normalized);
    // The lambda holds loadData by reference, so the database must outlive the edit. The system's
    // id comes from the key passed at run time, not from the inputs, and the calculation reads the
    // stored row, so it has to run after the inputs are written.
    edit.calculate = [&loadData](const QString &key) { CalcSystemOwnLoads(loadData, NodeIdOf(key)); };
    return edit;
}

// Works purely from stored data, the row's blower and the lines in `IntLoads`, so both must be
// stored before the call; values still open in an editor have no effect.
SystemOwnLoads CalcSystemOwnLoads(Database &loadData, int systemId)
{
    JobRows rows(loadData);
    const std::optional<NodeRow> row = rows.node(systemId);
    // Stays default-constructed when the row is missing or its blower type is empty or outside 0
    // to 2.
    SystemBlower blower;
    if (row) {
        const int type = wholeOf(*row, nodecol::blowertype, 0, 2, -1);
        if (type >= 0)
            blower = {static_cast<BlowerCase>(type), row->number(col(nodecol::blowersize)),
                      row->text(col(nodecol::blowerunits))};
    }
    QStringList losses;
    // Position 6 of a line is its heat loss, in the order SystemPipeLines returns. PipeLinesTotal
    // gives the sum as text, hence the Val below; a system without lines passes an empty list.
    for (const QStringList &line : SystemPipeLines(loadData, systemId))
        losses << line.value(6);
    return StoreSystemOwnLoads(rows, systemId, blower, Val(PipeLinesTotal(losses)));
}

// Rebuilds the worksheet from the row, runs the calculation if the row has enough data, and writes
// back the computed fields that changed. Typed inputs take part in the calculation but are
// filtered out before the write.
void RefreshStoredWorksheet(JobRows &rows, int systemId, const QString &winterDesignTemp)
{
    const std::optional<NodeRow> row = rows.node(systemId);
    // Lets callers pass any node id: a missing row or an item of another kind is skipped without
    // an error.
    if (!row || row->kind() != ItemKind::System)
        return;
    const bool saved = !row->isEmpty(col(nodecol::unsaved)) && !row->value(col(nodecol::unsaved)).toBool();
    // Empty start values are enough here: for a saved row they could influence just the humidify
    // fallback and the design wet bulb. Any design airflow, temperature difference and SHR derived
    // from the current loads are already in the worksheet this returns.
    const SystemInputs in = SystemInputsOf(*row, {});
    ManualSWorksheet ws;
    ws.field = in.worksheet;
    ws.load[DesignSensible] = designSensible(*row);
    ws.load[DesignLatent] = Val(row->text(col(nodecol::totalcoollat)));
    ws.load[DesignTotalCooling] = designTotalCooling(*row);
    ws.load[DesignHeating] = Val(row->text(col(nodecol::TotalHeat)));
    ws.winterDesignTemp = winterDesignTemp;
    ws.includeHeatPump = in.includeHeatPump;
    ws.includeFurnace = in.includeFurnace;
    ws.quiet = true;
    // Without the manufacturer's data (the store keeps empty fields as 0)
    // nothing but the design values can be computed.
    const bool typed = Val(ws.field[LowerAirflow]) > 0 && Val(ws.field[TotalA1]) > 0 && Val(ws.field[TotalA3]) > 0;
    // The full run needs a saved row with a lower airflow and both total capacities A1 and A3
    // above 0. If the airflow is 1000 but A3 is still 0, only the branch for the design values
    // runs.
    const bool whole = saved && typed;
    if (whole)
        CalcManualS(ws, prompt());
    else
        ws.field[DesignAirflowCopy] = ws.field[msfield::DesignAirflow]; // the capacity table's airflow

    // Bound once outside the lambda, which searches this list for every column below.
    const std::vector<int> &computed = ManualSComputedFields();
    // Decides which fields may be written. After a full run these are the fields
    // ManualSComputedFields lists; otherwise just the design temperature difference, airflow and
    // SHR and the airflow copy set above, since the others were not recomputed.
    const auto isComputed = [&](int n) {
        if (!whole)
            return n == DesignTd || n == msfield::DesignAirflow || n == DesignShr || n == DesignAirflowCopy;
        return std::find(computed.begin(), computed.end(), n) != computed.end();
    };
    std::vector<ColumnValue> values;
    // Collects a column only if its text differs from the row's, so a refresh with unchanged loads
    // ends with an empty list and no write.
    const auto store = [&](const char *column, const QString &text) {
        if (row->text(col(column)) != text)
            values.emplace_back(col(column), text);
    };
    // A field the run left empty was empty before: nothing to store.
    for (const auto &[column, n] : kNumberColumns)
        if (isComputed(n) && !ws.field[n].isEmpty())
            store(column, NumberText(Val(ws.field[n])));
    // Compared and stored as text, as SystemInputColumns does. Turning them into number texts here
    // would make the same percentage look changed.
    for (const auto &[column, n] : kPercentColumns)
        if (isComputed(n) && !ws.field[n].isEmpty())
            store(column, ws.field[n]);
    // All changes go out in one write, so the row does not pass through a state with only some of
    // the new results.
    if (!values.empty())
        rows.write(systemId, values);
}

// Takes a snapshot of the program's options. The indoor humidity is passed in because it belongs
// to the job, not to the program state.
SystemStartValues ProgramStartValues(AppState &state, const QString &indoorHumidity)
{
    SystemStartValues start;
    start.defaults = setup::ReadSystemDefaults(state.dbSettings);
    start.winterHumidification = state.gWinterHumidLoad;
    start.autoCfmPerTon = state.gUseCFMperTon;
    start.cfmPerTon = state.gCFMperTon;
    start.indoorHumidity = indoorHumidity;
    return start;
}

// Sends the inputs through the same SystemInputsOf and EditOf pair that other edits use, so the
// start values are normalized and the own loads calculated along with them.
void StoreNewSystem(Job &job, const QString &key, const SystemStartValues &start)
{
    const std::optional<NodeRow> row = job.ItemRow(key);
    // The checks protect stored work: applying start values to a saved system would replace its
    // choices, and other kinds of item do not have these inputs.
    if (!row || !IsUnsavedRow(*row) || row->kind() != ItemKind::System)
        return;
    job.EditItem(key, EditOf(SystemInputsOf(*row, start), job.state().dbLoadData));
}

// Reads results without calculating the own loads, so the pipe loss and sensible gain are those of
// the last stored calculation.
SystemResults SystemResultsOf(const NodeRow &row)
{
    SystemResults r;
    r.designLoads[DesignSensible] = row.text(col(nodecol::totalcoolsens));
    r.designLoads[DesignLatent] = row.text(col(nodecol::totalcoollat));
    // The only design load that is computed here; the other three are shown as the row's own
    // texts.
    r.designLoads[DesignTotalCooling] = NumberText(designTotalCooling(row));
    r.designLoads[DesignHeating] = row.text(col(nodecol::TotalHeat));
    r.heatLoss = NumberText(row.number(col(nodecol::pipeloss)));
    // Together with the pipe loss, this is reformatted through NumberText, unlike the design load
    // texts. The latent gain is not read from the row and keeps its initial "0".
    r.sensibleGain = NumberText(row.number(col(nodecol::CoolLoadSens)));
    return r;
}

} // namespace corvane::equipment
