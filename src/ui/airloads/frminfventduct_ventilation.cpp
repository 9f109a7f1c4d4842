// The air-load editor's ventilation face: code and HRV options and the
// ventilation and infiltration inputs.

#include "ui/airloads/frminfventduct.h"
#include "ui/airloads/frminfventduct_shared.h"

#include "calc/airloads/ventilation.h"
#include "controls/calcfield/calcdouble.h"
#include "data/helpers.h"
#include "data/prompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace corvane {

using namespace infventduct;

void FrmInfVentDuct::Check3_Click()
{
    const bool on = Check3->isChecked();
    calcInput[6]->setFieldEnabled(on);
    calcInput[11]->setFieldEnabled(on);
    for (QRadioButton *o : Option1)
        o->setEnabled(on);
    for (const int i : {19, 26, 12})
        fpdsinput[i]->setEnabled(on);
    for (const int i : {0, 1, 2, 8, 42, 3, 43})
        Label1[i]->setEnabled(on);
    Line1[0]->setStyleSheet(on ? QString() : QStringLiteral("color: rgb(128, 128, 128)"));
    if (!filling())
        m_record.codeUse = on;
}

void FrmInfVentDuct::Option1_Click()
{
    m_record.ventilationOnly = Option1[1]->isChecked(); // not stored: stays for every item
    if (!calcBlocked()) {
        CodeCFM(m_record);
        showResults();
    }
    const bool infiltrationCounts = Option1[0]->isChecked();
    Label1[43]->setEnabled(infiltrationCounts);
    Label1[42]->setEnabled(infiltrationCounts);
    fpdsinput[26]->setEnabled(infiltrationCounts);
}

void FrmInfVentDuct::chkHRV_Click()
{
    const bool on = chkHRV->isChecked();
    for (const int i : {46, 47, 48, 51})
        Label1[i]->setEnabled(on);
    for (const int i : {2, 12, 14, 15})
        calcInput[i]->setFieldEnabled(on);
    if (!filling())
        m_record.hrvUse = on;
    if (!on)
        calcInput[15]->setText(QStringLiteral("0"));
    calcInput_Change(13);
}

void FrmInfVentDuct::calcInput_Change(int index)
{
    quenta::calcDouble *f = calcInput[index];
    if (!f)
        return;
    const double v = f->DoubleValue();
    if (!filling()) {
        AirLoadRecord &r = m_record;
        switch (index) {
        case 0: r.bedrooms = v; break;
        case 1: r.occupants = v; break;
        case 2: r.hrvLatentSER = v; break;
        case 5: r.fireplaces = v; break;
        case 6: r.codeACH = v; break;
        case 10: r.burnerBTUH = v; break;
        case 11: r.codeCFM = v; break;
        case 12: r.hrvCoolingSER = v; break;
        case 13: r.specifiedVent = v; break;
        case 14: r.hrvHeatingSER = v; break;
        case 15: r.hrvCFM = v; break;
        case 16: r.specifiedExhaust = v; break;
        default: break;
        }
    }
    switch (index) {
    case 0:
        // Occupants follow the bedrooms, also while an item loads (the
        // stored occupants come after).
        calcInput[1]->setText(num(Val(f->Text()) + 1));
        recalcInfiltration();
        break;
    case 1: case 5: case 6: case 10: case 11: case 16:
        recalcInfiltration(); // ends with the required ventilation
        break;
    case 13: case 2: case 12: case 14: case 15:
        recalcVentilation();
        break;
    default:
        break;
    }
}

bool FrmInfVentDuct::calcInput_Validate(int index)
{
    if (index != 2 && index != 12 && index != 14)
        return true;
    const double v = calcInput[index]->DoubleValue();
    if (v >= 0 && v <= 1)
        return true;
    prompt().message(kSerRange);
    return false;
}

} // namespace corvane
