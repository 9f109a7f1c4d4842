/*
 * Finds and writes single rows of the settings table and turns stored texts into flags and whole
 * numbers. The option functions only fill in the setup form's name and pass on to the setting
 * functions. Those share one query, so a write looks for its row just as a read does. The number
 * helpers at the end touch no database.
 */
#include "data/setup/optionrows.h"

#include "data/numbers.h"

namespace corvane::setup {

namespace {

Recordset openOption(Database &settings, const QString &form, const QString &key, const std::optional<QString> &index)
{
    // Without an index the query leaves that column out, so a row with any index can match.
    if (index)
        return settings.openTable(QStringLiteral("settings"),
                                  QStringLiteral("\"form\" = ? AND \"option\" = ? AND \"index\" = ?"),
                                  {form, key, *index});
    return settings.openTable(QStringLiteral("settings"), QStringLiteral("\"form\" = ? AND \"option\" = ?"),
                              {form, key});
}

} // namespace

std::optional<OptionRow> ReadOption(Database &settings, const QString &key, const std::optional<QString> &index)
{
    return ReadSetting(settings, kSetupForm, key, index);
}

bool WriteOption(Database &settings, const QString &key, const Value &value1, const std::optional<Value> &value2,
                 const std::optional<QString> &index)
{
    return WriteSetting(settings, kSetupForm, key, value1, value2, index);
}

std::optional<OptionRow> ReadSetting(Database &settings, const QString &form, const QString &key,
                                     const std::optional<QString> &index)
{
    Recordset rows = openOption(settings, form, key, index);
    if (rows.empty())
        return std::nullopt;
    return OptionRow{rows.field(QStringLiteral("value1")), rows.field(QStringLiteral("value2"))};
}

bool WriteSetting(Database &settings, const QString &form, const QString &key, const Value &value1,
                  const std::optional<Value> &value2, const std::optional<QString> &index)
{
    Recordset rows = openOption(settings, form, key, index);
    const bool added = rows.empty();
    if (added) {
        // The identifying columns are set on a new row only; an existing row was found by them.
        rows.addNew();
        rows.setField(QStringLiteral("form"), form);
        rows.setField(QStringLiteral("option"), key);
        if (index)
            rows.setField(QStringLiteral("index"), *index);
    } else {
        rows.edit();
    }
    rows.setField(QStringLiteral("value1"), value1);
    // When value2 is not given, an existing row keeps the one it has.
    if (value2)
        rows.setField(QStringLiteral("value2"), *value2);
    rows.update();
    return added;
}

bool EqualsOne(const Value &value)
{
    // Compares the number, not the text: "2" is false here but true in IsNotZero.
    return Val(value.text()) == 1.0;
}

bool IsNotZero(const Value &value)
{
    return Val(value.text()) != 0.0;
}

std::int16_t WholeNumber(const QString &text)
{
    // "2.5" gives 2 and "3.5" gives 4.
    return ToInt16(Val(text));
}

} // namespace corvane::setup
