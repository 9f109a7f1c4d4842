// The air-load editor's infiltration face: the method tabs, the envelope,
// shielding and blower-door inputs and the component-leakage print-out.

#include "ui/airloads/frminfventduct.h"
#include "ui/airloads/frminfventduct_shared.h"

#include "calc/airloads/infiltration.h"
#include "controls/calcfield/calcdouble.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "ui/airloads/componentleakagegrid.h"
#include "ui/common/entryguard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

namespace corvane {

using namespace infventduct;

void FrmInfVentDuct::TabStrip1_Click()
{
    const int tab = TabStrip1->currentIndex() + 1;
    frameSqFt[0]->setVisible(true);
    frameSqFt[1]->setVisible(tab == 1);
    frameSqFt[2]->setVisible(tab == 1);
    frameBlowDoor->setVisible(tab == 2);
    frameCompLeak->setVisible(tab == 3);
    frameShield->setVisible(tab == 2 || tab == 3);
    vbtHelp0->setVisible(tab == 3);
    if (!filling() && tab >= 1 && tab <= 3)
        m_record.method = QStringList{kMethodSquareFoot, kMethodBlowerDoor, kMethodComponentLeakage}[tab - 1];
    recalcInfiltration();
}

void FrmInfVentDuct::Option2_Click()
{
    const bool single = Option2[0]->isChecked();
    Label7[2]->setEnabled(!single);
    Label7[3]->setEnabled(!single);
    fpBlowDoor[0]->setFieldEnabled(!single);
    fpBlowDoor[1]->setFieldEnabled(!single);
    // The ELA is typed for a single-point test and computed from C and N
    // for a multipoint test.
    fpBlowDoor[2]->setButtonHide(!single);
    fpBlowDoor[2]->setFieldEnabled(single);
    fpBlowDoor[2]->setBackColor(single ? 0x00FFFF80u : 0x80000005u);
    if (!filling())
        m_record.bdType = single ? 0 : 1;
    fpBlowDoor_Change(2);
}

void FrmInfVentDuct::cmbTight_Change(int index)
{
    if (!filling()) {
        QString &target = index == 0 ? m_record.envTight : index == 1 ? m_record.fireTight : m_record.exposures;
        target = cmbTight[index]->currentText();
    }
    recalcInfiltration();
}

void FrmInfVentDuct::cmbFloors_Change()
{
    if (!filling())
        m_record.floors = cmbFloors->currentText();
    recalcInfiltration();
}

void FrmInfVentDuct::cmbShield_Change()
{
    const QString shielding = cmbShield->currentText();
    trapped(QStringLiteral("cmbShield_Change()"), [&] {
        if (const std::optional<QString> description = ShieldingDescription(m_state.dbMJ8Tables, shielding))
            lblShield->setText(*description);
    });
    if (!filling())
        m_record.shielding = shielding;
    recalcInfiltration();
}

void FrmInfVentDuct::fpWind_Change(int index)
{
    if (!filling())
        (index == 0 ? m_record.htgWind : m_record.clgWind) = fpWind[index]->DoubleValue();
    recalcInfiltration();
}

void FrmInfVentDuct::fpBlowDoor_Change(int index)
{
    if (!filling()) {
        const double v = fpBlowDoor[index]->DoubleValue();
        if (index == 0)
            m_record.bdC = v;
        else if (index == 1)
            m_record.bdN = v;
        else if (m_record.bdType == 0)
            m_record.bdELA = v; // typed for a single-point test only
    }
    recalcInfiltration();
}

void FrmInfVentDuct::vbtHelp_Click()
{
    prompt().message(kHelpText, PromptIcon::Information);
}

bool FrmInfVentDuct::printLeakageGrid(QPrinter &printer, bool showDialog)
{
    printer.setDocName(kPrintDocument);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    if (showDialog) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    vsfgCL->setUpdatesEnabled(false);
    QPainter painter;
    const bool started = painter.begin(&printer);
    if (started) {
        // One line per grid row: the description and the three quantities
        // with their rates; group rows bold, header groups blue.
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const QRect area(0, 0, page.width(), page.height());
        QFont plain = painter.font();
        plain.setPointSizeF(9);
        QFont bold = plain;
        bold.setBold(true);
        painter.setFont(plain);
        const int lineHeight = painter.fontMetrics().height() * 5 / 4;
        const int descWidth = area.width() * 2 / 5;
        const int colWidth = (area.width() - descWidth) / 3;
        int y = lineHeight;
        const auto newPageIfFull = [&] {
            if (y + lineHeight > area.height()) {
                printer.newPage();
                y = lineHeight;
            }
        };
        painter.setFont(bold);
        painter.drawText(descWidth, y, QStringLiteral("Tight"));
        painter.drawText(descWidth + colWidth, y, QStringLiteral("Default"));
        painter.drawText(descWidth + 2 * colWidth, y, QStringLiteral("Leaky"));
        y += lineHeight;
        for (int r = 0; r < vsfgCL->rowCount(); ++r) {
            newPageIfFull();
            if (vsfgCL->isGroupRow(r)) {
                painter.setFont(bold);
                painter.setPen(vsfgCL->item(r, 0)->foreground().color());
                painter.drawText(0, y, vsfgCL->cell(r, 0));
                painter.setPen(Qt::black);
            } else {
                painter.setFont(plain);
                painter.drawText(QRect(0, y - lineHeight + 4, descWidth - 4, lineHeight), Qt::AlignLeft,
                                 vsfgCL->cell(r, ComponentLeakageGrid::ColDescription));
                for (int q = 0; q < 3; ++q) {
                    const int column = ComponentLeakageGrid::ColTight + 3 * q;
                    const QString quantity = vsfgCL->cell(r, column);
                    const QString rate = vsfgCL->cell(r, column + 1);
                    if (!rate.isEmpty())
                        painter.drawText(descWidth + q * colWidth, y,
                                         quantity.isEmpty() ? QStringLiteral("- (%1)").arg(rate)
                                                            : QStringLiteral("%1 (%2)").arg(quantity, rate));
                }
            }
            y += lineHeight;
        }
        painter.end();
    }
    vsfgCL->setUpdatesEnabled(true);
    return started;
}

} // namespace corvane
