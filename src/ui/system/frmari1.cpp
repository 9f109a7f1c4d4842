/*
 * Builds a dialog that copies equipment makers from a directory database into the working database
 * and removes them again. Choosing a kind of equipment refills the list from the directory, with a
 * coloured background on makers the working database already holds. The command buttons share one
 * handler, which acts on the selected rows and then recolours them in place without reading the
 * directory again. Selection and colour are separate: selection says what a command works on,
 * colour says what is present.
 */
#include "ui/system/frmari1.h"

#include "calc/equipment/catalogue.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/prompt.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

using namespace equipment;

namespace {

// Doubles as data: highlighted() compares a row's background with this exact colour, so rows must
// be painted through setHighlighted().
const QColor kPresent(192, 255, 255);

// Holds the wait cursor for a scope. Since the destructor restores it, an exception thrown by a
// database call cannot leave the cursor stuck. Qt stacks override cursors, so each set needs its
// own restore.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// Anything other than a checked Furnaces button counts as cooling and heat pumps, so both buttons
// must exist before this is called.
ImportKind kindOf(const std::array<QRadioButton *, 2> &options)
{
    return options[FrmAri1::Furnaces]->isChecked() ? ImportKind::Furnaces : ImportKind::CoolingAndHeatPumps;
}

} // namespace

FrmAri1::FrmAri1(AppState &state, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Database Conversion"));
    resize(676, 374);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Please select equipment to convert."), this);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    const std::pair<DataKind, const char *> options[] = {
        {CoolingAndHeatPumps, "ARI/MFG Air Conditioners and Heat Pumps"}, {Furnaces, "GAMA/MFG Furnaces"}};
    for (const auto &[i, caption] : options) {
        optdata[i] = new QRadioButton(QLatin1String(caption), this);
        optdata[i]->setObjectName(QStringLiteral("optdata(%1)").arg(i));
        layout->addWidget(optdata[i]);
        // A click on the option already checked also emits clicked, so it reloads the list and
        // drops the selection.
        connect(optdata[i], &QRadioButton::clicked, this, &FrmAri1::fillList);
    }
    // setChecked() does not emit clicked, so fillList() does not run here, where listdata has yet
    // to be created. The first fill is the call that ends the constructor.
    optdata[CoolingAndHeatPumps]->setChecked(true);
    auto *middle = new QHBoxLayout;
    listdata = new QTableWidget(0, 1, this);
    listdata->setObjectName(QStringLiteral("listdata"));
    listdata->horizontalHeader()->hide();
    listdata->verticalHeader()->hide();
    listdata->horizontalHeader()->setStretchLastSection(true);
    listdata->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row, so several makers can be picked without a modifier
    // key.
    listdata->setSelectionMode(QAbstractItemView::MultiSelection);
    // The cell text is the name handed to the convert and delete calls, so it must stay as the
    // directory gave it.
    listdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
    middle->addWidget(listdata, 1);
    auto *help = new QVBoxLayout;
    const char *texts[] = {
        "This form is used to import data from the main ARI database into the working database. Keeping this "
        "working database smaller speeds the operation of the program.",
        "To import data:",
        "1. Click on the type of data you wish to import.",
        "2. For each manufacturer you need, click the name, then click 'Convert Databases'",
        "To remove a manufacturer, click their name and then click 'Delete Databases'",
        "To remove all manufacturers, click the 'Delete ALL Databases' button."};
    for (const char *text : texts) {
        auto *label = new QLabel(QLatin1String(text), this);
        label->setWordWrap(true);
        help->addWidget(label);
    }
    help->addStretch();
    middle->addLayout(help, 1);
    layout->addLayout(middle, 1);
    auto *buttons = new QHBoxLayout;
    const std::pair<Command, const char *> captions[] = {{Convert, "Convert Databases"},
                                                         {DeleteMakers, "Delete Databases"},
                                                         {DeleteAll, "Delete ALL Databases"},
                                                         {Close, "Close"}};
    // Matched to captions by position, not by command value: the third colour goes to the third
    // caption, DeleteAll. Reorder or extend both arrays together.
    const char *colours[] = {"rgb(0,255,0)", "rgb(255,0,0)", "rgb(255,0,0)", "rgb(0,255,255)"};
    int c = 0;
    for (const auto &[index, caption] : captions) {
        cmdopt[index] = new QPushButton(QLatin1String(caption), this);
        cmdopt[index]->setObjectName(QStringLiteral("cmdopt(%1)").arg(index));
        cmdopt[index]->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; }").arg(QLatin1String(colours[c++])));
        buttons->addWidget(cmdopt[index]);
        if (index == DeleteAll)
            buttons->addStretch();
        // The init capture gives each button its own copy of the command; C++17 does not allow a
        // structured binding to be captured by name alone.
        connect(cmdopt[index], &QPushButton::clicked, this, [this, index = index] { cmdopt_Click(index); });
    }
    layout->addLayout(buttons);
    fillList();
}

bool FrmAri1::highlighted(int row) const
{
    const QTableWidgetItem *item = listdata->item(row, 0);
    return item && item->background().color() == kPresent;
}

// Switching off sets an empty brush, which brings back the table's normal background. A row
// without an item is left alone.
void FrmAri1::setHighlighted(int row, bool on)
{
    if (QTableWidgetItem *item = listdata->item(row, 0))
        item->setBackground(on ? QBrush(kPresent) : QBrush());
}

// Names come in row order, not in the order they were clicked; with no selection the list is
// empty.
QStringList FrmAri1::selectedMakers() const
{
    QStringList names;
    for (int r = 0; r < listdata->rowCount(); ++r)
        if (listdata->item(r, 0) && listdata->item(r, 0)->isSelected())
            names << listdata->item(r, 0)->text();
    return names;
}

void FrmAri1::fillList()
{
    BusyPointer busy;
    // Clearing before the directory is opened means a failure cannot leave the other kind's makers
    // on show.
    listdata->setRowCount(0);
    try {
        Database directory = OpenDirectory(m_state.dataPath(kDirectoryFileName), m_state.gDbPassword);
        for (const DirectoryMaker &maker : DirectoryMakers(directory, m_state.dbData1, kindOf(optdata))) {
            const int r = listdata->rowCount();
            listdata->insertRow(r);
            listdata->setItem(r, 0, new QTableWidgetItem(maker.name));
            // Must follow setItem(), because setHighlighted() ignores a cell that has no item.
            setHighlighted(r, maker.present);
            QApplication::processEvents();
        }
    } catch (const Error &e) {
        const QString message = directoryMessage(e.number());
        if (!message.isEmpty())
            prompt().message(message);
    }
}

// An empty result means the number has no message here, and the callers differ on that: fillList()
// then shows nothing, while a failed Convert goes on to the general error report.
QString FrmAri1::directoryMessage(int errorNumber)
{
    switch (errorNumber) {
    case 76:
    case 3011:
    case 3024:
    case 3044:
    case 3078: return kBrowseMessage;
    case 3274:
    case 3343: return kFormatMessage;
    default: return QString();
    }
}

void FrmAri1::cmdopt_Click(int index)
{
    emit makerListsChanged();
    try {
        const QStringList makers = selectedMakers();
        switch (index) {
        case Convert: {
            // The directory and a selection first, with the list's own
            // messages, so that a missing file is no engine error box.
            if (!QFileInfo::exists(m_state.dataPath(kDirectoryFileName))) {
                prompt().message(kBrowseMessage);
                break;
            }
            if (makers.isEmpty()) {
                prompt().message(kSelectMessage);
                break;
            }
            {
                BusyPointer busy;
                Database directory = OpenDirectory(m_state.dataPath(kDirectoryFileName), m_state.gDbPassword);
                for (const QString &maker : makers) {
                    // One maker per call lets each row be coloured as soon as it is done. If the
                    // third of five fails, the first two stay converted and coloured, and the last
                    // two are not tried.
                    ConvertMakers(directory, m_state.dbData1, kindOf(optdata), {maker});
                    for (int r = 0; r < listdata->rowCount(); ++r)
                        if (listdata->item(r, 0)->text() == maker)
                            setHighlighted(r, true);
                    QApplication::processEvents();
                }
            }
            prompt().message(kConverted);
            break;
        }
        case DeleteMakers: {
            {
                BusyPointer busy;
                // The qualifier is needed: inside this class the plain name finds the DeleteMakers
                // command value, not the function.
                equipment::DeleteMakers(m_state.dbData1, kindOf(optdata), makers);
                for (int r = 0; r < listdata->rowCount(); ++r)
                    if (listdata->item(r, 0)->isSelected())
                        setHighlighted(r, false);
            }
            prompt().message(kDeleted);
            break;
        }
        case DeleteAll: {
            // Any answer but Yes leaves before the database is touched.
            if (prompt().question(kDeleteAllQuestion, PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
                return;
            {
                BusyPointer busy;
                // Takes no kind, unlike the other two commands, so the chosen option plays no
                // part.
                DeleteAllEquipment(m_state.dbData1);
                for (int r = 0; r < listdata->rowCount(); ++r)
                    setHighlighted(r, false);
            }
            prompt().message(kAllDeleted);
            break;
        }
        case Close: accept(); break;
        default: break;
        }
    } catch (const Error &e) {
        // Whatever the debug mode: the command ends and the failure is
        // reported; the maker being converted keeps its previous rows. A
        // directory that cannot be opened gets the list's message.
        const QString message = index == Convert ? directoryMessage(e.number()) : QString();
        // For example, 3024 during Convert shows the browse message, but during a delete it goes
        // to ReportError. InvalidArgument ends the command without a message.
        if (!message.isEmpty())
            prompt().message(message);
        else if (e.number() != ErrorNumber::InvalidArgument)
            ReportError(e, kFormName, kProcName);
    }
}

} // namespace corvane
