#pragma once
// What a run that was killed leaves in the data folder, dealt with at the
// next start-up. Before any database is opened, a restore swap cut short is
// finished or undone and a missing data file gets back the side file that
// stands for it (a compaction's original or copy, a repair's copy). Once the
// databases are open, the side files a kill left beside a sound file are
// removed: those of the eleven data files with their journals, the staging
// copy's compaction target "xxx.mdb" and the half-written copies of the
// Backup folder. A side file is removed only when its file exists, opens as
// a sound database and is not older than it; the journal of a file itself is
// never removed (opening the file rolls it back).

#include <QString>

namespace corvane::jobfiles {

// Before the databases are opened. True when a restore swap was undone (the
// caller tells the user).
bool RecoverBeforeOpening(const QString &dataFolder, const QString &password);

// After the databases were opened: removes the side files that a sound, newer
// file makes useless; the others stay.
void RemoveLeftoverSideFiles(const QString &dataFolder, const QString &password);

} // namespace corvane::jobfiles
