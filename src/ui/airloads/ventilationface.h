#pragma once
// The ventilation face of the air-load editor: the code requirements, the
// suggested ventilation, the ventilation and exhaust airflows, the ERV/HRV
// settings and the ventilation loads. A user edit goes into the bound inputs
// and is announced; filling from the inputs raises no edit.

#include "calc/airloads/airloadinputs.h"
#include "ui/airloads/airloadcontrols.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quenta {
class calcDouble;
}

namespace corvane {

class VentilationFace : public QWidget {
public:
    static inline const QString kSerRange =
        QStringLiteral("SER values must be between 0 and 1. Example: 65% should be entered as 0.65.");

    explicit VentilationFace(QWidget *parent = nullptr);

    void bind(AirLoadInputs *inputs) { m_inputs = inputs; }
    // Called after a user edit has changed the bound inputs.
    std::function<void()> onEdit;

    void startAfresh();
    void showInputs(const AirLoadInputs &r);
    void showResults(const AirLoadResults &r);
    void clearResults();
    // "Ventilation Only" is chosen (a choice of the editor, kept for every item).
    bool ventilationOnly() const;

    QLabel *title = nullptr; // Label2_3
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame8 = nullptr;
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *chkHRV = nullptr;
    std::array<QRadioButton *, infventduct::VentSource::Count> Option1{};
    std::array<QFrame *, infventduct::SumLine::Count> Line1{};
    std::array<QLabel *, infventduct::VentLabel::Count> Label1{};
    // This face's elements of the form's arrays (the others null).
    std::array<QLineEdit *, infventduct::Readout::Count> fpdsinput{};
    std::array<quenta::calcDouble *, infventduct::CalcInput::Count> calcInput{};

    // Handlers, as the controls raise them.
    void Check3_Click();
    void Option1_Click();
    void chkHRV_Click();
    void calcInput_Change(int index);
    bool calcInput_Validate(int index);

private:
    QLabel *label(int index, const QString &caption, QWidget *parent);
    quenta::calcDouble *input(int index, QWidget *parent);
    QGroupBox *buildCode();
    QGroupBox *buildSuggestions();
    QGroupBox *buildInputs();
    QGroupBox *buildLoads();
    QGroupBox *buildRecovery();
    void connectControls();
    // The enabled state that follows the code box, the code choice and the
    // recovery box.
    void showCodeUse();
    void showVentSource();
    void showRecovery();

    AirLoadInputs *m_inputs = nullptr;
};

} // namespace corvane
