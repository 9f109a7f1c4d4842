#include "ui/airloads/frminfventduct.h"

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
#include "data/numbers.h"
#include "data/prompt.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "ui/airloads/componentleakagegrid.h"
#include "ui/airloads/frmductest.h"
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
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The controls of the four duct runs, by design index.
struct RunControls {
    int location, insulation, leakage, check, percent, supply, ret, estimate;
    int heatLoad, sensLoad, heatFactor, coolFactor, heatDuct, sensDuct, latDuct;
    int lblIns, lblLeak, lblPct, lblSup, lblRet;
    int heatLoadLbl, heatMul, heatFactorLbl, heatEq, heatDuctLbl;
    int coolLoadLbl, coolMul, coolFactorLbl, coolEq, coolDuctLbl, latLbl;
};
constexpr std::array<RunControls, kDuctRuns> kRuns{{
    {0, 1, 2, 0, 2, 0, 1, 4, 15, 25, 6, 7, 14, 13, 8, 16, 17, 2, 19, 3, 31, 32, 22, 35, 29, 30, 33, 23, 34, 21, 56},
    {2, 4, 5, 2, 4, 5, 3, 7, 38, 39, 30, 35, 37, 36, 54, 7, 10, 4, 11, 8, 71, 70, 76, 24, 73, 72, 69, 75, 68, 74, 57},
    {3, 7, 6, 3, 6, 7, 10, 8, 44, 45, 40, 41, 43, 42, 61, 22, 21, 12, 18, 9, 82, 83, 77, 86, 80, 81, 84, 78, 85, 79, 58},
    {4, 9, 8, 4, 8, 9, 11, 9, 50, 51, 46, 47, 49, 48, 68, 26, 25, 23, 24, 20, 92, 93, 87, 96, 90, 91, 94, 88, 95, 89,
     59},
}};

const QStringList kTightness{"Tight", "Semi-Tight", "Average", "Semi-Loose", "Loose"};
const QStringList kInsulation{"R2", "R4", "R6", "R8"};
const QStringList kLeakage{"0.06/0.06", "0.09/0.15", "0.12/0.24", "0.24/0.47", "0.35/0.70"};
const QStringList kLocations{kUnconditionedArea, kHeatedNotCooled, kCooledNotHeated, kConditionedArea};
const QStringList kAreaHeadings{"Name",        "Htg. Sq. Ft.", "Htg. Height", "Htg. Volume",
                                "HtgIsClg",    "Clg. Sq. Ft.", "Clg. Height", "Clg. Volume"};
const QColor kInputCyan(128, 255, 255);

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QString num(double x)
{
    return NumberText(x);
}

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
        DuctDD[k + 1] = named(new tavrel::Tavrel(run), QStringLiteral("DuctDD_%1").arg(k + 1));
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

void FrmInfVentDuct::Form_Load()
{
    m_formLoaded = true;
    Database &mj8 = m_state.dbMJ8Tables;
    const bool wasFilling = m_filling;
    m_filling = true; // the lists' first choices are the record's defaults already
    trapped(QStringLiteral("Form_Load()"), [&] {
        if (mj8.tableExists(QStringLiteral("HtgACH"))) {
            QStringList exposures;
            for (Recordset rs = mj8.openRecordset("SELECT DISTINCT exposures FROM HtgACH ORDER BY exposures");
                 !rs.eof(); rs.moveNext())
                exposures << rs.field(0).text();
            if (!exposures.isEmpty()) {
                cmbTight[2]->clear();
                cmbTight[2]->addItems(exposures);
                cmbTight[2]->setCurrentIndex(exposures.size() > 1 ? 1 : 0);
            }
        }
        if (mj8.tableExists(QStringLiteral("ShieldingCw"))) {
            QStringList classes;
            for (Recordset rs = mj8.openRecordset(
                     "SELECT DISTINCT ShieldingClass, ShieldingDesc FROM ShieldingCw ORDER BY ShieldingClass");
                 !rs.eof(); rs.moveNext())
                classes << rs.field(0).text();
            if (!classes.isEmpty()) {
                cmbShield->clear();
                cmbShield->addItems(classes);
                cmbShield->setCurrentIndex(0);
                cmbShield_Change();
            }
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

// --- Handlers -------------------------------------------------------------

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
        Database &mj8 = m_state.dbMJ8Tables;
        if (!mj8.tableExists(QStringLiteral("ShieldingCw")))
            return;
        Recordset rs = mj8.openRecordset(
            "SELECT ShieldingDesc FROM ShieldingCw WHERE ShieldingClass = ? ORDER BY ShieldingClass", {shielding});
        if (!rs.eof())
            lblShield->setText(rs.field(0).text());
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
            Recordset rs = m_state.dbMJ8Tables.openRecordset("SELECT Type FROM DuctSysNames WHERE ID = ?", {key});
            if (!rs.eof()) {
                lblDuctType[kRuns[k].check]->setText(rs.field(0).text());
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
