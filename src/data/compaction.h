// Compacting the eight job, settings and reference files on request.
#pragma once

#include <QString>

namespace corvane {

struct AppState;

// Closes the eight handles dbLoadData .. dbInternalLoads, compacts each file
// into "<name>-compacted.mdb" and swaps it in by one rename over the original
// after syncing it (the original keeps a second name "<name>-precompact"
// until the rename is done, so the path never goes missing; a side file left
// by an earlier run is removed only when the file is sound and not older,
// otherwise kept in the Damaged folder), then reopens the
// eight handles through OpenDB, also after a failure. True when every file was
// compacted and every handle reopened; otherwise the failures have been
// reported ("modMain", "DBCompact()") and the result is False. duct.mdb,
// data1.mdb and radiator.mdb are neither closed nor compacted.
bool DBCompact();
bool DBCompact(AppState &state);

} // namespace corvane
