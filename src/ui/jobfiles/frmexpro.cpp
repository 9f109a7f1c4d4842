/*
 * Lists the saved jobs that can be exported and writes the chosen ones to a transfer file. The
 * constructor builds the widgets and fills the list once, and a click on a sort button fills it
 * again in that order. Export turns the selected rows into job numbers, puts those jobs into the
 * staging copy, asks for a target and writes the file there. The button and sort handlers run
 * through GuardEntry under a procedure name of their own, while Close goes straight to reject.
 */
#include "ui/jobfiles/frmexpro.h"

#include "data/appstate.h"
#include "data/errors.h"
#include "data/prompt.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

// Builds the widgets first and loads the rows last, since FillList reads the sort buttons and
// writes into the table. The widgets get this dialog or one of its children as parent, so Qt
// deletes them with it.
FrmExpro::FrmExpro(AppState &state, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Transfer Job Files"));
    setModal(true);
    resize(640, 460);
    auto *layout = new QVBoxLayout(this);
    Label1 = named(new QLabel(QStringLiteral("Select desired Jobs to transfer then press Export"), this), "Label1");
    layout->addWidget(Label1);
    vsffind = named(new QTableWidget(0, 4, this), "vsffind");
    vsffind->setHorizontalHeaderLabels({QStringLiteral("Job"), QStringLiteral("Name"), QStringLiteral("Date"),
                                        QStringLiteral("Sales Consultant")});
    vsffind->setSelectionBehavior(QAbstractItemView::SelectRows);
    // MultiSelection makes a plain click toggle a row, so several jobs can be picked without
    // holding a key.
    vsffind->setSelectionMode(QAbstractItemView::MultiSelection);
    vsffind->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsffind->verticalHeader()->hide();
    vsffind->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(vsffind, 1);

    auto *bottom = new QHBoxLayout;
    Frame1 = named(new QGroupBox(QStringLiteral("Sort By"), this), "Frame1");
    auto *sort = new QHBoxLayout(Frame1);
    const char *captions[] = {"Customer Name", "Date", "Sales Consultant", "Proposal#"};
    for (int i = 0; i < SortCount; ++i) {
        optfind[i] = named(new QRadioButton(QLatin1String(captions[i]), Frame1), element("optfind", i));
        sort->addWidget(optfind[i]);
        // The signal is clicked, not toggled: one click fills the list once, although two buttons
        // change state.
        connect(optfind[i], &QRadioButton::clicked, this, [this, i] {
            GuardEntry(kFormName, QStringLiteral("optfind_Click(%1)").arg(i), [this] { FillList(); });
        });
    }
    // setChecked does not emit clicked, so this fills nothing; the first fill is the Form_Load
    // call at the end.
    optfind[SortProposal]->setChecked(true);
    bottom->addWidget(Frame1, 1);
    vbtexp[ButtonClose] = named(new QPushButton(QStringLiteral("Close"), this), element("vbtexp", 0));
    vbtexp[ButtonExport] = named(new QPushButton(QStringLiteral("Export"), this), element("vbtexp", 1));
    bottom->addWidget(vbtexp[ButtonExport]);
    bottom->addWidget(vbtexp[ButtonClose]);
    layout->addLayout(bottom);
    connect(vbtexp[ButtonClose], &QPushButton::clicked, this, &QDialog::reject);
    connect(vbtexp[ButtonExport], &QPushButton::clicked, this,
            [this] { GuardEntry(kFormName, QStringLiteral("vbtexp_Click(1)"), [this] { Export(); }); });
    // Runs after the default order is checked, so the first list comes by job number.
    GuardEntry(kFormName, QStringLiteral("Form_Load()"), [this] { FillList(); });
}

// Rebuilds the table from the database in the order of the checked button; the rows selected
// before are lost.
void FrmExpro::FillList()
{
    // Only the first three buttons are tested. With SortProposal, index 3, none of them matches
    // and JobNumber stays.
    jobfiles::ExportOrder order = jobfiles::ExportOrder::JobNumber;
    // The button index is cast to ExportOrder, so the first three SortBy values must stay in step
    // with that enum: SortDate, 1, becomes ExportOrder(1).
    for (int i = 0; i < 3; ++i)
        if (optfind[i]->isChecked())
            order = jobfiles::ExportOrder(i);
    vsffind->clearSelection();
    vsffind->setRowCount(0);
    for (const jobfiles::TransferJob &job : jobfiles::ListExportableJobs(m_state.dbLoadData, order)) {
        const int row = vsffind->rowCount();
        vsffind->insertRow(row);
        // The order here must match the column headers; Export reads the job number back from
        // column 0.
        const QString cells[] = {job.job, job.name, job.date, job.consultant};
        for (int c = 0; c < 4; ++c)
            vsffind->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
}

// Works in two steps, staging copy first and target file second, with the file dialog between
// them. An Error from either step is shown here and ends the export.
void FrmExpro::Export()
{
    QList<int> rows;
    for (const QModelIndex &index : vsffind->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no row order; sorting passes the jobs on as listed, so rows 5
    // and 2 go out as 2, 5.
    std::sort(rows.begin(), rows.end());
    QStringList jobs;
    for (int row : std::as_const(rows))
        jobs << vsffind->item(row, 0)->text();
    try {
        {
            // The inner block ends the busy cursor before the file dialog opens.
            const BusyCursor busy;
            QApplication::processEvents();
            jobfiles::FillStagingCopy(m_state, jobs);
        }
        FileRequest request;
        request.save = true;
        request.folder = m_state.gDataFolder;
        request.filter = QStringLiteral("Database files (*.mdb)");
        request.proposed = QStringLiteral("transferCVN");
        QString target = chooseFile(this, request);
        // On cancel the staging copy is already filled, but no transfer file is written.
        if (target.isEmpty())
            return;
        // Only a name without a suffix gets one: "jobs" becomes "jobs.mdb", while "jobs.old" stays
        // as typed.
        if (QFileInfo(target).suffix().isEmpty())
            target += QStringLiteral(".mdb");
        {
            const BusyCursor busy;
            jobfiles::WriteTransferFile(m_state, target);
        }
    } catch (const Error &e) {
        prompt().message(e.description(), PromptIcon::Exclamation);
        return;
    }
    prompt().message(QStringLiteral("Job Data Transfer File Saved"));
}

} // namespace corvane
