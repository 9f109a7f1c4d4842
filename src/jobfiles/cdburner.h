#pragma once
// The CD recorder adapter of the backup, over xorriso: whether a recorder
// exists and which one, a staging folder whose files go onto the disc, the
// burn itself, and reading a file back from the disc for verification.
//
// A recorder is any optical drive xorriso lists as writable; a test (or a
// user with an image in mind) names an output device instead: a path to a
// file, which xorriso writes as a disc image.

#include <QString>

namespace corvane::jobfiles {

class CdBurner {
public:
    // outputDevice: empty to use the first recorder xorriso finds.
    explicit CdBurner(QString outputDevice = QString());

    // Finds xorriso. Throws corvane::Error 47601 "Failed to instantiate CDBurn
    // implementation" when it is not installed.
    void Initialise();
    bool HasRecordableDrive();
    // The recorder's device path ("/dev/sr0" or the image file).
    QString RecorderDriveLetter();
    // The folder whose files Burn writes; created on first use, emptied by Burn.
    QString BurnStagingAreaFolder();
    // Writes the staging folder's files onto the disc (a new session over a
    // blanked disc). Throws corvane::Error 47602 with xorriso's message when
    // the burn fails.
    void Burn();
    // Copies the file `name` from the disc in the recorder to localPath.
    // False when the disc has no such file or cannot be read.
    bool ReadBack(const QString &name, const QString &localPath);

    // True when the system has xorriso, so that CD backups can be offered.
    static bool available();

private:
    QString run(const QStringList &arguments, int *exitCode);

    QString m_outputDevice;
    QString m_xorriso;
    QString m_staging;
};

} // namespace corvane::jobfiles
