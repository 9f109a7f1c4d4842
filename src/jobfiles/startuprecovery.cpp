#include "jobfiles/startuprecovery.h"

#include "data/filesafety.h"
#include "data/schema/datafiles.h"
#include "jobfiles/restore.h"
#include "jobfiles/transfer.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::jobfiles {

namespace {

QString passwordOf(const QString &fileName, const QString &password)
{
    const DataFile *file = findDataFile(fileName);
    return file && file->sharedPassword ? password : QString();
}

} // namespace

bool RecoverBeforeOpening(const QString &dataFolder, const QString &password)
{
    const bool undone = RecoverInterruptedRestore(dataFolder);
    const QDir folder(dataFolder);
    for (const DataFile &file : dataFiles()) {
        const QString path = folder.filePath(file.name());
        if (!QFileInfo::exists(path))
            PutBackSideFile(path, file.sharedPassword ? password : QString());
    }
    return undone;
}

void RemoveLeftoverSideFiles(const QString &dataFolder, const QString &password)
{
    const QDir folder(dataFolder);
    for (const DataFile &file : dataFiles())
        RemoveStaleSideFiles(folder.filePath(file.name()), file.sharedPassword ? password : QString());
    RemoveStaleSideFile(folder.filePath(kStagingFile), folder.filePath(kCompactTarget));
    const QDir backup(folder.filePath(QStringLiteral("Backup")));
    const QString partial = QStringLiteral(".partial");
    for (const QString &name : backup.entryList({QLatin1Char('*') + partial}, QDir::Files)) {
        const QString copy = name.chopped(int(partial.size()));
        RemoveStaleSideFile(backup.filePath(copy), backup.filePath(name), passwordOf(copy, password));
    }
}

} // namespace corvane::jobfiles
