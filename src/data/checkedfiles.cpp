#include "checkedfiles.h"

#include <QFile>

#include <set>
#include <tuple>

#include <sys/stat.h>

namespace corvane {

namespace {

using FileIdentity = std::tuple<dev_t, ino_t, off_t, time_t, long, int>;

struct CheckedFiles {
    int depth = 0;
    std::set<FileIdentity> sound;
};

CheckedFiles &checkedFiles()
{
    thread_local CheckedFiles files;
    return files;
}

bool identityOf(const QString &path, FileCheck check, FileIdentity &identity)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    identity = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, int(check)};
    return true;
}

} // namespace

CheckedFilesScope::CheckedFilesScope()
{
    ++checkedFiles().depth;
}

CheckedFilesScope::~CheckedFilesScope()
{
    CheckedFiles &files = checkedFiles();
    if (--files.depth == 0)
        files.sound.clear();
}

bool CheckedSoundInScope(const QString &path, FileCheck check)
{
    const CheckedFiles &files = checkedFiles();
    FileIdentity identity;
    return files.depth > 0 && identityOf(path, check, identity) && files.sound.count(identity) > 0;
}

void RememberCheckedSound(const QString &path, FileCheck check)
{
    CheckedFiles &files = checkedFiles();
    FileIdentity identity;
    if (files.depth > 0 && identityOf(path, check, identity))
        files.sound.insert(identity);
}

} // namespace corvane
