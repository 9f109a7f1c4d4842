// File steps that must survive a crash or a power cut at any instant: a
// copy is written under a temporary name and synced before one rename puts it
// over its target, so that the target path always names a whole file, the
// old one or the new one. Side files (a compaction's or a repair's copy, the
// original kept aside) are put back when the file itself is missing.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

struct AppState;

// The data files, the log and every copy or export of them hold customers'
// names and addresses: only their owner may read them. MakeOwnerOnly gives
// the file at path read and write for its owner and nothing for anyone else
// (false when it cannot). MakeOwnerOnlyFolder creates a missing folder (and
// its missing parents) with access for its owner only; a folder that exists
// keeps the mode its user gave it. False when the folder cannot be made.
bool MakeOwnerOnly(const QString &path);
bool MakeOwnerOnlyFolder(const QString &folder);

// Writes the file's data to disk (fsync); false when it cannot be opened or synced.
bool SyncFile(const QString &path);
// Writes a folder's entries to disk, so that a rename in it is lasting.
bool SyncFolder(const QString &folder);

// Renames from over to in one step (the old target is replaced, never
// deleted first), after syncing from; syncs the folder afterwards. False
// when the rename fails; nothing has changed then.
bool RenameOver(const QString &from, const QString &to);

// Copies source to target through "<target>.partial": written, synced, then
// renamed over target. On failure the earlier target is untouched, no partial
// file is left and the reason is returned ("the disk is full", ...).
std::optional<QString> CopyFileSafely(const QString &source, const QString &target);

// The same copy under an extra hard link: target gets a second name for
// source's data without copying (used to keep an original aside while a copy
// is renamed over it). Falls back to CopyFileSafely where links are not
// possible. Nothing is returned on success.
std::optional<QString> KeepAside(const QString &source, const QString &target);

// Called with a short step name ("rename") and the target path before every
// rename of a swap; tests use it to end the process at that instant.
using SwapStepHook = std::function<void(const QString &step, const QString &path)>;
void SetSwapStepHook(SwapStepHook hook);
void SwapStep(const QString &step, const QString &path);

// The side files that may stand for the data file at path: the original kept
// by a compaction ("<path>-precompact"), the compacted copy
// ("<name>-compacted.mdb"), a repair's copy ("<path>-newcompacteddb<date>")
// and a half-written copy ("<path>.partial"), those present, best first.
QStringList SideFilesOf(const QString &path);

// True when a side file may be removed: the file itself exists, opens as a
// sound database and is not older than the side file.
bool SideFileRemovable(const QString &path, const QString &side, const QString &password = QString());

// When no file exists at path but a side file that opens soundly does, puts
// the best one back by rename and logs it. moreSides are tried after the
// side files of SideFilesOf. Returns the side file put back.
std::optional<QString> PutBackSideFile(const QString &path, const QString &password = QString(),
                                       const QStringList &moreSides = {});

// Removes one side file (and its journal "<side>-journal") when
// SideFileRemovable allows; true when it was removed.
bool RemoveStaleSideFile(const QString &path, const QString &side, const QString &password = QString());

// Removes the side files of path that SideFileRemovable allows, each with its
// journal; keeps the others (they are logged).
void RemoveStaleSideFiles(const QString &path, const QString &password = QString());

// Free space of the disk that holds folder, in bytes; -1 when unknown.
qint64 FreeDiskSpace(const QString &folder);

} // namespace corvane
