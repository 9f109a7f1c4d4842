/*
 * Keeps duct sizing choices in two places: a single setting goes to a row of the settings database
 * and to its gDuctSizing entry in memory, a whole schedule to one row of the duct database. A
 * constant table ties each setting's key to its array entry and its tab field, so a caller finds
 * the setting by field first and hands it on for storing. Finding, storing and deleting a schedule
 * share one query by number, and both changing operations work inside a transaction.
 */
#include "data/setup/ductsizing.h"

#include "data/setup/optionrows.h"

namespace corvane::setup {

namespace {

// Field numbers repeat between the two kinds: field 10 is MaxRaRoomVel among the velocity fields
// and SysSaSch among the schedule fields. Only schedule and field together pick out one row.
const DuctSetting kSettings[] = {
    {"MinSaMainVel", 3, false, 0},     {"MinSaRoomVel", 4, false, 1},     {"TargetSaMainVel", 1, false, 4},
    {"TargetSaRoomVel", 2, false, 5},  {"MaxSaMainVel", 5, false, 2},     {"MaxSaRoomVel", 6, false, 3},
    {"TargetRaMainVel", 7, false, 11}, {"TargetRaRoomVel", 8, false, 12}, {"MinRaMainVel", 9, false, 7},
    {"MinRaRoomVel", 10, false, 8},    {"MaxRaMainVel", 11, false, 9},    {"MaxRaRoomVel", 12, false, 10},
    {"CFMperRun", 21, false, 6},       {"SysSaSch", 13, true, 10},        {"RoomSaSch", 14, true, 11},
    {"RoomRaSch", 16, true, 13},       {"SysRaSch", 15, true, 12},
};

// Must stay in the order of DuctSchedule::sizes, with height and width at indices 0 to 5 and
// diameter at 6 to 8, because StoreDuctSchedule splits the shapes there.
const char *const kSizeColumns[9] = {"starthi", "maxhi",    "inchi",  "startwi", "maxwi",
                                     "incwi",   "startdia", "maxdia", "incdia"};

Recordset openSchedule(Database &duct, const QString &number)
{
    return duct.openTable(QStringLiteral("sizing"), QStringLiteral("\"Schedule\" = ?"), {number});
}

} // namespace

std::span<const DuctSetting> DuctSettings()
{
    return kSettings;
}

const DuctSetting *DuctSettingOfField(bool schedule, int field)
{
    for (const DuctSetting &s : kSettings) {
        if (s.schedule == schedule && s.field == field)
            return &s;
    }
    return nullptr;
}

void StoreDuctSetting(AppState &state, const DuctSetting &setting, const QString &text)
{
    WriteOption(state.dbSettings, QLatin1String(setting.key), text);
    state.gDuctSizing[setting.entry] = text;
}

std::optional<DuctSchedule> FindDuctSchedule(Database &duct, const QString &number)
{
    Recordset rows = openSchedule(duct, number);
    if (rows.empty())
        return std::nullopt;
    DuctSchedule s;
    s.Schedule = rows.field(QStringLiteral("Schedule")).text();
    s.Description = rows.field(QStringLiteral("Description")).text();
    s.ductshape = rows.field(QStringLiteral("ductshape")).text();
    s.typenumber = rows.field(QStringLiteral("typenumber")).text();
    for (int i = 0; i < 9; ++i)
        s.sizes[i] = rows.field(QLatin1String(kSizeColumns[i])).text();
    return s;
}

bool StoreDuctSchedule(Database &duct, const DuctSchedule &s)
{
    // One schedule is one row; the transaction keeps a half-written row out.
    Transaction transaction(duct);
    Recordset rows = openSchedule(duct, s.Schedule);
    const bool added = rows.empty();
    if (added)
        rows.addNew();
    else
        rows.edit();
    // Any shape other than exactly "Round" counts as rectangular, an empty one included. Round
    // writes indices 6 to 8, the rest 0 to 5.
    const bool round = s.ductshape == QLatin1String("Round");
    for (int i = round ? 6 : 0; i < (round ? 9 : 6); ++i)
        rows.setField(QLatin1String(kSizeColumns[i]), s.sizes[i]);
    rows.setField(QStringLiteral("ductshape"), round ? QStringLiteral("Round") : QStringLiteral("Rect."));
    if (added)
        rows.setField(QStringLiteral("Description"), s.Description);
    rows.setField(QStringLiteral("Schedule"), s.Schedule);
    rows.setField(QStringLiteral("typenumber"), s.typenumber);
    rows.update();
    transaction.commit();
    return added;
}

bool DeleteDuctSchedule(Database &duct, const QString &number)
{
    Transaction transaction(duct);
    Recordset rows = openSchedule(duct, number);
    // Leaves without a commit, as nothing has been changed yet.
    if (rows.empty())
        return false;
    rows.deleteRecord();
    transaction.commit();
    return true;
}

} // namespace corvane::setup
