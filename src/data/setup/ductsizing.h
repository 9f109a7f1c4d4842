#pragma once
// Duct sizing: the seventeen settings rows of the velocity limits, the
// airflow per runout and the schedule of each duct class, mirrored in
// gDuctSizing; and the duct schedules of table `sizing` (duct.mdb).

#include "data/appstate.h"
#include "data/database.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

namespace corvane::setup {

struct DuctSetting {
    const char *key;
    int entry;     // of gDuctSizing
    bool schedule; // a schedule field (fpdsduct) rather than a velocity field (fpDuct)
    int field;     // index of its field on the tab
};

// In the order the tab loads them.
std::span<const DuctSetting> DuctSettings();
// The setting of a field; nullptr when the field is none of them.
const DuctSetting *DuctSettingOfField(bool schedule, int field);

// Writes the text into the setting's row (adding the row when missing), then
// into its gDuctSizing entry; a failed write leaves the entry as it was.
void StoreDuctSetting(AppState &state, const DuctSetting &setting, const QString &text);

// One schedule as the panel shows it. sizes follow the panel's fields
// fpdsduct(1..9): height start, max, step; width start, max, step; diameter
// start, max, step.
struct DuctSchedule {
    QString Schedule;
    QString Description;
    QString ductshape;  // "Round"; anything else is rectangular
    QString typenumber; // "even", "odd", "all"
    std::array<QString, 9> sizes;
};

// The first row whose Schedule equals number; nullopt when there is none.
std::optional<DuctSchedule> FindDuctSchedule(Database &duct, const QString &number);

// "Add/Update": edits the first row of the number or adds one. Only the sizes
// of the schedule's shape are written (the other shape's columns keep their
// values); an existing row keeps its Description. Returns true when added.
bool StoreDuctSchedule(Database &duct, const DuctSchedule &schedule);

// Deletes the first row of the number; false when there is none.
bool DeleteDuctSchedule(Database &duct, const QString &number);

} // namespace corvane::setup
