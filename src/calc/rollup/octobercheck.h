// The October fenestration check: rooms whose glass facing southeast, south
// or southwest is large against the room's floor area or against the walls
// of that exposure, whose loads may peak in October rather than midsummer.
#pragma once

#include <QString>

#include <functional>

namespace corvane {

class Database;

// Empties and refills the work table `October` of the flags database with
// one row per flag, then passes the flag list to addLine: the first
// `Flagdesc` of `Warnings` as its heading, then one message per flag, such as
// "Fenestration area is 16% of the floor area in the Kitchen in System 1".
// Nothing is passed when no room is flagged. Returns the number of flags.
// Reads the working job and writes nothing into it; empty areas and
// dimensions read 0.
int CheckFenestration(Database &jobDb, Database &flagsDb, const std::function<void(const QString &)> &addLine);

} // namespace corvane
