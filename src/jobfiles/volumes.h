#pragma once
// What a backup needs to know of the disk it writes to: where the medium is
// mounted, how much room it has, whether it can be taken out and another put
// in, and which medium is in the drive after the user changed it. The
// program asks the system (mounted file systems and the block devices behind
// them); tests install folders that stand in for disks.

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::jobfiles {

struct Volume {
    QString root;          // where the medium is mounted
    QString medium;        // tells one medium from another in the same drive
    qint64 freeBytes = -1; // room for new files; -1 unknown
    bool removable = false;
};

class Volumes {
public:
    virtual ~Volumes() = default;
    // The volume that holds path (a file or a folder; a file that does not
    // exist yet counts by its folder).
    virtual Volume volumeOf(const QString &path) const = 0;
    // After the user was asked to put another medium in place of `previous`:
    // the removable medium now there, mounted at previous.root or elsewhere,
    // that is none of the media in `used`; nullopt when there is none.
    virtual std::optional<Volume> mediumAfterChange(const Volume &previous, const QStringList &used) const = 0;
};

// The installed volumes; the system's when none is installed.
Volumes &volumes();
// Installs v (not owned; it must outlive its use); nullptr restores the
// system's. Returns the one installed before (nullptr: the system's).
Volumes *setVolumes(Volumes *v);

// The path of path relative to the root of its volume ("backups/a.pxk").
QString PathOnVolume(const Volume &volume, const QString &path);

} // namespace corvane::jobfiles
