#pragma once
// Checks of the data folder before anything in it is opened, so that a
// folder the program cannot write, or a full disk, is named at once and
// clearly instead of failing later on the first save.

#include "data/appstate.h"

#include <QString>

#include <optional>

namespace corvane {

// The free space below which the start-up refuses to go on: a repair or a
// compaction needs room for a copy, and every edit writes.
inline constexpr qint64 kMinimumFreeBytes = 2 * 1024 * 1024;

// The message for a data folder that cannot be written or a disk that is
// full; nullopt when the folder can be used. freeBytes < 0: measure it.
std::optional<QString> DataFolderProblem(const AppState &state, qint64 freeBytes = -1);

// Start-up: shows DataFolderProblem's message and calls exitHook. False when
// the program must not go on.
bool CheckDataFolderUsable(AppState &state);

// Installs the restore of reference files from the installation's copy
// (installedFilesDir(), with the shared password) when none is set.
void InstallReferenceRestore(AppState &state);

} // namespace corvane
