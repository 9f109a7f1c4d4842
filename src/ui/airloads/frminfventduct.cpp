// The air-load editor: loading and storing the item, face switching, the
// read-outs and the commands.

#include "ui/airloads/frminfventduct.h"
#include "ui/airloads/frminfventduct_shared.h"

#include "calc/airloads/ducts.h"
#include "calc/airloads/infiltration.h"
#include "calc/airloads/recalc.h"
#include "calc/airloads/systemareas.h"
#include "calc/airloads/ventilation.h"
#include "calc/rollup/rollup.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "ui/airloads/componentleakagegrid.h"
#include "ui/airloads/frmductest.h"
#include "ui/common/entryguard.h"
#include "ui/common/windowhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace corvane {

using namespace infventduct;

namespace {

// Sets a combo's text: the matching entry of a list, the text itself in an
// editable combo.
void setComboText(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    if (i >= 0)
        combo->setCurrentIndex(i);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(-1); // a stored value outside the list shows as none chosen
}

} // namespace

void FrmInfVentDuct::Form_Load()
{
    m_formLoaded = true;
    const bool wasFilling = m_filling;
    m_filling = true; // the lists' first choices are the record's defaults already
    trapped(QStringLiteral("Form_Load()"), [&] {
        const InfiltrationChoices choices = ReadInfiltrationChoices(m_state.dbMJ8Tables);
        if (!choices.exposures.isEmpty()) {
            cmbTight[2]->clear();
            cmbTight[2]->addItems(choices.exposures);
            cmbTight[2]->setCurrentIndex(choices.exposures.size() > 1 ? 1 : 0);
        }
        if (!choices.shielding.isEmpty()) {
            cmbShield->clear();
            for (const ShieldingChoice &c : choices.shielding)
                cmbShield->addItem(c.shieldingClass);
            cmbShield->setCurrentIndex(0);
            cmbShield_Change();
        }
        cmbFloors->setCurrentText(QStringLiteral("One"));
        vsfg->resizeColumnsToContents();
        // The password first: naming the file opens it.
        for (int k = 1; k <= kDuctRuns; ++k) {
            tavrel::Tavrel *dd = DuctDD[k];
            dd->setDatabasePW(m_state.gDbPassword);
            dd->setDatabase(dataFolderFile(QStringLiteral("\\mj8tables.mdb")));
            dd->setTable(QStringLiteral("DuctSysNames"));
            dd->setItemKeyField(QStringLiteral("ID"));
            dd->setHideIfOnlyOne(true);
            dd->setDD1Name(QStringLiteral("Type Selection"));
            dd->setDD2Name(QStringLiteral("Number Selection"));
            dd->setDD2List(QStringLiteral("Number|Number2"));
            dd->setDd1list(
                QStringLiteral("System Type|Duct Location|Roofing Material|Color of Roofing Material|Return Location"));
        }
    });
    m_filling = wasFilling;
}

bool FrmInfVentDuct::filling() const
{
    return m_filling;
}

bool FrmInfVentDuct::calcBlocked() const
{
    return m_filling || m_state.gTreeBusy || m_state.gLoadingNode || !holdsItem();
}

void FrmInfVentDuct::showFace(const QString &tag)
{
    m_face = tag;
    frameInf->setVisible(tag == QLatin1String("inf"));
    frameVent->setVisible(tag == QLatin1String("vent"));
    frameDuct->setVisible(tag == QLatin1String("duct"));
}

void FrmInfVentDuct::refreshLists()
{
    for (int k = 1; k <= kDuctRuns; ++k)
        DuctDD[k]->Refresh();
}

void FrmInfVentDuct::startAfresh()
{
    m_filling = true;
    m_record = AirLoadRecord{};
    m_record.compLeak.clear();
    m_loadFailed = false;
    m_formLoaded = false;
    txtID->setText(kNoItemKey);
    TabStrip1->setCurrentIndex(0);
    TabStrip1_Click();
    fpWind[0]->setText(QStringLiteral("15"));
    fpWind[1]->setText(QStringLiteral("7.5"));
    Option1[0]->setChecked(true);
    Option1_Click();
    Option2[1]->setChecked(true);
    Option2_Click();
    Check3->setChecked(false);
    Check3_Click();
    chkHRV->setChecked(false);
    chkHRV_Click();
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        fpDuct[c.percent]->setText(k == 0 ? QStringLiteral("100") : QStringLiteral("0"));
        chkDuctConf[c.check]->setChecked(k == 0);
        framePercent[k]->setVisible(k == 0);
        lblDuctType[c.check]->clear();
    }
    vsfgCL->setTableText(QString());
    vsfg->setRowCount(0);
    for (QLineEdit *field : fpdsinput)
        if (field)
            field->clear();
    for (QLineEdit *field : fpBDO)
        if (field)
            field->clear();
    m_filling = false;
}

void FrmInfVentDuct::CheckValid()
{
    markInputs(true);
}

void FrmInfVentDuct::LoadNode(const QString &nodeKey)
{
    QString key = nodeKey;
    loadNode(key);
}

bool FrmInfVentDuct::loadNode(QString &key)
{
    if (!m_formLoaded)
        Form_Load();
    if (key.startsWith(QLatin1Char('n')))
        key.remove(0, 1);
    bool ok = false;
    {
        // The fill raises the flags; they return to what the caller had,
        // also when the load fails.
        const FlagScope treeBusy(m_state.gTreeBusy, true);
        const FlagScope loading(m_state.gLoadingNode, true);
        ok = trapped(QStringLiteral("LoadNode(%1)").arg(key), [&] {
            bool numeric = false;
            const int id = key.toInt(&numeric);
            if (!numeric)
                throw Error(3021, QStringLiteral("No current record."));
            AirLoadRecord loaded = LoadAirLoadRecord(m_state.dbLoadData, m_state.dbMJ8Tables, id);
            RecomputeAirLoads(loaded, m_state.dbLoadData, m_state.dbMJ8Tables, services().loads);
            m_record = std::move(loaded);
            txtID->setText(QStringLiteral("n%1").arg(id));
            m_filling = true;
            showInputs();
            m_filling = false;
            showResults();
            showAreaTable();
        });
        m_filling = false;
    }
    m_loadFailed = !ok;
    if (ok) {
        showItemLoads();
        CheckValid();
    }
    return ok;
}

void FrmInfVentDuct::showInputs()
{
    const AirLoadRecord &r = m_record;
    TabStrip1->setCurrentIndex(r.methodTab() - 1);
    if (r.method != kMethodSquareFoot && r.method != kMethodBlowerDoor && r.method != kMethodComponentLeakage)
        TabStrip1_Click();
    setComboText(cmbTight[0], r.envTight);
    calcInput[5]->setText(num(r.fireplaces));
    setComboText(cmbTight[1], r.fireTight);
    if (!r.exposures.isEmpty())
        setComboText(cmbTight[2], r.exposures);
    Check3->setChecked(r.codeUse);
    Check3_Click();
    calcInput[6]->setText(num(r.codeACH));
    calcInput[11]->setText(num(r.codeCFM));
    calcInput[0]->setText(num(r.bedrooms));
    calcInput[1]->setText(num(r.occupants));
    calcInput[10]->setText(num(r.burnerBTUH));
    calcInput[13]->setText(num(r.specifiedVent));
    calcInput[16]->setText(num(r.specifiedExhaust));
    chkHRV->setChecked(r.hrvUse);
    chkHRV_Click();
    calcInput[15]->setText(num(r.hrvCFM));
    calcInput[12]->setText(num(r.hrvCoolingSER));
    calcInput[14]->setText(num(r.hrvHeatingSER));
    calcInput[2]->setText(num(r.hrvLatentSER));
    Option2[r.bdType == 0 ? 0 : 1]->setChecked(true);
    Option2_Click();
    fpBlowDoor[0]->setText(num(r.bdC));
    fpBlowDoor[1]->setText(num(r.bdN));
    fpBlowDoor[2]->setText(num(r.bdELA));
    fpWind[0]->setText(num(r.htgWind));
    fpWind[1]->setText(num(r.clgWind));
    setComboText(cmbFloors, r.floors);
    setComboText(cmbShield, r.shielding);
    cmbShield_Change();
    for (int k = 0; k < kDuctRuns; ++k) {
        const DuctRun &d = r.ducts[k];
        if (d.ductType.isNull())
            continue; // the drill-down shows what it showed
        DuctDD[k + 1]->setDDIndex(d.ddIndex.isNull() ? 0 : qint16(d.ddIndex.number()));
        if (IsPathComplete(d.ductType.text()))
            DuctDD[k + 1]->setSelPath(d.ductType.text());
    }
    for (int k = 0; k < kDuctRuns; ++k)
        setComboText(Combo1[kRuns[k].insulation], r.ducts[k].insulation);
    for (int k = 0; k < kDuctRuns; ++k)
        setComboText(Combo1[kRuns[k].leakage], r.ducts[k].leakage);
    for (int k = 0; k < kDuctRuns; ++k)
        fpDuct[kRuns[k].supply]->setText(r.ducts[k].supplyArea);
    for (int k = 0; k < kDuctRuns; ++k)
        fpDuct[kRuns[k].ret]->setText(r.ducts[k].returnArea);
    for (int k = 0; k < kDuctRuns; ++k) {
        chkDuctConf[kRuns[k].check]->setChecked(r.ducts[k].percentMode);
        chkDuctConf_Click(kRuns[k].check);
    }
    for (int k = 0; k < kDuctRuns; ++k)
        fpDuct[kRuns[k].percent]->setText(num(r.ducts[k].percent));
    for (int k = 0; k < kDuctRuns; ++k) {
        QComboBox *location = Combo2[kRuns[k].location];
        if (r.ducts[k].location.isEmpty())
            location->setCurrentIndex(0);
        else
            setComboText(location, r.ducts[k].location);
        Combo2_Change(kRuns[k].location);
    }
    vsfgCL->setTableText(r.compLeak);
}

void FrmInfVentDuct::showAreaTable()
{
    vsfg->setRowCount(0);
    for (const AreaRow &a : m_record.areas) {
        const int row = vsfg->rowCount();
        vsfg->insertRow(row);
        const QStringList cells{a.name,          num(a.htgSqFt),   num(a.htgHeight), num(a.htgVolume),
                                a.clgMatches ? QStringLiteral("1") : QStringLiteral("0"),
                                num(a.clgSqFt),  num(a.clgHeight), num(a.clgVolume)};
        for (int c = 0; c < cells.size(); ++c)
            vsfg->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    for (int c = 0; c <= 4; ++c)
        vsfg->resizeColumnToContents(c);
}

void FrmInfVentDuct::showResults()
{
    const bool wasFilling = m_filling;
    m_filling = true; // results written into input fields raise no handler work
    const AirLoadRecord &r = m_record;
    const auto set = [this](int index, double x) {
        if (fpdsinput[index])
            fpdsinput[index]->setText(num(x));
    };
    set(21, r.heatedArea);
    set(22, r.heatedVolume);
    set(23, r.cooledArea);
    set(24, r.cooledVolume);
    set(16, r.totalHeatingCFM);
    set(18, r.totalCoolingCFM);
    set(0, r.sqftHeatLoad);
    set(1, r.sqftSensLoad);
    set(2, r.sqftLatLoad);
    fpBDO[0]->setText(num(r.heatingICFM));
    fpBDO[1]->setText(num(r.coolingICFM));
    fpBDO[2]->setText(num(r.leakHeatLoad));
    fpBDO[3]->setText(num(r.leakSensLoad));
    fpBDO[4]->setText(num(r.leakLatLoad));
    fpBDO[6]->setText(num(r.heatingICFM));
    fpBDO[5]->setText(num(r.coolingICFM));
    fpBDO[8]->setText(num(r.componentELA));
    if (r.bdType == 1)
        fpBlowDoor[2]->setText(num(r.bdELA));
    set(9, r.ventHeat);
    set(10, r.ventSens);
    set(11, r.ventLat);
    set(19, r.codeFreshAirCFM);
    set(26, r.minInfiltration);
    set(12, r.codeRequiredVent);
    set(17, r.suggestedFreshAirCFM);
    set(27, r.minInfiltration);
    set(20, r.suggestedVent);
    // The entered airflow is marked while it falls short of the code's.
    const uint back = r.ventilationShort ? 0x8080FFu : 0x80000005u;
    calcInput[13]->setBackColor(back);
    calcInput[15]->setBackColor(back);
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        const DuctRun &d = r.ducts[k];
        set(c.heatLoad, d.systemHeatLoad);
        set(c.sensLoad, d.systemSensLoad);
        set(c.heatFactor, d.heatFactor);
        set(c.coolFactor, d.sensFactor);
        set(c.heatDuct, d.heatLoss);
        set(c.sensDuct, d.sensGain);
        set(c.latDuct, d.latentGain);
        if (d.percentMode) {
            fpDuct[c.supply]->setText(d.supplyArea);
            fpDuct[c.ret]->setText(d.returnArea);
        }
    }
    showPercentTotal();
    m_filling = wasFilling;
}

void FrmInfVentDuct::showPercentTotal()
{
    double total = 0;
    for (const RunControls &c : kRuns)
        total += Val(fpDuct[c.percent]->Text());
    fpdsinput[73]->setText(num(total));
}

void FrmInfVentDuct::showItemLoads()
{
    LoadReadouts *readouts = services().readouts;
    if (!readouts)
        return;
    const AirLoadRecord &r = m_record;
    if (m_face == QLatin1String("inf")) {
        readouts->showLoads(num(r.infHeatLoad()), num(r.infSensLoad()), num(r.infLatLoad()));
    } else if (m_face == QLatin1String("vent")) {
        readouts->showLoads(num(r.ventHeat), num(r.ventSens), num(r.ventLat));
    } else if (m_face == QLatin1String("duct")) {
        readouts->showLoads(num(r.ductHeatLoad()), num(r.ductSensLoad()), num(r.ductLatLoad()));
    }
}

void FrmInfVentDuct::recalcInfiltration()
{
    if (calcBlocked())
        return;
    CalcCurInf(m_record, m_state.dbMJ8Tables);
    showResults();
    showItemLoads();
}

void FrmInfVentDuct::recalcVentilation()
{
    if (calcBlocked())
        return;
    CalcVent(m_record, m_state.dbLoadData, m_state.dbMJ8Tables, services().loads);
    showResults();
    showItemLoads();
}

void FrmInfVentDuct::recalcDucts()
{
    if (calcBlocked())
        return;
    CalcDuct(m_record, JobRows(m_state.dbLoadData), m_state.dbMJ8Tables);
    showResults();
    showItemLoads();
}

void FrmInfVentDuct::SaveNode()
{
    // Nothing is written over the item after a load that failed, while the
    // item is being removed, or before an item was loaded.
    if (m_loadFailed || m_state.gRemovingNode || !holdsItem())
        return;
    const bool ok = trapped(QStringLiteral("SaveNode()"), [&] {
        // Every result is brought up to date before anything is written, and
        // the three stored parts are replaced together.
        Transaction transaction(m_state.dbLoadData);
        AirLoadRecord r = m_record;
        RecomputeAirLoads(r, m_state.dbLoadData, m_state.dbMJ8Tables, services().loads);
        StoreAirLoadRecord(m_state.dbLoadData, r);
        transaction.commit();
        m_record = std::move(r);
    });
    if (!ok)
        return;
    showResults();
    CheckValid();
}

// --- Commands --------------------------------------------------------------

void FrmInfVentDuct::vaBtn1_Click(int index)
{
    if (index == 3) {
        const BusyCursor busy; // taken off on every path
        SaveNode();
        if (m_loadFailed || !holdsItem())
            return;
        trapped(QStringLiteral("vaBtn1_Click()"), [&] {
            double heat = 0, sens = 0, lat = 0;
            QString systemKey = QString::number(m_record.systemId);
            if (m_rollUp) {
                // The base loads only: the roll-up's reduced totals are not
                // kept in the rows (the transaction is not committed).
                Transaction preview(m_state.dbLoadData);
                m_rollUp->RollUpLoads(systemKey, heat, sens, lat, true);
            }
            const double radiant = GetRadiantFloorLoad(JobRows(m_state.dbLoadData), QString::number(m_record.systemId));
            SetDuctSystemLoads(m_record, heat - radiant, sens);
            CalcDuct(m_record, JobRows(m_state.dbLoadData), m_state.dbMJ8Tables);
            showResults();
            showItemLoads();
        });
    } else if (index == 5) {
        QPrinter printer;
        printLeakageGrid(printer);
    } else if (index == 4 || index == 7 || index == 8 || index == 9) {
        FrmDuctEst estimate(Val(fpdsinput[21]->text()), Val(fpdsinput[23]->text()), this);
        if (estimate.exec() == QDialog::Accepted) {
            // The estimates belong to the first run, whichever run asked.
            fpDuct[0]->setText(estimate.supplyText());
            fpDuct[1]->setText(estimate.returnText());
        }
    }
    recalcInfiltration();
}

} // namespace corvane

#include "job/editorregistry.h"
#include "job/job.h"
#include "ui/editors/editorregistration.h"

namespace corvane {

FrmInfVentDuct *registerAirLoadEditor(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                      RollUp *rollUp, QWidget *parent)
{
    auto *form = new FrmInfVentDuct(state, services, parent);
    form->setRollUp(rollUp);
    return RegisterEditor(form, editors, services.job);
}

} // namespace corvane
