#include "job/shutdown.h"

#include "data/appstate.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "data/filesafety.h"
#include "data/repair.h"
#include "job/job.h"
#include "job/nodekey.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace corvane {

namespace {

// True when the handle is open and its file passes the integrity check.
bool isSound(Database &db)
{
    try {
        return db.isOpen() && db.integrityOk();
    } catch (...) {
        return false;
    }
}

bool damagedInThisRun(const AppState &state, const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const QString &damaged : state.damagedFiles)
        if (damaged.compare(absolute, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void closeQuietly(Database &db)
{
    try {
        db.close();
    } catch (...) {
    }
}

// Copies source over target: written to a temporary name, synced, then
// renamed over the old copy, so that a failure or a crash at any instant
// leaves the earlier target in place. A target the user made read-only is
// not replaced. Returns why the copy was not made; nullopt when it was (or
// the target is read-only on purpose).
std::optional<QString> replaceCopy(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target) && !(QFile::permissions(target) & QFileDevice::WriteOwner))
        return std::nullopt;
    if (QFileInfo(target).isDir())
        return QStringLiteral("a folder stands in its place");
    return CopyFileSafely(source, target);
}

// Before a job file that lacks saved jobs of the Backup copy replaces it, the
// Backup copy is kept under a dated name. Returns the text that tells the user.
std::optional<QString> keepBackupOfMoreJobs(const QString &jobFile, const QString &backup)
{
    if (!QFileInfo(backup).isFile())
        return std::nullopt;
    const auto now = SavedJobs(jobFile);
    const auto before = SavedJobs(backup);
    if (!now || !before)
        return std::nullopt;
    QStringList lacking;
    for (const QString &job : *before)
        if (!now->contains(job, Qt::CaseInsensitive))
            lacking << job;
    if (lacking.isEmpty())
        return std::nullopt;
    const QFileInfo info(backup);
    const QString stem = info.absoluteDir().filePath(QStringLiteral("loaddata-")
                                                     + QDate::currentDate().toString(Qt::ISODate));
    QString kept = stem + QStringLiteral(".mdb");
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = stem + QStringLiteral("-%1.mdb").arg(n);
    if (CopyFileSafely(backup, kept))
        return QStringLiteral("The job file no longer holds %1 saved job(s) of the Backup copy (%2), so the Backup "
                              "copy was not refreshed.")
            .arg(lacking.size())
            .arg(lacking.join(QStringLiteral(", ")));
    return QStringLiteral("The job file no longer holds %1 saved job(s) of the Backup copy (%2). The earlier Backup "
                          "copy is kept as %3.")
        .arg(lacking.size())
        .arg(lacking.join(QStringLiteral(", ")), QDir::toNativeSeparators(kept));
}

} // namespace

Shutdown::Shutdown(AppState &state, Job *job, std::function<void()> endProcess)
    : m_state(state)
    , m_job(job)
    , m_endProcess(std::move(endProcess))
{
    if (!m_endProcess)
        m_endProcess = [] { std::exit(0); };
}

void Shutdown::installAsShutdownHook()
{
    m_state.shutdownHook = [this] { AppExit(); };
}

void Shutdown::CheckExit(bool &cancel)
{
    if (m_shuttingDown)
        return;
    if (!m_job) {
        AppExit();
        return;
    }
    Job &job = *m_job;
    TrapVoid(QStringLiteral("modMain"), QStringLiteral("CheckExit()"), [&] {
        const bool jobOpen = m_state.dbLoadData
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM custdata WHERE job = ?"), {kWorkingJob})
                                 .number()
                             > 0;
        if (jobOpen) {
            const PromptAnswer answer = prompt().question(QStringLiteral("Would you like to save the current job?"),
                                                          PromptButtons::YesNoCancel, PromptIcon::Question);
            if (answer == PromptAnswer::Cancel) {
                cancel = true;
                return;
            }
            if (answer == PromptAnswer::Yes) {
                if (job.jobNumber().trimmed().isEmpty()) {
                    prompt().message(QStringLiteral("You must enter a job number before saving!"),
                                     PromptIcon::Exclamation);
                    const Job::Services &services = job.services();
                    if (services.window) {
                        services.window->showFirstTab();
                        services.window->showJobForm();
                    }
                    if (services.jobInfo)
                        services.jobInfo->focusJobNumber();
                    cancel = true;
                    return;
                }
                if (!job.SaveJob()) {
                    cancel = true;
                    return;
                }
            }
        }
        job.DeleteWorkingRows();
        AppExit();
    });
}

void Shutdown::AppExit()
{
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    try {
        if (JobWindow *window = m_job ? m_job->services().window : nullptr)
            window->unloadAllForms();
    } catch (...) {
    }

    // Only a file that opened, is whole, was not found damaged in this run
    // and is not a repaired file no later start has confirmed may replace its
    // backup copy (a repaired copy may have lost rows).
    struct Backed {
        const char *file;
        Database AppState::*handle;
    };
    static const Backed kBacked[] = {{"loaddata.mdb", &AppState::dbLoadData},
                                     {"settings.mdb", &AppState::dbSettings},
                                     {"wbincust.mdb", &AppState::dbWeatherCust},
                                     {"names.mdb", &AppState::dbNames}};
    QStringList sound;
    for (const Backed &b : kBacked) {
        const QString path = m_state.dataPath(QLatin1String(b.file));
        if (isSound(m_state.*b.handle) && !damagedInThisRun(m_state, path) && !RepairPending(m_state, path))
            sound << path;
    }
    for (Database *db :
         {&m_state.dbLoadData, &m_state.dbMJ8Tables, &m_state.dbNames, &m_state.dbSettings, &m_state.dbWeather,
          &m_state.dbInternalLoads, &m_state.dbDuct, &m_state.dbWeatherCust, &m_state.dbFlags, &m_state.dbData1})
        closeQuietly(*db);

    const QString backup = m_state.dataPath(QStringLiteral("Backup"));
    MakeOwnerOnlyFolder(backup);
    QStringList notes;
    for (const QString &path : sound) {
        const QString target = QDir(backup).filePath(QFileInfo(path).fileName());
        if (QFileInfo(path).fileName() == QLatin1String("loaddata.mdb")) {
            if (const auto note = keepBackupOfMoreJobs(path, target)) {
                notes << *note;
                if (note->endsWith(QLatin1String("not refreshed.")))
                    continue;
            }
        }
        if (const auto failure = replaceCopy(path, target))
            notes << QStringLiteral("The Backup copy of %1 could not be refreshed: %2. The earlier Backup copy is "
                                    "unchanged; your data in %3 is unchanged.")
                         .arg(QFileInfo(path).fileName(), *failure, QDir::toNativeSeparators(path));
    }
    if (!notes.isEmpty()) {
        AppendErrorLog(notes);
        try {
            prompt().message(notes.join(QStringLiteral("\n\n")), PromptIcon::Exclamation);
        } catch (...) {
        }
    }
    m_endProcess();
}

} // namespace corvane
