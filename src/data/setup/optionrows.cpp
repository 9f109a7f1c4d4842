#include "data/setup/optionrows.h"

#include "data/numbers.h"

namespace corvane::setup {

namespace {

Recordset openOption(Database &settings, const QString &key, const std::optional<QString> &index)
{
    if (index)
        return settings.openTable(QStringLiteral("settings"),
                                  QStringLiteral("\"form\" = ? AND \"option\" = ? AND \"index\" = ?"),
                                  {kSetupForm, key, *index});
    return settings.openTable(QStringLiteral("settings"), QStringLiteral("\"form\" = ? AND \"option\" = ?"),
                              {kSetupForm, key});
}

} // namespace

std::optional<OptionRow> ReadOption(Database &settings, const QString &key, const std::optional<QString> &index)
{
    Recordset rows = openOption(settings, key, index);
    if (rows.empty())
        return std::nullopt;
    return OptionRow{rows.field(QStringLiteral("value1")), rows.field(QStringLiteral("value2"))};
}

bool WriteOption(Database &settings, const QString &key, const Value &value1, const std::optional<Value> &value2,
                 const std::optional<QString> &index)
{
    Recordset rows = openOption(settings, key, index);
    const bool added = rows.empty();
    if (added) {
        rows.addNew();
        rows.setField(QStringLiteral("form"), kSetupForm);
        rows.setField(QStringLiteral("option"), key);
        if (index)
            rows.setField(QStringLiteral("index"), *index);
    } else {
        rows.edit();
    }
    rows.setField(QStringLiteral("value1"), value1);
    if (value2)
        rows.setField(QStringLiteral("value2"), *value2);
    rows.update();
    return added;
}

bool EqualsOne(const Value &value) { return Val(value.text()) == 1.0; }

bool IsNotZero(const Value &value) { return Val(value.text()) != 0.0; }

std::int16_t WholeNumber(const QString &text) { return ToInt16(Val(text)); }

} // namespace corvane::setup
