#include "jobfiles/spanning.h"

#include "data/errors.h"
#include "data/filesafety.h"
#include "data/prompt.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <map>

namespace corvane::jobfiles {

namespace {

const QByteArray kPieceMarker = QByteArrayLiteral("CVNSPAN1");
constexpr quint32 kPieceFormat = 1;
constexpr int kHashBytes = 32;
constexpr int kSetIdBytes = 16;
constexpr qint64 kMaxHeaderBlock = 1 << 20;
constexpr quint32 kMaxEntries = 1000;
constexpr qint64 kChunk = 256 * 1024;

struct PieceHeader {
    QByteArray setId;
    quint32 number = 0; // 1 for the first disk
    bool last = false;
    qint64 offset = 0; // where the piece's bytes lie in the archive
    qint64 length = 0;
    qint64 total = 0; // the whole archive's size
    QByteArray pieceHash = QByteArray(kHashBytes, '\0');
    QByteArray wholeHash = QByteArray(kHashBytes, '\0');
    std::vector<std::pair<QString, bool>> entries; // spec, encrypted

    bool sameBackup(const PieceHeader &o) const
    {
        return setId == o.setId && total == o.total && wholeHash == o.wholeHash;
    }
};

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QByteArray encodeHeader(const PieceHeader &h)
{
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out.setByteOrder(QDataStream::LittleEndian);
        out << kPieceFormat;
        out.writeRawData(h.setId.constData(), kSetIdBytes);
        out << h.number << quint8(h.last ? 1 : 0) << h.offset << h.length << h.total;
        out.writeRawData(h.pieceHash.constData(), kHashBytes);
        out.writeRawData(h.wholeHash.constData(), kHashBytes);
        out << quint32(h.entries.size());
        for (const auto &[spec, encrypted] : h.entries)
            out << spec << quint8(encrypted ? 1 : 0);
    }
    QByteArray bytes = kPieceMarker;
    QDataStream size(&bytes, QIODevice::Append);
    size.setByteOrder(QDataStream::LittleEndian);
    size << quint32(block.size());
    return bytes + block + sha256(block);
}

// The header of the piece in file, and where its bytes begin; nullopt when
// the file is no whole piece (another file, a cut or altered one).
std::optional<PieceHeader> readHeader(QFile &file, qint64 *dataStart = nullptr)
{
    if (!file.seek(0) || file.read(kPieceMarker.size()) != kPieceMarker)
        return std::nullopt;
    QDataStream sizeIn(&file);
    sizeIn.setByteOrder(QDataStream::LittleEndian);
    quint32 blockSize = 0;
    sizeIn >> blockSize;
    if (sizeIn.status() != QDataStream::Ok || blockSize > kMaxHeaderBlock
        || qint64(blockSize) + kHashBytes > file.size() - file.pos())
        return std::nullopt;
    const QByteArray block = file.read(blockSize);
    const QByteArray check = file.read(kHashBytes);
    if (block.size() != qint64(blockSize) || check != sha256(block))
        return std::nullopt;
    PieceHeader h;
    QDataStream in(block);
    in.setVersion(QDataStream::Qt_6_0);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 format = 0;
    in >> format;
    if (format != kPieceFormat)
        return std::nullopt;
    h.setId.resize(kSetIdBytes);
    in.readRawData(h.setId.data(), kSetIdBytes);
    quint8 last = 0;
    in >> h.number >> last >> h.offset >> h.length >> h.total;
    h.last = last != 0;
    in.readRawData(h.pieceHash.data(), kHashBytes);
    in.readRawData(h.wholeHash.data(), kHashBytes);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > kMaxEntries)
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        QString spec;
        quint8 encrypted = 0;
        in >> spec >> encrypted;
        h.entries.emplace_back(spec, encrypted != 0);
    }
    const qint64 start = file.pos();
    if (in.status() != QDataStream::Ok || !in.atEnd() || h.number < 1 || h.offset < 0 || h.length < 0
        || h.total < h.offset + h.length || file.size() != start + h.length)
        return std::nullopt;
    if (dataStart)
        *dataStart = start;
    return h;
}

std::optional<PieceHeader> readHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readHeader(file);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

enum class CopyOutcome { Done, ReadFailed, WriteFailed, DiskFull, Cancelled };

// Copies length bytes from in (at its position) to out (at its position),
// adding them to hash.
CopyOutcome copyBytes(QFile &in, QFile &out, qint64 length, QCryptographicHash &hash, const ZipEvents *events)
{
    QByteArray buffer;
    for (qint64 done = 0; done < length;) {
        if (events && events->cancelRequested && events->cancelRequested())
            return CopyOutcome::Cancelled;
        buffer = in.read(std::min(kChunk, length - done));
        if (buffer.isEmpty())
            return CopyOutcome::ReadFailed;
        hash.addData(buffer);
        if (out.write(buffer) != buffer.size())
            return out.error() == QFileDevice::ResourceError ? CopyOutcome::DiskFull : CopyOutcome::WriteFailed;
        done += buffer.size();
    }
    return CopyOutcome::Done;
}

int failWith(QString *detail, int code, const QString &text)
{
    if (detail)
        *detail = text;
    return code;
}

// Writes one piece at path (through "<path>.part", renamed once whole).
int writePiece(QFile &archive, PieceHeader h, const QString &path, const ZipEvents &events, QString *detail)
{
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    QFile out(part);
    const auto cleanUp = [&](int code, const QString &text) {
        out.close();
        QFile::remove(part);
        return failWith(detail, code, text);
    };
    const auto cannotWrite = [&](const QString &why) {
        return QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), why);
    };
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return cleanUp(kFileError, cannotWrite(out.errorString()));
    h.pieceHash.fill('\0');
    if (out.write(encodeHeader(h)) < 0 || !archive.seek(h.offset))
        return cleanUp(out.error() == QFileDevice::ResourceError ? kDiskFull : kFileError,
                       cannotWrite(out.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    switch (copyBytes(archive, out, h.length, hash, &events)) {
    case CopyOutcome::Done: break;
    case CopyOutcome::Cancelled: return cleanUp(kCancelled, zipResultText(kCancelled));
    case CopyOutcome::DiskFull: return cleanUp(kDiskFull, DiskFullText(path));
    case CopyOutcome::ReadFailed:
        return cleanUp(kFileError, QStringLiteral("The backup being written could not be read back: %1")
                                       .arg(archive.errorString()));
    case CopyOutcome::WriteFailed: return cleanUp(kFileError, cannotWrite(out.errorString()));
    }
    h.pieceHash = hash.result();
    if (!out.seek(0) || out.write(encodeHeader(h)) < 0 || !out.flush())
        return cleanUp(kFileError, cannotWrite(out.errorString()));
    out.close();
    if (!SyncFile(part) || !RenameOver(part, path)) {
        QFile::remove(part);
        return failWith(detail, kFileError, cannotWrite(QStringLiteral("the disk refused the file")));
    }
    return kZipOk;
}

// Puts the whole archive at path in one piece.
int placeWhole(const QString &staged, const QString &path, QString *detail)
{
    if (const std::optional<QString> reason = CopyFileSafely(staged, path)) {
        if (*reason == QLatin1String("the disk is full"))
            return failWith(detail, kDiskFull, DiskFullText(path, QFileInfo(staged).size()));
        return failWith(detail, kFileError,
                        QStringLiteral("%1 cannot be written: %2").arg(QDir::toNativeSeparators(path), *reason));
    }
    return kZipOk;
}

void say(const QString &text)
{
    prompt().message(text, PromptIcon::Exclamation);
}

// Asks for the next disk of a backup being written: the medium put in, its
// old file of the backup's name removed with the user's leave; nullopt when
// the user cancelled (after "Backup cancelled.").
std::optional<Volume> askForNextDisk(quint32 wanted, const Volume &current, const QStringList &used,
                                     const QString &onDisk)
{
    for (;;) {
        const PromptAnswer answer =
            prompt().question(QStringLiteral("The current disk is full. Please remove it and label it disk %1, then "
                                             "insert a new disk.")
                                  .arg(wanted - 1),
                              PromptButtons::OkCancel, PromptIcon::Information);
        if (answer != PromptAnswer::Ok) {
            say(QStringLiteral("Backup cancelled."));
            return std::nullopt;
        }
        const std::optional<Volume> next = volumes().mediumAfterChange(current, used);
        if (!next || used.contains(next->medium)) {
            say(QStringLiteral("No new disk was found in the drive. Please insert a disk that holds no part of this "
                               "backup yet."));
            continue;
        }
        const QString path = QDir(next->root).filePath(onDisk);
        if (QFileInfo::exists(path)) {
            if (prompt().question(QStringLiteral("The new disk already holds %1.\nWould you like to overwrite the "
                                                 "existing file?")
                                      .arg(QDir::toNativeSeparators(path)),
                                  PromptButtons::YesNo, PromptIcon::Question)
                != PromptAnswer::Yes)
                continue;
            QFile::remove(path);
        }
        Volume refreshed = volumes().volumeOf(next->root);
        refreshed.medium = next->medium;
        return refreshed;
    }
}

// Spreads the archive over as many disks as it takes, the first being the
// one that holds archivePath.
int spread(const QString &staged, const QString &archivePath, Volume volume, const ZipEvents &events, QString *detail,
           PlacedArchive *placed)
{
    QFile archive(staged);
    if (!archive.open(QIODevice::ReadOnly))
        return failWith(detail, kFileError, archive.errorString());
    PieceHeader h;
    h.setId = QUuid::createUuid().toRfc4122();
    h.total = archive.size();
    h.wholeHash = fileHash(staged);
    for (const ArchiveEntry &entry : ListArchive(staged))
        h.entries.emplace_back(entry.spec, entry.encrypted);
    const qint64 overhead = encodeHeader(h).size();
    const QString onDisk = PathOnVolume(volume, archivePath);
    QStringList used{volume.medium};
    quint32 number = 1;
    for (qint64 offset = 0;;) {
        const QString path = QDir(volume.root).filePath(onDisk);
        const qint64 room = volume.freeBytes < 0 ? h.total - offset : volume.freeBytes - overhead - kDiskReserve;
        if (room > 0) {
            h.number = number;
            h.offset = offset;
            h.length = std::min(h.total - offset, room);
            h.last = offset + h.length == h.total;
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (events.fileStatus)
                events.fileStatus(QDir::toNativeSeparators(path));
            if (const int code = writePiece(archive, h, path, events, detail); code != kZipOk)
                return code;
            offset += h.length;
            placed->spanned = true;
            placed->disks = int(number);
            placed->lastPath = path;
            placed->lastVolume = volume;
            if (h.last)
                return kZipOk;
            ++number;
        } else if (number == 1) {
            return failWith(detail, kDiskFull, DiskFullText(archivePath, h.total, volume.freeBytes));
        } else {
            say(QStringLiteral("There is no room for the backup on the disk in the drive. Please insert another "
                               "disk."));
        }
        const std::optional<Volume> next = askForNextDisk(number, volume, used, onDisk);
        if (!next)
            return kAborted;
        volume = *next;
        used << volume.medium;
    }
}

// Removes the archive written whole before it is placed, on every way out.
struct StagedFile {
    QString path;
    ~StagedFile() { QFile::remove(path); }
};

} // namespace

int WriteBackupArchive(const QString &archivePath, const QString &dataFolder, const QStringList &files,
                       const std::optional<QString> &password, bool span, ZipEvents events, QString *detail,
                       PlacedArchive *placed)
{
    *placed = PlacedArchive{};
    placed->lastPath = archivePath;
    Volume target = volumes().volumeOf(archivePath);
    placed->lastVolume = target;
    if (!span || !target.removable) {
        // Written beside its name, the archive takes the name only when it
        // fits the room the disk had.
        const StagedFile staged{archivePath + QStringLiteral(".staged")};
        if (const int code = WriteArchive(staged.path, dataFolder, files, password, events, detail); code != kZipOk)
            return code;
        const qint64 size = QFileInfo(staged.path).size();
        if (target.freeBytes >= 0 && size > target.freeBytes)
            return failWith(detail, kDiskFull, DiskFullText(archivePath, size, target.freeBytes));
        if (!RenameOver(staged.path, archivePath))
            return failWith(
                detail, kFileError,
                QStringLiteral("The archive could not be written to %1.").arg(QDir::toNativeSeparators(archivePath)));
        return kZipOk;
    }
    // A removable disk: the archive is made whole on the data folder's disk,
    // then copied over in one piece or spread over several disks.
    const StagedFile staged{QDir(dataFolder).filePath(QStringLiteral("backup-spanning.pxk"))};
    if (const int code = WriteArchive(staged.path, dataFolder, files, password, events, detail); code != kZipOk)
        return code;
    const qint64 size = QFileInfo(staged.path).size();
    if (target.freeBytes < 0 || size <= target.freeBytes)
        return placeWhole(staged.path, archivePath, detail);
    // The user agreed to replace an older archive of this name: its room counts.
    if (QFileInfo::exists(archivePath)) {
        QFile::remove(archivePath);
        target = volumes().volumeOf(archivePath);
        if (size <= target.freeBytes)
            return placeWhole(staged.path, archivePath, detail);
    }
    return spread(staged.path, archivePath, target, events, detail, placed);
}

int TestPlacedArchive(const PlacedArchive &placed, const std::optional<QString> &password, const QString &dataFolder)
{
    if (!placed.spanned)
        return TestArchive(placed.lastPath, password);
    BackupReader reader(dataFolder, DiskPrompts::Verify);
    if (!reader.open(placed.lastPath))
        return kAborted;
    return TestArchive(reader.archivePath(), password);
}

bool IsSpannedPiece(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(kPieceMarker.size()) == kPieceMarker;
}

std::vector<ArchiveEntry> ListBackupEntries(const QString &path)
{
    if (!IsSpannedPiece(path))
        return ListArchive(path);
    const std::optional<PieceHeader> h = readHeader(path);
    if (!h)
        throw Error(kFileError,
                    QStringLiteral("%1 is a damaged part of a backup spread over several disks.")
                        .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("zip"));
    std::vector<ArchiveEntry> entries;
    qint64 index = 0;
    for (const auto &[spec, encrypted] : h->entries) {
        ArchiveEntry entry;
        entry.spec = spec;
        entry.name = spec.mid(1);
        entry.encrypted = encrypted;
        entry.index = index++;
        entries.push_back(entry);
    }
    return entries;
}

BackupReader::BackupReader(QString workFolder, DiskPrompts prompts)
    : m_workFolder(std::move(workFolder))
    , m_prompts(prompts)
{
}

BackupReader::~BackupReader() = default;

bool BackupReader::open(const QString &path)
{
    m_joined.reset();
    m_path.clear();
    if (!IsSpannedPiece(path)) {
        m_path = path;
        return true;
    }
    const std::optional<PieceHeader> reference = readHeader(path);
    if (!reference) {
        say(QStringLiteral("%1 is a damaged part of a backup spread over several disks; it cannot be read.")
                .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    auto joined = std::make_unique<QTemporaryFile>(QDir(m_workFolder).filePath(QStringLiteral("joined-XXXXXX.pxk")));
    if (!joined->open()) {
        say(QStringLiteral("The backup cannot be read: no temporary file can be made in %1 (%2).")
                .arg(QDir::toNativeSeparators(m_workFolder), joined->errorString()));
        return false;
    }

    // Each piece's bytes go to their place in the joined file; a piece whose
    // bytes do not match its check is refused and asked for again.
    std::map<quint32, PieceHeader> read;
    const auto take = [&](const QString &piecePath) -> std::optional<QString> {
        QFile piece(piecePath);
        if (!piece.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 cannot be read (%2).")
                .arg(QDir::toNativeSeparators(piecePath), piece.errorString());
        qint64 start = 0;
        const std::optional<PieceHeader> h = readHeader(piece, &start);
        if (!h || !h->sameBackup(*reference))
            return QStringLiteral("%1 on the disk in the drive is not part of this backup: it belongs to another "
                                  "backup or is damaged.")
                .arg(QDir::toNativeSeparators(piecePath));
        if (read.count(h->number))
            return QStringLiteral("The disk in the drive is disk %1 of this backup, which has been read already.")
                .arg(h->number);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!piece.seek(start) || !joined->seek(h->offset)
            || copyBytes(piece, *joined, h->length, hash, nullptr) != CopyOutcome::Done)
            return QStringLiteral("Disk %1 of this backup cannot be read, or the temporary file in %2 cannot be "
                                  "written.")
                .arg(h->number)
                .arg(QDir::toNativeSeparators(m_workFolder));
        if (hash.result() != h->pieceHash)
            return QStringLiteral("Disk %1 of this backup is damaged: its part of the backup does not match its "
                                  "check.")
                .arg(h->number);
        read.emplace(h->number, *h);
        return std::nullopt;
    };
    const auto wanted = [&] {
        quint32 n = 1;
        while (read.count(n))
            ++n;
        return n;
    };
    const auto complete = [&] {
        for (const auto &[number, h] : read)
            if (h.last)
                return wanted() > number;
        return false;
    };

    Volume volume = volumes().volumeOf(path);
    const QString onDisk = PathOnVolume(volume, path);
    QStringList used{volume.medium};
    if (const std::optional<QString> refused = take(path))
        say(*refused + QStringLiteral(" Please insert disk %1.").arg(reference->number));
    while (!complete()) {
        const quint32 disk = wanted();
        const QString ask =
            m_prompts == DiskPrompts::Verify
                ? QStringLiteral("A different disk is required.\nPlease insert disk %1, then click OK.").arg(disk)
            : disk == 1 ? QStringLiteral("Please insert the first disk, then click OK.")
                        : QStringLiteral("Another disk is required.\nPlease insert disk %1, then click OK.").arg(disk);
        if (prompt().question(ask, PromptButtons::OkCancel, PromptIcon::Information) != PromptAnswer::Ok) {
            say(QStringLiteral("Backup cancelled."));
            return false;
        }
        const std::optional<Volume> next = volumes().mediumAfterChange(volume, used);
        if (!next) {
            say(QStringLiteral("No other disk was found in the drive. Please insert disk %1.").arg(disk));
            continue;
        }
        volume = *next;
        used << volume.medium;
        const QString piecePath = QDir(volume.root).filePath(onDisk);
        if (!QFileInfo::exists(piecePath)) {
            say(QStringLiteral("Disk %1 of this backup is not in the drive: the disk holds no %2. Please insert disk "
                               "%1.")
                    .arg(disk)
                    .arg(QDir::toNativeSeparators(onDisk)));
            continue;
        }
        if (const std::optional<QString> refused = take(piecePath))
            say(*refused + QStringLiteral(" Please insert disk %1.").arg(disk));
    }

    // The pieces must follow each other without gap up to the last, and the
    // joined archive must be the one the backup wrote.
    qint64 end = 0;
    bool fits = true;
    for (const auto &[number, h] : read) {
        fits = fits && h.offset == end && (h.last == (number == read.rbegin()->first));
        end += h.length;
    }
    if (!fits || end != reference->total || !joined->flush() || fileHash(joined->fileName()) != reference->wholeHash) {
        say(QStringLiteral("The disks of this backup do not fit together: the joined backup is not the one that was "
                           "written. It cannot be read."));
        return false;
    }
    joined->close();
    m_joined = std::move(joined);
    m_path = m_joined->fileName();
    return true;
}

} // namespace corvane::jobfiles
