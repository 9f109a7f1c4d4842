#pragma once
// The option rows of the settings form: rows of table `settings` with form
// "frmSetup", found by `option` (and `index` where an option has several).
// Every reader and writer takes the first matching row; a writer adds the row
// when there is none. Values are text.

#include "data/database.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane::setup {

inline const QString kSetupForm = QStringLiteral("frmSetup");

struct OptionRow {
    Value value1;
    Value value2;
};

// The first row of the option; nullopt when there is none. With an index only
// rows of that `index` (compared as text) count.
std::optional<OptionRow> ReadOption(Database &settings, const QString &key,
                                    const std::optional<QString> &index = std::nullopt);

// Writes value1 (and value2 when given) into the option's first row, or adds
// the row (form, option, index when given, the values). Returns true when the
// row was added.
bool WriteOption(Database &settings, const QString &key, const Value &value1,
                 const std::optional<Value> &value2 = std::nullopt, const std::optional<QString> &index = std::nullopt);

// The same for the rows of any form (the editors' size presets keep theirs
// under their own form names).
std::optional<OptionRow> ReadSetting(Database &settings, const QString &form, const QString &key,
                                     const std::optional<QString> &index = std::nullopt);
bool WriteSetting(Database &settings, const QString &form, const QString &key, const Value &value1,
                  const std::optional<Value> &value2 = std::nullopt,
                  const std::optional<QString> &index = std::nullopt);

// The stored text of a check box: "1" ticked, "0" unticked.
inline QString FlagText(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

// The two readings of a stored flag, by the number of its text: "equals 1"
// and "is not 0". They differ only for values other than "1" and "0".
bool EqualsOne(const Value &value);
bool IsNotZero(const Value &value);

// The whole number of a text for a 16-bit option value: its leading number
// rounded halves to even; 0 for text without a number. Error 6 outside
// -32768..32767.
std::int16_t WholeNumber(const QString &text);

} // namespace corvane::setup
