/*
 * Finds saved jobs, opens or deletes the selected one, and imports jobs from a transfer file. Two
 * pages share one stacked area: the list of saved jobs, filled by Search, and the import panel,
 * filled by ChooseTransferFile. That method also stores the file's path, which ImportSelected uses
 * later to fetch the selected jobs. After a completed import the saved list is searched again and
 * shown in place of the panel. Opening goes through the callback given to the constructor, and the
 * handlers that touch files or the database run through guarded.
 */
#include "ui/jobfiles/frmopen.h"

#include "data/appstate.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "jobfiles/openjobs.h"
#include "jobfiles/transfer.h"
#include "ui/common/entryguard.h"
#include "ui/common/objectnames.h"
#include "ui/common/windowhelpers.h"
#include "ui/jobfiles/filechoice.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Shared by both lists so that they look and behave alike; only the headers and the selection mode
// differ. The list starts without rows, and its column count comes from the headers.
QTableWidget *makeList(QWidget *parent, const QStringList &headers, QAbstractItemView::SelectionMode mode)
{
    auto *list = new QTableWidget(0, int(headers.size()), parent);
    list->setHorizontalHeaderLabels(headers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(mode);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    // Equal columns over the list's width.
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return list;
}

// Appends one row at the end. Cells go in from column 0, so callers must pass them in header
// order; the table takes ownership of the items.
void addRow(QTableWidget *list, const QStringList &cells)
{
    const int row = list->rowCount();
    list->insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        list->setItem(row, c, new QTableWidgetItem(cells[c]));
}

} // namespace

// Builds both pages and connects the buttons, then runs a first Search. The callback is moved into
// m_openJob and may be empty; OpenSelected tests for that.
FrmOpen::FrmOpen(AppState &state, std::function<void(const QString &)> openJob, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_openJob(std::move(openJob))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Corvane - File - Open"));
    setModal(true);
    resize(640, 460);
    auto *layout = new QVBoxLayout(this);

    auto *search = new QHBoxLayout;
    Label1 = named(new QLabel(QStringLiteral("Search by:"), this), "Label1");
    search->addWidget(Label1);
    const char *captions[] = {"Customer", "Job #", "Sales Consultant"};
    for (int i = 0; i < SearchCount; ++i) {
        optSrch[i] = named(new QRadioButton(QLatin1String(captions[i]), this), element("optSrch", i));
        search->addWidget(optSrch[i]);
    }
    // Checked before the first Search, which reads these buttons.
    optSrch[SearchCustomer]->setChecked(true);
    txtSrch = named(new QLineEdit(this), "txtSrch");
    search->addWidget(txtSrch, 1);
    layout->addLayout(search);

    m_listArea = new QStackedWidget(this);
    vsfg = named(makeList(this, {QStringLiteral("Customer"), QStringLiteral("Job"), QStringLiteral("Consultant")},
                          QAbstractItemView::SingleSelection),
                 "vsfg");
    // The first widget added to a QStackedWidget becomes its current page, so the dialog starts on
    // the saved jobs.
    m_listArea->addWidget(vsfg);
    Frame2 = named(new QGroupBox(QStringLiteral("Import"), this), "Frame2");
    auto *panel = new QVBoxLayout(Frame2);
    Label2 = named(new QLabel(QStringLiteral("Select Files then click on Import to load files from disk."), Frame2),
                   "Label2");
    panel->addWidget(Label2);
    vsfind = named(makeList(Frame2,
                            {QStringLiteral("Job"), QStringLiteral("Name"), QStringLiteral("Date"),
                             QStringLiteral("Sales Consultant")},
                            QAbstractItemView::MultiSelection),
                   "vsfind");
    panel->addWidget(vsfind);
    auto *panelButtons = new QHBoxLayout;
    vbtclose5 = named(new QPushButton(QStringLiteral("Import"), Frame2), element("vbtclose", 5));
    vbtclose8 = named(new QPushButton(QStringLiteral("Close"), Frame2), element("vbtclose", 8));
    panelButtons->addStretch();
    panelButtons->addWidget(vbtclose5);
    panelButtons->addWidget(vbtclose8);
    panel->addLayout(panelButtons);
    m_listArea->addWidget(Frame2);
    layout->addWidget(m_listArea, 1);
    Frame2->hide();

    auto *buttons = new QHBoxLayout;
    const char *labels[] = {"&Search", "&Open", "&Cancel", "Delete"};
    for (int i = 0; i < ButtonCount; ++i) {
        vaOpen[i] = named(new QPushButton(QLatin1String(labels[i]), this), element("vaOpen", i));
        // Push buttons in a dialog are auto-default, which lets Enter press them; this takes these
        // four out of that.
        vaOpen[i]->setAutoDefault(false);
        buttons->addWidget(vaOpen[i]);
    }
    buttons->addStretch();
    vbtclose6 = named(new QPushButton(QStringLiteral("Import From Transfer File"), this), element("vbtclose", 6));
    buttons->addWidget(vbtclose6);
    layout->addLayout(buttons);

    connect(vaOpen[ButtonSearch], &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("vaOpen_Click(0)"), [this] { Search(); }); });
    connect(vaOpen[ButtonOpen], &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("vaOpen_Click(1)"), [this] { OpenSelected(); }); });
    connect(vaOpen[ButtonCancel], &QPushButton::clicked, this, &QDialog::reject);
    connect(vaOpen[ButtonDelete], &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("vaOpen_Click(3)"), [this] { DeleteSelected(); }); });
    // A double click takes the same path as the Open button.
    connect(vsfg, &QTableWidget::cellDoubleClicked, this,
            [this] { guarded(QStringLiteral("vsfg_DblClick()"), [this] { OpenSelected(); }); });
    connect(vbtclose6, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("vbtclose_Click(6)"), [this] { ChooseTransferFile(); }); });
    connect(vbtclose5, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("vbtclose_Click(5)"), [this] { ImportSelected(); }); });
    connect(vbtclose8, &QPushButton::clicked, this, [this] { CloseImportPanel(); });

    // The search text is still empty here and the option is Customer.
    guarded(QStringLiteral("Form_Load()"), [this] { Search(); });
}

// Adds this form's name to the procedure name for GuardEntry and passes its result back; the
// handlers here ignore that result.
bool FrmOpen::guarded(const QString &procName, const std::function<void()> &body)
{
    return GuardEntry(kFormName, procName, body);
}

// Replaces the list with the jobs found for the current text and option. Customer serves as the
// fallback when neither of the other two options is checked.
void FrmOpen::Search()
{
    const BusyCursor busy;
    jobfiles::SearchBy by = jobfiles::SearchBy::Customer;
    if (optSrch[SearchJobNumber]->isChecked())
        by = jobfiles::SearchBy::JobNumber;
    else if (optSrch[SearchConsultant]->isChecked())
        by = jobfiles::SearchBy::Consultant;
    vsfg->setRowCount(0);
    for (const jobfiles::SavedJob &job : jobfiles::ListSavedJobs(m_state.dbLoadData, by, txtSrch->text()))
        addRow(vsfg, {job.customer, job.job, job.consultant});
    // Selecting the first row gives Open and Delete a job to work on at once; with no hits nothing
    // is selected and both do nothing.
    if (vsfg->rowCount() > 0)
        vsfg->selectRow(0);
}

// Returns the job number of the current row, or an empty string when there is none; callers take
// empty as "do nothing".
QString FrmOpen::selectedJob() const
{
    const int row = vsfg->currentRow();
    // The current row is -1 in a list without one, and a row can stay current after its selection
    // is cleared, so both are tested. Column 1 holds the job number.
    if (row < 0 || row >= vsfg->rowCount() || !vsfg->item(row, 1) || vsfg->selectedItems().isEmpty())
        return {};
    return vsfg->item(row, 1)->text();
}

// Hands the selected job to the callback and closes the dialog with Accepted, whether or not the
// callback throws.
void FrmOpen::OpenSelected()
{
    const QString job = selectedJob();
    if (job.isEmpty())
        return;
    // Hidden first, so the dialog is not in view while the callback works.
    hide();
    try {
        if (m_openJob)
            m_openJob(job);
    } catch (...) {
        // Without this a failed open would leave the dialog hidden but not finished. The exception
        // then travels on to the caller, which for the button and the double click is guarded.
        accept();
        throw;
    }
    accept();
}

// Deletes after a Yes; any other answer leaves the job alone.
void FrmOpen::DeleteSelected()
{
    const QString job = selectedJob();
    if (job.isEmpty())
        return;
    if (prompt().question(QStringLiteral("Are you sure you want to delete job %1?").arg(job), PromptButtons::YesNo,
                          PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    // The database comes first: if this throws, the row stays in the list along with its job. On
    // success just that row is taken out, without a new search.
    jobfiles::DeleteSavedJob(m_state.dbLoadData, job);
    vsfg->removeRow(vsfg->currentRow());
    prompt().message(QStringLiteral("Deleted job."), PromptIcon::Information);
}

// Switches the shared area between the import panel and the saved list. The search line and the
// lower buttons lie outside it and stay in view.
void FrmOpen::showImportPanel(bool show)
{
    Frame2->setVisible(show);
    m_listArea->setCurrentWidget(show ? static_cast<QWidget *>(Frame2) : vsfg);
}

// Asks for a transfer file, checks it and lists its jobs in the import panel. Nothing is imported
// yet; that waits for ImportSelected.
void FrmOpen::ChooseTransferFile()
{
    FileRequest request;
    request.folder = m_state.gDataFolder;
    request.filter = QStringLiteral("Database files (*.mdb)");
    request.proposed = jobfiles::kStagingFile;
    const QString path = chooseFile(this, request);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        prompt().message(QStringLiteral("Cannot locate file!"));
        return;
    }
    // Kept for ImportSelected, which reads each job from this path.
    m_transferPath = path;
    // The rows go into the job database: its volume must hold them.
    if (jobfiles::ImportSpaceShort(path, m_state.gDataFolder)) {
        // The answer is not used: OK and Cancel both end here.
        prompt().question(QStringLiteral("Disk Full, Cannot Import!"), PromptButtons::OkCancel, PromptIcon::Critical);
        return;
    }
    vsfind->setRowCount(0);
    std::vector<jobfiles::TransferJob> jobs;
    try {
        // Read into a vector before any row is added, so an Error leaves the import list empty
        // instead of partly filled.
        jobs = jobfiles::ListTransferFile(path);
    } catch (const Error &e) {
        prompt().message(e.description(), PromptIcon::Exclamation);
        return;
    }
    for (const jobfiles::TransferJob &job : jobs)
        addRow(vsfind, {job.job, job.name, job.date, job.consultant});
    showImportPanel(true);
}

// Imports the selected jobs one by one from the stored path. A job number that already exists is
// reported and skipped, while an Error ends the run.
void FrmOpen::ImportSelected()
{
    // Lets pending events, such as repaints, run before the import begins.
    QApplication::processEvents();
    QList<int> rows;
    for (const QModelIndex &index : vsfind->selectionModel()->selectedRows())
        rows << index.row();
    // Jobs are imported in list order, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty()) {
        prompt().message(QStringLiteral("Please select Job to Import"));
        return;
    }
    for (int row : std::as_const(rows)) {
        const QString job = vsfind->item(row, 0)->text();
        try {
            // Tested for each job just before its own import, so a number brought in earlier in
            // this run counts as well.
            if (jobfiles::CheckRec(m_state.dbLoadData, job)) {
                prompt().message(QStringLiteral("Job Number - %1 - already exists, please change Job Number, then "
                                                "import again.")
                                     .arg(job));
                continue;
            }
            // One job at a time: a job that fails leaves no rows, those before it stay.
            jobfiles::ImportTransferJob(m_state.dbLoadData, m_transferPath, job);
        } catch (const Error &e) {
            // The return stops the whole run with the panel still open: if B fails among A, B and
            // C, A stays imported and C is not tried.
            prompt().message(e.description(), PromptIcon::Exclamation);
            return;
        }
    }
    prompt().message(QStringLiteral("Import Completed!"));
    // Uses the current search text and option, so an imported job is listed only if it matches
    // them. It runs before the switch, so the list is up to date when it appears.
    Search();
    showImportPanel(false);
}

// Only changes the page; the listed rows and the stored path stay as they are.
void FrmOpen::CloseImportPanel()
{
    showImportPanel(false);
}

} // namespace corvane
