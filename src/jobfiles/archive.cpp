#include "jobfiles/archive.h"

#include "data/errors.h"
#include "data/filesafety.h"
#include "jobfiles/jobfilesfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>

namespace corvane::jobfiles {

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString libzipText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

struct ZipCloser {
    void operator()(zip_t *za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t *zf) const { zip_fclose(zf); }
};

ZipHandle openForReading(const QString &archivePath, int *code)
{
    int error = 0;
    zip_t *za = zip_open(encoded(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    *code = za ? 0 : error;
    return ZipHandle(za);
}

// Progress and cancel state of one archive write; the callbacks of libzip
// run inside zip_close and must not let an exception out.
struct WriteContext {
    ZipEvents *events = nullptr;
    QStringList specs;
    std::vector<double> cumulative; // fraction of the work done at the end of each file
    int current = -1;
    std::exception_ptr failure;
};

void writeProgress(zip_t *, double progress, void *ud)
{
    auto *ctx = static_cast<WriteContext *>(ud);
    if (ctx->failure)
        return;
    try {
        int file = 0;
        while (file + 1 < int(ctx->cumulative.size()) && progress >= ctx->cumulative[file])
            ++file;
        if (file != ctx->current) {
            ctx->current = file;
            if (ctx->events->fileStatus)
                ctx->events->fileStatus(ctx->specs.value(file));
        }
        if (ctx->events->overallStatus)
            ctx->events->overallStatus(int(ctx->specs.size()), progress >= 1.0 ? int(ctx->specs.size()) : file,
                                       int(progress * 100.0 + 0.5));
    } catch (...) {
        ctx->failure = std::current_exception();
    }
}

int writeCancel(zip_t *, void *ud)
{
    auto *ctx = static_cast<WriteContext *>(ud);
    if (ctx->failure)
        return 1;
    try {
        return ctx->events->cancelRequested && ctx->events->cancelRequested() ? 1 : 0;
    } catch (...) {
        ctx->failure = std::current_exception();
        return 1;
    }
}

bool isWrongPassword(int code)
{
    return code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD;
}

// A failure of the inflation, which is what a wrong password gives an
// encrypted entry whose password check passed by chance.
bool isDecompressionFailure(int code)
{
    return code == ZIP_ER_ZLIB || code == ZIP_ER_COMPRESSED_DATA;
}

// Reads one entry to its end into out (may be null: a test read), stopping
// with kEntryTooLarge once more than limit bytes came out (limit < 0: no
// limit). Returns 0 or libzip's code.
int readEntry(zip_t *za, qint64 index, const std::optional<QString> &password, QFile *out,
              const std::function<void(qint64)> &progress, qint64 limit = -1)
{
    qint64 total = 0;
    const QByteArray pw = password ? password->toUtf8() : QByteArray();
    std::unique_ptr<zip_file_t, ZipFileCloser> zf(zip_fopen_index_encrypted(za, zip_uint64_t(index), 0,
                                                                            password ? pw.constData() : nullptr));
    if (!zf)
        return zip_error_code_zip(zip_get_error(za));
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(zf.get(), buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            return zip_error_code_zip(zip_file_get_error(zf.get()));
        if (n == 0)
            break;
        total += n;
        if (limit >= 0 && total > limit)
            return kEntryTooLarge;
        if (out && out->write(buffer.constData(), n) != n)
            return kFileError;
        if (progress)
            progress(n);
    }
    return 0;
}

} // namespace

QString zipResultText(int code)
{
    switch (code) {
    case kZipOk: return QStringLiteral("No error.");
    case kAborted: return QStringLiteral("The operation was stopped.");
    case kCancelled: return QStringLiteral("The operation was cancelled.");
    case kNotItsDatabase: return QStringLiteral("A file in the archive is not the database its name promises.");
    case kFileError: return QStringLiteral("A file could not be read, written or renamed.");
    case kNoEntry: return QStringLiteral("The archive does not hold the file.");
    case kEntryTooLarge: return QStringLiteral("A file in the archive is larger than it can be.");
    case kNoRoom: return QStringLiteral("The disk has no room for the files.");
    case kDiskFull: return QStringLiteral("The disk is full.");
    default: return libzipText(code);
    }
}

QString DiskFullText(const QString &path, qint64 needed, qint64 free)
{
    const QString where = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if (needed < 0)
        return QStringLiteral("The disk that holds %1 is full. Free some space on it or choose another location.")
            .arg(where);
    return QStringLiteral("The disk is full: the backup needs %1 bytes and the disk that holds %2 has %3 bytes free. "
                          "Free some space on it or choose another location.")
        .arg(needed)
        .arg(where)
        .arg(std::max<qint64>(free, 0));
}

QString skipReasonText(int reason)
{
    switch (reason) {
    case kSkipWrongPassword: return QStringLiteral("The password is not correct.");
    case kSkipMissing: return QStringLiteral("The archive does not hold this file.");
    case kSkipDamaged: return QStringLiteral("The entry is damaged.");
    default: return QStringLiteral("Unknown reason %1.").arg(reason);
    }
}

int WriteArchive(const QString &archivePath, const QString &folder, const QStringList &files,
                 const std::optional<QString> &password, ZipEvents events, QString *detail)
{
    const auto fail = [&](int code, const QString &text) {
        if (detail)
            *detail = text;
        return code;
    };
    const QString temp = archivePath + QStringLiteral(".part");
    QFile::remove(temp);
    int error = 0;
    ZipHandle za(zip_open(encoded(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!za)
        return fail(error, libzipText(error));

    WriteContext ctx;
    ctx.events = &events;
    qint64 total = 0;
    std::vector<qint64> sizes;
    for (const QString &file : files) {
        const QString path = QDir(folder).filePath(file);
        const QFileInfo info(path);
        if (!info.isFile())
            return fail(kFileError, QStringLiteral("The file %1 is missing.").arg(QDir::toNativeSeparators(path)));
        zip_source_t *source = zip_source_file(za.get(), encoded(path).constData(), 0, -1);
        if (!source)
            return fail(zip_error_code_zip(zip_get_error(za.get())), QString::fromUtf8(zip_strerror(za.get())));
        const zip_int64_t index = zip_file_add(za.get(), file.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail(zip_error_code_zip(zip_get_error(za.get())), QString::fromUtf8(zip_strerror(za.get())));
        }
        if (zip_set_file_compression(za.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0) < 0
            || (password
                && zip_file_set_encryption(za.get(), zip_uint64_t(index), ZIP_EM_AES_256,
                                           password->toUtf8().constData())
                       < 0))
            return fail(zip_error_code_zip(zip_get_error(za.get())), QString::fromUtf8(zip_strerror(za.get())));
        ctx.specs << fileSpec(file);
        sizes.push_back(info.size());
        total += info.size();
    }
    qint64 sum = 0;
    for (qint64 size : sizes) {
        sum += size;
        ctx.cumulative.push_back(total > 0 ? double(sum) / double(total) : 1.0);
    }
    zip_register_progress_callback_with_state(za.get(), 0.01, writeProgress, nullptr, &ctx);
    zip_register_cancel_callback_with_state(za.get(), writeCancel, nullptr, &ctx);

    if (zip_close(za.get()) < 0) {
        const int system = zip_error_code_system(zip_get_error(za.get()));
        const bool full = zip_error_system_type(zip_get_error(za.get())) == ZIP_ET_SYS
                          && (system == ENOSPC || system == EDQUOT);
        const int code = full ? kDiskFull : zip_error_code_zip(zip_get_error(za.get()));
        const QString text = full ? DiskFullText(archivePath) : QString::fromUtf8(zip_strerror(za.get()));
        za.reset(); // discards
        QFile::remove(temp);
        if (ctx.failure)
            std::rethrow_exception(ctx.failure);
        if (code == ZIP_ER_CANCELLED)
            return fail(kCancelled, zipResultText(kCancelled));
        return fail(code, text);
    }
    za.release(); // closed
    if (ctx.failure) {
        QFile::remove(temp);
        std::rethrow_exception(ctx.failure);
    }
    // libzip gives the archive the mode the umask allows; it holds the job files.
    MakeOwnerOnly(temp);
    // The finished archive takes the name in one step, replacing an older one.
    if (std::rename(encoded(temp).constData(), encoded(archivePath).constData()) != 0) {
        QFile::remove(temp);
        return fail(kFileError, QStringLiteral("The archive could not be written to %1.")
                                    .arg(QDir::toNativeSeparators(archivePath)));
    }
    return kZipOk;
}

std::vector<ArchiveEntry> ListArchive(const QString &archivePath)
{
    int code = 0;
    ZipHandle za = openForReading(archivePath, &code);
    if (!za)
        throw Error(code,
                    QStringLiteral("%1 cannot be read as a backup archive: %2")
                        .arg(QDir::toNativeSeparators(archivePath), libzipText(code)),
                    QStringLiteral("zip"));
    std::vector<ArchiveEntry> entries;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) < 0)
            continue;
        ArchiveEntry entry;
        entry.name = QString::fromUtf8(st.name);
        entry.spec = entry.name;
        entry.spec.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (!entry.spec.startsWith(QLatin1Char('\\')))
            entry.spec.prepend(QLatin1Char('\\'));
        entry.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        entry.traditional = entry.encrypted && st.encryption_method == ZIP_EM_TRAD_PKWARE;
        entry.size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        entry.index = i;
        entries.push_back(entry);
    }
    return entries;
}

int TestArchive(const QString &archivePath, const std::optional<QString> &password, QString *detail)
{
    int code = 0;
    ZipHandle za = openForReading(archivePath, &code);
    if (!za) {
        if (detail)
            *detail = libzipText(code);
        return code;
    }
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        code = readEntry(za.get(), i, password, nullptr, {});
        if (code != 0) {
            if (detail)
                *detail = zipResultText(code);
            return code;
        }
    }
    return kZipOk;
}

int ExtractFiles(const QString &archivePath, const QStringList &files, const std::optional<QString> &password,
                 const std::function<QString(const QString &)> &targetFor, ZipEvents events, QStringList *written,
                 QString *detail, const ExtractLimits &limits)
{
    const auto fail = [&](int code, const QString &text) {
        if (detail)
            *detail = text;
        return code;
    };
    int code = 0;
    ZipHandle za = openForReading(archivePath, &code);
    if (!za)
        return fail(code, libzipText(code));
    std::vector<ArchiveEntry> entries;
    try {
        entries = ListArchive(archivePath);
    } catch (const Error &e) {
        return fail(int(e.number()), e.description());
    }
    // Each requested file by its fixed name; the names stored in the archive
    // only select an entry and never name a target.
    std::vector<const ArchiveEntry *> chosen;
    qint64 total = 0;
    for (const QString &file : files) {
        const ArchiveEntry *found = nullptr;
        for (const ArchiveEntry &e : entries)
            if (knownFileOfEntry(e.name) == file) {
                found = &e;
                break;
            }
        chosen.push_back(found);
        if (!found)
            continue;
        if (found->size > limits.largestFile)
            return fail(kEntryTooLarge,
                        QStringLiteral("The archive's %1 declares %2 MB, more than a database file of this program "
                                       "can be (%3 MB): the archive is not a backup of this program, or it is "
                                       "damaged. Nothing has been restored.")
                            .arg(fileSpec(file))
                            .arg(found->size / (1024 * 1024))
                            .arg(limits.largestFile / (1024 * 1024)));
        total += found->size;
    }
    qint64 freeBytes = limits.freeBytes;
    if (freeBytes < 0 && !files.isEmpty()) {
        const QStorageInfo volume(QFileInfo(targetFor(files.first())).absolutePath());
        freeBytes = volume.isValid() ? volume.bytesAvailable() : -1;
    }
    if (freeBytes >= 0 && total > freeBytes)
        return fail(kNoRoom, QStringLiteral("The files to restore need %1 MB, but the disk of the data folder has "
                                            "only %2 MB free. Free some disk space and restore again.")
                                 .arg((total + 1024 * 1024 - 1) / (1024 * 1024))
                                 .arg(freeBytes / (1024 * 1024)));
    qint64 done = 0;
    int lastPercent = -1;
    for (int i = 0; i < files.size(); ++i) {
        const QString spec = fileSpec(files[i]);
        const ArchiveEntry *entry = chosen[std::size_t(i)];
        if (events.fileStatus)
            events.fileStatus(spec);
        if (!entry) {
            if (events.skippingFile && events.skippingFile(spec, false, kSkipMissing))
                return fail(kAborted, zipResultText(kAborted));
            continue;
        }
        if (entry->encrypted && (!password || password->isEmpty())) {
            if (events.skippingFile && events.skippingFile(spec, true, kSkipWrongPassword))
                return fail(kAborted, zipResultText(kAborted));
            return fail(ZIP_ER_NOPASSWD, zipResultText(ZIP_ER_NOPASSWD));
        }
        QFile out(targetFor(files[i]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(kFileError, QStringLiteral("%1 cannot be written: %2")
                                        .arg(QDir::toNativeSeparators(out.fileName()), out.errorString()));
        code = readEntry(
            za.get(), entry->index, password, &out,
            [&](qint64 n) {
                done += n;
                const int percent = total > 0 ? int(done * 100 / total) : 100;
                if (percent != lastPercent && events.overallStatus) {
                    lastPercent = percent;
                    events.overallStatus(int(files.size()), i, percent);
                }
            },
            std::min(entry->size, limits.largestFile));
        if (code == 0 && !out.flush())
            code = kFileError;
        out.close();
        if (code == 0) {
            if (written)
                *written << files[i];
            continue;
        }
        QFile::remove(out.fileName());
        // A traditionally encrypted entry shows a wrong password only as a
        // failed check at its end; an AES entry checks the password first.
        // Either check passes a wrong password now and then, which then
        // yields a stream that does not inflate, or inflates to more than
        // the entry declares.
        const bool wrongPassword = entry->encrypted
                                   && (isWrongPassword(code) || (entry->traditional && code == ZIP_ER_CRC)
                                       || isDecompressionFailure(code) || code == kEntryTooLarge);
        if (wrongPassword) {
            if (events.skippingFile && events.skippingFile(spec, true, kSkipWrongPassword))
                return fail(kAborted, zipResultText(kAborted));
            return fail(code, zipResultText(code));
        }
        if (code == kEntryTooLarge)
            return fail(code, QStringLiteral("The archive's %1 holds more than it declares (%2 bytes): the archive "
                                             "is damaged or was made to fill the disk. Nothing has been restored.")
                                  .arg(spec)
                                  .arg(std::min(entry->size, limits.largestFile)));
        return fail(code, code == kFileError ? QStringLiteral("%1 cannot be written.").arg(out.fileName())
                                             : zipResultText(code));
    }
    if (events.overallStatus)
        events.overallStatus(int(files.size()), int(files.size()), 100);
    return kZipOk;
}

} // namespace corvane::jobfiles
