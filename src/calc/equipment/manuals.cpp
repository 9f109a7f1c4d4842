/*
 * Fills in the cooling, heat-pump and furnace results of a worksheet whose fields are texts.
 * CalcManualS works top to bottom: each manufacturer table is interpolated to the design wet bulb,
 * the two tables are joined at the design airflow, and the credit, percentages, heat pump and
 * furnace follow. Each step reads its inputs back from the fields that earlier steps wrote, so the
 * order of the steps matters. The local Run class holds the worksheet and prompt and decides
 * whether a failed step is skipped or ends the run.
 */
#include "calc/equipment/manuals.h"

#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"

#include <cmath>
#include <functional>
#include <initializer_list>

namespace corvane::equipment {

namespace {

// a / b as the worksheet's arithmetic has it: 0 / 0 is an overflow, any other
// number over 0 a division by zero.
double divide(double a, double b)
{
    // The two error numbers are not interchangeable: Run::set skips an assignment on Overflow but
    // ends the run on DivisionByZero.
    if (b == 0) {
        const long number = a == 0 ? ErrorNumber::Overflow : ErrorNumber::DivisionByZero;
        throw Error(number, errorDescription(number));
    }
    return a / b;
}

// Gives the calculation access to one worksheet by reference, so results land in the caller's
// object at once and stay there when a later step stops. The worksheet and the prompt must outlive
// it.
class Run {
public:
    Run(ManualSWorksheet &ws, Prompt &prompt)
        : m_ws(ws)
        , m_prompt(prompt)
    {
    }

    double F(int n) const { return Val(m_ws.field[n]); }
    // Indexed by DesignLoad, not by field number: D(0) is the sensible load, while F(0) would read
    // field 0.
    double D(int n) const { return m_ws.load[n]; }
    bool anyEmpty(std::initializer_list<int> fields) const
    {
        // Blanks alone count as empty, but a "0" or "N/A" counts as filled in.
        for (int n : fields)
            if (m_ws.field[n].trimmed().isEmpty())
                return true;
        return false;
    }
    void copy(int to, int from) { m_ws.field[to] = m_ws.field[from]; }
    void text(int n, const QString &value) { m_ws.field[n] = value; }

    // One assignment: an overflow skips it, any other fault ends the run
    // with a warning (returns false).
    bool set(int n, const std::function<double()> &value, const QString &suffix = QString())
    {
        // The value arrives as a function so that errors thrown while working it out are caught
        // here. The field is assigned only after the finite check, so a skipped or failed step
        // leaves its former text, which later steps then read.
        try {
            const double x = value();
            if (!std::isfinite(x))
                throw Error(ErrorNumber::Overflow, errorDescription(ErrorNumber::Overflow));
            m_ws.field[n] = NumberText(x) + suffix;
        } catch (const Error &e) {
            if (e.number() == ErrorNumber::Overflow)
                return true;
            // Quiet mode hides the warning only; the run still ends.
            if (!m_ws.quiet)
                m_prompt.message(e.description(), PromptIcon::Exclamation);
            return false;
        }
        return true;
    }
    void message(const QString &text)
    {
        if (!m_ws.quiet)
            m_prompt.message(text);
    }

    // A capacity as a percentage of its design load, "n/a" (and a line in
    // error.log) when that load is 0.
    bool percent(int n, double capacity, double designLoad, const char *what)
    {
        // Tested before dividing because capacity / 0 is infinite or NaN, which set() would skip
        // as an overflow, leaving an outdated percentage in the field.
        if (designLoad == 0) {
            m_ws.field[n] = kPercentNotApplicable;
            if (m_ws.quiet)
                return true;
            LogError(Error(ErrorNumber::DivisionByZero,
                           QStringLiteral("The %1 capacity cannot be stated as a percentage of a design %1 load of "
                                          "0; the worksheet shows n/a and goes on.")
                               .arg(QLatin1String(what)),
                           QStringLiteral("Corvane")),
                     QStringLiteral("frmSystem"), QStringLiteral("CallCalcManS"));
            return true;
        }
        // A capacity of 27000 against a load of 24000 shows as "112.5%".
        return set(
            n, [&] { return RoundUp(capacity / designLoad * 100, 2); }, QStringLiteral("%"));
    }

    ManualSWorksheet &m_ws;

private:
    Prompt &m_prompt;
};

} // namespace

const std::vector<int> &ManualSComputedFields()
{
    using namespace msfield;
    // Must be kept in step with CalcManualS. The heat-pump capacities and the furnace input and
    // output are left out because they may be typed, although the run can copy picked values over
    // them. DesignTd, DesignAirflow and DesignShr are listed although CalcManualS does not write
    // them.
    static const std::vector<int> fields = {DesignTd,
                                            DesignAirflow,
                                            DesignShr,
                                            TotalA2,
                                            SensibleA2,
                                            LatentA1,
                                            LatentA2,
                                            LatentA3,
                                            ShrA1,
                                            ShrA2,
                                            ShrA3,
                                            WetBulbB1,
                                            WetBulbB2,
                                            WetBulbB3,
                                            TotalB2,
                                            SensibleB2,
                                            LatentB1,
                                            LatentB2,
                                            LatentB3,
                                            ShrB1,
                                            ShrB2,
                                            ShrB3,
                                            DesignAirflowCopy,
                                            DesignWetBulbCopy,
                                            TotalCapacity,
                                            SensibleCapacity,
                                            LatentCapacity,
                                            CapacityShr,
                                            ExcessLatentToSensible,
                                            ExcessLatentFromLatent,
                                            CreditedSensible,
                                            CreditedLatent,
                                            CreditedShr,
                                            TotalPercent,
                                            SensiblePercent,
                                            LatentPercent,
                                            BalancePoint,
                                            SupplementalHeatKw,
                                            FurnaceAirflow};
    return fields;
}

void SetHeatPumpIncluded(ManualSWorksheet &ws, bool included)
{
    ws.includeHeatPump = included;
    // HeatPumpCapacity47, HeatPumpCapacity17, BalancePoint and SupplementalHeatKw, the same four
    // that CalcManualS marks when the heat pump is left out. Ticking the box also discards what
    // they held.
    for (int n : {56, 64, 66, 67})
        ws.field[n] = included ? QString() : kNotApplicable;
}

void SetFurnaceIncluded(ManualSWorksheet &ws, bool included)
{
    ws.includeFurnace = included;
    for (int n : {68, 69, 70, 71, 72})
        ws.field[n] = included ? QString() : kNotApplicable;
}

void CalcManualS(ManualSWorksheet &ws, Prompt &prompt)
{
    using namespace msfield;
    Run r(ws, prompt);
    const auto F = [&r](int n) { return r.F(n); };
    const auto D = [&r](int n) { return r.D(n); };
    // The value at x on the straight line through (x1, y1) and (x3, y3),
    // written from the third point: y3 + (y1 - y3) / (x3 - x1) x (x3 - x).
    const auto line = [&](int y1, int y3, int x1, int x3, int x) {
        // The arguments are field numbers, not values. With 30000 at 62 and 36000 at 72, the value
        // at 67 is 36000 + (-6000 / 10) x 5 = 33000. Equal x values make divide() throw.
        return F(y3) + divide(F(y1) - F(y3), F(x3) - F(x1)) * (F(x3) - F(x));
    };
    // Between the two airflows at the design wet bulb: y at the design
    // airflow on the line through (lower, a) and (higher, b).
    const auto acrossAirflows = [&](int a, int b) {
        // With 33000 at 1000 CFM and 35000 at 1400 CFM, a design airflow of 1200 gives 33000 +
        // 2000 / 400 x 200 = 34000. An airflow outside the two is extrapolated, not clamped.
        return F(a)
               + divide(F(b) - F(a), F(HigherAirflow) - F(LowerAirflow)) * (F(DesignAirflowCopy) - F(LowerAirflow));
    };

    // Table A: row 2 at the design wet bulb, on the line through rows 1 and 3
    // (total over the wet bulb, sensible over the total).
    if (r.anyEmpty({TotalA1, TotalA3, WetBulbA1, WetBulbA3, LowerAirflow})) {
        r.message(kFillShadedMessage);
        return;
    }
    // TotalA2 has to be stored first: the sensible step below uses it as the point at which to
    // read its line.
    if (!r.set(TotalA2, [&] { return line(TotalA1, TotalA3, WetBulbA1, WetBulbA3, DesignWetBulb); }))
        return;
    if (r.anyEmpty({SensibleA1, SensibleA3, TotalA1, TotalA3})) {
        r.message(kFillShadedMessage);
        return;
    }
    if (!r.set(SensibleA2, [&] { return line(SensibleA1, SensibleA3, TotalA1, TotalA3, TotalA2); }))
        return;
    // Latent = total - sensible; SHR = sensible / total, 2 decimals half even.
    const auto latentAndShr = [&](std::array<int, 3> latent, std::array<int, 3> shr, std::array<int, 3> total,
                                  std::array<int, 3> sensible) {
        for (int i = 0; i < 3; ++i)
            if (!r.set(latent[i], [&] { return F(total[i]) - F(sensible[i]); }))
                return false;
        // A row with 0 sensible and 0 total keeps its former SHR text and the loop goes on; a
        // non-zero sensible over 0 ends the run.
        for (int i = 0; i < 3; ++i)
            if (!r.set(shr[i], [&] { return RoundHalfEven(divide(F(sensible[i]), F(total[i])), 2); }))
                return false;
        return true;
    };
    if (!latentAndShr({LatentA1, LatentA2, LatentA3}, {ShrA1, ShrA2, ShrA3}, {TotalA1, TotalA2, TotalA3},
                      {SensibleA1, SensibleA2, SensibleA3}))
        return;

    // Table B, at the same wet bulbs.
    r.copy(WetBulbB1, WetBulbA1);
    // Both tables need row 2 at the same wet bulb, since acrossAirflows varies the airflow alone.
    r.copy(WetBulbB2, DesignWetBulb);
    r.copy(WetBulbB3, WetBulbA3);
    if (r.anyEmpty({TotalB1, TotalB3, SensibleB1, SensibleB3, HigherAirflow})) {
        r.message(kFillShadedMessage);
        return;
    }
    if (!r.set(TotalB2, [&] { return line(TotalB1, TotalB3, WetBulbB1, WetBulbB3, WetBulbB2); }))
        return;
    if (r.anyEmpty({WetBulbB1, TotalB1, TotalB3, SensibleB1, SensibleB3})) {
        r.message(kFillShadedMessage);
        return;
    }
    if (!r.set(SensibleB2, [&] { return line(SensibleB1, SensibleB3, TotalB1, TotalB3, TotalB2); }))
        return;
    if (!latentAndShr({LatentB1, LatentB2, LatentB3}, {ShrB1, ShrB2, ShrB3}, {TotalB1, TotalB2, TotalB3},
                      {SensibleB1, SensibleB2, SensibleB3}))
        return;

    // Capacity at the design airflow and wet bulb, then half the excess
    // latent capacity (with its sign) moved from latent to sensible.
    r.copy(DesignAirflowCopy, DesignAirflow);
    // acrossAirflows reads DesignAirflowCopy rather than DesignAirflow, so the copies have to
    // precede the capacity steps.
    r.copy(DesignWetBulbCopy, WetBulbB2);
    // Reads LatentCapacity when called, so that field must be set first. A latent capacity of 9000
    // against a load of 7000 gives 1000.
    const auto halfExcessLatent = [&] { return RoundUp((F(LatentCapacity) - D(DesignLatent)) * 0.5, 0); };
    // The order follows the dependencies, and && stops at the first step that ends the run; the
    // arguments of percent() are therefore read only after the credited fields are written.
    // CreditedShr still divides by TotalCapacity because the credit moves capacity between the two
    // sides without changing the total.
    const bool ok =
        r.set(TotalCapacity, [&] { return RoundUp(acrossAirflows(TotalA2, TotalB2), 0); })
        && r.set(SensibleCapacity, [&] { return RoundUp(acrossAirflows(SensibleA2, SensibleB2), 0); })
        && r.set(LatentCapacity, [&] { return RoundUp(F(TotalCapacity) - F(SensibleCapacity), 0); })
        && r.set(ExcessLatentFromLatent, halfExcessLatent) && r.set(ExcessLatentToSensible, halfExcessLatent)
        && r.set(CapacityShr, [&] { return RoundUp(divide(F(SensibleCapacity), F(TotalCapacity)), 2); })
        && r.set(CreditedSensible, [&] { return RoundUp(F(SensibleCapacity) + F(ExcessLatentToSensible), 0); })
        && r.set(CreditedLatent, [&] { return RoundUp(F(LatentCapacity) - F(ExcessLatentFromLatent), 0); })
        && r.set(CreditedShr, [&] { return RoundHalfEven(divide(F(CreditedSensible), F(TotalCapacity)), 2); })
        && r.percent(TotalPercent, F(TotalCapacity), D(DesignTotalCooling), "total cooling")
        && r.percent(SensiblePercent, F(CreditedSensible), D(DesignSensible), "sensible")
        && r.percent(LatentPercent, F(CreditedLatent), D(DesignLatent), "latent");
    if (!ok)
        return;

    // Heat pump: balance point and supplemental heat at the winter design temperature.
    if (!ws.includeHeatPump) {
        for (int n : {HeatPumpCapacity47, HeatPumpCapacity17, BalancePoint, SupplementalHeatKw})
            r.text(n, kNotApplicable);
    } else {
        // Picked capacities replace typed ones only as a pair; a single one changes nothing.
        if (!ws.field[PickedCapacity47].isEmpty() && !ws.field[PickedCapacity17].isEmpty()) {
            r.copy(HeatPumpCapacity47, PickedCapacity47);
            r.copy(HeatPumpCapacity17, PickedCapacity17);
        }
        if (r.anyEmpty({HeatPumpCapacity47, HeatPumpCapacity17})) {
            r.message(kHeatPumpMissingMessage);
        } else {
            const double tw = Val(ws.winterDesignTemp);
            const double h = D(DesignHeating);
            // Where the capacity line through (47 F, C47) and (17 F, C17)
            // meets the heat-loss line, 0 at 65 F and h at tw.
            const auto balance = [&] {
                // Setting the two lines equal and clearing the fractions gives t = n / m. With tw
                // = 5, h = 62400, c47 = 36000 and c17 = 24000, n is 90720000 and m is 2592000, so
                // the lines meet at 35 F, where both stand at 31200.
                const double c47 = F(HeatPumpCapacity47), c17 = F(HeatPumpCapacity17);
                const double n = 30 * ((tw - 65) * c47 + 65 * h) - 47 * (tw - 65) * (c47 - c17);
                const double m = 30 * h - (tw - 65) * (c47 - c17);
                return RoundUp(divide(n, m), 1);
            };
            // The heat loss the heat pump leaves at tw, in kW.
            const auto supplemental = [&] {
                // The slope is not rounded here, unlike in HeatPumpOutput. In the example above
                // the capacity at 5 F is 24000 - 400 x 12 = 19200, leaving 43200 / 3413, or 12.66
                // kW.
                const double c47 = F(HeatPumpCapacity47), c17 = F(HeatPumpCapacity17);
                const double capacity = c17 - (c47 - c17) / 30 * (17 - tw);
                return RoundUp((h - capacity) / 3413, 2);
            };
            if (!r.set(BalancePoint, balance) || !r.set(SupplementalHeatKw, supplemental))
                return;
        }
    }

    // Furnace: the airflow that gives the desired temperature rise,
    // output / (1.08 x rise).
    if (!ws.includeFurnace) {
        for (int n : {FurnaceInput, FurnaceOutput, FurnaceAfue, DesiredRise, FurnaceAirflow})
            r.text(n, kNotApplicable);
        return;
    }
    // The picked input and the altitude-corrected output go in together, so both fields describe
    // the same furnace.
    if (!ws.field[AltitudeHeatingCapacity].isEmpty() && !ws.field[PickedFurnaceInput].isEmpty()) {
        r.copy(FurnaceInput, PickedFurnaceInput);
        r.copy(FurnaceOutput, AltitudeHeatingCapacity);
    }
    if (r.anyEmpty({FurnaceInput, FurnaceOutput, FurnaceAfue, DesiredRise})) {
        r.message(kFurnaceMissingMessage);
        return;
    }
    // As the last step, its result needs no check. An output of 50000 and a rise of 50 give 50000
    // / 54, or 926 CFM; a rise of 0 with a non-zero output raises the warning.
    r.set(FurnaceAirflow, [&] { return RoundUp(divide(F(FurnaceOutput), 1.08 * F(DesiredRise)), 0); });
}

} // namespace corvane::equipment
