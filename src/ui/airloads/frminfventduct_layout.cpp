// The air-load editor's widgets: the form and the layout of its three faces.

#include "ui/airloads/frminfventduct.h"
#include "ui/airloads/frminfventduct_shared.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/helpers.h"
#include "job/nodekey.h"
#include "ui/airloads/componentleakagegrid.h"
#include "ui/common/databaserowsource.h"
#include "ui/common/entryguard.h"
#include "ui/common/windowhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

using namespace infventduct;

namespace {

const QStringList kTightness{"Tight", "Semi-Tight", "Average", "Semi-Loose", "Loose"};
const QStringList kInsulation{"R2", "R4", "R6", "R8"};
const QStringList kLeakage{"0.06/0.06", "0.09/0.15", "0.12/0.24", "0.24/0.47", "0.35/0.70"};
const QStringList kAreaHeadings{"Name",        "Htg. Sq. Ft.", "Htg. Height", "Htg. Volume",
                                "HtgIsClg",    "Clg. Sq. Ft.", "Clg. Height", "Clg. Volume"};
const QColor kInputCyan(128, 255, 255);

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QLineEdit *readout(QWidget *parent, const QString &name)
{
    auto *field = named(new QLineEdit(parent), name);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setMaximumWidth(110);
    return field;
}

} // namespace


FrmInfVentDuct::FrmInfVentDuct(AppState &state, EditorServices services, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), kFormName, QStringLiteral("inf"))
{
    setObjectName(kFormName);
    // The faces scroll inside the form, so that the form fits beside the job
    // tree on a small screen.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    auto *top = new QHBoxLayout;
    Label2[0] = named(new QLabel(QStringLiteral("Infiltration, Ventilation, and Duct Loss"), content), "Label2_0");
    QFont title = Label2[0]->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    Label2[0]->setFont(title);
    top->addWidget(Label2[0]);
    top->addStretch();
    auto *label5 = named(new QLabel(QStringLiteral("ID"), content), "Label5");
    label5->hide();
    top->addWidget(label5);
    txtID = named(new QLineEdit(kNoItemKey, content), "txtID");
    txtID->setMaximumWidth(70);
    txtID->hide(); // holds the item's key; not for the user
    top->addWidget(txtID);
    layout->addLayout(top);

    for (int i = 0; i < int(calcInput.size()); ++i) {
        if (i == 3 || i == 4 || i == 7 || i == 8 || i == 9)
            continue; // no such element
        calcInput[i] = named(new quenta::calcDouble(this), QStringLiteral("calcInput_%1").arg(i));
        calcInput[i]->setIndex(i);
        calcInput[i]->setMaximumWidth(110);
    }
    for (int i = 0; i < int(Label1.size()); ++i)
        Label1[i] = nullptr;

    frameInf = named(new QFrame(content), "frameInf");
    frameVent = named(new QFrame(content), "frameVent");
    frameDuct = named(new QFrame(content), "frameDuct");
    buildInfiltrationFace();
    buildVentilationFace();
    buildDuctFace();
    layout->addWidget(frameInf, 1);
    layout->addWidget(frameVent, 1);
    layout->addWidget(frameDuct, 1);
    frameVent->hide();
    frameDuct->hide();

    m_record.compLeak.clear();
    setUpForm(this, txtID);
}

FrmInfVentDuct::~FrmInfVentDuct() = default;

void FrmInfVentDuct::buildInfiltrationFace()
{
    auto *v = new QVBoxLayout(frameInf);
    v->setContentsMargins(0, 0, 0, 0);
    Label2[2] = named(new QLabel(QStringLiteral("Infiltration"), frameInf), "Label2_2");
    QFont bold = Label2[2]->font();
    bold.setBold(true);
    Label2[2]->setFont(bold);
    v->addWidget(Label2[2]);
    auto *tabs = new QHBoxLayout;
    Label3 = named(new QLabel(QStringLiteral("Select Infiltration Method:"), frameInf), "Label3");
    TabStrip1 = named(new QTabBar(frameInf), "TabStrip1");
    for (const char *caption : {"Square Ft. Method", "Blower Door Test", "Component Leakage"})
        TabStrip1->addTab(QString::fromLatin1(caption));
    TabStrip1->setExpanding(false);
    vbtHelp0 = named(new QPushButton(QStringLiteral("?"), frameInf), "vbtHelp_0");
    vbtHelp0->setMaximumWidth(30);
    tabs->addWidget(Label3, 0, Qt::AlignVCenter); // centred on the tab strip
    tabs->addWidget(TabStrip1);
    tabs->addWidget(vbtHelp0);
    tabs->addStretch();
    v->addLayout(tabs);
    cdl = named(new quenta::calcDouble(frameInf), "cdl");
    cdl->hide();

    // Areas.
    frameSqFt[0] = named(new QGroupBox(QStringLiteral("Areas"), frameInf), "frameSqFt_0");
    vsfg = named(new QTableWidget(0, 8, frameSqFt[0]), "vsfg");
    vsfg->setHorizontalHeaderLabels(kAreaHeadings);
    // The heating-is-cooling mark is always 1: the grid keeps it for storing,
    // the user is not shown the raw column.
    vsfg->setColumnHidden(4, true);
    vsfg->verticalHeader()->hide();
    vsfg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfg->setMinimumHeight(90);
    vsfg->setMaximumHeight(170);
    (new QVBoxLayout(frameSqFt[0]))->addWidget(vsfg);
    v->addWidget(frameSqFt[0], 1);

    auto *lower = new QGridLayout;
    // Envelope settings.
    frameSqFt[1] = named(new QGroupBox(QStringLiteral("Envelope Settings"), frameInf), "frameSqFt_1");
    auto *env = new QGridLayout(frameSqFt[1]);
    const QStringList envLabels{"Envelope Tightness:", "Fireplace Tightness:", "# of Exposures:"};
    for (int i = 0; i < 3; ++i) {
        cmbTight[i] = named(new QComboBox(frameSqFt[1]), QStringLiteral("cmbTight_%1").arg(i));
        // Fixed lists: only their entries can be chosen.
        cmbTight[i]->addItems(i < 2 ? kTightness : QStringList{"1-2", "3-4"});
        cmbTight[i]->setCurrentIndex(-1);
        env->addWidget(new QLabel(envLabels[i], frameSqFt[1]), i < 2 ? 0 : 1, i == 1 ? 2 : 0);
        env->addWidget(cmbTight[i], i < 2 ? 0 : 1, i == 1 ? 3 : 1);
    }
    env->addWidget(new QLabel(QStringLiteral("Fireplaces:"), frameSqFt[1]), 1, 2);
    calcInput[5]->setParent(frameSqFt[1]);
    env->addWidget(calcInput[5], 1, 3);

    // Infiltration calculations.
    frameSqFt[2] = named(new QGroupBox(QStringLiteral("Infiltration Calculations"), frameInf), "frameSqFt_2");
    auto *calc = new QGridLayout(frameSqFt[2]);
    calc->addWidget(new QLabel(QStringLiteral("Heating Infiltration"), frameSqFt[2]), 0, 1);
    calc->addWidget(new QLabel(QStringLiteral("Cooling Infiltration"), frameSqFt[2]), 0, 3);
    const auto put = [&](int index, const QString &caption, int row, int col) {
        fpdsinput[index] = readout(frameSqFt[2], QStringLiteral("fpdsinput_%1").arg(index));
        calc->addWidget(new QLabel(caption, frameSqFt[2]), row, col * 2);
        calc->addWidget(fpdsinput[index], row, col * 2 + 1);
    };
    put(21, "Heating SqFt.:", 1, 0);
    put(23, "Cooling SqFt.:", 1, 1);
    put(22, "Heating Volume:", 2, 0);
    put(24, "Cooling Volume:", 2, 1);
    put(3, "Door CFM:", 3, 0);
    put(4, "Door CFM:", 3, 1);
    put(16, "Total Heating CFM:", 4, 0);
    put(18, "Total Cooling CFM:", 4, 1);
    put(0, "Heating Infiltration Load:", 5, 0);
    put(1, "Cooling Sensible Infiltration Load:", 5, 1);
    put(2, "Cooling Latent Infiltration Load:", 6, 1);

    // Blower door.
    frameBlowDoor = named(new QGroupBox(QStringLiteral("Blower Door Test"), frameInf), "frameBlowDoor");
    auto *bd = new QGridLayout(frameBlowDoor);
    auto *instruction = new QLabel(QStringLiteral("Please enter the values produced by the blower door test software "
                                                  "for c, n, and PD (the pressure difference):"),
                                   frameBlowDoor);
    instruction->setWordWrap(true);
    bd->addWidget(instruction, 0, 0, 1, 4);
    Option2[0] = named(new QRadioButton(QStringLiteral("Single Point Blower Door Test"), frameBlowDoor), "Option2_0");
    Option2[1] = named(new QRadioButton(QStringLiteral("Multipoint Blower Door Test"), frameBlowDoor), "Option2_1");
    Option2[1]->setChecked(true);
    bd->addWidget(Option2[0], 1, 0, 1, 2);
    bd->addWidget(Option2[1], 1, 2, 1, 2);
    const QStringList bdLabels{"C =", "N =", "ELA4:"};
    for (int i = 0; i < 3; ++i) {
        fpBlowDoor[i] = named(new quenta::calcDouble(frameBlowDoor), QStringLiteral("fpBlowDoor_%1").arg(i));
        fpBlowDoor[i]->setIndex(i);
        fpBlowDoor[i]->setMaximumWidth(110);
    }
    Label7[2] = named(new QLabel(bdLabels[0], frameBlowDoor), "Label7_2");
    Label7[3] = named(new QLabel(bdLabels[1], frameBlowDoor), "Label7_3");
    Label7[1] = named(new QLabel(bdLabels[2], frameBlowDoor), "Label7_1");
    bd->addWidget(Label7[2], 2, 0);
    bd->addWidget(fpBlowDoor[0], 2, 1);
    bd->addWidget(Label7[3], 3, 0);
    bd->addWidget(fpBlowDoor[1], 3, 1);
    bd->addWidget(Label7[1], 4, 0);
    bd->addWidget(fpBlowDoor[2], 4, 1);
    fpBlowDoor[2]->setButtonHide(true);
    const auto bdo = [&](QGroupBox *box, QGridLayout *grid, int index, const QString &caption, int row, int col) {
        fpBDO[index] = readout(box, QStringLiteral("fpBDO_%1").arg(index));
        grid->addWidget(new QLabel(caption, box), row, col);
        grid->addWidget(fpBDO[index], row, col + 1);
    };
    bdo(frameBlowDoor, bd, 0, "Heating ICFM:", 2, 2);
    bdo(frameBlowDoor, bd, 1, "Cooling ICFM:", 3, 2);
    bdo(frameBlowDoor, bd, 2, "Heating Load:", 4, 2);
    bdo(frameBlowDoor, bd, 3, "Sensible Load:", 5, 2);
    bdo(frameBlowDoor, bd, 4, "Latent Load:", 6, 2);

    // Component leakage.
    frameCompLeak = named(new QGroupBox(QStringLiteral("Component Leakage"), frameInf), "frameCompLeak");
    auto *cl = new QGridLayout(frameCompLeak);
    vsfgCL = named(new ComponentLeakageGrid(frameCompLeak), "vsfgCL");
    vsfgCL->setMinimumHeight(230);
    cl->addWidget(vsfgCL, 0, 0, 1, 7);
    bdo(frameCompLeak, cl, 6, "Heating ICFM:", 1, 0);
    bdo(frameCompLeak, cl, 5, "Cooling ICFM:", 1, 2);
    bdo(frameCompLeak, cl, 8, "ELA4:", 1, 4);
    vaBtn1[5] = named(new QPushButton(QStringLiteral("Print Screen"), frameCompLeak), "vaBtn1_5");
    cl->addWidget(vaBtn1[5], 1, 6);
    // The pop-up calculator over a quantity cell.
    vsfgCL->calculator = [this](int row, int column, const QRect &rect) -> std::optional<double> {
        cdl->setParent(vsfgCL->viewport());
        cdl->setGeometry(rect);
        cdl->setText(vsfgCL->cell(row, column));
        cdl->show();
        cdl->DoClick();
        const double value = cdl->DoubleValue();
        cdl->hide();
        return value;
    };

    // Stories, shielding and wind.
    frameShield = named(new QGroupBox(frameInf), "frameShield");
    auto *sh = new QGridLayout(frameShield);
    cmbFloors = named(new QComboBox(frameShield), "cmbFloors");
    cmbFloors->addItems({"One", "Two", "Three"});
    cmbShield = named(new QComboBox(frameShield), "cmbShield");
    lblShield = named(new QLabel(frameShield), "lblShield");
    lblShield->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        fpWind[i] = named(new quenta::calcDouble(frameShield), QStringLiteral("fpWind_%1").arg(i));
        fpWind[i]->setIndex(i);
        fpWind[i]->setMaximumWidth(110);
    }
    fpWind[0]->setText(QStringLiteral("15"));
    fpWind[1]->setText(QStringLiteral("7.5"));
    sh->addWidget(new QLabel(QStringLiteral("Select number of stories:"), frameShield), 0, 0);
    sh->addWidget(cmbFloors, 0, 1);
    sh->addWidget(new QLabel(QStringLiteral("Select Shielding Class:"), frameShield), 1, 0);
    sh->addWidget(cmbShield, 1, 1);
    sh->addWidget(lblShield, 2, 0, 1, 4);
    sh->addWidget(new QLabel(QStringLiteral("Heating Wind Velocity:"), frameShield), 0, 2);
    sh->addWidget(fpWind[0], 0, 3);
    sh->addWidget(new QLabel(QStringLiteral("Cooling Wind Velocity:"), frameShield), 1, 2);
    sh->addWidget(fpWind[1], 1, 3);

    lower->addWidget(frameSqFt[1], 0, 0);
    lower->addWidget(frameSqFt[2], 1, 0);
    lower->addWidget(frameBlowDoor, 0, 0, 1, 1);
    lower->addWidget(frameCompLeak, 0, 0, 1, 1);
    lower->addWidget(frameShield, 1, 0);
    v->addLayout(lower, 3);
    frameShield->hide();
    frameBlowDoor->hide();
    frameCompLeak->hide();

    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(vbtHelp0, &QPushButton::clicked, this, [this] { vbtHelp_Click(); });
    connect(vaBtn1[5], &QPushButton::clicked, this, [this] { vaBtn1_Click(5); });
    for (int i = 0; i < 3; ++i)
        connect(cmbTight[i], &QComboBox::currentTextChanged, this, [this, i] { cmbTight_Change(i); });
    connect(cmbFloors, &QComboBox::currentTextChanged, this, [this] { cmbFloors_Change(); });
    connect(cmbShield, &QComboBox::currentTextChanged, this, [this] { cmbShield_Change(); });
    for (quenta::calcDouble *f : fpWind)
        connect(f, &quenta::calcDouble::Change, this, [this](int i) { fpWind_Change(i); });
    for (quenta::calcDouble *f : fpBlowDoor)
        connect(f, &quenta::calcDouble::Change, this, [this](int i) { fpBlowDoor_Change(i); });
    for (QRadioButton *o : Option2)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Option2_Click();
        });
    connect(vsfgCL, &ComponentLeakageGrid::quantityChanged, this, [this] {
        if (filling())
            return;
        m_record.compLeak = vsfgCL->tableText();
        recalcInfiltration();
    });
}

void FrmInfVentDuct::buildVentilationFace()
{
    auto *v = new QVBoxLayout(frameVent);
    v->setContentsMargins(0, 0, 0, 0);
    Label2[3] = named(new QLabel(QStringLiteral("Ventilation"), frameVent), "Label2_3");
    QFont bold = Label2[3]->font();
    bold.setBold(true);
    Label2[3]->setFont(bold);
    v->addWidget(Label2[3]);
    const auto label = [this](int index, const QString &caption, QWidget *parent) {
        Label1[index] = named(new QLabel(caption, parent), QStringLiteral("Label1_%1").arg(index));
        return Label1[index];
    };
    const auto line = [](QWidget *parent) {
        auto *l = new QFrame(parent);
        l->setFrameShape(QFrame::HLine);
        return l;
    };
    auto *grid = new QGridLayout;

    Frame2 = named(new QGroupBox(QStringLiteral("Code Ventilation Requirements"), frameVent), "Frame2");
    auto *code = new QGridLayout(Frame2);
    Check3 = named(new QCheckBox(QStringLiteral("Local codes specify ventilation requirements"), Frame2), "Check3");
    code->addWidget(Check3, 0, 0, 1, 4);
    calcInput[6]->setParent(Frame2);
    calcInput[11]->setParent(Frame2);
    code->addWidget(label(0, "Code ACH", Frame2), 1, 0);
    code->addWidget(calcInput[6], 1, 1);
    code->addWidget(label(1, "Code CFM", Frame2), 1, 2);
    code->addWidget(calcInput[11], 1, 3);
    code->addWidget(label(2, "Ventilation can be provided by:", Frame2), 2, 0, 1, 4);
    Option1[0] = named(new QRadioButton(QStringLiteral("Infiltration and Ventilation"), Frame2), "Option1_0");
    Option1[1] = named(new QRadioButton(QStringLiteral("Ventilation Only"), Frame2), "Option1_1");
    Option1[0]->setChecked(true);
    code->addWidget(Option1[0], 3, 0, 1, 2);
    code->addWidget(Option1[1], 3, 2, 1, 2);
    fpdsinput[19] = readout(Frame2, "fpdsinput_19");
    fpdsinput[26] = readout(Frame2, "fpdsinput_26");
    fpdsinput[12] = readout(Frame2, "fpdsinput_12");
    code->addWidget(label(8, "Code Req. Fresh Air CFM:", Frame2), 4, 1, 1, 2);
    code->addWidget(fpdsinput[19], 4, 3);
    code->addWidget(label(43, "-", Frame2), 5, 0);
    code->addWidget(label(42, "Minimum Infiltration:", Frame2), 5, 1, 1, 2);
    code->addWidget(fpdsinput[26], 5, 3);
    Line1[0] = named(line(Frame2), "Line1_0");
    code->addWidget(Line1[0], 6, 1, 1, 3);
    code->addWidget(label(3, "Code Required Ventilation:", Frame2), 7, 1, 1, 2);
    code->addWidget(fpdsinput[12], 7, 3);

    Frame1 = named(new QGroupBox(QStringLiteral("MJ8 Ventilation Suggestions"), frameVent), "Frame1");
    auto *sug = new QGridLayout(Frame1);
    for (const auto &[index, caption, row] : {std::tuple{0, "Bedrooms", 0},
                                              std::tuple{1, "Occupants (# of Bedrooms + 1):", 1},
                                              std::tuple{10, "Burner BTUH (0 for Direct Vent):", 2}}) {
        calcInput[index]->setParent(Frame1);
        sug->addWidget(new QLabel(QString::fromLatin1(caption), Frame1), row, 0, 1, 2);
        sug->addWidget(calcInput[index], row, 2);
    }
    fpdsinput[17] = readout(Frame1, "fpdsinput_17");
    fpdsinput[27] = readout(Frame1, "fpdsinput_27");
    fpdsinput[20] = readout(Frame1, "fpdsinput_20");
    sug->addWidget(new QLabel(QStringLiteral("MJ8 Sug. Fresh Air CFM:"), Frame1), 3, 1);
    sug->addWidget(fpdsinput[17], 3, 2);
    sug->addWidget(label(45, "-", Frame1), 4, 0);
    sug->addWidget(new QLabel(QStringLiteral("Minimum Infiltration:"), Frame1), 4, 1);
    sug->addWidget(fpdsinput[27], 4, 2);
    Line1[1] = named(line(Frame1), "Line1_1");
    sug->addWidget(Line1[1], 5, 1, 1, 2);
    sug->addWidget(new QLabel(QStringLiteral("MJ8 Sug. Ventilation:"), Frame1), 6, 1);
    sug->addWidget(fpdsinput[20], 6, 2);

    Frame8 = named(new QGroupBox(QStringLiteral("Ventilation Inputs"), frameVent), "Frame8");
    auto *inputs = new QGridLayout(Frame8);
    calcInput[13]->setParent(Frame8);
    calcInput[16]->setParent(Frame8);
    inputs->addWidget(new QLabel(QStringLiteral("Ventilation CFM:"), Frame8), 0, 0);
    inputs->addWidget(calcInput[13], 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Exhaust CFM:"), Frame8), 1, 0);
    inputs->addWidget(calcInput[16], 1, 1);
    auto *note = new QLabel(QStringLiteral("Note: Ventilation CFM must be specified by the practitioner. Consider the "
                                           "calculated results for code required ventilation and MJ8 suggested "
                                           "ventilation."),
                            Frame8);
    note->setWordWrap(true);
    inputs->addWidget(note, 2, 0, 1, 2);

    Frame5 = named(new QGroupBox(QStringLiteral("Ventilation Calculations"), frameVent), "Frame5_2");
    auto *loads = new QGridLayout(Frame5);
    loads->addWidget(new QLabel(QStringLiteral("Ventilation Load:"), Frame5), 0, 0, 1, 2);
    for (const auto &[index, caption, row] : {std::tuple{9, "Heating:", 1}, std::tuple{10, "Sensible Cooling:", 2},
                                              std::tuple{11, "Latent Cooling:", 3}}) {
        fpdsinput[index] = readout(Frame5, QStringLiteral("fpdsinput_%1").arg(index));
        loads->addWidget(new QLabel(QString::fromLatin1(caption), Frame5), row, 0);
        loads->addWidget(fpdsinput[index], row, 1);
    }

    Frame4 = named(new QGroupBox(QStringLiteral("ERV/HRV Settings"), frameVent), "Frame4");
    auto *hrv = new QGridLayout(Frame4);
    chkHRV = named(new QCheckBox(QStringLiteral("ERV/HRV will be used"), Frame4), "chkHRV");
    hrv->addWidget(chkHRV, 0, 0, 1, 2);
    for (const auto &[index, labelIndex, caption, row] :
         {std::tuple{15, 48, "ERV/HRV CFM:", 1}, std::tuple{14, 47, "Heating SER:", 2},
          std::tuple{12, 46, "Cooling SER:", 3}, std::tuple{2, 51, "Latent SER:", 4}}) {
        calcInput[index]->setParent(Frame4);
        hrv->addWidget(label(labelIndex, QString::fromLatin1(caption), Frame4), row, 0);
        hrv->addWidget(calcInput[index], row, 1);
    }

    grid->addWidget(Frame2, 0, 0);
    grid->addWidget(Frame1, 0, 1);
    grid->addWidget(Frame8, 1, 0);
    grid->addWidget(Frame4, 1, 1);
    grid->addWidget(Frame5, 2, 0);
    v->addLayout(grid);
    v->addStretch();

    // The design state: the code and recovery inputs off until ticked.
    Check3_Click();
    for (const int i : {2, 12, 14, 15})
        calcInput[i]->setFieldEnabled(false);
    for (const int i : {46, 47, 48, 51})
        Label1[i]->setEnabled(false);

    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(chkHRV, &QCheckBox::toggled, this, [this] { chkHRV_Click(); });
    for (QRadioButton *o : Option1)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Option1_Click();
        });
    for (quenta::calcDouble *f : calcInput) {
        if (!f)
            continue;
        connect(f, &quenta::calcDouble::Change, this, [this](int i) { calcInput_Change(i); });
        connect(f, &quenta::calcDouble::Click, this, [this](int i, short &) { calcInput_Change(i); });
    }
    // The recovery efficiencies are checked as the focus leaves them; an
    // efficiency outside 0 to 1 keeps the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        for (const int i : {2, 12, 14}) {
            quenta::calcDouble *f = calcInput[i];
            if (old && f->isAncestorOf(old) && !(now && f->isAncestorOf(now)) && !calcInput_Validate(i))
                f->setFocus();
        }
    });
}

void FrmInfVentDuct::buildDuctFace()
{
    auto *v = new QVBoxLayout(frameDuct);
    v->setContentsMargins(0, 0, 0, 0);
    Label2[1] = named(new QLabel(QStringLiteral("Duct Loss"), frameDuct), "Label2_1");
    QFont bold = Label2[1]->font();
    bold.setBold(true);
    Label2[1]->setFont(bold);
    v->addWidget(Label2[1]);
    SSTab1 = named(new QTabWidget(frameDuct), "SSTab1");
    for (int i = 0; i < int(fpDuct.size()); ++i) {
        fpDuct[i] = named(new quenta::calcDouble(this), QStringLiteral("fpDuct_%1").arg(i));
        fpDuct[i]->setIndex(i);
        fpDuct[i]->setShowDuctCalc(true);
        fpDuct[i]->setMaximumWidth(110);
    }
    const auto label = [this](int index, const QString &caption, QWidget *parent) {
        Label1[index] = named(new QLabel(caption, parent), QStringLiteral("Label1_%1").arg(index));
        return Label1[index];
    };
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        auto *tab = new QWidget(SSTab1);
        auto *h = new QHBoxLayout(tab);
        auto *run = new QGroupBox(QStringLiteral("Supply Air Run %1").arg(k + 1), tab);
        auto *g = new QGridLayout(run);
        DuctDD[k + 1] = named(NewDrillDownList(run), QStringLiteral("DuctDD_%1").arg(k + 1));
        g->addWidget(DuctDD[k + 1], 0, 0, 1, 4);
        lblDuctType[c.check] = named(new QLabel(run), QStringLiteral("lblDuctType_%1").arg(c.check));
        g->addWidget(lblDuctType[c.check], 1, 0, 1, 4);
        lblLocation[k] = named(new QLabel(QStringLiteral("Location of Duct Runs:"), run),
                               QStringLiteral("Label%1").arg(9 + k));
        Combo2[c.location] = named(new QComboBox(run), QStringLiteral("Combo2_%1").arg(c.location));
        Combo2[c.location]->addItems(kLocations);
        g->addWidget(lblLocation[k], 2, 0);
        g->addWidget(Combo2[c.location], 2, 1, 1, 3);
        lblInf[c.lblIns] = named(new QLabel(QStringLiteral("Insulation"), run), QStringLiteral("lblInf_%1").arg(c.lblIns));
        lblInf[c.lblLeak] = named(new QLabel(QStringLiteral("Leakage"), run), QStringLiteral("lblInf_%1").arg(c.lblLeak));
        Combo1[c.insulation] = named(new QComboBox(run), QStringLiteral("Combo1_%1").arg(c.insulation));
        Combo1[c.insulation]->addItems(kInsulation);
        Combo1[c.leakage] = named(new QComboBox(run), QStringLiteral("Combo1_%1").arg(c.leakage));
        Combo1[c.leakage]->addItems(kLeakage);
        g->addWidget(lblInf[c.lblIns], 3, 0);
        g->addWidget(Combo1[c.insulation], 3, 1);
        g->addWidget(lblInf[c.lblLeak], 3, 2);
        g->addWidget(Combo1[c.leakage], 3, 3);
        chkDuctConf[c.check] = named(new QCheckBox(QStringLiteral("Base duct surface areas off percentage of system, "
                                                                  "not surface area measurements."),
                                                   run),
                                     QStringLiteral("chkDuctConf_%1").arg(c.check));
        g->addWidget(chkDuctConf[c.check], 4, 0, 1, 4);
        framePercent[k] = named(new QFrame(run), k == 0 ? QStringLiteral("framePercent")
                                                        : QStringLiteral("Frame%1").arg(9 + 2 * k));
        auto *pf = new QHBoxLayout(framePercent[k]);
        pf->setContentsMargins(0, 0, 0, 0);
        lblInf[c.lblPct] = named(new QLabel(QStringLiteral("Percentage of duct runs located in this scenario (ex: 50):"),
                                            framePercent[k]),
                                 QStringLiteral("lblInf_%1").arg(c.lblPct));
        fpDuct[c.percent]->setParent(framePercent[k]);
        pf->addWidget(lblInf[c.lblPct]);
        pf->addWidget(fpDuct[c.percent]);
        g->addWidget(framePercent[k], 5, 0, 1, 4);
        lblInf[c.lblSup] = named(new QLabel(QStringLiteral("Supply Sur. Area"), run), QStringLiteral("lblInf_%1").arg(c.lblSup));
        lblInf[c.lblRet] = named(new QLabel(QStringLiteral("Return Sur. Area"), run), QStringLiteral("lblInf_%1").arg(c.lblRet));
        fpDuct[c.supply]->setParent(run);
        fpDuct[c.ret]->setParent(run);
        g->addWidget(lblInf[c.lblSup], 6, 0);
        g->addWidget(fpDuct[c.supply], 6, 1);
        g->addWidget(lblInf[c.lblRet], 6, 2);
        g->addWidget(fpDuct[c.ret], 6, 3);
        vaBtn1[c.estimate] = named(new QPushButton(QStringLiteral("Estimate"), run), QStringLiteral("vaBtn1_%1").arg(c.estimate));
        vaBtn1[c.estimate]->hide(); // not offered on this form
        g->addWidget(vaBtn1[c.estimate], 7, 3);
        h->addWidget(run, 2);

        auto *res = new QGroupBox(QStringLiteral("Supply Air Duct Loss Calculations"), tab);
        auto *r = new QGridLayout(res);
        const auto field = [&](int index) {
            fpdsinput[index] = readout(res, QStringLiteral("fpdsinput_%1").arg(index));
            fpdsinput[index]->setMaximumWidth(80);
            return fpdsinput[index];
        };
        r->addWidget(label(c.heatLoadLbl, "Heating Load:", res), 0, 0);
        r->addWidget(field(c.heatLoad), 1, 0);
        r->addWidget(label(c.heatMul, "*", res), 1, 1);
        r->addWidget(label(c.heatFactorLbl, "Heating Factor:", res), 0, 2);
        r->addWidget(field(c.heatFactor), 1, 2);
        r->addWidget(label(c.heatEq, "=", res), 1, 3);
        r->addWidget(label(c.heatDuctLbl, "Heating Duct Load:", res), 0, 4);
        r->addWidget(field(c.heatDuct), 1, 4);
        r->addWidget(label(c.coolLoadLbl, "Sens. Cooling Load:", res), 2, 0);
        r->addWidget(field(c.sensLoad), 3, 0);
        r->addWidget(label(c.coolMul, "*", res), 3, 1);
        r->addWidget(label(c.coolFactorLbl, "Cooling Factor:", res), 2, 2);
        r->addWidget(field(c.coolFactor), 3, 2);
        r->addWidget(label(c.coolEq, "=", res), 3, 3);
        r->addWidget(label(c.coolDuctLbl, "Sens. Cooling Duct Load:", res), 2, 4);
        r->addWidget(field(c.sensDuct), 3, 4);
        r->addWidget(label(c.latLbl, "Latent Cooling Duct Load:", res), 4, 2, 1, 2);
        r->addWidget(field(c.latDuct), 4, 4);
        for (const int i : {c.heatLoadLbl, c.heatFactorLbl, c.heatDuctLbl, c.coolLoadLbl, c.coolFactorLbl,
                            c.coolDuctLbl, c.latLbl})
            Label1[i]->setWordWrap(true); // the frame fits beside the run on a small screen
        r->setRowStretch(5, 1);
        h->addWidget(res, 1);
        SSTab1->addTab(tab, QStringLiteral("Duct %1").arg(k + 1));
    }
    v->addWidget(SSTab1, 1);
    auto *bottom = new QHBoxLayout;
    vaBtn1[3] = named(new QPushButton(QStringLiteral("Preview"), frameDuct), "vaBtn1_3");
    bottom->addWidget(vaBtn1[3]);
    bottom->addStretch();
    bottom->addWidget(named(new QLabel(QStringLiteral("Total Duct %"), frameDuct), "lblTotalDuct"));
    fpdsinput[73] = readout(frameDuct, "fpdsinput_73");
    bottom->addWidget(fpdsinput[73]);
    v->addLayout(bottom);

    // The design state: run 1 in percentage mode with 100 %, the others 0 %.
    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        fpDuct[c.percent]->setText(k == 0 ? QStringLiteral("100") : QStringLiteral("0"));
        chkDuctConf[c.check]->setChecked(k == 0);
        framePercent[k]->setVisible(k == 0);
    }

    for (int k = 0; k < kDuctRuns; ++k) {
        const RunControls &c = kRuns[k];
        connect(Combo2[c.location], &QComboBox::currentTextChanged, this, [this, i = c.location] { Combo2_Change(i); });
        for (const int i : {c.insulation, c.leakage})
            connect(Combo1[i], &QComboBox::currentTextChanged, this, [this, i] { Combo1_Change(i); });
        connect(chkDuctConf[c.check], &QCheckBox::toggled, this, [this, i = c.check] { chkDuctConf_Click(i); });
        connect(DuctDD[k + 1], &tavrel::Tavrel::ItemSelChange, this, [this, k](const QString &) {
            if (!filling()) {
                m_record.ducts[k].ductType = Value(DuctDD[k + 1]->SelPath());
                m_record.ducts[k].ddIndex = Value(int(DuctDD[k + 1]->DDIndex()));
            }
            DuctDD_ItemSelChange(k + 1);
        });
        connect(vaBtn1[c.estimate], &QPushButton::clicked, this, [this, i = c.estimate] { vaBtn1_Click(i); });
    }
    for (quenta::calcDouble *f : fpDuct) {
        connect(f, &quenta::calcDouble::Change, this, [this](int i) { fpDuct_Change(i); });
        connect(f, &quenta::calcDouble::Click, this, [this](int i, short &) { fpDuct_Change(i); });
    }
    connect(vaBtn1[3], &QPushButton::clicked, this, [this] { vaBtn1_Click(3); });
}

} // namespace corvane
