// The system editor's equipment selection: the Manual S worksheet's buttons,
// the catalogue search for cooling and heating equipment, and the pick that
// fills the worksheet from a result row.
#include "ui/system/frmsystem.h"

#include "calc/design/designconditions.h"
#include "calc/design/designquantities.h"
#include "calc/equipment/catalogue.h"
#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/manuals.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "ui/system/frmari1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextBrowser>

namespace corvane {

using namespace equipment;

void FrmSystem::clearMakerLists()
{
    for (int i : {5, 6}) {
        const QString text = cmbfuel[i]->currentText();
        cmbfuel[i]->clear();
        cmbfuel[i]->setEditText(text);
    }
}

void FrmSystem::ShowEquipmentSelection()
{
    const auto fill = [](QComboBox *box, const QStringList &makers) {
        box->clear();
        if (makers.isEmpty())
            return;
        box->addItems(makers);
        box->setCurrentIndex(0);
    };
    const bool ac = opttype[0]->isChecked();
    fill(cmbfuel[5], MakerList(m_state.dbData1, ac ? EquipmentKind::AirConditioner : EquipmentKind::HeatPump));
    Frame17->show();
    revealInEquipmentTab(Frame17);
    const ProposedRange cooling = ProposeRange(fpdmans[2]->text(), ac ? RangeKind::AirConditioner : RangeKind::HeatPump);
    fpdseer[19]->setText(cooling.low);
    fpdseer[20]->setText(cooling.high);
    for (QWidget *w : {static_cast<QWidget *>(fpdseer[29]), static_cast<QWidget *>(fpdseer[33]),
                       static_cast<QWidget *>(rangeLabels[0]), static_cast<QWidget *>(rangeLabels[1])})
        w->setVisible(ac);
    for (QWidget *w : {static_cast<QWidget *>(fpdseer[17]), static_cast<QWidget *>(fpdseer[18]),
                       static_cast<QWidget *>(rangeLabels[2]), static_cast<QWidget *>(rangeLabels[3])})
        w->setVisible(!ac);
    if (ac)
        PopSearchAC();
    else
        PopSearchHP();
    fill(cmbfuel[6], MakerList(m_state.dbData1, EquipmentKind::Furnace));
    const ProposedRange heating = ProposeRange(fpdmans[3]->text(), RangeKind::Furnace);
    fpdseer[30]->setText(heating.low);
    fpdseer[32]->setText(heating.high);
    PopSearchFurn();
}

void FrmSystem::runSearch(int kind)
{
    const auto equipmentKind = static_cast<EquipmentKind>(kind);
    const bool furnace = equipmentKind == EquipmentKind::Furnace;
    const int grid = furnace ? 1 : 0;
    fptacf[grid]->setText(furnace ? GetHeatingEquipmentACF() : GetCoolingEquipmentACF());
    SearchCriteria c;
    c.altitudeFactor = num(fptacf[grid]);
    c.maker = cmbfuel[furnace ? 6 : 5]->currentText();
    const auto bounds = [this](int low, int high, double &l, double &h) {
        l = num(fpdseer[low]);
        h = num(fpdseer[high]);
    };
    if (furnace) {
        bounds(30, 32, c.capacityLow, c.capacityHigh);
        bounds(24, 27, c.efficiency1Low, c.efficiency1High);
    } else {
        bounds(19, 20, c.capacityLow, c.capacityHigh);
        bounds(7, 16, c.efficiency1Low, c.efficiency1High);
        if (equipmentKind == EquipmentKind::AirConditioner)
            bounds(29, 33, c.efficiency2Low, c.efficiency2High);
        else
            bounds(17, 18, c.efficiency2Low, c.efficiency2High);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    const SearchResult result = [&] {
        try {
            return SearchCatalogue(m_state.dbData1, equipmentKind, c);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
    }();
    m_searchMaker[grid] = c.maker;
    if (!furnace)
        m_cooling = equipmentKind == EquipmentKind::AirConditioner;
    (furnace ? Text3 : Text2)->setText(QString::number(result.rows.size()));
    QTableWidget *table = vsflexunit[grid];
    table->setUpdatesEnabled(false);
    table->clear();
    table->setColumnCount(result.headings.size());
    table->setRowCount(1 + result.rows.size());
    for (int col = 0; col < result.headings.size(); ++col) {
        auto *head = new QTableWidgetItem(result.headings[col]);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        table->setItem(0, col, head);
    }
    for (int r = 0; r < result.rows.size(); ++r)
        for (int col = 0; col < result.rows[r].size(); ++col)
            table->setItem(r + 1, col, new QTableWidgetItem(result.rows[r][col]));
    table->resizeColumnsToContents();
    table->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void FrmSystem::clearSearchResults()
{
    // Each system shown starts without the searches of the one before.
    for (QTableWidget *table : vsflexunit) {
        table->clear();
        table->setColumnCount(1);
        table->setRowCount(1);
    }
    Text2->clear();
    Text3->clear();
    m_searchMaker = {};
}

void FrmSystem::PopSearchAC()
{
    runSearch(static_cast<int>(EquipmentKind::AirConditioner));
}

void FrmSystem::PopSearchHP()
{
    runSearch(static_cast<int>(EquipmentKind::HeatPump));
}

void FrmSystem::PopSearchFurn()
{
    runSearch(static_cast<int>(EquipmentKind::Furnace));
}

void FrmSystem::pickRow(int grid, int row)
{
    QTableWidget *table = vsflexunit[grid];
    if (row < 1 || row >= table->rowCount())
        return; // the heading row
    const auto cellText = [table, row](int col) {
        const QTableWidgetItem *item = table->item(row, col);
        return item ? item->text() : QString();
    };
    if (grid == 1) {
        setField(fptmans[12], NumberText(DeratedCapacity(Val(cellText(2)), num(fptacf[1]))));
        setField(fptmans[0], m_searchMaker[1]);
        setField(fptmans[1], cellText(0));
        setField(fptmans[2], cellText(3));
        setField(fptmans[75], cellText(4));
        setField(fptmans[68], cellText(4));
        setField(fptmans[69], cellText(2));
        setField(fptmans[70], cellText(1));
        return;
    }
    if (m_cooling) {
        chklatent->setChecked(false);
        setField(fptmans[4], m_searchMaker[0]);
        setField(fptmans[5], cellText(0));
        setField(fptmans[6], cellText(1));
        setField(fptmans[7], cellText(2));
        setField(fptmans[8], cellText(6));
        setField(fptmans[9], NumberText(DeratedCapacity(Val(cellText(5)), num(fptacf[0]))));
        GetSens();
        setField(fptmans[3], kNotApplicable);
        setField(fptmans[66], kNotApplicable);
        setField(fptmans[73], QString());
        setField(fptmans[74], QString());
        return;
    }
    double output = 0;
    try {
        output = HeatPumpOutput(Val(cellText(7)), Val(cellText(8)), Val(designConditions().winterOutdoorText));
    } catch (const Error &) {
        return; // capacities too far apart for the slope: the pick is refused
    }
    chklatent->setChecked(false);
    setField(fptmans[4], m_searchMaker[0]);
    setField(fptmans[5], cellText(0));
    setField(fptmans[6], cellText(1));
    setField(fptmans[7], cellText(2));
    setField(fptmans[8], cellText(9));
    setField(fptmans[9], NumberText(DeratedCapacity(Val(cellText(6)), num(fptacf[0]))));
    setField(fptmans[73], cellText(7));
    setField(fptmans[74], cellText(8));
    setField(fptmans[56], cellText(7));
    setField(fptmans[64], cellText(8));
    GetSens();
    setField(fptmans[3], NumberText(output));
}

// --- Manual S worksheet ------------------------------------------------------------

void FrmSystem::CallCalcManS()
{
    ManualSWorksheet ws;
    for (int i = 0; i < kWorksheetFields; ++i)
        ws.field[i] = fptmans[i]->text();
    for (int i = 0; i < 4; ++i)
        ws.load[i] = num(fpdmans[i]);
    ws.winterDesignTemp = designConditions().winterOutdoorText;
    ws.includeHeatPump = Check3[0]->isChecked();
    ws.includeFurnace = Check3[1]->isChecked();
    CalcManualS(ws, prompt());
    for (int i = 0; i < kWorksheetFields; ++i)
        setField(fptmans[i], ws.field[i]);
}

void FrmSystem::manSButton(int index)
{
    clearMakerLists();
    switch (index) {
    case 0: showImport(); break;
    case 1:
        showHelp(rtbnote, m_state.gDataFolder + QStringLiteral("/equipselect.rtf"));
        Frame11->show();
        break;
    case 2: ShowEquipmentSelection(); break;
    case 3: FrameManS->hide(); break;
    case 4:
        FrameManS->show();
        revealInEquipmentTab(FrameManS);
        break;
    case 5: CallCalcManS(); break;
    default: break;
    }
}

void FrmSystem::revealInEquipmentTab(QWidget *frame)
{
    SSTab1->setCurrentIndex(2);
    if (auto *area = qobject_cast<QScrollArea *>(SSTab1->widget(2))) {
        QApplication::processEvents();
        area->ensureWidgetVisible(frame, 0, 0);
    }
}

void FrmSystem::showImport()
{
    FrmAri1 dialog(m_state, this);
    connect(&dialog, &FrmAri1::makerListsChanged, this, &FrmSystem::clearMakerLists);
    dialog.exec();
}

} // namespace corvane
