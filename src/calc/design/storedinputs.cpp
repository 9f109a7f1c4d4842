#include "calc/design/storedinputs.h"

#include "data/errors.h"
#include "data/numbers.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace corvane {

namespace {

using Q = StoredQuantity;

struct Range {
    double low;
    double high;
    const char *what; // the quantity in a message: "a length"
};

Range rangeOf(StoredQuantity quantity)
{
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
    }
    return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), "a number"};
}

// The rules of each item kind. Dimensions and U-values of the envelope, the
// multipliers the construction lookup stored, the glass inputs; the room's
// dimensions and its people and plants.
const QHash<QString, std::vector<StoredNumberRule>> &inputRules()
{
    static const QHash<QString, std::vector<StoredNumberRule>> rules = {
        {QStringLiteral("wall"),
         {{"Length", Q::Length}, {"Height", Q::Length}, {"HTGuValue", Q::UValue}, {"CLGHTM", Q::Multiplier}}},
        {QStringLiteral("door"),
         {{"Width", Q::Length}, {"Height", Q::Length}, {"HTGuValue", Q::UValue}, {"CLGHTM", Q::Multiplier}}},
        {QStringLiteral("ceiling"),
         {{"Width", Q::Length},
          {"Length", Q::Length},
          {"rise", Q::Length},
          {"Run", Q::Length},
          {"HTGuValue", Q::UValue},
          {"CLGHTM", Q::Multiplier}}},
        {QStringLiteral("floor"),
         {{"Width", Q::Length},
          {"Length", Q::Length},
          {"HTGuValue", Q::UValue},
          {"HTGHTM", Q::Multiplier},
          {"CLGHTM", Q::Multiplier}}},
        {QStringLiteral("window"),
         {{"Width", Q::Length},
          {"Height", Q::Length},
          {"overwidth", Q::Length},
          {"overheight", Q::Length},
          {"shade", Q::Percent},
          {"NFRCuvalue", Q::UValue},
          {"UValue", Q::UValue},
          {"HTGuValue", Q::UValue},
          {"SHGC", Q::Fraction},
          {"CLGHTM", Q::Multiplier}}},
        {QStringLiteral("skylight"),
         {{"Width", Q::Length},
          {"Height", Q::Length},
          {"CurbHeight", Q::Length},
          {"skylightheight", Q::Length},
          {"skycurbsa", Q::Area},
          {"skycurbrvalue", Q::RValue},
          {"skylightrvalue", Q::RValue},
          {"Angle", Q::Angle},
          {"NFRCuvalue", Q::UValue},
          {"UValue", Q::UValue},
          {"HTGuValue", Q::UValue},
          {"SHGC", Q::Fraction},
          {"CLGHTM", Q::Multiplier}}},
        {QStringLiteral("room"),
         {{"Length", Q::Length},
          {"Width", Q::Length},
          {"Height", Q::Length},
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

const std::vector<StoredNumberRule> kGlassLoads = [] {
    std::vector<StoredNumberRule> rules = kItemLoads;
    rules.push_back({"AEDPeak", Q::Load});
    static const char *const hours[] = {"aed8",  "aed9",  "aed10", "aed11", "aed12", "aed13",
                                        "aed14", "aed15", "aed16", "aed17", "aed18", "aed19"};
    for (const char *hour : hours)
        rules.push_back({hour, Q::Load});
    return rules;
}();

const std::vector<StoredNumberRule> kNoRules;

QString capitalised(const QString &tag)
{
    return tag.isEmpty() ? QStringLiteral("Item") : tag.left(1).toUpper() + tag.mid(1);
}

} // namespace

const std::vector<StoredNumberRule> &StoredInputRules(const QString &tag)
{
    const auto &rules = inputRules();
    const auto found = rules.constFind(tag);
    return found == rules.constEnd() ? kNoRules : *found;
}

const std::vector<StoredNumberRule> &StoredLoadRules(const QString &tag)
{
    if (tag == QLatin1String("window") || tag == QLatin1String("skylight"))
        return kGlassLoads;
    if (tag == QLatin1String("wall") || tag == QLatin1String("door") || tag == QLatin1String("ceiling")
        || tag == QLatin1String("floor") || tag == QLatin1String("room") || tag == QLatin1String("zone")
        || tag == QLatin1String("system") || tag == QLatin1String("inf"))
        return kItemLoads;
    return kNoRules;
}

std::optional<QString> StoredNumberProblem(const Value &value, StoredQuantity quantity)
{
    double x = 0;
    switch (value.kind()) {
    case Value::Kind::Null: return std::nullopt;
    case Value::Kind::Integer:
    case Value::Kind::Double: x = value.number(); break;
    case Value::Kind::Text: {
        const QString text = value.text().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        if (!IsNumeric(text))
            return QStringLiteral("not a number");
        x = ToDouble(text);
        break;
    }
    case Value::Kind::Blob: return QStringLiteral("not a number");
    }
    const Range range = rangeOf(quantity);
    if (std::isnan(x))
        return QStringLiteral("not a number");
    if (!std::isfinite(x))
        return QStringLiteral("an infinite value");
    if (x < range.low)
        return range.low == 0 ? QStringLiteral("negative, where %1 cannot be").arg(QLatin1String(range.what))
                              : QStringLiteral("below %1 for %2").arg(NumberText(range.low), QLatin1String(range.what));
    if (x > range.high)
        return QStringLiteral("above %1, too large for %2").arg(NumberText(range.high), QLatin1String(range.what));
    return std::nullopt;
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
        return QString::number(x, 'g', 15);
    }
    case Value::Kind::Text: return QStringLiteral("\"%1\"").arg(value.text());
    case Value::Kind::Blob: return QStringLiteral("(binary data)");
    }
    return QString();
}

QString BadStoredNumber::message() const
{
    const QString item = name.isEmpty() ? QStringLiteral("%1 n%2").arg(capitalised(tag)).arg(node)
                                        : QStringLiteral("%1 \"%2\" (n%3)").arg(capitalised(tag), name).arg(node);
    return QStringLiteral("%1: %2 holds %3, %4. The item was left out of the loads; enter the value again in its "
                          "editor.")
        .arg(item, column, value, problem);
}

void ThrowBadStoredNumber(const BadStoredNumber &bad)
{
    throw Error(ErrorNumber::TypeMismatch, bad.message(), QStringLiteral("Corvane"));
}

void LogBadStoredNumber(const BadStoredNumber &bad, const QString &procName)
{
    LogError(Error(ErrorNumber::TypeMismatch, bad.message(), QStringLiteral("Corvane")), QStringLiteral("modCalc"),
             procName);
}

bool BadStoredNumbers::add(const BadStoredNumber &bad, const QString &procName)
{
    for (const BadStoredNumber &listed : m_items)
        if (listed.node == bad.node && listed.column == bad.column)
            return false;
    m_items.push_back(bad);
    LogBadStoredNumber(bad, procName);
    return true;
}

} // namespace corvane
