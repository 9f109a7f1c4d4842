// The air-load editor's ventilation face: its layout, the code and HRV
// options and the ventilation and infiltration inputs.

#include "ui/airloads/ventilationface.h"

#include "controls/calcfield/calcdouble.h"
#include "data/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>
#include <tuple>
#include <vector>

namespace corvane {

using namespace infventduct;

namespace {

// The recovery efficiencies, checked as the focus leaves them.
constexpr int kEfficiencies[] = {CalcInput::HrvLatentSer, CalcInput::HrvCoolingSer, CalcInput::HrvHeatingSer};
// The inputs that follow the ERV/HRV box.
constexpr int kRecoveryInputs[] = {CalcInput::HrvLatentSer, CalcInput::HrvCoolingSer, CalcInput::HrvHeatingSer,
                                   CalcInput::HrvCfm};
// The labels of the four recovery inputs. Their order differs from kRecoveryInputs, which does no
// harm: showRecovery walks each list on its own and never pairs them by position.
constexpr int kRecoveryLabels[] = {VentLabel::HrvCoolingSer, VentLabel::HrvHeatingSer, VentLabel::HrvCfm,
                                   VentLabel::HrvLatentSer};

QFrame *sumLine(QWidget *parent)
{
    auto *l = new QFrame(parent);
    l->setFrameShape(QFrame::HLine);
    return l;
}

} // namespace

// The five groups are built before the first showCodeUse and showRecovery, which follow the
// pointers the builders store in Label1, calcInput, fpdsinput, Option1 and Line1 without a null
// check. A control left out of its builder would crash here.
VentilationFace::VentilationFace(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frameVent"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    title = faceTitle(this, QStringLiteral("Ventilation"), QStringLiteral("Label2_3"));
    v->addWidget(title);
    // The grid starts without a parent and is taken over by v in addLayout. The groups already
    // have this face as their parent from their builders.
    auto *grid = new QGridLayout;
    grid->addWidget(buildCode(), 0, 0);
    grid->addWidget(buildSuggestions(), 0, 1);
    grid->addWidget(buildInputs(), 1, 0);
    grid->addWidget(buildRecovery(), 1, 1);
    grid->addWidget(buildLoads(), 2, 0);
    v->addLayout(grid);
    v->addStretch();

    // The design state: the code and recovery inputs off until ticked.
    showCodeUse();
    showRecovery();
    // Connected last, so the ticks and enabled states set while building raise no handler. The
    // calcInput loop in connectControls also needs the fields to exist, since it passes over null
    // slots.
    connectControls();
}

// Stores the label under its index and names it after it, so index 3 becomes "Label1_3". The index
// must lie below VentLabel::Count, as the array access is unchecked, and using one index twice
// would lose the first pointer. The parent owns the label.
QLabel *VentilationFace::label(int index, const QString &caption, QWidget *parent)
{
    Label1[index] = named(new QLabel(caption, parent), QStringLiteral("Label1_%1").arg(index));
    return Label1[index];
}

// Makes the field for one CalcInput slot. The field is told its index as well, because
// connectControls hands the number that arrives with Change straight to calcInput_Change, which
// uses it to find the field and the value to store.
quenta::calcDouble *VentilationFace::input(int index, QWidget *parent)
{
    calcInput[index] = named(new quenta::calcDouble(parent), QStringLiteral("calcInput_%1").arg(index));
    calcInput[index]->setIndex(index);
    calcInput[index]->setMaximumWidth(110);
    return calcInput[index];
}

// Lays the group out on four columns. Everything that must grey out with Check3 is kept in a
// member or an array slot here, for showCodeUse reaches the controls through those.
QGroupBox *VentilationFace::buildCode()
{
    Frame2 = named(new QGroupBox(QStringLiteral("Code Ventilation Requirements"), this), "Frame2");
    auto *code = new QGridLayout(Frame2);
    Check3 = named(new QCheckBox(QStringLiteral("Local codes specify ventilation requirements"), Frame2), "Check3");
    code->addWidget(Check3, 0, 0, 1, 4);
    code->addWidget(label(VentLabel::CodeAch, "Code ACH", Frame2), 1, 0);
    code->addWidget(input(CalcInput::CodeAch, Frame2), 1, 1);
    code->addWidget(label(VentLabel::CodeCfm, "Code CFM", Frame2), 1, 2);
    code->addWidget(input(CalcInput::CodeCfm, Frame2), 1, 3);
    code->addWidget(label(VentLabel::ProvidedBy, "Ventilation can be provided by:", Frame2), 2, 0, 1, 4);
    Option1[VentSource::InfiltrationAndVentilation] =
        named(new QRadioButton(QStringLiteral("Infiltration and Ventilation"), Frame2), "Option1_0");
    Option1[VentSource::VentilationOnly] = named(new QRadioButton(QStringLiteral("Ventilation Only"), Frame2),
                                                 "Option1_1");
    // Radio buttons under one parent exclude each other, so ticking this one is enough to leave
    // "Ventilation Only" off. Both must stay children of Frame2 for that to hold.
    Option1[VentSource::InfiltrationAndVentilation]->setChecked(true);
    code->addWidget(Option1[VentSource::InfiltrationAndVentilation], 3, 0, 1, 2);
    code->addWidget(Option1[VentSource::VentilationOnly], 3, 2, 1, 2);
    // The readouts are made before the rows below place them, because addWidget needs the finished
    // widget. The array index also gives each its object name.
    for (const int i : {Readout::CodeFreshAirCfm, Readout::CodeMinInfiltration, Readout::CodeRequiredVent})
        fpdsinput[i] = readout(Frame2, QStringLiteral("fpdsinput_%1").arg(i));
    code->addWidget(label(VentLabel::CodeFreshAir, "Code Req. Fresh Air CFM:", Frame2), 4, 1, 1, 2);
    code->addWidget(fpdsinput[Readout::CodeFreshAirCfm], 4, 3);
    code->addWidget(label(VentLabel::MinInfiltrationSign, "-", Frame2), 5, 0);
    code->addWidget(label(VentLabel::MinInfiltration, "Minimum Infiltration:", Frame2), 5, 1, 1, 2);
    code->addWidget(fpdsinput[Readout::CodeMinInfiltration], 5, 3);
    Line1[SumLine::Code] = named(sumLine(Frame2), "Line1_0");
    code->addWidget(Line1[SumLine::Code], 6, 1, 1, 3);
    code->addWidget(label(VentLabel::CodeRequired, "Code Required Ventilation:", Frame2), 7, 1, 1, 2);
    code->addWidget(fpdsinput[Readout::CodeRequiredVent], 7, 3);
    return Frame2;
}

// Captions that no code switches on or off are plain labels owned by the group; just the minus
// sign gets a Label1 slot.
QGroupBox *VentilationFace::buildSuggestions()
{
    Frame1 = named(new QGroupBox(QStringLiteral("MJ8 Ventilation Suggestions"), this), "Frame1");
    auto *sug = new QGridLayout(Frame1);
    // Each tuple is one row: the field's index, its caption and its grid row. The string literals
    // decay to const char * in the tuples, so captions of different lengths still give one type,
    // as the braced list needs.
    for (const auto &[index, caption, row] :
         {std::tuple{CalcInput::Bedrooms, "Bedrooms", 0},
          std::tuple{CalcInput::Occupants, "Occupants (# of Bedrooms + 1):", 1},
          std::tuple{CalcInput::BurnerBtuh, "Burner BTUH (0 for Direct Vent):", 2}}) {
        sug->addWidget(new QLabel(QString::fromLatin1(caption), Frame1), row, 0, 1, 2);
        sug->addWidget(input(index, Frame1), row, 2);
    }
    for (const int i : {Readout::SuggestedFreshAirCfm, Readout::SuggestedMinInfiltration, Readout::SuggestedVent})
        fpdsinput[i] = readout(Frame1, QStringLiteral("fpdsinput_%1").arg(i));
    sug->addWidget(new QLabel(QStringLiteral("MJ8 Sug. Fresh Air CFM:"), Frame1), 3, 1);
    sug->addWidget(fpdsinput[Readout::SuggestedFreshAirCfm], 3, 2);
    sug->addWidget(label(VentLabel::SuggestedMinInfiltrationSign, "-", Frame1), 4, 0);
    sug->addWidget(new QLabel(QStringLiteral("Minimum Infiltration:"), Frame1), 4, 1);
    sug->addWidget(fpdsinput[Readout::SuggestedMinInfiltration], 4, 2);
    Line1[SumLine::Suggestion] = named(sumLine(Frame1), "Line1_1");
    sug->addWidget(Line1[SumLine::Suggestion], 5, 1, 1, 2);
    sug->addWidget(new QLabel(QStringLiteral("MJ8 Sug. Ventilation:"), Frame1), 6, 1);
    sug->addWidget(fpdsinput[Readout::SuggestedVent], 6, 2);
    return Frame1;
}

// These two fields have no box that governs them: neither showCodeUse nor showRecovery touches
// them, so they stay open to entry.
QGroupBox *VentilationFace::buildInputs()
{
    Frame8 = named(new QGroupBox(QStringLiteral("Ventilation Inputs"), this), "Frame8");
    auto *inputs = new QGridLayout(Frame8);
    inputs->addWidget(new QLabel(QStringLiteral("Ventilation CFM:"), Frame8), 0, 0);
    inputs->addWidget(input(CalcInput::VentilationCfm, Frame8), 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Exhaust CFM:"), Frame8), 1, 0);
    inputs->addWidget(input(CalcInput::ExhaustCfm, Frame8), 1, 1);
    auto *note = new QLabel(QStringLiteral("Note: Ventilation CFM must be specified by the practitioner. Consider the "
                                           "calculated results for code required ventilation and MJ8 suggested "
                                           "ventilation."),
                            Frame8);
    // Without wrapping, the note would be one long line and would force the whole left column to
    // its width.
    note->setWordWrap(true);
    inputs->addWidget(note, 2, 0, 1, 2);
    return Frame8;
}

// Builds the three load readouts. Nothing is computed here: showResults fills them and
// clearResults empties them.
QGroupBox *VentilationFace::buildLoads()
{
    Frame5 = named(new QGroupBox(QStringLiteral("Ventilation Calculations"), this), "Frame5_2");
    auto *loads = new QGridLayout(Frame5);
    loads->addWidget(new QLabel(QStringLiteral("Ventilation Load:"), Frame5), 0, 0, 1, 2);
    for (const auto &[index, caption, row] :
         {std::tuple{Readout::VentHeat, "Heating:", 1}, std::tuple{Readout::VentSens, "Sensible Cooling:", 2},
          std::tuple{Readout::VentLat, "Latent Cooling:", 3}}) {
        fpdsinput[index] = readout(Frame5, QStringLiteral("fpdsinput_%1").arg(index));
        loads->addWidget(new QLabel(QString::fromLatin1(caption), Frame5), row, 0);
        loads->addWidget(fpdsinput[index], row, 1);
    }
    return Frame5;
}

// Builds the rows that chkHRV governs. A further recovery row would also need its indices in
// kRecoveryInputs and kRecoveryLabels, or it would stay enabled with the box off.
QGroupBox *VentilationFace::buildRecovery()
{
    Frame4 = named(new QGroupBox(QStringLiteral("ERV/HRV Settings"), this), "Frame4");
    auto *hrv = new QGridLayout(Frame4);
    chkHRV = named(new QCheckBox(QStringLiteral("ERV/HRV will be used"), Frame4), "chkHRV");
    hrv->addWidget(chkHRV, 0, 0, 1, 2);
    for (const auto &[index, labelIndex, caption, row] :
         {std::tuple{CalcInput::HrvCfm, VentLabel::HrvCfm, "ERV/HRV CFM:", 1},
          std::tuple{CalcInput::HrvHeatingSer, VentLabel::HrvHeatingSer, "Heating SER:", 2},
          std::tuple{CalcInput::HrvCoolingSer, VentLabel::HrvCoolingSer, "Cooling SER:", 3},
          std::tuple{CalcInput::HrvLatentSer, VentLabel::HrvLatentSer, "Latent SER:", 4}}) {
        hrv->addWidget(label(labelIndex, QString::fromLatin1(caption), Frame4), row, 0);
        hrv->addWidget(input(index, Frame4), row, 1);
    }
    return Frame4;
}

// The boxes are followed through toggled, which also fires when code changes them. That is why
// startAfresh and showInputs must block signals before they set a box.
void VentilationFace::connectControls()
{
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(chkHRV, &QCheckBox::toggled, this, [this] { chkHRV_Click(); });
    // A change of choice toggles both buttons, one off and one on. Acting only on the one turned
    // on makes it a single edit instead of two.
    for (QRadioButton *o : Option1)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Option1_Click();
        });
    for (quenta::calcDouble *f : calcInput)
        if (f)
            connect(f, &quenta::calcDouble::Change, this, [this](int i) { calcInput_Change(i); });
    // The recovery efficiencies are checked as the focus leaves them; an
    // efficiency outside 0 to 1 keeps the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        for (const int i : kEfficiencies) {
            quenta::calcDouble *f = calcInput[i];
            // A field is checked only when the focus was inside it and has gone outside it, so
            // moves between its own child widgets do not count. A null now, as when no widget
            // takes the focus, counts as leaving. Validation stands last in the condition because
            // it can show a message, which must not appear for other focus changes.
            if (old && f->isAncestorOf(old) && !(now && f->isAncestorOf(now)) && !calcInput_Validate(i))
                f->setFocus();
        }
    });
}

bool VentilationFace::ventilationOnly() const
{
    return Option1[VentSource::VentilationOnly]->isChecked();
}

// Sets the enabled state from the box alone and stores nothing, so it can run from the
// constructor, from a click and while filling. Callers that block the box's signals must call it
// themselves.
void VentilationFace::showCodeUse()
{
    const bool on = Check3->isChecked();
    calcInput[CalcInput::CodeAch]->setFieldEnabled(on);
    calcInput[CalcInput::CodeCfm]->setFieldEnabled(on);
    for (QRadioButton *o : Option1)
        o->setEnabled(on);
    for (const int i : {Readout::CodeFreshAirCfm, Readout::CodeMinInfiltration, Readout::CodeRequiredVent})
        fpdsinput[i]->setEnabled(on);
    for (const int i : {VentLabel::CodeAch, VentLabel::CodeCfm, VentLabel::ProvidedBy, VentLabel::CodeFreshAir,
                        VentLabel::MinInfiltration, VentLabel::CodeRequired, VentLabel::MinInfiltrationSign})
        Label1[i]->setEnabled(on);
    // A line has no text to grey, so its off state is shown by colour in a style sheet instead of
    // by the enabled flag.
    Line1[SumLine::Code]->setStyleSheet(on ? QString() : QStringLiteral("color: rgb(128, 128, 128)"));
}

// Enables the minimum infiltration row, sign included, only while infiltration may provide part of
// the requirement. These controls are also set by showCodeUse, so the later of the two calls
// decides how they look.
void VentilationFace::showVentSource()
{
    const bool infiltrationCounts = Option1[VentSource::InfiltrationAndVentilation]->isChecked();
    Label1[VentLabel::MinInfiltrationSign]->setEnabled(infiltrationCounts);
    Label1[VentLabel::MinInfiltration]->setEnabled(infiltrationCounts);
    fpdsinput[Readout::CodeMinInfiltration]->setEnabled(infiltrationCounts);
}

void VentilationFace::showRecovery()
{
    const bool on = chkHRV->isChecked();
    for (const int i : kRecoveryLabels)
        Label1[i]->setEnabled(on);
    for (const int i : kRecoveryInputs)
        calcInput[i]->setFieldEnabled(on);
}

// The new value is stored before onEdit, so that a listener reading the bound inputs finds the
// box's present state. Without bound inputs the display still changes and onEdit is still called.
void VentilationFace::Check3_Click()
{
    showCodeUse();
    if (m_inputs)
        m_inputs->codeUse = Check3->isChecked();
    if (onEdit)
        onEdit();
}

// Runs for the button that was turned on, when the exclusive pair has already settled, so
// ventilationOnly gives the new choice.
void VentilationFace::Option1_Click()
{
    if (m_inputs)
        m_inputs->ventilationOnly = ventilationOnly(); // not stored: stays for every item
    if (onEdit)
        onEdit();
    // Placed after onEdit, so the minimum infiltration row ends up matching the choice whatever
    // enabled state the callback leaves behind.
    showVentSource();
}

// Turning the box off zeroes the field first and stores afterwards, so the stored airflow is read
// from the field that was just reset. With 150 entered, unticking shows and stores 0, and ticking
// again keeps 0 until a new airflow is typed. The efficiencies are left as they are.
void VentilationFace::chkHRV_Click()
{
    const bool on = chkHRV->isChecked();
    showRecovery();
    if (!on) {
        // Without a recovery unit there is no recovery airflow.
        const QSignalBlocker block(calcInput[CalcInput::HrvCfm]);
        calcInput[CalcInput::HrvCfm]->setText(QStringLiteral("0"));
    }
    if (m_inputs) {
        m_inputs->hrvUse = on;
        m_inputs->hrvCFM = calcInput[CalcInput::HrvCfm]->DoubleValue();
        m_inputs->specifiedVent = calcInput[CalcInput::VentilationCfm]->DoubleValue();
    }
    if (onEdit)
        onEdit();
}

// Copies one field's number into the matching member of the bound inputs, then announces the edit.
// A new CalcInput field needs a case here and a line in showInputs, or its value would be shown or
// stored in one direction only.
void VentilationFace::calcInput_Change(int index)
{
    quenta::calcDouble *f = calcInput[index];
    if (!f)
        return;
    const double v = f->DoubleValue();
    if (m_inputs) {
        AirLoadInputs &r = *m_inputs;
        switch (index) {
        case CalcInput::Bedrooms: r.bedrooms = v; break;
        case CalcInput::Occupants: r.occupants = v; break;
        case CalcInput::HrvLatentSer: r.hrvLatentSER = v; break;
        case CalcInput::CodeAch: r.codeACH = v; break;
        case CalcInput::BurnerBtuh: r.burnerBTUH = v; break;
        case CalcInput::CodeCfm: r.codeCFM = v; break;
        case CalcInput::HrvCoolingSer: r.hrvCoolingSER = v; break;
        case CalcInput::VentilationCfm: r.specifiedVent = v; break;
        case CalcInput::HrvHeatingSer: r.hrvHeatingSER = v; break;
        case CalcInput::HrvCfm: r.hrvCFM = v; break;
        case CalcInput::ExhaustCfm: r.specifiedExhaust = v; break;
        default: break;
        }
        // The dependence runs one way: typing the occupants leaves the bedrooms alone, and the
        // typed number stands until the bedrooms change again.
        if (index == CalcInput::Bedrooms) {
            // The occupants follow the bedrooms.
            r.occupants = OccupantsOfBedrooms(v);
            // Blocked because the occupants were stored just above; otherwise the new text could
            // come back through calcInput_Change and call onEdit twice for one keystroke.
            const QSignalBlocker block(calcInput[CalcInput::Occupants]);
            calcInput[CalcInput::Occupants]->setText(num(r.occupants));
        }
    }
    if (onEdit)
        onEdit();
}

// Returns false only for an efficiency out of range, after showing the message. It changes neither
// the field nor the bound inputs; putting the focus back is left to the caller in connectControls.
bool VentilationFace::calcInput_Validate(int index)
{
    if (index != CalcInput::HrvLatentSer && index != CalcInput::HrvCoolingSer && index != CalcInput::HrvHeatingSer)
        return true;
    const double v = calcInput[index]->DoubleValue();
    // Both ends are allowed: 0, 0.65 and 1 pass, while 65, a percentage typed as it reads, is
    // refused.
    if (v >= 0 && v <= 1)
        return true;
    prompt().message(kSerRange);
    return false;
}

// Puts the choices back to the design state and empties the readouts. It neither writes the bound
// inputs nor calls onEdit, and the texts of the input fields stay.
void VentilationFace::startAfresh()
{
    {
        const QSignalBlocker code(Check3);
        const QSignalBlocker recovery(chkHRV);
        // Both buttons are blocked because ticking one also unticks the other, and each would
        // signal its own change.
        const QSignalBlocker both(Option1[VentSource::InfiltrationAndVentilation]);
        const QSignalBlocker only(Option1[VentSource::VentilationOnly]);
        Option1[VentSource::InfiltrationAndVentilation]->setChecked(true);
        Check3->setChecked(false);
        chkHRV->setChecked(false);
    }
    // The order matters: showVentSource enables the minimum infiltration row, as infiltration has
    // just been chosen, and showCodeUse then disables it with the rest because Check3 is off. The
    // other way round the row would stay lit in a disabled group.
    showVentSource();
    showCodeUse();
    showRecovery();
    clearResults();
}

void VentilationFace::clearResults()
{
    for (QLineEdit *field : fpdsinput)
        if (field)
            field->clear();
}

// Fills the face from r. The blocking matters most when r is the bound record itself: setting the
// bedrooms would otherwise recompute its occupants before they are shown, and lose a number the
// user had typed. The ventilation choice is not read from r.
void VentilationFace::showInputs(const AirLoadInputs &r)
{
    // Held in a vector so that the blocks last until the function returns; each blocker then puts
    // back its control's former signal state.
    std::vector<std::unique_ptr<QSignalBlocker>> blocked;
    blocked.push_back(std::make_unique<QSignalBlocker>(Check3));
    blocked.push_back(std::make_unique<QSignalBlocker>(chkHRV));
    for (quenta::calcDouble *f : calcInput)
        if (f)
            blocked.push_back(std::make_unique<QSignalBlocker>(f));
    Check3->setChecked(r.codeUse);
    // With the box's signals blocked, Check3_Click does not run, so the enabled state is brought
    // up to date by hand, after the tick it reads.
    showCodeUse();
    calcInput[CalcInput::CodeAch]->setText(num(r.codeACH));
    calcInput[CalcInput::CodeCfm]->setText(num(r.codeCFM));
    calcInput[CalcInput::Bedrooms]->setText(num(r.bedrooms));
    calcInput[CalcInput::Occupants]->setText(num(r.occupants));
    calcInput[CalcInput::BurnerBtuh]->setText(num(r.burnerBTUH));
    calcInput[CalcInput::VentilationCfm]->setText(num(r.specifiedVent));
    calcInput[CalcInput::ExhaustCfm]->setText(num(r.specifiedExhaust));
    chkHRV->setChecked(r.hrvUse);
    showRecovery();
    calcInput[CalcInput::HrvCfm]->setText(num(r.hrvCFM));
    calcInput[CalcInput::HrvCoolingSer]->setText(num(r.hrvCoolingSER));
    calcInput[CalcInput::HrvHeatingSer]->setText(num(r.hrvHeatingSER));
    calcInput[CalcInput::HrvLatentSer]->setText(num(r.hrvLatentSER));
}

// Expects a fully built face, since the readouts are used without a null check. The one
// minInfiltration value is shown in both the code group and the suggestion group.
void VentilationFace::showResults(const AirLoadResults &r)
{
    const auto set = [this](int index, double x) { fpdsinput[index]->setText(num(x)); };
    set(Readout::VentHeat, r.ventHeat);
    set(Readout::VentSens, r.ventSens);
    set(Readout::VentLat, r.ventLat);
    set(Readout::CodeFreshAirCfm, r.codeFreshAirCFM);
    set(Readout::CodeMinInfiltration, r.minInfiltration);
    set(Readout::CodeRequiredVent, r.codeRequiredVent);
    set(Readout::SuggestedFreshAirCfm, r.suggestedFreshAirCFM);
    set(Readout::SuggestedMinInfiltration, r.minInfiltration);
    set(Readout::SuggestedVent, r.suggestedVent);
    // The entered airflow is marked while it falls short of the code's.
    const uint back = r.ventilationShort ? kShortBack : kNormalBack;
    // Whether the airflow is short was decided in the results, not here. Both fields get the same
    // colour, and the next result that is not short takes the mark off again.
    calcInput[CalcInput::VentilationCfm]->setBackColor(back);
    calcInput[CalcInput::HrvCfm]->setBackColor(back);
}

} // namespace corvane
