#include "ui/airloads/frmductest.h"

#include "calc/airloads/ductestimate.h"
#include "controls/calcfield/calcdouble.h"
#include "data/numbers.h"
#include "data/prompt.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace corvane {

FrmDuctEst::FrmDuctEst(double heatedArea, double cooledArea, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDuctEst"));
    setWindowTitle(QStringLiteral("Corvane - Duct Surface Area Estimator"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < int(cD.size()); ++i) {
        cD[i] = new quenta::calcDouble(this);
        cD[i]->setObjectName(QStringLiteral("cD%1").arg(i));
        cD[i]->setIndex(i);
        cD[i]->setMinimumWidth(90);
    }
    // Supply: SqFt x 0.27 = supply area; Return: floor area x 0.05 x returns = return area.
    grid->addWidget(new QLabel(QStringLiteral("Supply:"), this), 0, 0);
    grid->addWidget(cD[SupplyArea], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("X 0.27 ="), this), 0, 2);
    grid->addWidget(cD[SupplyEstimate], 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("SqFt:"), this), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sq. Ft. of Supply Duct Surface Area"), this), 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Return:"), this), 2, 0);
    grid->addWidget(cD[ReturnArea], 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("X 0.05 X"), this), 2, 2);
    grid->addWidget(cD[Returns], 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("="), this), 2, 4);
    grid->addWidget(cD[ReturnEstimate], 2, 5);
    grid->addWidget(new QLabel(QStringLiteral("Floor Area"), this), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("# of Returns"), this), 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Sq. Ft. of Return Duct Surface Area"), this), 3, 5);
    btnReturn = new QPushButton(QStringLiteral("Return"), this);
    btnReturn->setObjectName(QStringLiteral("vaBtn1"));
    grid->addWidget(btnReturn, 4, 5);
    for (quenta::calcDouble *field : cD) {
        connect(field, &quenta::calcDouble::Change, this, [this](int) { cD_Change(); });
        connect(field, &quenta::calcDouble::Click, this, [this](int, short &) { cD_Change(); });
    }
    connect(btnReturn, &QPushButton::clicked, this, &FrmDuctEst::vaBtn1_Click);

    const QString area = NumberText(EstimateFloorArea(heatedArea, cooledArea));
    cD[Returns]->setText(QStringLiteral("1"));
    cD[SupplyArea]->setText(area);
    cD[ReturnArea]->setText(area);
    cD_Change();
}

void FrmDuctEst::cD_Change()
{
    if (m_filling)
        return;
    m_filling = true; // the results are fields too; their change must not recompute
    cD[SupplyEstimate]->setText(NumberText(EstimateSupplyDuctArea(cD[SupplyArea]->DoubleValue())));
    cD[ReturnEstimate]->setText(NumberText(EstimateReturnDuctArea(cD[Returns]->DoubleValue(),
                                                                  cD[ReturnArea]->DoubleValue())));
    m_filling = false;
}

QString FrmDuctEst::supplyText() const
{
    return cD[SupplyEstimate]->Text();
}

QString FrmDuctEst::returnText() const
{
    return cD[ReturnEstimate]->Text();
}

void FrmDuctEst::vaBtn1_Click()
{
    if (!ValidReturnCount(cD[Returns]->DoubleValue())) {
        prompt().message(QStringLiteral("Error: number of returns must be between one and five (if there are more "
                                        "that five returns, use five as the input)."),
                         PromptIcon::Exclamation);
        return;
    }
    accept();
}

} // namespace corvane
