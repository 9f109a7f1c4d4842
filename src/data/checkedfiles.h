// Files found sound while one compaction or backup runs.
#pragma once

#include <QString>

namespace corvane {

// For its lifetime, every file that an open checks and finds sound (a
// Database open's full integrity check; OpenDB's comparison of a reference
// file with its installed contents) is remembered, with the check, by what
// identifies its contents on disk (device, inode, size and modification
// time), whatever its name; a later open of the same, unchanged file skips
// that check. A compaction checks each
// copy it makes, renames it over the file and reopens the file at once: that
// reopening, and the backup's reopening after it has read the files, would
// check the same bytes again. Scopes nest; the memory ends with the
// outermost one, so every open outside a scope checks in full.
class CheckedFilesScope {
public:
    CheckedFilesScope();
    ~CheckedFilesScope();
    CheckedFilesScope(const CheckedFilesScope &) = delete;
    CheckedFilesScope &operator=(const CheckedFilesScope &) = delete;
};

enum class FileCheck { Integrity, ReferenceContents };

// True inside a scope when the file at path passed the check in it and has
// not changed since.
bool CheckedSoundInScope(const QString &path, FileCheck check);
// Remembers that the file at path passed the check (nothing outside a scope).
void RememberCheckedSound(const QString &path, FileCheck check);

} // namespace corvane
