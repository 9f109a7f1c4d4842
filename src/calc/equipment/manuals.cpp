#include "calc/equipment/manuals.h"

#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"

#include <cmath>
#include <functional>
#include <initializer_list>

namespace corvane::equipment {

namespace {

constexpr long kOverflow = 6;
constexpr long kDivisionByZero = 11;

// a / b as the worksheet's arithmetic has it: 0 / 0 is an overflow, any other
// number over 0 a division by zero.
double divide(double a, double b)
{
    if (b == 0)
        throw Error(a == 0 ? kOverflow : kDivisionByZero, errorDescription(a == 0 ? kOverflow : kDivisionByZero));
    return a / b;
}

class Run {
public:
    Run(ManualSWorksheet &ws, Prompt &prompt) : m_ws(ws), m_prompt(prompt) {}

    double F(int n) const { return Val(m_ws.field[n]); }
    double D(int n) const { return m_ws.load[n]; }
    bool anyEmpty(std::initializer_list<int> fields) const
    {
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
        try {
            const double x = value();
            if (!std::isfinite(x))
                throw Error(kOverflow, errorDescription(kOverflow));
            m_ws.field[n] = NumberText(x) + suffix;
        } catch (const Error &e) {
            if (e.number() == kOverflow)
                return true;
            m_prompt.message(e.description(), PromptIcon::Exclamation);
            return false;
        }
        return true;
    }
    void message(const QString &text) { m_prompt.message(text); }

    ManualSWorksheet &m_ws;

private:
    Prompt &m_prompt;
};

} // namespace

void SetHeatPumpIncluded(ManualSWorksheet &ws, bool included)
{
    ws.includeHeatPump = included;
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
    Run r(ws, prompt);
    const auto F = [&r](int n) { return r.F(n); };
    const auto D = [&r](int n) { return r.D(n); };

    // Table A: row 2 at the design wet bulb, on the line through rows 1 and 3.
    if (r.anyEmpty({22, 24, 19, 21, 18})) {
        r.message(kFillShadedMessage);
        return;
    }
    if (!r.set(23, [&] { return F(24) + divide(F(22) - F(24), F(21) - F(19)) * (F(21) - F(20)); }))
        return;
    if (r.anyEmpty({25, 27, 22, 24})) {
        r.message(kFillShadedMessage);
        return;
    }
    if (!r.set(26, [&] { return F(27) + divide(F(25) - F(27), F(24) - F(22)) * (F(24) - F(23)); }))
        return;
    for (const auto [lat, total, sens] : {std::array{28, 22, 25}, std::array{29, 23, 26}, std::array{30, 24, 27}})
        if (!r.set(lat, [&, total = total, sens = sens] { return F(total) - F(sens); }))
            return;
    for (const auto [shr, total, sens] : {std::array{31, 22, 25}, std::array{32, 23, 26}, std::array{33, 24, 27}})
        if (!r.set(shr, [&, total = total, sens = sens] { return RoundHalfEven(divide(F(sens), F(total)), 2); }))
            return;

    // Table B, at the same wet bulbs.
    r.copy(35, 19);
    r.copy(36, 20);
    r.copy(37, 21);
    if (r.anyEmpty({38, 40, 41, 43, 34})) {
        r.message(kFillShadedMessage);
        return;
    }
    if (!r.set(39, [&] { return F(40) + divide(F(38) - F(40), F(37) - F(35)) * (F(37) - F(36)); }))
        return;
    if (r.anyEmpty({35, 38, 40, 41, 43})) {
        r.message(kFillShadedMessage);
        return;
    }
    if (!r.set(42, [&] { return F(43) + divide(F(41) - F(43), F(40) - F(38)) * (F(40) - F(39)); }))
        return;
    for (const auto [lat, total, sens] : {std::array{44, 38, 41}, std::array{45, 39, 42}, std::array{46, 40, 43}})
        if (!r.set(lat, [&, total = total, sens = sens] { return F(total) - F(sens); }))
            return;
    for (const auto [shr, total, sens] : {std::array{47, 38, 41}, std::array{48, 39, 42}, std::array{49, 40, 43}})
        if (!r.set(shr, [&, total = total, sens = sens] { return RoundHalfEven(divide(F(sens), F(total)), 2); }))
            return;

    // Capacity at the design airflow and wet bulb, then the excess-latent credit.
    r.copy(50, 16);
    r.copy(51, 36);
    const bool ok = r.set(53, [&] { return RoundUp(F(23) + divide(F(39) - F(23), F(34) - F(18)) * (F(50) - F(18)), 0); })
        && r.set(57, [&] { return RoundUp(F(26) + divide(F(42) - F(26), F(34) - F(18)) * (F(50) - F(18)), 0); })
        && r.set(60, [&] { return RoundUp(F(53) - F(57), 0); })
        && r.set(61, [&] { return RoundUp((F(60) - D(1)) * 0.5, 0); })
        && r.set(58, [&] { return RoundUp((F(60) - D(1)) * 0.5, 0); })
        && r.set(63, [&] { return RoundUp(divide(F(57), F(53)), 2); })
        && r.set(59, [&] { return RoundUp(F(57) + F(58), 0); })
        && r.set(62, [&] { return RoundUp(F(60) - F(61), 0); })
        && r.set(65, [&] { return RoundHalfEven(divide(F(59), F(53)), 2); })
        && r.set(52, [&] { return RoundUp(divide(F(53), D(2)) * 100, 2); }, QStringLiteral("%"))
        && r.set(54, [&] { return RoundUp(divide(F(59), D(0)) * 100, 2); }, QStringLiteral("%"))
        && r.set(55, [&] { return RoundUp(divide(F(62), D(1)) * 100, 2); }, QStringLiteral("%"));
    if (!ok)
        return;

    // Heat pump: balance point and supplemental heat at the winter design temperature.
    if (!ws.includeHeatPump) {
        for (int n : {56, 64, 66, 67})
            r.text(n, kNotApplicable);
    } else {
        if (!ws.field[73].isEmpty() && !ws.field[74].isEmpty()) {
            r.copy(56, 73);
            r.copy(64, 74);
        }
        if (r.anyEmpty({56, 64})) {
            r.message(kHeatPumpMissingMessage);
        } else {
            const double tw = Val(ws.winterDesignTemp);
            const double h = D(3);
            const auto balance = [&] {
                const double c47 = F(56), c17 = F(64);
                const double n = 30 * ((tw - 65) * c47 + 65 * h) - 47 * (tw - 65) * (c47 - c17);
                const double m = 30 * h - (tw - 65) * (c47 - c17);
                return RoundUp(divide(n, m), 1);
            };
            const auto supplemental = [&] {
                const double c47 = F(56), c17 = F(64);
                const double capacity = c17 - (c47 - c17) / 30 * (17 - tw);
                return RoundUp((h - capacity) / 3413, 2);
            };
            if (!r.set(66, balance) || !r.set(67, supplemental))
                return;
        }
    }

    // Furnace: the airflow that gives the desired temperature rise.
    if (!ws.includeFurnace) {
        for (int n : {68, 69, 70, 71, 72})
            r.text(n, kNotApplicable);
        return;
    }
    if (!ws.field[12].isEmpty() && !ws.field[75].isEmpty()) {
        r.copy(68, 75);
        r.copy(69, 12);
    }
    if (r.anyEmpty({68, 69, 70, 71})) {
        r.message(kFurnaceMissingMessage);
        return;
    }
    r.set(72, [&] { return RoundUp(divide(F(69), 1.08 * F(71)), 0); });
}

} // namespace corvane::equipment
