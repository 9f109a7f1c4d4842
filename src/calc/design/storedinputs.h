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
// An empty or Null value passes: it reads 0, as the steps have always read it.
#pragma once

#include "data/database.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvane {

// The kinds of stored quantity and the range each allows.
enum class StoredQuantity {
    Length,     // ft, 0 to 10,000
    Area,       // sq ft, 0 to 1,000,000
    UValue,     // Btuh/(sq ft F), 0 to 10
    RValue,     // (sq ft F h)/Btu, 0 to 1,000
    Fraction,   // SHGC, 0 to 1
    Percent,    // 0 to 100
    Angle,      // degrees, 0 to 360
    Count,      // people, plants: 0 to 10,000
    Multiplier, // an HTM or factor the lookup stored: finite, -10,000 to 10,000
    Load,       // Btuh as stored by a step: finite, -100,000,000 to 100,000,000
};

// One numeric column of an item kind and its quantity.
struct StoredNumberRule {
    const char *column;
    StoredQuantity quantity;
};

// The numeric input columns the component, air-load and roll-up steps read
// of an item of this kind ("wall", "window", "room", ...); empty for a kind
// whose inputs live elsewhere.
const std::vector<StoredNumberRule> &StoredInputRules(const QString &tag);
// The stored load columns the roll-up reads of an item of this kind (its own
// loads and, for windows and skylights, the hourly glass loads).
const std::vector<StoredNumberRule> &StoredLoadRules(const QString &tag);

// What is wrong with one stored value of that quantity; nullopt when it is
// fine (an empty or Null value is fine).
std::optional<QString> StoredNumberProblem(const Value &value, StoredQuantity quantity);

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

// The first bad value among the rules, nullopt when all are fine. valueOf
// reads one column of the row.
template <class Row>
std::optional<BadStoredNumber> FirstBadStoredNumber(const Row &row, const std::vector<StoredNumberRule> &rules);

// The first bad value among the item's inputs, then its stored loads.
template <class Row>
std::optional<BadStoredNumber> FirstBadStoredItemNumber(const Row &row)
{
    std::optional<BadStoredNumber> bad = FirstBadStoredNumber(row, StoredInputRules(row.tag()));
    if (!bad)
        bad = FirstBadStoredNumber(row, StoredLoadRules(row.tag()));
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

template <class Row>
std::optional<BadStoredNumber> FirstBadStoredNumber(const Row &row, const std::vector<StoredNumberRule> &rules)
{
    for (const StoredNumberRule &rule : rules) {
        const Value value = row.value(QLatin1String(rule.column));
        if (std::optional<QString> problem = StoredNumberProblem(value, rule.quantity))
            return BadStoredNumber{row.id(),
                                   row.tag(),
                                   row.text(QStringLiteral("Name")),
                                   QLatin1String(rule.column),
                                   StoredValueText(value),
                                   *problem};
    }
    return std::nullopt;
}

[[noreturn]] void ThrowBadStoredNumber(const BadStoredNumber &bad);

template <class Row>
void RequireStoredInputs(const Row &row)
{
    if (std::optional<BadStoredNumber> bad = FirstBadStoredNumber(row, StoredInputRules(row.tag())))
        ThrowBadStoredNumber(*bad);
}

} // namespace corvane
