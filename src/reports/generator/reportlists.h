// The report dialog's lists and room checks, read from the open job.
//
// Systems by name; zones system by system, by name; rooms system by system,
// first a system's own rooms by name, then zone by zone its zones' rooms by
// name. Row texts join the names with ", ". Rooms directly under a system
// whose name carries check flags in the room name list are checked against
// their walls, floors and ceilings as they are listed; each failed check is
// passed to warn at once. Node ids reach every query as bound integers.
#pragma once

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace corvane {
class JobRows;
class LoadRollUp;
} // namespace corvane

namespace corvane::reports {

struct ReportListRow {
    QString text;
    int node = -1;
    bool operator==(const ReportListRow &) const = default;
};

struct ReportLists {
    std::vector<ReportListRow> systems;
    std::vector<ReportListRow> zones;
    std::vector<ReportListRow> rooms;
};

enum class RoomCheck { Walls, Floor, Ceiling };

// True when the room name list holds roomName (compared as a value) with the
// check's flag on; false when there is no such row or the flag is off.
bool GetRoomCheck(Database &names, const QString &roomName, RoomCheck check);

// The warnings of one room directly under a system, in the order walls,
// floor, ceiling, for the checks that are on.
QStringList RoomGeometryWarnings(const JobRows &rows, int roomNode, const QString &roomName, const QString &systemName,
                                 bool walls, bool floor, bool ceiling);

// Brings every total the reports read up to date through the program's one
// "recalculate and roll up the job" call (every marked item recalculated,
// then every system rolled up). The one place the reports recalculate.
void RecalcAndRollUp(LoadRollUp &loads);

// Reads the lists. rollUp(systemNode) runs for each system, by name, before
// its row is added; warn shows one geometry warning. names may be closed
// (then no room is checked).
ReportLists BuildReportLists(Database &jobDb, Database &names, const std::function<void(int)> &rollUp,
                             const std::function<void(const QString &)> &warn);

} // namespace corvane::reports
