#pragma once
// The duct face of the air-load editor: the four supply-air runs (location,
// duct system, insulation, leakage, surface areas or share of the system)
// with their duct loads, the total share and the preview command. A user
// edit goes into the bound inputs and is announced; filling from the inputs
// raises no edit.

#include "calc/airloads/airloadinputs.h"
#include "ui/airloads/airloadcontrols.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane {

class DuctFace : public QWidget {
public:
    static inline const QString kPercentTooHigh = QStringLiteral("Total Supply Duct % cannot be greater than 100");

    explicit DuctFace(QWidget *parent = nullptr);

    void bind(AirLoadInputs *inputs) { m_inputs = inputs; }
    // Called after a user edit has changed the bound inputs.
    std::function<void()> onEdit;
    // The system type of a duct system id (none: not found, reported).
    std::function<std::optional<QString>(const QString &)> ductSystemType;
    // A command button was clicked (Preview, or a run's Estimate).
    std::function<void(int command)> onCommand;

    void startAfresh();
    // The duct systems' lists read again; the choices shown raise no edit.
    void refreshLists();
    void showInputs(const AirLoadInputs &r);
    void showResults(const AirLoadResults &r);
    void clearResults();
    // The estimated surface areas into run 1's fields, as a user types them.
    void enterEstimate(const QString &supply, const QString &ret);
    // The four supply percentages add up to more than 100.
    bool CalcpercSA() const;

    QLabel *title = nullptr; // Label2_1
    QTabWidget *SSTab1 = nullptr;
    std::array<QComboBox *, infventduct::kLocationCombos> Combo2{};
    std::array<QComboBox *, infventduct::kRunCombos> Combo1{};
    std::array<QCheckBox *, infventduct::kRunChecks> chkDuctConf{};
    std::array<quenta::calcDouble *, infventduct::kDuctFields> fpDuct{};
    std::array<tavrel::Tavrel *, kDuctRuns + 1> DuctDD{}; // runs 1..4
    std::array<QLabel *, infventduct::kRunChecks> lblDuctType{};
    std::array<QFrame *, kDuctRuns> framePercent{}; // runs 1..4 (Frame11, Frame13, Frame15)
    std::array<QLabel *, infventduct::kInfLabels> lblInf{};
    std::array<QLabel *, kDuctRuns> lblLocation{}; // Label9 .. Label12
    // This face's elements of the form's arrays (the others null).
    std::array<QLabel *, infventduct::VentLabel::Count> Label1{};
    std::array<QLineEdit *, infventduct::Readout::Count> fpdsinput{};
    std::array<QPushButton *, infventduct::Command::Count> vaBtn1{};

    // Handlers, as the controls raise them.
    void Combo2_Change(int index);
    void Combo1_Change(int index);
    void chkDuctConf_Click(int index);
    void DuctDD_ItemSelChange(int run);
    void fpDuct_Change(int index);

private:
    QWidget *buildRun(int k);
    QWidget *buildRunInputs(int k, QWidget *tab);
    QWidget *buildRunResults(int k, QWidget *tab);
    void buildBottom(QVBoxLayout *v);
    void connectControls();
    QLabel *label(int index, const QString &caption, QWidget *parent);
    int runOfLocation(int comboIndex) const;
    // The enabled states that follow a run's location, the percentage
    // frame that follows its box, the type of its duct system and the
    // percentages' total.
    void showLocation(int k);
    void showPercentMode(int k);
    bool showDuctType(int k);
    void showPercentTotal();
    // The supply shares as typed in the runs' percentage fields.
    std::array<double, kDuctRuns> typedShares() const;
    void announce();

    AirLoadInputs *m_inputs = nullptr;
};

} // namespace corvane
