// The stored numbers the calculations read, checked where they are read.
//
// A job file can hold what no editor writes: an infinite or NaN value, a
// negative width, a U-value of 1e300, text such as "abc" where a number
// belongs (a damaged file, an older program, a hand edit). Every calculation
// step checks the numeric inputs of an item before it uses them; an item
// that fails is skipped (nothing of it is stored and it adds nothing to the
// totals) and named with its key, name, column and value, in error.log, in
// the message of the recalculation and in the check window's list.
//
// An empty or Null value passes where the step reads it as 0 (the
// multipliers the construction lookup stored); where the step needs a value
// (a dimension, an NFRC rating) an empty value is missing and named too.
#pragma once

#include "data/database.h"
#include "data/schema/nodecolumns.h"
#include "job/itemkind.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <vector>

namespace corvane {

// The kinds of stored quantity and the range each allows.
enum class StoredQuantity {
    Length,      // ft, 0 to 10,000
    Area,        // sq ft, 0 to 1,000,000
    UValue,      // Btuh/(sq ft F), 0 to 10
    RValue,      // (sq ft F h)/Btu, 0 to 1,000
    Fraction,    // SHGC, 0 to 1
    Percent,     // 0 to 100
    Angle,       // degrees, 0 to 360
    Count,       // people, plants: 0 to 10,000
    Multiplier,  // an HTM or factor the lookup stored: finite, -10,000 to 10,000
    Load,        // Btuh as stored by a step: finite, -100,000,000 to 100,000,000
    HeatRate,    // Btuh that cannot be negative (blower heat, pipe loss): 0 to 100,000,000
    Flag,        // a yes/no value: 0 no, 1 or -1 yes
    Tick,        // a whole-number check box: 0 or 1
    Month,       // a system's load month: 0 (July) or 1 (October)
    Compass,     // a compass direction: a whole number 0 to 7
    Level,       // a room's floor: a whole number 0 (basement) to 3 (third floor)
    Scenario,    // a system's appliance-gain scenario: a whole number 1 to 4
    PartitionTD, // a partition's design temperature difference, F: -150 to 150, or -999 for none
    Choice,      // a construction's id in its table: a whole number 0 to 1,000,000
    Airflow,     // cfm: 0 to 1,000,000
    AirChanges,  // air changes per hour: 0 to 100
    WindSpeed,   // mph: 0 to 200
    Exponent,    // a blower-door flow exponent or a recovery ratio: 0 to 1
    Coefficient  // a blower-door flow coefficient: 0 to 1,000,000
};

// One numeric column of an item kind and its quantity.
struct StoredNumberRule {
    const char *column;
    StoredQuantity quantity;
    // An empty value is missing (named) rather than read as 0.
    bool required = false;
    // When set, the value is required only while this column of the same
    // row holds a number other than 0 (an NFRC rating while "NFRC" is
    // ticked).
    const char *requiredIf = nullptr;
    // When set, the value is required unless this column of the same row
    // holds 1 (a floor's width, unless it is a slab measured by its edge).
    const char *requiredUnless = nullptr;
};

// The numeric input columns the component, air-load and roll-up steps read
// of an item of this kind (a wall, a window, a room, ...); empty for a kind
// whose inputs live elsewhere.
const std::vector<StoredNumberRule> &StoredInputRules(ItemKind kind);
// The input rules of an envelope item's own step: those of StoredInputRules,
// its sizes (Width, Height, Length; a floor's width unless it is a slab; a
// window's overhang) and a window's sun screen, which the step cannot
// compute without; for a room its sizes, its floor area and volume for the
// infiltration. An empty one is a missing input there; the stored loads read
// an empty size as no size, and the job checks name it by its caption.
const std::vector<StoredNumberRule> &StoredStepRules(ItemKind kind);
// The stored load columns the roll-up reads of an item of this kind (its own
// loads and, for windows and skylights, the hourly glass loads).
const std::vector<StoredNumberRule> &StoredLoadRules(ItemKind kind);

// The numeric input columns of a system row the recalculation reads (its
// load month, blower heat, pipe loss, its last base loads, which size the
// duct loads, its appliance scenario, which its rooms take, and whether it
// is a VAV system, which shows its rooms' loads).
const std::vector<StoredNumberRule> &SystemRowRules();
// The numeric input columns of a system's air-load record (`ivdsettings`):
// infiltration, ventilation and duct inputs.
const std::vector<StoredNumberRule> &AirLoadRecordRules();

// The columns a check of these rules reads: each rule's column and the
// column it depends on.
QStringList StoredRuleColumns(const std::vector<StoredNumberRule> &rules);

// What is wrong with one stored value of that quantity; nullopt when it is
// fine (an empty or Null value is fine). Only a plain number passes: text
// such as "1,5" or "0x10" is not a number here, though blanks around one are
// allowed (" 12 " reads 12).
std::optional<QString> StoredNumberProblem(const Value &value, StoredQuantity quantity);

// True for Null and for text that is empty or only blanks.
bool IsEmptyStoredValue(const Value &value);

// One item skipped for a bad stored number.
struct BadStoredNumber {
    int node = 0;
    QString tag;
    QString name;
    QString column;
    QString value; // as stored
    QString problem;

    // "Wall \"North\" (n12): Length holds \"-10\", a negative length. Enter
    // the value again in its editor."
    QString message() const;
};

// A wall whose windows and doors cover more than the wall itself: what is
// wrong, naming the wall, or nullopt.
template <class Row>
std::optional<BadStoredNumber> WallOpeningsProblem(const Row &wall, double grossArea, double openingArea);

// The first stored setting of the air-load item's record (`ivdsettings` of
// the working job) that the recalculation cannot use, naming the air-load
// item, the column and the value; nullopt when every setting is usable or the
// item has no record yet.
std::optional<BadStoredNumber> BadAirLoadSetting(Database &jobDb, int infId);

// The first bad value among the rules, nullopt when all are fine. valueOf
// reads one column of the row.
template <class Row>
std::optional<BadStoredNumber> FirstBadStoredNumber(const Row &row, const std::vector<StoredNumberRule> &rules);

// The first bad value among the item's inputs, then its stored loads.
template <class Row>
std::optional<BadStoredNumber> FirstBadStoredItemNumber(const Row &row)
{
    const ItemKind kind = kindOfTag(row.tag());
    std::optional<BadStoredNumber> bad = FirstBadStoredNumber(row, StoredInputRules(kind));
    if (!bad)
        bad = FirstBadStoredNumber(row, StoredLoadRules(kind));
    return bad;
}

// Checks the item's input columns; throws Error 13 with the message of the
// first bad value.
template <class Row>
void RequireStoredInputs(const Row &row);

// Writes the bad value to error.log (form "modCalc", the given procedure).
void LogBadStoredNumber(const BadStoredNumber &bad, const QString &procName);

// The text of a stored value for a message: numbers as number text,
// "Infinity", "-Infinity", "NaN", text quoted as stored, Null as "(empty)".
QString StoredValueText(const Value &value);

// The items a recalculation skipped, each once per item and column.
class BadStoredNumbers {
public:
    // Adds the item and logs it; false when it was already listed.
    bool add(const BadStoredNumber &bad, const QString &procName);
    const std::vector<BadStoredNumber> &items() const { return m_items; }
    bool empty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }

private:
    std::vector<BadStoredNumber> m_items;
};

// --- implementation of the templates -------------------------------------

namespace detail {
std::optional<QString> RuleProblem(const Value &value, const StoredNumberRule &rule, const Value &condition);

// A row that hands out its stored values by position (NodeRow): a check
// reads them in place rather than copying each.
template <class Row>
concept PositionedRow = requires(const Row &row, QLatin1String column, int position)
{
    {
        row.indexOf(column)
        } -> std::convertible_to<int>;
    {
        row.at(position)
        } -> std::convertible_to<const Value &>;
};

// The stored value of the column (Null for one the row lacks): in place
// when the row allows it, else copied into `copy`.
template <class Row>
const Value &StoredValueOf(const Row &row, const char *column, Value &copy)
{
    if constexpr (PositionedRow<Row>) {
        const int position = row.indexOf(QLatin1String(column));
        if (position >= 0)
            return row.at(position);
        copy = Value();
    } else {
        copy = row.value(QLatin1String(column));
    }
    return copy;
}
} // namespace detail

template <class Row>
std::optional<BadStoredNumber> FirstBadStoredNumber(const Row &row, const std::vector<StoredNumberRule> &rules)
{
    static const Value null;
    Value valueCopy;
    Value conditionCopy;
    for (const StoredNumberRule &rule : rules) {
        const Value &value = detail::StoredValueOf(row, rule.column, valueCopy);
        const char *dependsOn = rule.requiredIf ? rule.requiredIf : rule.requiredUnless;
        const Value &condition = dependsOn ? detail::StoredValueOf(row, dependsOn, conditionCopy) : null;
        if (std::optional<QString> problem = detail::RuleProblem(value, rule, condition))
            return BadStoredNumber{row.id(),
                                   row.tag(),
                                   row.text(QLatin1String(nodecol::Name)),
                                   QLatin1String(rule.column),
                                   StoredValueText(value),
                                   *problem};
    }
    return std::nullopt;
}

[[noreturn]] void ThrowBadStoredNumber(const BadStoredNumber &bad);

template <class Row>
std::optional<BadStoredNumber> WallOpeningsProblem(const Row &wall, double grossArea, double openingArea)
{
    // A hundredth of a square foot of slack for the rounding of the areas.
    if (!(openingArea > grossArea + 0.01))
        return std::nullopt;
    return BadStoredNumber{wall.id(),
                           wall.tag(),
                           wall.text(QLatin1String(nodecol::Name)),
                           QLatin1String(nodecol::Length),
                           StoredValueText(wall.value(QLatin1String(nodecol::Length))),
                           QStringLiteral("the wall's %1 sq ft is less than the %2 sq ft of its windows and doors")
                               .arg(QString::number(grossArea, 'f', 2), QString::number(openingArea, 'f', 2))};
}

template <class Row>
void RequireStoredInputs(const Row &row)
{
    if (std::optional<BadStoredNumber> bad = FirstBadStoredNumber(row, StoredInputRules(kindOfTag(row.tag()))))
        ThrowBadStoredNumber(*bad);
}

} // namespace corvane
