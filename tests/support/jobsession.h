// A job session without a display: a freshly installed data folder opened as
// the program opens it, the job model with the job information session, and
// a new job built as the start-up builds it. Items are added through the job
// model and their inputs written through JobRows.
#pragma once

#include "calc/design/jobdesign.h"
#include "calc/design/jobinfo.h"
#include "job/job.h"
#include "job/jobrows.h"
#include "support/installeddatafolder.h"

#include <functional>
#include <memory>

class QCoreApplication;

namespace corvane::testing {

// The application object of a test binary without a display (Qt Core only),
// made under that name on the first call.
QCoreApplication &coreApplication(const char *name);

class JobSession {
public:
    JobSession();
    ~JobSession();

    AppState &state() { return m_folder.state(); }
    ScriptedPrompt &prompt() { return m_folder.prompt; }
    DesignConditions &conditions() { return m_design.conditions; }
    // The job's design conditions and the method tables (read on first use).
    JobDesign &design() { return m_design; }
    Job &job() { return *m_job; }
    JobInfoSession &info() { return *m_info; }
    JobRows rows() { return JobRows(state().dbLoadData); }
    // True when the data folder opened without a failure.
    bool opened() const { return m_opened; }

    // Selects parent, runs add (e.g. [&] { job().AddRoom(); }) and returns the
    // key of the new item, which the add selects.
    QString add(const QString &parentKey, const std::function<void()> &add);
    // The key of the first child of parent with that tag; "" when none.
    QString childTagged(const QString &parentKey, const QString &tag);

    // Ends the run and starts another over the same data folder: the handles
    // closed, the design conditions forgotten, the folder opened again and
    // the job tree built (a working copy left behind asks whether to resume:
    // script the answer first).
    void restart();

private:
    void start();

    InstalledDataFolder m_folder;
    JobDesign m_design{m_folder.state().dbMJ8Tables};
    std::unique_ptr<Job> m_job;
    std::unique_ptr<JobInfoSession> m_info;
    bool m_opened = false;
};

} // namespace corvane::testing
