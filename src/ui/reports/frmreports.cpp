/*
 * Runs the report dialog: lists of systems, zones and rooms, check boxes for the kinds of report,
 * and a frame of October warnings laid over the lists. The entry functions at the end begin a
 * session on a shared report context, then either run the dialog or preview a single report. In
 * the dialog, Preview and Print turn the checked boxes and selected rows into a ReportChoice,
 * which is planned, assembled into one document and handed to a replaceable service. Form_Load has
 * to run between construction and showing, because the lists are empty until then.
 */
#include "ui/reports/frmreports.h"

#include "calc/design/jobdesign.h"
#include "calc/rollup/octobercheck.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/prompt.h"
#include "job/jobservices.h"
#include "ui/common/programinfo.h"
#include "ui/reports/reportrenderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace corvane::reports {

namespace {

const QString kForm = QStringLiteral("frmReports");

// One check box of a frame. The table order sets only where the box appears; everything else finds
// it by its index.
struct BoxDef {
    // The place in chkReport and the number in the object name, so 12 gives chkReport_12. No table
    // uses 6 or 8, which is why loops over chkReport test for a null box.
    int index;
    const char *caption;
    bool checked;
    bool indented;
};

// The boxes of each frame, top to bottom, with their state on opening.
const BoxDef kSystemBoxes[] = {
    {0, "System Summary Reports", true, false},
    {12, "Include Load Chart", false, true},
    {13, "Include Equip. Selection", false, true},
    {16, "Inlcude Manual S Equip. Data", false, true},
    {17, "Include Notes", false, true},
    {3, "System AED Reports", true, false},
    {4, "System Load Breakdowns", true, false},
    {11, "System CFM Reports", true, false},
};
const BoxDef kZoneBoxes[] = {
    {1, "Zone Summary Reports", false, false},
    {14, "Include Load Chart", false, true},
    {7, "Zone AED Reports", false, false},
    {9, "Zone Load Breakdowns", false, false},
};
const BoxDef kRoomBoxes[] = {
    {2, "Room Summary Reports", false, false},
    {15, "Include Load Chart", false, true},
    {10, "Room Hrly. Fenestration Curve", false, false},
    {5, "Room Load Breakdowns", false, false},
};

// Twips of the dialog's design at the screen's 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;

} // namespace

// Services the caller leaves empty get working defaults here, so the click handlers call them
// without a test. The exception is loads, which may stay null and is tested in Form_Load.
FrmReports::FrmReports(AppState &state, ReportContext &context, Services services, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_context(context)
    , m_services(std::move(services))
{
    setObjectName(kForm);
    setWindowTitle(kCaption);
    setModal(true);
    if (!m_services.registry)
        m_services.registry = &designers();
    if (!m_services.preview)
        m_services.preview = [](Report &report, QWidget *owner) { PreviewReport(report, owner); };
    if (!m_services.print)
        m_services.print = [](Report &report, QWidget *owner) { return PrintReport(report, owner); };
    // The printer is set up before its dialog opens, so the user starts from the portrait page and
    // margins used for flags. Unless the dialog is accepted, nothing is printed.
    if (!m_services.printFlags)
        m_services.printFlags = [](const QStringList &rows, QWidget *owner) {
            QPrinter printer(QPrinter::HighResolution);
            SetupFlagsPrinter(printer);
            QPrintDialog dialog(&printer, owner);
            if (dialog.exec() == QDialog::Accepted)
                PrintFlagRows(rows, printer);
        };
    buildLayout();
}

FrmReports::~FrmReports() = default;

// Builds the widgets once; Qt's parent ownership frees them with the dialog. The opening size
// comes from whole-number division: 9135 / 15 = 609 pixels wide and 5610 / 15 = 374 high.
void FrmReports::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    auto *frames = new QHBoxLayout;
    outer->addLayout(frames);
    // Takes the table as const auto & so that it stays an array of known length; the three tables
    // differ in size and the loop below needs their ends.
    auto addFrame = [&](const char *caption, const auto &boxes) {
        auto *frame = new QGroupBox(QLatin1String(caption), this);
        frame->setObjectName(QStringLiteral("Frame_") + QLatin1String(caption));
        auto *column = new QVBoxLayout(frame);
        column->setSpacing(2);
        for (const BoxDef &def : boxes) {
            auto *box = new QCheckBox(QLatin1String(def.caption), frame);
            box->setObjectName(QStringLiteral("chkReport_%1").arg(def.index));
            box->setChecked(def.checked);
            // Stored by box number, not by position in the frame, because choice() and fillList
            // look boxes up by number.
            chkReport[std::size_t(def.index)] = box;
            if (def.indented) {
                auto *row = new QHBoxLayout;
                row->addSpacing(18);
                row->addWidget(box);
                column->addLayout(row);
            } else {
                column->addWidget(box);
            }
        }
        column->addStretch();
        frames->addWidget(frame);
    };
    addFrame("System", kSystemBoxes);
    addFrame("Zones", kZoneBoxes);
    addFrame("Rooms", kRoomBoxes);
    // Box 0 is always produced.
    chkReport[kBoxSystemSummary]->setEnabled(false);

    auto *lists = new QHBoxLayout;
    outer->addLayout(lists, 1);
    auto makeList = [&](const char *name) {
        auto *list = new QListWidget(this);
        list->setObjectName(QLatin1String(name));
        // In this mode a click toggles one row and leaves the others selected, which suits lists
        // that open with all their rows selected.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        lists->addWidget(list);
        return list;
    };
    lstsys = makeList("lstsys");
    lstzones = makeList("lstzones");
    lstrooms = makeList("lstrooms");

    auto *buttons = new QGridLayout;
    outer->addLayout(buttons);
    auto makeButton = [&](const char *caption, const QString &name) {
        auto *button = new QPushButton(QLatin1String(caption), this);
        button->setObjectName(name);
        // Push buttons in a QDialog are auto-default otherwise, and Enter would then press one of
        // them.
        button->setAutoDefault(false);
        return button;
    };
    vaBtn1[ButtonPreview] = makeButton("Preview Reports", QStringLiteral("vaBtn1_0"));
    vaBtn1[ButtonPrint] = makeButton("Print Reports", QStringLiteral("vaBtn1_1"));
    vaBtn1[ButtonClose] = makeButton("Close", QStringLiteral("vaBtn1_2"));
    vaBtn2[ButtonCheckAll] = makeButton("Check All", QStringLiteral("vaBtn2_1"));
    vaBtn2[ButtonUncheckAll] = makeButton("Uncheck All", QStringLiteral("vaBtn2_0"));
    buttons->addWidget(vaBtn1[ButtonPreview], 0, 0);
    buttons->addWidget(vaBtn1[ButtonPrint], 0, 1);
    buttons->addWidget(vaBtn2[ButtonCheckAll], 1, 0);
    buttons->addWidget(vaBtn2[ButtonUncheckAll], 1, 1);
    buttons->addWidget(vaBtn1[ButtonClose], 1, 2);
    buttons->setColumnStretch(3, 1);
    // The loop index is passed on as the button code, so the Button constants must match the
    // places in vaBtn1.
    for (int i = 0; i < 3; ++i)
        connect(vaBtn1[std::size_t(i)], &QPushButton::clicked, this, [this, i] { vaBtn1_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(vaBtn2[std::size_t(i)], &QPushButton::clicked, this, [this, i] { vaBtn2_Click(i); });

    // The October frame, drawn over the lists when shown.
    Frame1 = new QGroupBox(QStringLiteral("October Warning Flags"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Frame1 belongs to no layout and lies on top of the lists; without a filled background they
    // would show through it.
    Frame1->setAutoFillBackground(true);
    auto *flagLayout = new QGridLayout(Frame1);
    vf1 = new QTableWidget(0, 1, Frame1);
    vf1->setObjectName(QStringLiteral("vf1"));
    vf1->horizontalHeader()->hide();
    vf1->verticalHeader()->hide();
    vf1->setWordWrap(true);
    vf1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vf1->horizontalHeader()->setStretchLastSection(true);
    flagLayout->addWidget(vf1, 0, 0, 1, 3);
    cmdFlag[FlagPrint] = makeButton("Print", QStringLiteral("cmdFlag_1"));
    cmdFlag[FlagClose] = makeButton("Close", QStringLiteral("cmdFlag_0"));
    // makeButton gives the button the dialog as parent; adding it to this layout moves it into
    // Frame1, so it hides and shows with the frame.
    flagLayout->addWidget(cmdFlag[FlagPrint], 1, 0);
    flagLayout->setColumnStretch(1, 1);
    flagLayout->addWidget(cmdFlag[FlagClose], 1, 2);
    for (int i = 0; i < 2; ++i)
        connect(cmdFlag[std::size_t(i)], &QPushButton::clicked, this, [this, i] { cmdFlag_Click(i); });
    // Rows follow their wrapped text whenever the grid's layout changes.
    connect(vf1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitFlagRows(); });
    Frame1->hide();

    // The design's client area, 9135 by 5610 twips.
    resize(9135 / kTwipsPerPixel, 5610 / kTwipsPerPixel);
}

// Fills the dialog from the job. The recalculation comes first, so that the lists and the October
// check both read the data as it stands afterwards.
void FrmReports::Form_Load()
{
    // Matched by the restore after TrapVoid. That one stands outside the trapped body, so leaving
    // the body early does not skip it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TrapVoid(kForm, QStringLiteral("Form_Load()"), [this] {
        vf1->setRowCount(0);
        // 20 / 15 is 1 in whole numbers, so a viewport 400 pixels wide gives a column of 399. The
        // max keeps a very narrow viewport from giving a negative width.
        vf1->setColumnWidth(0, std::max(0, vf1->viewport()->width() - 20 / kTwipsPerPixel));
        Frame1->hide();
        m_context.systemReportCount = 0;
        if (m_services.loads)
            RecalcAndRollUp(*m_services.loads);
        const auto warn = [](const QString &text) { prompt().message(text, PromptIcon::Exclamation); };
        const ReportLists lists = BuildReportLists(m_state.dbLoadData, m_state.dbNames, {}, [&](const QString &text) {
            // The warning interrupts the load with the normal pointer.
            QApplication::restoreOverrideCursor();
            warn(text);
            // Puts back the one override cursor that the final restore takes off; otherwise that
            // restore could remove a cursor set by a caller.
            QApplication::setOverrideCursor(Qt::WaitCursor);
        });
        fillList(lstsys, lists.systems, QStringLiteral("No systems found."),
                 {kBoxSystemSummary, kBoxSystemAED, kBoxSystemBreakdown});
        fillList(lstzones, lists.zones, QStringLiteral("No zones found."),
                 {kBoxZoneSummary, kBoxZoneAED, kBoxZoneBreakdown});
        fillList(lstrooms, lists.rooms, QStringLiteral("No rooms found."),
                 {kBoxRoomSummary, kBoxRoomBreakdown, kBoxRoomCurve});
        // Each warning becomes a grid row through addFlagLine, and the row count alone then
        // decides whether the frame appears.
        if (m_state.gOctoberFlag && m_state.dbFlags.isOpen())
            CheckFenestration(m_state.dbLoadData, m_state.dbFlags, [this](const QString &line) { addFlagLine(line); });
        if (vf1->rowCount() > 0) {
            // Over the lists, with the grid and both buttons in view.
            const QRect over = lstsys->geometry().united(lstrooms->geometry());
            // Joining the first and last list also covers the one between them. The top edge then
            // rises by a third: lists 240 pixels high give a frame 320 high with the same bottom.
            Frame1->setGeometry(over.adjusted(0, -over.height() / 3, 0, 0));
            Frame1->show();
            Frame1->raise();
            fitFlagRows();
        }
    });
    QApplication::restoreOverrideCursor();
}

// Fills one list with every row selected. With no rows, the list shows the placeholder, is
// disabled, and the given boxes are cleared and disabled with it.
void FrmReports::fillList(QListWidget *list, const std::vector<ReportListRow> &rows, const QString &placeholder,
                          std::initializer_list<int> boxes)
{
    list->clear();
    for (const ReportListRow &row : rows) {
        auto *item = new QListWidgetItem(row.text, list);
        item->setData(Qt::UserRole, row.node);
        // Works because the constructor above has already put the item into the list; an item
        // outside a list cannot be selected.
        item->setSelected(true);
    }
    list->setEnabled(!rows.empty());
    if (!rows.empty())
        return;
    auto *item = new QListWidgetItem(placeholder, list);
    // Marks the placeholder as no real node; choice() leaves out rows carrying -1.
    item->setData(Qt::UserRole, -1);
    item->setSelected(false);
    for (int box : boxes) {
        chkReport[std::size_t(box)]->setChecked(false);
        chkReport[std::size_t(box)]->setEnabled(false);
    }
}

void FrmReports::addFlagLine(const QString &line)
{
    const int row = vf1->rowCount();
    vf1->insertRow(row);
    vf1->setItem(row, 0, new QTableWidgetItem(line));
}

// Row heights depend on the column width because the text wraps, so this runs again after each
// change of width.
void FrmReports::fitFlagRows()
{
    vf1->resizeRowsToContents();
}

// Disabled boxes keep their state: the system summary cannot be unchecked here, nor can a box
// switched off for an empty list be checked.
void FrmReports::vaBtn2_Click(int index)
{
    const bool check = index == ButtonCheckAll;
    for (QCheckBox *box : chkReport)
        if (box && box->isEnabled())
            box->setChecked(check);
}

void FrmReports::cmdFlag_Click(int index)
{
    if (index == FlagClose) {
        Frame1->hide();
        return;
    }
    QStringList rows;
    // A cell without an item gives an empty string, so the printed rows keep the grid's order and
    // number.
    for (int r = 0; r < vf1->rowCount(); ++r)
        rows << (vf1->item(r, 0) ? vf1->item(r, 0)->text() : QString());
    m_services.printFlags(rows, this);
}

bool FrmReports::GetWallChk(const QString &roomName)
{
    return GetRoomCheck(m_state.dbNames, roomName, RoomCheck::Walls);
}

bool FrmReports::GetFloorChk(const QString &roomName)
{
    return GetRoomCheck(m_state.dbNames, roomName, RoomCheck::Floor);
}

bool FrmReports::GetCeilChk(const QString &roomName)
{
    return GetRoomCheck(m_state.dbNames, roomName, RoomCheck::Ceiling);
}

// Takes a snapshot of the dialog for PlanReports. Numbers without a box count as unchecked, and
// nodes come out in list order, not in the order they were clicked.
ReportChoice FrmReports::choice() const
{
    ReportChoice c;
    for (int i = 0; i < kBoxCount; ++i)
        c.boxes[std::size_t(i)] = chkReport[std::size_t(i)] && chkReport[std::size_t(i)]->isChecked();
    auto selected = [](const QListWidget *list) {
        std::vector<int> nodes;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem *item = list->item(i);
            const int node = item->data(Qt::UserRole).toInt();
            if (item->isSelected() && node != -1)
                nodes.push_back(node);
        }
        return nodes;
    };
    c.systems = selected(lstsys);
    c.zones = selected(lstzones);
    c.rooms = selected(lstrooms);
    return c;
}

// Close is ignored during a run, since the run still uses this dialog as the owner of its windows.
void FrmReports::vaBtn1_Click(int index)
{
    if (index == ButtonClose) {
        if (!m_running)
            accept();
        return;
    }
    runReports(index == ButtonPrint);
}

void FrmReports::runReports(bool print)
{
    // One run at a time: a second press while a report runs does nothing.
    if (m_running)
        return;
    m_running = true;
    for (QPushButton *button : vaBtn1)
        button->setEnabled(false);
    // The returns inside leave only this body, so the buttons and m_running are still reset below
    // after too many reports or a failed assembly.
    TrapVoid(kForm, QStringLiteral("vaBtn1_Click()"), [&] {
        const std::vector<ReportSlot> plan = PlanReports(choice());
        // A plan of exactly kMaxSubreports goes through; one more shows the message and produces
        // nothing, rather than a shortened document.
        if (plan.size() > std::size_t(kMaxSubreports)) {
            prompt().message(TooManyReportsMessage(int(plan.size())), PromptIcon::Exclamation);
            return;
        }
        // The header block as the job stands now; the count and the export
        // file go on from the dialog's opening.
        m_context.header = ReadReportHeader(m_context.design->conditions, m_state);
        auto document = AssembleDocument(plan, m_context, *m_services.registry);
        if (!document)
            return;
        // The report is lent by reference for the length of the call, and document goes out of
        // scope straight afterwards, so a service must not keep the reference.
        if (print)
            m_services.print(**document, this);
        else
            m_services.preview(**document, this);
    });
    for (QPushButton *button : vaBtn1)
        button->setEnabled(true);
    m_running = false;
}

void SetupFlagsPrinter(QPrinter &printer)
{
    printer.setDocName(QStringLiteral("October Flags"));
    printer.setPageOrientation(QPageLayout::Portrait);
    // With 1440 twips to the inch, 720 is a margin of half an inch on each side.
    printer.setPageMargins(QMarginsF(720, 720, 720, 720) / kTwipsPerInch, QPageLayout::Inch);
}

// Prints the rows one below another, wrapped to the page width, and starts a new page when a row
// does not fit in the space left.
void PrintFlagRows(const QStringList &rows, QPrinter &printer)
{
    QPainter painter(&printer);
    // The painter is inactive when printing could not be started on the printer; drawing would
    // then have no effect.
    if (!painter.isActive())
        return;
    // Measured in pixels at the printer's own resolution, the unit the painter draws in. Only
    // width and height are used, as the drawing starts from 0, 0.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double width = page.width();
    double y = 0;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    painter.setFont(font);
    for (const QString &row : rows) {
        // The huge height leaves the width as the only limit, so the result is the full height of
        // the wrapped text.
        const QRectF needed = painter.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, row);
        // On a page 1000 high, a row of 150 at y = 900 would end at 1050 and moves to a new page.
        // The y > 0 test keeps a row taller than the page from leaving a blank page before it.
        if (y > 0 && y + needed.height() > page.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(QRectF(0, y, width, needed.height()), Qt::TextWordWrap, row);
        // Leaves a sixteenth of an inch between rows, 75 pixels at 1200 dpi.
        y += needed.height() + printer.resolution() / 16.0;
    }
}

void SetContextVersion(ReportContext &context)
{
    const ProgramVersion version = programVersion();
    context.versionMajor = version.major;
    context.versionMinor = version.minor;
    context.versionRevision = version.revision;
}

// Opens the dialog and returns once it is closed. Only loads is set in the services, so the
// constructor supplies the rest; a null loads skips the recalculation.
void ShowReportGenerator(AppState &state, JobDesign &design, LoadRollUp *loads, QWidget *parent)
{
    ReportContext &context = reportContext();
    BeginReportSession(context, design, state);
    SetContextVersion(context);
    FrmReports::Services services;
    services.loads = loads;
    FrmReports dialog(state, context, services, parent);
    // Loading before exec means the dialog opens with its lists filled, and any warnings from
    // building them come up first.
    dialog.Form_Load();
    dialog.exec();
}

} // namespace corvane::reports

namespace corvane::reports {

// Previews the system report directly, without the dialog, its choices or its recalculation of the
// loads.
void ShowSystemReport(AppState &state, JobDesign &design, QWidget *parent)
{
    ReportContext &context = reportContext();
    BeginReportSession(context, design, state);
    SetContextVersion(context);
    // An empty result from the registry ends the call with nothing shown.
    std::shared_ptr<Report> report = designers().create(QStringLiteral("arSystemReport"), context);
    if (report)
        PreviewReport(*report, parent);
}

} // namespace corvane::reports
