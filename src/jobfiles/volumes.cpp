#include "jobfiles/volumes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace corvane::jobfiles {

namespace {

// The first line of a small system file, trimmed; empty when unreadable.
QString readLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine(256)).trimmed();
}

// The block device's entry under /sys/class/block ("sdb1" for "/dev/sdb1"),
// resolved to the device path of the whole disk it belongs to.
QString wholeDiskOf(const QString &device)
{
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return {};
    const QString entry = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (entry.isEmpty())
        return {};
    return QFileInfo::exists(entry + QStringLiteral("/partition")) ? QFileInfo(entry).absolutePath() : entry;
}

// Media that can be taken out: the kernel's removable flag, disks on a USB
// bus or a memory-card reader, optical drives and floppies.
bool isRemovableDevice(const QString &device)
{
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    const QString disk = wholeDiskOf(device);
    if (disk.isEmpty())
        return false;
    const QString name = QFileInfo(disk).fileName();
    return readLine(disk + QStringLiteral("/removable")) == QLatin1String("1") || disk.contains(QLatin1String("/usb"))
           || name.startsWith(QLatin1String("mmcblk")) || name.startsWith(QLatin1String("sr"))
           || name.startsWith(QLatin1String("fd"));
}

// The file system's identifier where the system lists one, so that two sticks
// in the same port with the same name are still told apart.
QString fileSystemId(const QString &device)
{
    const QString target = QFileInfo(device).canonicalFilePath();
    for (QDirIterator it(QStringLiteral("/dev/disk/by-uuid"), QDir::Files | QDir::System); it.hasNext();) {
        const QString link = it.next();
        if (QFileInfo(link).canonicalFilePath() == target)
            return QFileInfo(link).fileName();
    }
    return {};
}

Volume volumeFrom(const QStorageInfo &storage)
{
    Volume v;
    v.root = storage.rootPath();
    v.freeBytes = storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
    const QString device = QString::fromLocal8Bit(storage.device());
    v.removable = isRemovableDevice(device);
    v.medium = device + QLatin1Char('|') + fileSystemId(device) + QLatin1Char('|')
               + QString::number(storage.bytesTotal());
    return v;
}

class SystemVolumes : public Volumes {
public:
    Volume volumeOf(const QString &path) const override
    {
        QFileInfo info(path);
        QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        while (!QFileInfo(folder).exists() && !QDir(folder).isRoot())
            folder = QFileInfo(folder).absolutePath();
        return volumeFrom(QStorageInfo(folder));
    }

    std::optional<Volume> mediumAfterChange(const Volume &previous, const QStringList &used) const override
    {
        std::optional<Volume> found;
        for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
            if (!storage.isValid() || !storage.isReady() || storage.isReadOnly())
                continue;
            const Volume v = volumeFrom(storage);
            if (!v.removable || used.contains(v.medium))
                continue;
            // The drive the last disk came out of first; another drive else.
            if (v.root == previous.root)
                return v;
            if (!found)
                found = v;
        }
        return found;
    }
};

Volumes *&installed()
{
    static Volumes *v = nullptr;
    return v;
}

} // namespace

Volumes &volumes()
{
    static SystemVolumes system;
    return installed() ? *installed() : system;
}

Volumes *setVolumes(Volumes *v)
{
    Volumes *before = installed();
    installed() = v;
    return before;
}

QString PathOnVolume(const Volume &volume, const QString &path)
{
    return QDir(volume.root).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

} // namespace corvane::jobfiles
