// The main window's job-file commands: the open-job dialog, the transfer
// dialog, the backup and the restore, each shown modally, and what the
// window reads again after a restore.
#include "ui/main/frmmain.h"

#include "data/appstate.h"
#include "data/schema/opendatafolder.h"
#include "data/setup/company.h"
#include "job/flagscope.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "ui/jobfiles/frmbackup.h"
#include "ui/jobfiles/frmexpro.h"
#include "ui/jobfiles/frmopen.h"
#include "ui/jobfiles/frmrestore.h"

namespace corvane {

bool FrmMain::isJobFilesCommand(const QString &toolName)
{
    static const QStringList commands{QStringLiteral("mnuFileOpen"), QStringLiteral("XferJob"),
                                      QStringLiteral("mnuFileBackup"), QStringLiteral("mnuFileRestore")};
    return commands.contains(toolName);
}

void FrmMain::jobFilesCommand(const QString &toolName)
{
    AppState &s = state();
    if (toolName == QLatin1String("mnuFileOpen")) {
        FrmOpen dialog(
            s, [this](const QString &job) { m_job->LoadJob(job); }, this);
        dialog.exec();
    } else if (toolName == QLatin1String("XferJob")) {
        FrmExpro dialog(s, this);
        dialog.exec();
    } else if (toolName == QLatin1String("mnuFileBackup")) {
        // The backup takes the job as the editor on screen holds it.
        m_job->SaveActiveEditor();
        bool transfer = false;
        {
            FrmBackup dialog(s, this);
            dialog.exec();
            transfer = dialog.transferRequested();
        }
        if (transfer) {
            FrmExpro dialog(s, this);
            dialog.exec();
        }
    } else if (toolName == QLatin1String("mnuFileRestore")) {
        FrmRestore dialog(
            s,
            [this](const jobfiles::RestoreResult &result) {
                refreshAfterRestore(result.jobFileRestored(), result.setupFilesRestored());
            },
            this);
        dialog.exec();
    }
}

void FrmMain::refreshAfterRestore(bool jobFile, bool setupFiles)
{
    AppState &s = state();
    if (setupFiles) {
        ReadOptionSwitches(s);
        setup::LoadCompany(s);
    }
    if (!jobFile || !m_job)
        return;
    // The restored file brings its own working rows: the job they hold is
    // shown, or a new job when it holds none.
    s.gPendingInput = {};
    reloadForms();
    if (jobfiles::HasWorkingCopy(s.dbLoadData)) {
        m_job->LoadJob(kWorkingJob);
    } else {
        {
            const FlagScope busy(s.gTreeBusy, true);
            m_job->MakeTree();
        }
        m_job->tree().select(kCustInfoKey);
        NodeClick(kCustInfoKey);
    }
}

} // namespace corvane
