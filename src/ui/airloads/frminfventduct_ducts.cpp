// The air-load editor's duct face: the runs' locations, insulation,
// leakage, duct systems and percentages.

#include "ui/airloads/frminfventduct.h"
#include "ui/airloads/frminfventduct_shared.h"

#include "calc/airloads/ducts.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "ui/common/entryguard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

using namespace infventduct;

int FrmInfVentDuct::runOfLocation(int comboIndex) const
{
    for (int k = 0; k < kDuctRuns; ++k)
        if (kRuns[k].location == comboIndex)
            return k;
    return -1;
}

void FrmInfVentDuct::Combo2_Change(int index)
{
    const int k = runOfLocation(index);
    if (k < 0)
        return;
    const RunControls &c = kRuns[k];
    const QString location = Combo2[index]->currentText();
    if (!filling())
        m_record.ducts[k].location = location;
    if (kLocations.contains(location)) {
        const bool inputs = location != kConditionedArea;
        const bool heating = location == kUnconditionedArea || location == kCooledNotHeated;
        const bool cooling = location == kUnconditionedArea || location == kHeatedNotCooled;
        DuctDD[k + 1]->setEnabled(inputs);
        for (QWidget *w : std::initializer_list<QWidget *>{lblInf[c.lblIns], Combo1[c.insulation], lblInf[c.lblLeak],
                                                           Combo1[c.leakage], lblInf[c.lblSup], vaBtn1[c.estimate]})
            w->setEnabled(inputs);
        fpDuct[c.supply]->setFieldEnabled(inputs);
        for (const int i : {c.heatLoadLbl, c.heatMul, c.heatFactorLbl, c.heatEq, c.heatDuctLbl})
            Label1[i]->setEnabled(heating);
        for (const int i : {c.heatLoad, c.heatFactor, c.heatDuct})
            fpdsinput[i]->setEnabled(heating);
        for (const int i : {c.coolLoadLbl, c.coolMul, c.coolFactorLbl, c.coolEq, c.coolDuctLbl})
            Label1[i]->setEnabled(cooling);
        for (const int i : {c.sensLoad, c.coolFactor, c.sensDuct})
            fpdsinput[i]->setEnabled(cooling);
        chkDuctConf[c.check]->setEnabled(inputs);
        // Run 1 governs the surface-area fields of every run.
        if (k == 0) {
            for (const RunControls &other : kRuns) {
                fpDuct[other.supply]->setFieldEnabled(inputs);
                fpDuct[other.ret]->setFieldEnabled(inputs);
            }
        }
        if (inputs)
            chkDuctConf_Click(c.check);
    }
    recalcDucts();
}

void FrmInfVentDuct::Combo1_Change(int index)
{
    if (!filling()) {
        for (int k = 0; k < kDuctRuns; ++k) {
            if (kRuns[k].insulation == index)
                m_record.ducts[k].insulation = Combo1[index]->currentText();
            if (kRuns[k].leakage == index)
                m_record.ducts[k].leakage = Combo1[index]->currentText();
        }
    }
    recalcDucts();
}

void FrmInfVentDuct::chkDuctConf_Click(int index)
{
    for (int k = 0; k < kDuctRuns; ++k) {
        if (kRuns[k].check != index)
            continue;
        QCheckBox *box = chkDuctConf[index];
        if (box->checkState() == Qt::Checked)
            framePercent[k]->setVisible(true);
        else if (box->checkState() == Qt::Unchecked)
            framePercent[k]->setVisible(false);
        if (!filling() && box->checkState() != Qt::PartiallyChecked)
            m_record.ducts[k].percentMode = box->isChecked();
    }
    recalcDucts();
}

void FrmInfVentDuct::DuctDD_ItemSelChange(int run)
{
    if (run < 1 || run > kDuctRuns)
        return;
    const int k = run - 1;
    const QString key = DuctDD[run]->ItemSelected().toString();
    if (!filling() && !calcBlocked() && m_record.ducts[k].percentMode && !key.isEmpty())
        RefreshDuctRunAreas(m_record, m_state.dbMJ8Tables);
    if (key.isEmpty()) {
        lblDuctType[kRuns[k].check]->clear();
    } else {
        bool found = false;
        trapped(QStringLiteral("DuctDD_ItemSelChange()"), [&] {
            if (const std::optional<QString> type = DuctSystemType(m_state.dbMJ8Tables, key)) {
                lblDuctType[kRuns[k].check]->setText(*type);
                found = true;
            }
        });
        if (!found)
            return;
    }
    recalcDucts();
}

bool FrmInfVentDuct::CalcpercSA() const
{
    double sum = 0;
    for (const int i : {4, 6, 8, 2})
        sum += fpDuct[i]->DoubleValue();
    return sum > 100;
}

void FrmInfVentDuct::fpDuct_Change(int index)
{
    showPercentTotal();
    if (filling())
        return;
    const bool percent = index == 2 || index == 4 || index == 6 || index == 8;
    if (percent) {
        if (CalcpercSA()) {
            // The entered share is not taken over: the record keeps the last
            // shares that added up to 100 or less.
            prompt().message(kPercentTooHigh);
            fpDuct[index]->setFocus();
            return;
        }
        for (int k = 0; k < kDuctRuns; ++k)
            m_record.ducts[k].percent = fpDuct[kRuns[k].percent]->DoubleValue();
    } else {
        for (int k = 0; k < kDuctRuns; ++k) {
            if (kRuns[k].supply == index)
                m_record.ducts[k].supplyArea = fpDuct[index]->Text();
            if (kRuns[k].ret == index)
                m_record.ducts[k].returnArea = fpDuct[index]->Text();
        }
    }
    recalcDucts();
}

} // namespace corvane
