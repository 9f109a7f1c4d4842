#include "jobfiles/jobfilesfiles.h"

#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/schema/filecheck.h"

#include <QDir>

namespace corvane::jobfiles {

const std::array<BackupGroup, 4> &backupGroups()
{
    static const std::array<BackupGroup, 4> groups{{
        {"Program Setup Files", {QStringLiteral("settings.mdb"), QStringLiteral("names.mdb")}},
        {"MJ8 Table Files", {QStringLiteral("mj8tables.mdb"), QStringLiteral("internaloads.mdb")}},
        {"Job File", {QStringLiteral("loaddata.mdb")}},
        {"Weather Bin Data", {QStringLiteral("wbin.mdb"), QStringLiteral("wbincust.mdb")}},
    }};
    return groups;
}

QString fileSpec(const QString &fileName)
{
    return QLatin1Char('\\') + fileName;
}

QString knownFileOfEntry(const QString &entryName)
{
    QString name = entryName.toLower();
    if (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    for (const BackupGroup &group : backupGroups())
        for (const QString &file : group.files)
            if (name == file)
                return file;
    return {};
}

std::span<const HandleFile> sevenHandles()
{
    static const HandleFile files[] = {
        {"loaddata.mdb", &AppState::dbLoadData, false, {QStringLiteral("nodes"), QStringLiteral("custdata")}},
        {"mj8tables.mdb", &AppState::dbMJ8Tables, true, {QStringLiteral("walls")}},
        {"names.mdb", &AppState::dbNames, false, {QStringLiteral("room")}},
        {"settings.mdb", &AppState::dbSettings, false, {QStringLiteral("settings"), QStringLiteral("company")}},
        {"wbin.mdb", &AppState::dbWeather, false, {QStringLiteral("bindata_pellix")}},
        {"wbincust.mdb", &AppState::dbWeatherCust, false, {QStringLiteral("bindata_cust")}},
        {"internaloads.mdb", &AppState::dbInternalLoads, false, {QStringLiteral("humidity")}},
    };
    return files;
}

const HandleFile *handleFileFor(const QString &fileName)
{
    for (const HandleFile &f : sevenHandles())
        if (fileName.compare(QLatin1String(f.file), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

void closeSevenHandles(AppState &state, const std::function<void()> &between)
{
    const auto files = sevenHandles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        (state.*files[i].handle).close();
        if (between && i + 1 < files.size())
            between();
    }
}

void reopenSevenHandles(AppState &state, const std::function<void()> &after)
{
    for (const HandleFile &f : sevenHandles()) {
        Database &db = state.*f.handle;
        if (!db.isOpen())
            OpenDB(state, db, state.dataPath(QLatin1String(f.file)), f.sharedPassword ? state.gDbPassword : QString());
        if (after)
            after();
    }
}

QString databaseProblem(const QString &path, const HandleFile &file, const QString &password, const QString &reference)
{
    const std::optional<QString> reason = OutsideFileProblem(path, {file.tables, file.sharedPassword, reference},
                                                             password);
    if (!reason)
        return {};
    return QStringLiteral("%1 is not the database of that name: %2").arg(QLatin1String(file.file), *reason);
}

} // namespace corvane::jobfiles
