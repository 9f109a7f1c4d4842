/*
 * Replaces, copies and recovers data files so that an interruption leaves a whole file under the
 * target name. Copies are written to a partial file, synced and renamed, and the folder is synced
 * after the rename. Around this, leftover side files are listed in order of preference, put back
 * when the main file is missing, or removed when the main file is sound and at least as new. Paths
 * pass through native before a system call, and failures are returned as a reason or false. The
 * one shared state is the step hook that SwapStep calls before a rename.
 */
#include "filesafety.h"

#include "database.h"
#include "errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

SwapStepHook &swapHook()
{
    static SwapStepHook hook;
    return hook;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString reasonOf(int error)
{
    // A used-up quota is reported as a full disk, since freeing space helps in both cases.
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("the disk is full");
    if (error == EROFS || error == EACCES || error == EPERM)
        return QStringLiteral("the folder or file cannot be written (read-only)");
    return QString::fromLocal8Bit(std::strerror(error));
}

// True when the file at path opens as a sound database with password.
// The compaction's copy of the file at path ("<name>-compacted.mdb").
QString compactedCopyOf(const QString &path)
{
    // The name is lowercased before the ending is replaced, so /d/Jobs.MDB gives
    // /d/jobs-compacted.mdb. The folder part keeps its case.
    const QFileInfo info(path);
    QString lower = info.fileName().toLower();
    return info.absoluteDir().filePath(lower.replace(QStringLiteral(".mdb"), QStringLiteral("-compacted.mdb")));
}

// Any exception counts as not sound, be it a wrong password, damage or an unreadable file. Callers
// then leave the file where it is.
bool opensSound(const QString &path, const QString &password)
{
    try {
        Database db;
        db.openReadOnly(path, password);
        return db.integrityOk();
    } catch (...) {
        return false;
    }
}

void logLine(const QString &line)
{
    AppendErrorLog({line});
}

} // namespace

bool MakeOwnerOnly(const QString &path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool MakeOwnerOnlyFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // Something other than a folder already has this name, so no folder can be made there.
    if (info.exists())
        return false;
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath() && !QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    // The mode is given at creation, so the folder is at no moment open to others. When mkdir
    // fails because another process made the folder in the meantime, the second test still counts
    // that as success.
    return ::mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), S_IRWXU) == 0 || QFileInfo(folder).isDir();
}

bool SyncFile(const QString &path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool SyncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}

bool RenameOver(const QString &from, const QString &to)
{
    // The data must reach the disk before the new name does; otherwise a power cut could leave the
    // target name on a file whose contents were never written.
    SyncFile(from);
    SwapStep(QStringLiteral("rename"), to);
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return false;
    SyncFolder(QFileInfo(to).absolutePath());
    return true;
}

std::optional<QString> CopyFileSafely(const QString &source, const QString &target)
{
    // The partial file lies beside the target because a rename works only within one file system.
    // A leftover from an earlier run is unlinked first, as O_EXCL below refuses an existing file.
    const QString partial = target + QStringLiteral(".partial");
    ::unlink(native(partial).constData());
    const int in = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return reasonOf(errno);
    struct stat st {};
    ::fstat(in, &st);
    // The copy takes the source's permission bits, less those the umask removes.
    const int out = ::open(native(partial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(in);
        return reasonOf(error);
    }
    std::optional<QString> failure;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            failure = reasonOf(errno);
            break;
        }
        // A write may take fewer bytes than asked. If 65536 were read and 40000 written, the next
        // round writes 25536 from offset 40000.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                failure = reasonOf(errno);
                break;
            }
            done += w;
        }
        if (failure)
            break;
    }
    if (!failure && ::fsync(out) != 0)
        failure = reasonOf(errno);
    // Closing can still report a write error, so it is checked before the rename. The first
    // failure is the one kept.
    if (::close(out) != 0 && !failure)
        failure = reasonOf(errno);
    ::close(in);
    if (!failure) {
        SwapStep(QStringLiteral("rename"), target);
        if (::rename(native(partial).constData(), native(target).constData()) != 0)
            failure = reasonOf(errno);
    }
    if (failure) {
        ::unlink(native(partial).constData());
        return failure;
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return std::nullopt;
}

// Both names share one set of data after a link, so source must be replaced by rename and not
// written in place, or the kept file changes too. Linking also fails when target exists; the copy
// then replaces it.
std::optional<QString> KeepAside(const QString &source, const QString &target)
{
    if (::link(native(source).constData(), native(target).constData()) == 0) {
        SyncFolder(QFileInfo(target).absolutePath());
        return std::nullopt;
    }
    return CopyFileSafely(source, target);
}

void SetSwapStepHook(SwapStepHook hook)
{
    swapHook() = std::move(hook);
}

void SwapStep(const QString &step, const QString &path)
{
    if (swapHook())
        swapHook()(step, path);
}

// The order is the preference PutBackSideFile follows, so moving an add changes which copy is
// restored. For /d/Jobs.mdb it is Jobs.mdb-precompact, Jobs.mdb-newcompacteddb*,
// jobs-compacted.mdb, then Jobs.mdb.partial.
QStringList SideFilesOf(const QString &path)
{
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    QStringList sides;
    const auto add = [&sides](const QString &candidate) {
        if (QFileInfo(candidate).isFile())
            sides << candidate;
    };
    add(path + QStringLiteral("-precompact"));
    // A repair's copies, newest date first.
    QStringList repaired = folder.entryList({info.fileName() + QStringLiteral("-newcompacteddb*")}, QDir::Files,
                                            QDir::Time);
    for (const QString &name : repaired)
        if (!name.endsWith(QLatin1String("-journal")))
            add(folder.filePath(name));
    add(compactedCopyOf(path));
    add(path + QStringLiteral(".partial"));
    return sides;
}

bool SideFileRemovable(const QString &path, const QString &side, const QString &password)
{
    const QFileInfo file(path);
    const QFileInfo sideInfo(side);
    if (!file.isFile())
        return false;
    // A side file newer than the file may hold later data and stays. Equal times allow removal.
    if (file.lastModified() < sideInfo.lastModified())
        return false;
    return opensSound(path, password);
}

std::optional<QString> PutBackSideFile(const QString &path, const QString &password, const QStringList &moreSides)
{
    // An existing file is never replaced here, even a damaged one.
    if (QFileInfo::exists(path))
        return std::nullopt;
    QStringList sides = SideFilesOf(path);
    for (const QString &side : moreSides)
        if (QFileInfo(side).isFile())
            sides << side;
    for (const QString &side : sides) {
        // A copy that does not open soundly, or cannot be renamed, is left in place and the next
        // one is tried.
        if (!opensSound(side, password))
            continue;
        if (!RenameOver(side, path))
            continue;
        logLine(QStringLiteral("The file ") + QDir::toNativeSeparators(path) + QStringLiteral(" was missing; its copy ")
                + QDir::toNativeSeparators(side)
                + QStringLiteral(" left by an interrupted compaction, repair or restore has been put back"));
        return side;
    }
    return std::nullopt;
}

bool RemoveStaleSideFile(const QString &path, const QString &side, const QString &password)
{
    if (!QFileInfo(side).isFile() || !SideFileRemovable(path, side, password))
        return false;
    if (!QFile::remove(side))
        return false;
    // The side file's own journal goes with it; the file's journal is never
    // touched (opening the file rolls it back).
    const QString journal = side + QStringLiteral("-journal");
    if (journal != path + QStringLiteral("-journal"))
        QFile::remove(journal);
    return true;
}

void RemoveStaleSideFiles(const QString &path, const QString &password)
{
    for (const QString &side : SideFilesOf(path))
        RemoveStaleSideFile(path, side, password);
    // A journal whose compacted copy is gone would be applied to the next
    // copy of that name: it goes once the file itself is sound.
    const QString compacted = compactedCopyOf(path);
    const QString journal = compacted + QStringLiteral("-journal");
    // The journal's own date is compared with the file's, so a journal newer than the file is
    // kept.
    if (!QFileInfo::exists(compacted) && QFileInfo(journal).isFile() && SideFileRemovable(path, journal, password))
        QFile::remove(journal);
}

// Counts the bytes this user may use, which can be less than all free space. Test for -1 before
// comparing with a needed size.
qint64 FreeDiskSpace(const QString &folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid())
        return -1;
    return storage.bytesAvailable();
}

} // namespace corvane
