/*
 * Decides whether numbers stored in a job file can be used in the load calculations and words the
 * complaint when they cannot. Per-kind rule tables pair each column with a quantity, and each
 * quantity has an allowed range. The row templates in the header walk a table in order, pass each
 * value and the column it depends on to RuleProblem, and stop at the first problem. RuleProblem
 * settles empty values itself and leaves the others to StoredNumberProblem. The resulting
 * BadStoredNumber can be thrown, logged or collected. The tables are built once and handed out as
 * const references.
 */
#include "calc/design/storedinputs.h"

#include "calc/design/partitionscenarios.h"
#include "data/errors.h"
#include "data/numbers.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <string>
#include <limits>
#include <map>

namespace corvane {

namespace {

using Q = StoredQuantity;

// Both limits are inclusive, so a Fraction of exactly 1 passes. The message text is put into
// sentences such as "too large for %2", so it has to be a noun phrase with its article.
struct Range {
    double low;
    double high;
    const char *what; // the quantity in a message: "a length"
    // Entries that leave this out accept fractions: a Length of 7.5 passes, while a Compass of 7.5
    // is refused.
    bool whole = false;
};

Range rangeOf(StoredQuantity quantity)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // quantity added without a range.
    switch (quantity) {
    case Q::Length: return {0, 10000, "a length in feet"};
    case Q::Area: return {0, 1e6, "an area in square feet"};
    case Q::UValue: return {0, 10, "a U-value"};
    case Q::RValue: return {0, 1000, "an R-value"};
    case Q::Fraction: return {0, 1, "a fraction from 0 to 1"};
    case Q::Percent: return {0, 100, "a percentage"};
    case Q::Angle: return {0, 360, "an angle in degrees"};
    case Q::Count: return {0, 10000, "a count"};
    case Q::Multiplier: return {-10000, 10000, "a load multiplier"};
    case Q::Load: return {-1e8, 1e8, "a load in Btuh"};
    case Q::HeatRate: return {0, 1e8, "a heat rate in Btuh"};
    // Both 1 and -1 are accepted as yes. Since whole is set, 0.5 is refused although it lies
    // between the limits.
    case Q::Flag: return {-1, 1, "a yes/no setting (0, 1 or -1)", true};
    case Q::Tick: return {0, 1, "a check box (0 or 1)", true};
    case Q::Month: return {0, 1, "a load month (0 July, 1 October)", true};
    case Q::Compass: return {0, 7, "a compass direction (0 to 7)", true};
    case Q::Level: return {0, 3, "a floor level (0 basement to 3)", true};
    case Q::Scenario: return {1, 4, "an appliance scenario (1 to 4)", true};
    // The sentinel -999 lies outside these limits; StoredNumberProblem lets it through before it
    // compares with them.
    case Q::PartitionTD: return {-150, 150, "a partition temperature difference (-999 for none)"};
    case Q::Choice: return {0, 1e6, "a construction's number", true};
    case Q::Airflow: return {0, 1e6, "an airflow in cfm"};
    case Q::AirChanges: return {0, 100, "air changes per hour"};
    case Q::WindSpeed: return {0, 200, "a wind speed in mph"};
    case Q::Exponent: return {0, 1, "a ratio from 0 to 1"};
    case Q::Coefficient: return {0, 1e6, "a flow coefficient"};
    }
    // Reached only for a value that matches no enumerator; any finite number then passes.
    return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), "a number"};
}

// The rules of each item kind. Dimensions and U-values of the envelope, the
// multipliers the construction lookup stored, the glass inputs; the room's
// dimensions and its people and plants.
using KindRules = std::map<ItemKind, std::vector<StoredNumberRule>>;

// The same column name can carry another quantity in another kind: "shade" is a yes/no flag on a
// wall but a percentage on a window, and "Angle" is a multiplier from 0 to 1 on a window, degrees
// on a skylight and a count on a room. A rule therefore cannot be copied between kinds by its
// column name alone.
const KindRules &inputRules()
{
    // The order within a list matters, because the check stops at the first bad value and only
    // that column is named. Built on the first call, the map can take the system's rules from
    // SystemRowRules(), whose own static is then built on demand, so no order of start-up is
    // involved.
    static const KindRules rules = {
        {ItemKind::System, SystemRowRules()},
        {ItemKind::Wall,
         {{"Length", Q::Length},
          {"Height", Q::Length},
          {"Type", Q::Choice},
          // The compass point of its windows' solar gains, 0 (north) to 7
          // (north-west) clockwise; an empty one the job checks name.
          {"Direction", Q::Compass},
          {"shade", Q::Flag},
          {"partstd", Q::PartitionTD},
          {"partwtd", Q::PartitionTD},
          {"HTGuValue", Q::UValue},
          {"CLGHTM", Q::Multiplier}}},
        {ItemKind::Door,
         {{"Width", Q::Length},
          {"Height", Q::Length},
          {"Type", Q::Choice},
          {"partstd", Q::PartitionTD},
          {"partwtd", Q::PartitionTD},
          {"HTGuValue", Q::UValue},
          {"CLGHTM", Q::Multiplier}}},
        {ItemKind::Ceiling,
         {{"Width", Q::Length},
          {"Length", Q::Length},
          {"rise", Q::Length},
          {"Run", Q::Length},
          {"Type", Q::Choice},
          {"partstd", Q::PartitionTD},
          {"partwtd", Q::PartitionTD},
          {"HTGuValue", Q::UValue},
          {"CLGHTM", Q::Multiplier}}},
        {ItemKind::Floor,
         {{"Length", Q::Length},
          {"slab", Q::Tick},
          {"Width", Q::Length},
          {"Type", Q::Choice},
          // A new floor still to take its room's sizes.
          {"autoadd", Q::Flag},
          {"partstd", Q::PartitionTD},
          {"partwtd", Q::PartitionTD},
          {"HTGuValue", Q::UValue},
          {"HTGHTM", Q::Multiplier},
          {"CLGHTM", Q::Multiplier}}},
        {ItemKind::Window,
         {{"Width", Q::Length},
          {"Height", Q::Length},
          // The window's construction, a row of the window table.
          {"Type", Q::Choice},
          // An overhang has both sizes; a window with neither has none.
          {"overwidth", Q::Length, false, "overheight"},
          {"overheight", Q::Length, false, "overwidth"},
          {"shade", Q::Percent},
          {"Angle", Q::Fraction}, // the sun screen's multiplier, 0 for none
          {"isNFRC", Q::Flag},
          {"NFRCuvalue", Q::UValue, false, "isNFRC"},
          {"SHGC", Q::Fraction, false, "isNFRC"},
          // The U-value the glass loads take; the construction lookup stores
          // it before them.
          {"UValue", Q::UValue},
          {"partstd", Q::PartitionTD},
          {"partwtd", Q::PartitionTD},
          {"HTGuValue", Q::UValue},
          {"HTGHTM", Q::Multiplier},
          {"CLGHTM", Q::Multiplier},
          {"CLGHTMNorth", Q::Multiplier}}}, // the shaded part's
        {ItemKind::Skylight,
         {{"Width", Q::Length},
          {"Height", Q::Length},
          {"CurbHeight", Q::Length},
          {"skylightheight", Q::Length},
          {"skyknownsa", Q::Tick},
          {"skyhaslight", Q::Tick},
          {"skycurbsa", Q::Area},
          {"skycurbrvalue", Q::RValue},
          {"skylightrvalue", Q::RValue},
          {"Angle", Q::Angle},
          {"Direction", Q::Compass},
          // 0 when the skylight is looked up by its type, else its
          // catalogue number.
          {"DDIndex", Q::Choice},
          {"isNFRC", Q::Flag},
          {"NFRCuvalue", Q::UValue, false, "isNFRC"},
          {"SHGC", Q::Fraction, false, "isNFRC"},
          {"UValue", Q::UValue},
          {"partstd", Q::PartitionTD},
          {"partwtd", Q::PartitionTD},
          {"HTGuValue", Q::UValue},
          {"HTGHTM", Q::Multiplier},
          {"CLGHTM", Q::Multiplier}}},
        {ItemKind::Room,
         {{"Length", Q::Length},
          {"Width", Q::Length},
          {"Height", Q::Length},
          {"Direction", Q::Level},
          {"Angle", Q::Count},
          {"slab", Q::Count},
          {"numpeople", Q::Count},
          {"rise", Q::Count},
          {"Run", Q::Count}}},
    };
    return rules;
}

const std::vector<StoredNumberRule> kItemLoads = {
    {"HeatLoad", Q::Load}, {"CoolLoadSens", Q::Load}, {"CoolLoadLat", Q::Load}};

// Starts as a copy of kItemLoads, which has to stay defined above it: namespace-scope variables of
// one source file are initialised in the order of their definitions.
const std::vector<StoredNumberRule> kGlassLoads = [] {
    std::vector<StoredNumberRule> rules = kItemLoads;
    rules.push_back({"AEDPeak", Q::Load});
    static const char *const hours[] = {"aed8",  "aed9",  "aed10", "aed11", "aed12", "aed13",
                                        "aed14", "aed15", "aed16", "aed17", "aed18", "aed19"};
    for (const char *hour : hours)
        rules.push_back({hour, Q::Load});
    return rules;
}();

// A named object rather than a temporary, because the lookup functions return a reference to it
// for kinds without rules.
const std::vector<StoredNumberRule> kNoRules;

// An air-load record's run columns: run 1 has the bare name, runs 2..4 add
// their number.
std::vector<StoredNumberRule> airLoadRecordRules()
{
    // None of these rules is marked required or depends on another column, so an empty setting
    // passes; only a value that is present can be bad.
    std::vector<StoredNumberRule> rules = {
        {"Fireplaces", Q::Count},    {"codeuse", Q::Flag},          {"codeach", Q::AirChanges},
        {"CodeCFM", Q::Airflow},     {"bedrooms", Q::Count},        {"occupants", Q::Count},
        {"BurnerBTUH", Q::HeatRate}, {"specifiedvent", Q::Airflow}, {"specifiedexhaust", Q::Airflow},
        {"hrvuse", Q::Flag},         {"HRVCFM", Q::Airflow},        {"HRVCSER", Q::Exponent},
        {"HRVHSER", Q::Exponent},    {"HRVLSER", Q::Exponent},      {"bdtype", Q::Flag},
        {"bdc", Q::Coefficient},     {"bdn", Q::Exponent},          {"bdpd", Q::Area},
        {"htgwind", Q::WindSpeed},   {"clgwind", Q::WindSpeed},
    };
    static const char *const runColumns[4][4] = {
        {"ductsupsa", "ductretsa", "ductperchk", "ductpervalue"},
        {"ductsupsa2", "ductretsa2", "ductperchk2", "ductpervalue2"},
        {"ductsupsa3", "ductretsa3", "ductperchk3", "ductpervalue3"},
        {"ductsupsa4", "ductretsa4", "ductperchk4", "ductpervalue4"},
    };
    for (const auto &run : runColumns) {
        rules.push_back({run[0], Q::Area});
        rules.push_back({run[1], Q::Area});
        rules.push_back({run[2], Q::Flag});
        rules.push_back({run[3], Q::Percent});
    }
    return rules;
}

// The value of a text of 1 to 15 ASCII digits and nothing else (exact in a
// double); nullopt for any other text.
std::optional<double> digitsValue(const QString &text)
{
    // Fifteen digits stay below 2^53 (about 9.007e15), so the conversion to double loses nothing,
    // and the 64-bit sum cannot overflow.
    const qsizetype size = text.size();
    if (size < 1 || size > 15)
        return std::nullopt;
    std::int64_t n = 0;
    for (const QChar c : text) {
        // A sign, a blank or a decimal point ends the fast path; plainNumber then tries the full
        // reading. Digits of other scripts are refused as well, which a general digit test would
        // let in.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // For "42" n goes from 0 to 4 and then to 4 * 10 + 2 = 42. Leading zeros do no harm: "007"
        // gives 7.
        n = n * 10 + (c.unicode() - '0');
    }
    return double(n);
}

// A plain number's value: a stored number, or text that is one (blanks
// around it allowed); nullopt for anything else.
std::optional<double> plainNumber(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Double: return value.number();
    case Value::Kind::Text: {
        // Most stored texts are a few digits (a construction's number): read
        // without a copy of them.
        if (const std::optional<double> digits = digitsValue(value.text()))
            return digits;
        // Text such as " 12 ", "-10" or "7.5" arrives here. IsNumeric has to accept the trimmed
        // text before any of it is converted.
        const QString text = value.text().trimmed();
        if (!IsNumeric(text))
            return std::nullopt;
        // Read without the program's locale; "1e999" is a number too large
        // for any quantity and reads as infinite.
        std::string chars = text.toStdString();
        const bool negative = chars.front() == '-';
        // std::from_chars does not accept a leading plus, so the sign is removed for both cases
        // and a minus is put back on the result: "-10" is read as 10 and returned as -10.
        if (chars.front() == '+' || negative)
            chars.erase(0, 1);
        double x = 0;
        const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), x);
        // On this error from_chars leaves x unchanged and does not tell too large from too small,
        // so the exponent's sign decides: "1e-999" becomes 0 and "1e999" infinity.
        // StoredNumberProblem then reports the infinity instead of a misleading 0.
        if (error == std::errc::result_out_of_range)
            x = text.contains(QLatin1String("e-"), Qt::CaseInsensitive) ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -x : x;
    }
    // Null and binary values have no number. As a condition column, such a value counts as not set
    // in RuleProblem.
    default: return std::nullopt;
    }
}

// Only the first letter changes, so "wall" becomes "Wall"; an empty tag still gives the message a
// subject.
QString capitalised(const QString &tag)
{
    return tag.isEmpty() ? QStringLiteral("Item") : tag.left(1).toUpper() + tag.mid(1);
}

} // namespace

// A kind without an entry gets the empty list, so its check finds nothing wrong. The reference
// stays valid while the program runs, and the rules keep their column names as pointers to string
// literals, so copying a rule is cheap.
const std::vector<StoredNumberRule> &StoredInputRules(ItemKind kind)
{
    const auto &rules = inputRules();
    const auto found = rules.find(kind);
    return found == rules.end() ? kNoRules : found->second;
}

// Derived from the input rules rather than written out again, so a column or range changed there
// applies here too. Only the treatment of empty values gets stricter.
const std::vector<StoredNumberRule> &StoredStepRules(ItemKind kind)
{
    static const KindRules rules = [] {
        KindRules all;
        for (const auto &[ruleKind, inputs] : inputRules()) {
            std::vector<StoredNumberRule> kindRules = inputs;
            const bool floor = ruleKind == ItemKind::Floor;
            const bool window = ruleKind == ItemKind::Window;
            // A system's rules are copied unchanged; it has no sizes to demand.
            if (ruleKind != ItemKind::System)
                for (StoredNumberRule &rule : kindRules) {
                    const QLatin1String column(rule.column);
                    // This test has to come before the general one for sizes, which would make the
                    // width required on slabs too. With "slab" at 1 an empty width passes; with 0
                    // or an empty "slab" it is reported.
                    if (floor && column == QLatin1String("Width"))
                        rule.requiredUnless = "slab"; // a slab is measured by its exposed edge
                    else if (column == QLatin1String("Width") || column == QLatin1String("Height")
                             || column == QLatin1String("Length"))
                        rule.required = true;
                    // A window's glass loads take its overhang (both sizes, 0
                    // for none, as its editor stores them) and its sun screen.
                    else if (window
                             && (column == QLatin1String("overwidth") || column == QLatin1String("overheight")
                                 || column == QLatin1String("Angle"))) {
                        // The condition has to be cleared as well, because in RuleProblem it
                        // replaces the required mark. With it kept, a window with both overhang
                        // sizes empty would pass, each size being excused by the other.
                        rule.required = true;
                        rule.requiredIf = nullptr;
                    }
                }
            all.emplace(ruleKind, std::move(kindRules));
        }
        return all;
    }();
    const auto found = rules.find(kind);
    return found == rules.end() ? kNoRules : found->second;
}

// CoolLoadSens may be empty unless "blowertype" holds a number other than 0. It is a HeatRate here
// and so cannot be negative, which is stricter than the Load range the same column has in
// StoredLoadRules.
const std::vector<StoredNumberRule> &SystemRowRules()
{
    static const std::vector<StoredNumberRule> rules = {
        {"LoadMonth", Q::Month},
        {"CoolLoadSens", Q::HeatRate, false, "blowertype"},
        {"pipeloss", Q::HeatRate},
        {"snHeatLoad", Q::HeatRate},
        {"snCoolLoadSens", Q::HeatRate},
        {"internalgain", Q::Scenario},
        {"VAV", Q::Tick},
    };
    return rules;
}

const std::vector<StoredNumberRule> &AirLoadRecordRules()
{
    static const std::vector<StoredNumberRule> rules = airLoadRecordRules();
    return rules;
}

// Columns keep the order of their first mention. For the system rules the list starts LoadMonth,
// CoolLoadSens, blowertype: the last has no rule of its own and gets in only as a condition.
// Comparing without regard to case keeps a column from being listed twice under two spellings.
QStringList StoredRuleColumns(const std::vector<StoredNumberRule> &rules)
{
    QStringList columns;
    for (const StoredNumberRule &rule : rules) {
        for (const char *column : {rule.column, rule.requiredIf, rule.requiredUnless})
            if (column && !columns.contains(QLatin1String(column), Qt::CaseInsensitive))
                columns << QLatin1String(column);
    }
    return columns;
}

bool IsEmptyStoredValue(const Value &value)
{
    if (value.kind() != Value::Kind::Text)
        return value.isNull();
    // Only blanks (as trimmed() sees them), looked at without a trimmed copy.
    const QString text = value.text();
    // Also true for a text of no characters, since all_of holds on an empty range. The local copy
    // keeps both iterators on the same string.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

namespace detail {

// The condition is the value of the column named by requiredIf or, without one, by requiredUnless;
// a rule with neither gets a Null that is not looked at.
std::optional<QString> RuleProblem(const Value &value, const StoredNumberRule &rule, const Value &condition)
{
    if (IsEmptyStoredValue(value)) {
        bool needed = rule.required;
        // A condition overrides the required mark instead of adding to it. An empty NFRCuvalue is
        // reported when "isNFRC" holds 1 or -1, and passes when it holds 0, nothing or text that
        // is no number.
        if (rule.requiredIf) {
            const std::optional<double> on = plainNumber(condition);
            needed = on && *on != 0;
        }
        // The doubtful case goes the other way here: a condition that is empty or no number leaves
        // the value required. Only exactly 1 lifts the demand, so -1 does not.
        if (rule.requiredUnless) {
            const std::optional<double> on = plainNumber(condition);
            needed = !on || *on != 1;
        }
        if (needed)
            return QStringLiteral("empty, where a value is needed");
        return std::nullopt;
    }
    // A construction list's "nothing chosen" entry.
    if (rule.quantity == StoredQuantity::Choice && value.kind() == Value::Kind::Text
        && value.text().trimmed() == QLatin1String("IDText"))
        return std::nullopt;
    return StoredNumberProblem(value, rule.quantity);
}

} // namespace detail

// Zones and infiltration items have load rules although inputRules() has no entry for them, so a
// check of such an item looks only at its stored loads.
const std::vector<StoredNumberRule> &StoredLoadRules(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Window:
    case ItemKind::Skylight: return kGlassLoads;
    case ItemKind::Wall:
    case ItemKind::Door:
    case ItemKind::Ceiling:
    case ItemKind::Floor:
    case ItemKind::Room:
    case ItemKind::Zone:
    case ItemKind::System:
    case ItemKind::Infiltration: return kItemLoads;
    default: return kNoRules;
    }
}

// Emptiness is no problem at this level, because whether a value is needed depends on the rule and
// not on the quantity; RuleProblem decides that first.
std::optional<QString> StoredNumberProblem(const Value &value, StoredQuantity quantity)
{
    if (IsEmptyStoredValue(value))
        return std::nullopt;
    const std::optional<double> number = plainNumber(value);
    if (!number)
        return QStringLiteral("not a number");
    const double x = *number;
    using Q = StoredQuantity;
    const Range range = rangeOf(quantity);
    // NaN has to be caught before the range tests: comparisons with it are false, so it would pass
    // both limits.
    if (std::isnan(x))
        return QStringLiteral("not a number");
    // An infinity would fail a limit anyway; testing it first gives the plainer message.
    if (!std::isfinite(x))
        return QStringLiteral("an infinite value");
    // Has to precede the lower limit, as -999 is below -150. The exception is for this exact
    // value; -998 is reported as too low.
    if (quantity == Q::PartitionTD && x == kNotPartition)
        return std::nullopt;
    // A lower limit of 0 gets the simpler wording: a Length of -10 is "negative, where a length in
    // feet cannot be", while a Scenario of 0 is "below 1 for an appliance scenario (1 to 4)".
    if (x < range.low)
        return range.low == 0 ? QStringLiteral("negative, where %1 cannot be").arg(QLatin1String(range.what))
                              : QStringLiteral("below %1 for %2").arg(NumberText(range.low), QLatin1String(range.what));
    if (x > range.high)
        return QStringLiteral("above %1, too large for %2").arg(NumberText(range.high), QLatin1String(range.what));
    if (range.whole && x != std::floor(x))
        return QStringLiteral("not a whole number, where %1 must be").arg(QLatin1String(range.what));
    return std::nullopt;
}

namespace {

// The settings row as the stored-number rules read it: the air-load item's
// identity and the row's columns.
class SettingsRow {
public:
    // Keeps a reference, so the recordset has to outlive this object and stand on the row to be
    // read. The class offers no access by position, so the header's templates read it through
    // value(), which returns copies.
    SettingsRow(const Recordset &rs, int infId)
        : m_rs(rs)
        , m_id(infId)
    {
    }
    int id() const { return m_id; }
    QString tag() const { return tagOf(ItemKind::Infiltration); }
    QString text(const QString &column) const
    {
        return column == QLatin1String("Name") ? QStringLiteral("Infiltration") : value(column).text();
    }
    Value value(const QString &column) const
    {
        // A column the table lacks reads as Null and so counts as empty, which lets job files with
        // fewer columns pass the check.
        const int i = m_rs.fieldIndex(column);
        return i < 0 ? Value() : m_rs.field(i);
    }

private:
    const Recordset &m_rs;
    int m_id;
};

} // namespace

std::optional<BadStoredNumber> BadAirLoadSetting(Database &jobDb, int infId)
{
    // A job file without air-load records (an older or a reduced one) has
    // no settings to check.
    if (!jobDb.tableExists(QStringLiteral("ivdsettings")))
        return std::nullopt;
    // The lowest rowid decides if the node has several records, so repeated checks look at the
    // same one.
    Recordset settings = jobDb.openRecordset(
        QStringLiteral("SELECT * FROM ivdsettings WHERE job = 'working' AND node = ? ORDER BY rowid "
                       "LIMIT 1"),
        {Value(infId)});
    if (settings.eof())
        return std::nullopt;
    // The temporary row refers to the local recordset; the result holds its own strings and can be
    // returned after both are gone.
    return FirstBadStoredNumber(SettingsRow(settings, infId), AirLoadRecordRules());
}

QString StoredValueText(const Value &value)
{
    switch (value.kind()) {
    case Value::Kind::Null: return QStringLiteral("(empty)");
    case Value::Kind::Integer:
    case Value::Kind::Double: {
        const double x = value.number();
        if (std::isnan(x))
            return QStringLiteral("NaN");
        if (std::isinf(x))
            return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
        // Fifteen significant digits show 0.1 as "0.1" without rounding noise, and huge values in
        // short form, such as 1e+300.
        return QString::number(x, 'g', 15);
    }
    case Value::Kind::Text: return QStringLiteral("\"%1\"").arg(value.text());
    case Value::Kind::Blob: return QStringLiteral("(binary data)");
    }
    return QString();
}

QString BadStoredNumber::message() const
{
    // An item without a name is identified by its kind and key alone, as in "Wall n12".
    const QString item = name.isEmpty() ? QStringLiteral("%1 n%2").arg(capitalised(tag)).arg(node)
                                        : QStringLiteral("%1 \"%2\" (n%3)").arg(capitalised(tag), name).arg(node);
    // All four texts go in with one arg() call, which replaces the markers in a single pass; a
    // percent sign with a digit in a name or stored value is then not taken for a marker.
    return QStringLiteral("%1: %2 holds %3, %4. The item was left out of the loads; enter the value again in its "
                          "editor.")
        .arg(item, column, value, problem);
}

void ThrowBadStoredNumber(const BadStoredNumber &bad)
{
    throw Error(ErrorNumber::TypeMismatch, bad.message(), QStringLiteral("Corvane"));
}

// Builds the same error that ThrowBadStoredNumber throws but only logs it, so the caller can skip
// the item and carry on.
void LogBadStoredNumber(const BadStoredNumber &bad, const QString &procName)
{
    LogError(Error(ErrorNumber::TypeMismatch, bad.message(), QStringLiteral("Corvane")), QStringLiteral("modCalc"),
             procName);
}

bool BadStoredNumbers::add(const BadStoredNumber &bad, const QString &procName)
{
    // The value is not compared: a second problem in the same column of the same item is neither
    // listed nor logged, while another column of that item is. After clear() the same pair can be
    // added and logged again.
    for (const BadStoredNumber &listed : m_items)
        if (listed.node == bad.node && listed.column == bad.column)
            return false;
    m_items.push_back(bad);
    LogBadStoredNumber(bad, procName);
    return true;
}

} // namespace corvane
