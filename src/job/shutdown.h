#pragma once
// The end of the program: the exit check that offers to save the open job,
// and the shutdown that unloads the forms, closes the databases and leaves a
// copy of the job and settings databases in the "Backup" folder.

#include <QString>

#include <functional>

namespace corvane {

struct AppState;
class Job;

class Shutdown {
public:
    // endProcess ends the program (the default calls std::exit(0)); tests
    // give one that returns. The job may come later (setJob): the shutdown
    // hook is needed from the first database open at start-up on.
    explicit Shutdown(AppState &state, Job *job = nullptr, std::function<void()> endProcess = {});
    void setJob(Job *job) { m_job = job; }

    // Installs AppExit as the application state's shutdown hook, which the
    // database open runs after a wrong password or a failed repair.
    void installAsShutdownHook();

    // The main window's close request and the exit command. Asks whether to
    // save the open job (Yes/No/Cancel); unless the user cancels or a save
    // does not complete, deletes the working copy and runs AppExit. cancel is
    // set to True when the program stays open, never to False. Does nothing
    // once the shutdown has begun.
    void CheckExit(bool &cancel);

    // Unloads every form, closes the database handles, copies loaddata.mdb,
    // settings.mdb, wbincust.mdb and names.mdb into "<data folder>/Backup"
    // (each written to a temporary name, synced, then renamed over the old
    // copy) and ends the process. A file is copied only when its handle was
    // open, the file passed its integrity check, it was not found damaged in
    // this run and no repair of it awaits a later sound start (a repaired copy
    // may have lost rows), so the last good copy is never replaced by a
    // damaged or repaired file. A job file that lacks saved jobs of the
    // Backup copy keeps that copy under a dated name first. The user is told
    // when a Backup copy could not be refreshed or was kept aside.
    // Every step's failure is passed over; the process ends in any case.
    void AppExit();

    // True once AppExit has begun: a close request that arrives because the
    // shutdown unloads the main window must not start a second one.
    bool isShuttingDown() const { return m_shuttingDown; }

private:
    AppState &m_state;
    Job *m_job;
    std::function<void()> m_endProcess;
    bool m_shuttingDown = false;
};

} // namespace corvane
