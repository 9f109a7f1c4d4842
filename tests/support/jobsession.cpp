/*
 * Runs a job over an installed data folder: start() opens the folder, links the job with its
 * information session and makes the tree, and restart() drops both and goes through start() again
 * on the same files.
 */
#include "jobsession.h"

#include "data/schema/datafiles.h"
#include "job/flagscope.h"

#include <QCoreApplication>

#include <string>

namespace corvane::testing {

QCoreApplication &coreApplication(const char *name)
{
    // QCoreApplication keeps references to argc and argv, so they have to live as long as it does;
    // a later call ignores its name.
    static int argc = 1;
    static std::string stored(name);
    static char *argv[] = {stored.data(), nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

JobSession::JobSession()
{
    start();
}

JobSession::~JobSession() = default;

void JobSession::start()
{
    m_opened = m_folder.open();
    m_job = std::make_unique<Job>(state());
    m_info = std::make_unique<JobInfoSession>(state(), conditions(), *m_job);
    m_job->setServices({nullptr, nullptr, nullptr, m_info.get()});
    // As the start-up builds it: the new job's system is added without its question.
    const FlagScope treeBusy(state().gTreeBusy, true);
    m_job->MakeTree();
}

void JobSession::restart()
{
    // The information session was built over *m_job, so it has to go before the job.
    m_info.reset();
    m_job.reset();
    for (const DataFile &file : dataFiles())
        (state().*file.handle).close();
    conditions() = DesignConditions{};
    start();
}

QString JobSession::add(const QString &parentKey, const std::function<void()> &add)
{
    m_job->tree().select(parentKey);
    add();
    state().gPendingInput = {}; // an editor would ask for what is missing
    return m_job->tree().selectedKey();
}

QString JobSession::childTagged(const QString &parentKey, const QString &tag)
{
    for (const QString &child : m_job->tree().children(parentKey))
        if (m_job->tree().tag(child) == tag)
            return child;
    return {};
}

} // namespace corvane::testing
