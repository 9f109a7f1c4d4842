#include "job/shutdown.h"

#include "data/appstate.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "job/job.h"
#include "job/nodekey.h"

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

// Copies source over target through a temporary file beside the target, so
// that a copy that fails half way leaves the earlier target in place. A
// target the user made read-only is not replaced.
void replaceCopy(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target) && !(QFile::permissions(target) & QFileDevice::WriteOwner))
        return;
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return;
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        QFile::remove(partial);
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
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM custdata WHERE job = ?"),
                                         {kWorkingJob})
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

    // Only a file that opened, is whole and was not found damaged in this run
    // (a repaired copy may have lost rows) may replace its backup copy.
    const QString jobFile = m_state.dataPath(QStringLiteral("loaddata.mdb"));
    const QString settingsFile = m_state.dataPath(QStringLiteral("settings.mdb"));
    const bool jobFileSound = isSound(m_state.dbLoadData) && !damagedInThisRun(m_state, jobFile);
    const bool settingsFileSound = isSound(m_state.dbSettings) && !damagedInThisRun(m_state, settingsFile);
    for (Database *db : {&m_state.dbLoadData, &m_state.dbMJ8Tables, &m_state.dbNames, &m_state.dbSettings,
                         &m_state.dbWeather, &m_state.dbInternalLoads, &m_state.dbDuct, &m_state.dbWeatherCust,
                         &m_state.dbFlags, &m_state.dbData1})
        closeQuietly(*db);

    const QString backup = m_state.dataPath(QStringLiteral("Backup"));
    QDir().mkpath(backup);
    if (jobFileSound)
        replaceCopy(jobFile, QDir(backup).filePath(QStringLiteral("loaddata.mdb")));
    if (settingsFileSound)
        replaceCopy(settingsFile, QDir(backup).filePath(QStringLiteral("settings.mdb")));
    m_endProcess();
}

} // namespace corvane
