#pragma once
// "Duct Surface Area Estimator": supply and return duct surface areas of a
// system from its floor area and its number of returns. Opened modally for
// the first duct run; "Return" hands the two estimates back.

#include <QDialog>

#include <array>

namespace quenta {
class calcDouble;
}
class QPushButton;

namespace corvane {

class FrmDuctEst : public QDialog {
    Q_OBJECT
public:
    // Both floor areas start at the larger of the heated and cooled area.
    FrmDuctEst(double heatedArea, double cooledArea, QWidget *parent = nullptr);

    // The fields of cD.
    enum Field { SupplyArea = 0, SupplyEstimate = 1, ReturnArea = 2, Returns = 3, ReturnEstimate = 4, FieldCount = 5 };
    std::array<quenta::calcDouble *, FieldCount> cD{};
    QPushButton *btnReturn = nullptr; // "Return"

    // The estimates as the fields show them (valid after "Return").
    QString supplyText() const;
    QString returnText() const;

    // "Return": closes with the estimates when the number of returns is one
    // to five, otherwise says so and stays open.
    void vaBtn1_Click();

private:
    void cD_Change();
    bool m_filling = false;
};

} // namespace corvane
