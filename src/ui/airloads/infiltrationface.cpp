// The air-load editor's infiltration face: its layout, the method tabs, the
// envelope, shielding and blower-door inputs and the component-leakage
// printout.

#include "ui/airloads/infiltrationface.h"

#include "calc/airloads/infiltration.h"
#include "controls/calcfield/calcdouble.h"
#include "data/prompt.h"
#include "ui/airloads/componentleakagegrid.h"
#include "ui/common/gridprint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace corvane {

using namespace infventduct;

namespace {

const QStringList kTightness{"Tight", "Semi-Tight", "Average", "Semi-Loose", "Loose"};
const QStringList kAreaHeadings{"Name",     "Htg. Sq. Ft.", "Htg. Height", "Htg. Volume",
                                "HtgIsClg", "Clg. Sq. Ft.", "Clg. Height", "Clg. Volume"};
const QStringList kMethods{kMethodSquareFoot, kMethodBlowerDoor, kMethodComponentLeakage};
constexpr int kHtgIsClgColumn = 4;

} // namespace

InfiltrationFace::InfiltrationFace(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frameInf"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    title = faceTitle(this, QStringLiteral("Infiltration"), QStringLiteral("Label2_2"));
    v->addWidget(title);
    auto *tabs = new QHBoxLayout;
    Label3 = named(new QLabel(QStringLiteral("Select Infiltration Method:"), this), "Label3");
    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    for (const char *caption : {"Square Ft. Method", "Blower Door Test", "Component Leakage"})
        TabStrip1->addTab(QString::fromLatin1(caption));
    TabStrip1->setExpanding(false);
    vbtHelp0 = named(new QPushButton(QStringLiteral("?"), this), "vbtHelp_0");
    vbtHelp0->setMaximumWidth(30);
    tabs->addWidget(Label3, 0, Qt::AlignVCenter); // centred on the tab strip
    tabs->addWidget(TabStrip1);
    tabs->addWidget(vbtHelp0);
    tabs->addStretch();
    v->addLayout(tabs);
    cdl = named(new quenta::calcDouble(this), "cdl");
    cdl->hide();

    buildAreas(v);
    auto *lower = new QGridLayout;
    lower->addWidget(buildEnvelope(), 0, 0);
    lower->addWidget(buildCalculations(), 1, 0);
    lower->addWidget(buildBlowerDoor(), 0, 0, 1, 1);
    lower->addWidget(buildComponentLeakage(), 0, 0, 1, 1);
    lower->addWidget(buildShielding(), 1, 0);
    v->addLayout(lower, 3);
    frameShield->hide();
    frameBlowDoor->hide();
    frameCompLeak->hide();
    connectControls();
}

void InfiltrationFace::buildAreas(QVBoxLayout *v)
{
    QGroupBox *&areas = frameSqFt[SqFtFrame::Areas];
    areas = named(new QGroupBox(QStringLiteral("Areas"), this), "frameSqFt_0");
    vsfg = named(new QTableWidget(0, int(kAreaHeadings.size()), areas), "vsfg");
    vsfg->setHorizontalHeaderLabels(kAreaHeadings);
    // The heating-is-cooling mark is always 1: the grid keeps it for storing,
    // the user is not shown the raw column.
    vsfg->setColumnHidden(kHtgIsClgColumn, true);
    vsfg->verticalHeader()->hide();
    vsfg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfg->setMinimumHeight(90);
    vsfg->setMaximumHeight(170);
    (new QVBoxLayout(areas))->addWidget(vsfg);
    v->addWidget(areas, 1);
}

QGroupBox *InfiltrationFace::buildEnvelope()
{
    QGroupBox *box = named(new QGroupBox(QStringLiteral("Envelope Settings"), this), "frameSqFt_1");
    frameSqFt[SqFtFrame::Envelope] = box;
    auto *env = new QGridLayout(box);
    const QStringList envLabels{"Envelope Tightness:", "Fireplace Tightness:", "# of Exposures:"};
    const int rows[] = {0, 0, 1};
    const int cols[] = {0, 2, 0};
    for (int i = 0; i < Tightness::Count; ++i) {
        cmbTight[i] = named(new QComboBox(box), QStringLiteral("cmbTight_%1").arg(i));
        // Fixed lists: only their entries can be chosen.
        cmbTight[i]->addItems(i == Tightness::Exposures ? QStringList{"1-2", "3-4"} : kTightness);
        cmbTight[i]->setCurrentIndex(-1);
        env->addWidget(new QLabel(envLabels[i], box), rows[i], cols[i]);
        env->addWidget(cmbTight[i], rows[i], cols[i] + 1);
    }
    auto *&fireplaces = calcInput[CalcInput::Fireplaces];
    fireplaces = named(new quenta::calcDouble(box), QStringLiteral("calcInput_%1").arg(CalcInput::Fireplaces));
    fireplaces->setIndex(CalcInput::Fireplaces);
    fireplaces->setMaximumWidth(110);
    env->addWidget(new QLabel(QStringLiteral("Fireplaces:"), box), 1, 2);
    env->addWidget(fireplaces, 1, 3);
    return box;
}

QGroupBox *InfiltrationFace::buildCalculations()
{
    QGroupBox *box = named(new QGroupBox(QStringLiteral("Infiltration Calculations"), this), "frameSqFt_2");
    frameSqFt[SqFtFrame::Calculations] = box;
    auto *calc = new QGridLayout(box);
    calc->addWidget(new QLabel(QStringLiteral("Heating Infiltration"), box), 0, 1);
    calc->addWidget(new QLabel(QStringLiteral("Cooling Infiltration"), box), 0, 3);
    const auto put = [&](int index, const QString &caption, int row, int col) {
        fpdsinput[index] = readout(box, QStringLiteral("fpdsinput_%1").arg(index));
        calc->addWidget(new QLabel(caption, box), row, col * 2);
        calc->addWidget(fpdsinput[index], row, col * 2 + 1);
    };
    put(Readout::HeatedArea, "Heating SqFt.:", 1, 0);
    put(Readout::CooledArea, "Cooling SqFt.:", 1, 1);
    put(Readout::HeatedVolume, "Heating Volume:", 2, 0);
    put(Readout::CooledVolume, "Cooling Volume:", 2, 1);
    put(Readout::HeatingDoorCfm, "Door CFM:", 3, 0);
    put(Readout::CoolingDoorCfm, "Door CFM:", 3, 1);
    put(Readout::TotalHeatingCfm, "Total Heating CFM:", 4, 0);
    put(Readout::TotalCoolingCfm, "Total Cooling CFM:", 4, 1);
    put(Readout::SqftHeatLoad, "Heating Infiltration Load:", 5, 0);
    put(Readout::SqftSensLoad, "Cooling Sensible Infiltration Load:", 5, 1);
    put(Readout::SqftLatLoad, "Cooling Latent Infiltration Load:", 6, 1);
    return box;
}

QLineEdit *InfiltrationFace::leakageReadout(QGroupBox *box, QGridLayout *grid, int index, const QString &caption,
                                            int row, int col)
{
    fpBDO[index] = readout(box, QStringLiteral("fpBDO_%1").arg(index));
    grid->addWidget(new QLabel(caption, box), row, col);
    grid->addWidget(fpBDO[index], row, col + 1);
    return fpBDO[index];
}

QGroupBox *InfiltrationFace::buildBlowerDoor()
{
    frameBlowDoor = named(new QGroupBox(QStringLiteral("Blower Door Test"), this), "frameBlowDoor");
    auto *bd = new QGridLayout(frameBlowDoor);
    auto *instruction = new QLabel(QStringLiteral("Please enter the values produced by the blower door test software "
                                                  "for c, n, and PD (the pressure difference):"),
                                   frameBlowDoor);
    instruction->setWordWrap(true);
    bd->addWidget(instruction, 0, 0, 1, 4);
    Option2[TestKind::SinglePoint] = named(new QRadioButton(QStringLiteral("Single Point Blower Door Test"),
                                                            frameBlowDoor),
                                           "Option2_0");
    Option2[TestKind::Multipoint] = named(new QRadioButton(QStringLiteral("Multipoint Blower Door Test"),
                                                           frameBlowDoor),
                                          "Option2_1");
    Option2[TestKind::Multipoint]->setChecked(true);
    bd->addWidget(Option2[TestKind::SinglePoint], 1, 0, 1, 2);
    bd->addWidget(Option2[TestKind::Multipoint], 1, 2, 1, 2);
    for (int i = 0; i < BlowerDoor::Count; ++i) {
        fpBlowDoor[i] = named(new quenta::calcDouble(frameBlowDoor), QStringLiteral("fpBlowDoor_%1").arg(i));
        fpBlowDoor[i]->setIndex(i);
        fpBlowDoor[i]->setMaximumWidth(110);
    }
    Label7[BlowerDoorLabel::C] = named(new QLabel(QStringLiteral("C ="), frameBlowDoor), "Label7_2");
    Label7[BlowerDoorLabel::N] = named(new QLabel(QStringLiteral("N ="), frameBlowDoor), "Label7_3");
    Label7[BlowerDoorLabel::Ela] = named(new QLabel(QStringLiteral("ELA4:"), frameBlowDoor), "Label7_1");
    bd->addWidget(Label7[BlowerDoorLabel::C], 2, 0);
    bd->addWidget(fpBlowDoor[BlowerDoor::C], 2, 1);
    bd->addWidget(Label7[BlowerDoorLabel::N], 3, 0);
    bd->addWidget(fpBlowDoor[BlowerDoor::N], 3, 1);
    bd->addWidget(Label7[BlowerDoorLabel::Ela], 4, 0);
    bd->addWidget(fpBlowDoor[BlowerDoor::Ela], 4, 1);
    fpBlowDoor[BlowerDoor::Ela]->setButtonHide(true);
    leakageReadout(frameBlowDoor, bd, LeakageOut::HeatingIcfm, "Heating ICFM:", 2, 2);
    leakageReadout(frameBlowDoor, bd, LeakageOut::CoolingIcfm, "Cooling ICFM:", 3, 2);
    leakageReadout(frameBlowDoor, bd, LeakageOut::HeatLoad, "Heating Load:", 4, 2);
    leakageReadout(frameBlowDoor, bd, LeakageOut::SensLoad, "Sensible Load:", 5, 2);
    leakageReadout(frameBlowDoor, bd, LeakageOut::LatLoad, "Latent Load:", 6, 2);
    return frameBlowDoor;
}

QGroupBox *InfiltrationFace::buildComponentLeakage()
{
    frameCompLeak = named(new QGroupBox(QStringLiteral("Component Leakage"), this), "frameCompLeak");
    auto *cl = new QGridLayout(frameCompLeak);
    vsfgCL = named(new ComponentLeakageGrid(frameCompLeak), "vsfgCL");
    vsfgCL->setMinimumHeight(230);
    cl->addWidget(vsfgCL, 0, 0, 1, 7);
    leakageReadout(frameCompLeak, cl, LeakageOut::LeakHeatingIcfm, "Heating ICFM:", 1, 0);
    leakageReadout(frameCompLeak, cl, LeakageOut::LeakCoolingIcfm, "Cooling ICFM:", 1, 2);
    leakageReadout(frameCompLeak, cl, LeakageOut::LeakEla, "ELA4:", 1, 4);
    printScreen = named(new QPushButton(QStringLiteral("Print Screen"), frameCompLeak), "vaBtn1_5");
    cl->addWidget(printScreen, 1, 6);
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
    return frameCompLeak;
}

QGroupBox *InfiltrationFace::buildShielding()
{
    frameShield = named(new QGroupBox(this), "frameShield");
    auto *sh = new QGridLayout(frameShield);
    cmbFloors = named(new QComboBox(frameShield), "cmbFloors");
    cmbFloors->addItems({"One", "Two", "Three"});
    cmbShield = named(new QComboBox(frameShield), "cmbShield");
    lblShield = named(new QLabel(frameShield), "lblShield");
    lblShield->setWordWrap(true);
    for (int i = 0; i < Wind::Count; ++i) {
        fpWind[i] = named(new quenta::calcDouble(frameShield), QStringLiteral("fpWind_%1").arg(i));
        fpWind[i]->setIndex(i);
        fpWind[i]->setMaximumWidth(110);
    }
    fpWind[Wind::Heating]->setText(QStringLiteral("15"));
    fpWind[Wind::Cooling]->setText(QStringLiteral("7.5"));
    sh->addWidget(new QLabel(QStringLiteral("Select number of stories:"), frameShield), 0, 0);
    sh->addWidget(cmbFloors, 0, 1);
    sh->addWidget(new QLabel(QStringLiteral("Select Shielding Class:"), frameShield), 1, 0);
    sh->addWidget(cmbShield, 1, 1);
    sh->addWidget(lblShield, 2, 0, 1, 4);
    sh->addWidget(new QLabel(QStringLiteral("Heating Wind Velocity:"), frameShield), 0, 2);
    sh->addWidget(fpWind[Wind::Heating], 0, 3);
    sh->addWidget(new QLabel(QStringLiteral("Cooling Wind Velocity:"), frameShield), 1, 2);
    sh->addWidget(fpWind[Wind::Cooling], 1, 3);
    return frameShield;
}

void InfiltrationFace::connectControls()
{
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(vbtHelp0, &QPushButton::clicked, this, [this] { vbtHelp_Click(); });
    connect(printScreen, &QPushButton::clicked, this, [this] {
        if (onPrint)
            onPrint();
    });
    connect(cmbTight[Tightness::Envelope], &QComboBox::currentTextChanged, this,
            [this](const QString &text) { edit([&](AirLoadInputs &r) { r.envTight = text; }); });
    connect(cmbTight[Tightness::Fireplace], &QComboBox::currentTextChanged, this,
            [this](const QString &text) { edit([&](AirLoadInputs &r) { r.fireTight = text; }); });
    connect(cmbTight[Tightness::Exposures], &QComboBox::currentTextChanged, this,
            [this](const QString &text) { edit([&](AirLoadInputs &r) { r.exposures = text; }); });
    connect(cmbFloors, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { edit([&](AirLoadInputs &r) { r.floors = text; }); });
    connect(cmbShield, &QComboBox::currentTextChanged, this, [this] { cmbShield_Change(); });
    connect(calcInput[CalcInput::Fireplaces], &quenta::calcDouble::Change, this, [this] {
        edit([&](AirLoadInputs &r) { r.fireplaces = calcInput[CalcInput::Fireplaces]->DoubleValue(); });
    });
    connect(fpWind[Wind::Heating], &quenta::calcDouble::Change, this,
            [this] { edit([&](AirLoadInputs &r) { r.htgWind = fpWind[Wind::Heating]->DoubleValue(); }); });
    connect(fpWind[Wind::Cooling], &quenta::calcDouble::Change, this,
            [this] { edit([&](AirLoadInputs &r) { r.clgWind = fpWind[Wind::Cooling]->DoubleValue(); }); });
    connect(fpBlowDoor[BlowerDoor::C], &quenta::calcDouble::Change, this,
            [this] { edit([&](AirLoadInputs &r) { r.bdC = fpBlowDoor[BlowerDoor::C]->DoubleValue(); }); });
    connect(fpBlowDoor[BlowerDoor::N], &quenta::calcDouble::Change, this,
            [this] { edit([&](AirLoadInputs &r) { r.bdN = fpBlowDoor[BlowerDoor::N]->DoubleValue(); }); });
    connect(fpBlowDoor[BlowerDoor::Ela], &quenta::calcDouble::Change, this, [this] {
        edit([&](AirLoadInputs &r) {
            if (r.bdType == 0) // typed for a single-point test only
                r.bdELA = fpBlowDoor[BlowerDoor::Ela]->DoubleValue();
        });
    });
    for (QRadioButton *o : Option2)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Option2_Click();
        });
    connect(vsfgCL, &ComponentLeakageGrid::quantityChanged, this,
            [this] { edit([&](AirLoadInputs &r) { r.compLeak = vsfgCL->tableText(); }); });
}

void InfiltrationFace::edit(const std::function<void(AirLoadInputs &)> &change)
{
    if (m_inputs)
        change(*m_inputs);
    if (onEdit)
        onEdit();
}

void InfiltrationFace::setChoices(const InfiltrationChoices &choices)
{
    const QSignalBlocker blockExposures(cmbTight[Tightness::Exposures]);
    const QSignalBlocker blockShield(cmbShield);
    if (!choices.exposures.isEmpty()) {
        QComboBox *exposures = cmbTight[Tightness::Exposures];
        exposures->clear();
        exposures->addItems(choices.exposures);
        exposures->setCurrentIndex(choices.exposures.size() > 1 ? 1 : 0);
    }
    if (!choices.shielding.isEmpty()) {
        cmbShield->clear();
        for (const ShieldingChoice &c : choices.shielding)
            cmbShield->addItem(c.shieldingClass);
        cmbShield->setCurrentIndex(0);
        showShieldingDescription();
    }
    const QSignalBlocker blockFloors(cmbFloors);
    cmbFloors->setCurrentText(QStringLiteral("One"));
    vsfg->resizeColumnsToContents();
}

void InfiltrationFace::startAfresh()
{
    const QSignalBlocker blockTabs(TabStrip1);
    TabStrip1->setCurrentIndex(0);
    showMethod();
    for (quenta::calcDouble *f : fpWind)
        f->blockSignals(true);
    fpWind[Wind::Heating]->setText(QStringLiteral("15"));
    fpWind[Wind::Cooling]->setText(QStringLiteral("7.5"));
    for (quenta::calcDouble *f : fpWind)
        f->blockSignals(false);
    {
        const QSignalBlocker single(Option2[TestKind::SinglePoint]);
        const QSignalBlocker multi(Option2[TestKind::Multipoint]);
        Option2[TestKind::Multipoint]->setChecked(true);
    }
    showTestKind();
    {
        const QSignalBlocker grid(vsfgCL);
        vsfgCL->setTableText(QString());
    }
    vsfg->setRowCount(0);
    clearResults();
}

void InfiltrationFace::clearResults()
{
    for (QLineEdit *field : fpdsinput)
        if (field)
            field->clear();
    for (QLineEdit *field : fpBDO)
        if (field)
            field->clear();
}

void InfiltrationFace::showInputs(const AirLoadInputs &r)
{
    std::vector<std::unique_ptr<QSignalBlocker>> blocked;
    const auto block = [&](QObject *o) { blocked.push_back(std::make_unique<QSignalBlocker>(o)); };
    for (QObject *o :
         std::initializer_list<QObject *>{TabStrip1, cmbFloors, cmbShield, vsfgCL, calcInput[CalcInput::Fireplaces]})
        block(o);
    for (QObject *o : cmbTight)
        block(o);
    for (QObject *o : fpWind)
        block(o);
    for (QObject *o : fpBlowDoor)
        block(o);
    for (QObject *o : Option2)
        block(o);
    TabStrip1->setCurrentIndex(MethodTab(r.method) - 1);
    showMethod();
    setComboText(cmbTight[Tightness::Envelope], r.envTight);
    calcInput[CalcInput::Fireplaces]->setText(num(r.fireplaces));
    setComboText(cmbTight[Tightness::Fireplace], r.fireTight);
    if (!r.exposures.isEmpty())
        setComboText(cmbTight[Tightness::Exposures], r.exposures);
    Option2[r.bdType == 0 ? TestKind::SinglePoint : TestKind::Multipoint]->setChecked(true);
    showTestKind();
    fpBlowDoor[BlowerDoor::C]->setText(num(r.bdC));
    fpBlowDoor[BlowerDoor::N]->setText(num(r.bdN));
    fpBlowDoor[BlowerDoor::Ela]->setText(num(r.bdELA));
    fpWind[Wind::Heating]->setText(num(r.htgWind));
    fpWind[Wind::Cooling]->setText(num(r.clgWind));
    setComboText(cmbFloors, r.floors);
    setComboText(cmbShield, r.shielding);
    showShieldingDescription();
    vsfgCL->setTableText(r.compLeak);
}

void InfiltrationFace::showAreaTable(const AirLoadResults &r)
{
    vsfg->setRowCount(0);
    for (const AreaRow &a : r.areas) {
        const int row = vsfg->rowCount();
        vsfg->insertRow(row);
        const QStringList cells{a.name,
                                num(a.htgSqFt),
                                num(a.htgHeight),
                                num(a.htgVolume),
                                a.clgMatches ? QStringLiteral("1") : QStringLiteral("0"),
                                num(a.clgSqFt),
                                num(a.clgHeight),
                                num(a.clgVolume)};
        for (int c = 0; c < cells.size(); ++c)
            vsfg->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    for (int c = 0; c <= kHtgIsClgColumn; ++c)
        vsfg->resizeColumnToContents(c);
}

void InfiltrationFace::showResults(const AirLoadResults &r)
{
    const auto set = [this](int index, double x) { fpdsinput[index]->setText(num(x)); };
    set(Readout::HeatedArea, r.heatedArea);
    set(Readout::HeatedVolume, r.heatedVolume);
    set(Readout::CooledArea, r.cooledArea);
    set(Readout::CooledVolume, r.cooledVolume);
    set(Readout::TotalHeatingCfm, r.totalHeatingCFM);
    set(Readout::TotalCoolingCfm, r.totalCoolingCFM);
    set(Readout::SqftHeatLoad, r.sqftHeatLoad);
    set(Readout::SqftSensLoad, r.sqftSensLoad);
    set(Readout::SqftLatLoad, r.sqftLatLoad);
    fpBDO[LeakageOut::HeatingIcfm]->setText(num(r.heatingICFM));
    fpBDO[LeakageOut::CoolingIcfm]->setText(num(r.coolingICFM));
    fpBDO[LeakageOut::HeatLoad]->setText(num(r.leakHeatLoad));
    fpBDO[LeakageOut::SensLoad]->setText(num(r.leakSensLoad));
    fpBDO[LeakageOut::LatLoad]->setText(num(r.leakLatLoad));
    fpBDO[LeakageOut::LeakHeatingIcfm]->setText(num(r.heatingICFM));
    fpBDO[LeakageOut::LeakCoolingIcfm]->setText(num(r.coolingICFM));
    fpBDO[LeakageOut::LeakEla]->setText(num(r.componentELA));
    if (r.elaComputed) {
        // The multipoint test's ELA is computed: shown, not an edit.
        const QSignalBlocker block(fpBlowDoor[BlowerDoor::Ela]);
        fpBlowDoor[BlowerDoor::Ela]->setText(num(r.bdELA));
    }
}

void InfiltrationFace::showMethod()
{
    const int tab = TabStrip1->currentIndex() + 1;
    frameSqFt[SqFtFrame::Areas]->setVisible(true);
    frameSqFt[SqFtFrame::Envelope]->setVisible(tab == 1);
    frameSqFt[SqFtFrame::Calculations]->setVisible(tab == 1);
    frameBlowDoor->setVisible(tab == 2);
    frameCompLeak->setVisible(tab == 3);
    frameShield->setVisible(tab == 2 || tab == 3);
    vbtHelp0->setVisible(tab == 3);
}

void InfiltrationFace::TabStrip1_Click()
{
    showMethod();
    const int tab = TabStrip1->currentIndex();
    edit([&](AirLoadInputs &r) {
        if (tab >= 0 && tab < kMethods.size())
            r.method = kMethods[tab];
    });
}

void InfiltrationFace::showTestKind()
{
    const bool single = Option2[TestKind::SinglePoint]->isChecked();
    Label7[BlowerDoorLabel::C]->setEnabled(!single);
    Label7[BlowerDoorLabel::N]->setEnabled(!single);
    fpBlowDoor[BlowerDoor::C]->setFieldEnabled(!single);
    fpBlowDoor[BlowerDoor::N]->setFieldEnabled(!single);
    // The ELA is typed for a single-point test and computed from C and N
    // for a multipoint test.
    fpBlowDoor[BlowerDoor::Ela]->setButtonHide(!single);
    fpBlowDoor[BlowerDoor::Ela]->setFieldEnabled(single);
    fpBlowDoor[BlowerDoor::Ela]->setBackColor(single ? kTypedBack : kNormalBack);
}

void InfiltrationFace::Option2_Click()
{
    showTestKind();
    const bool single = Option2[TestKind::SinglePoint]->isChecked();
    edit([&](AirLoadInputs &r) {
        r.bdType = single ? 0 : 1;
        if (single)
            r.bdELA = fpBlowDoor[BlowerDoor::Ela]->DoubleValue();
    });
}

void InfiltrationFace::showShieldingDescription()
{
    if (!describeShielding)
        return;
    if (const std::optional<QString> description = describeShielding(cmbShield->currentText()))
        lblShield->setText(*description);
}

void InfiltrationFace::cmbShield_Change()
{
    showShieldingDescription();
    const QString shielding = cmbShield->currentText();
    edit([&](AirLoadInputs &r) { r.shielding = shielding; });
}

void InfiltrationFace::vbtHelp_Click()
{
    prompt().message(kHelpText, PromptIcon::Information);
}

bool InfiltrationFace::printLeakageGrid(QPrinter &printer, bool showDialog)
{
    // One line per grid row: the description and the three quantities with
    // their rates; group rows bold in their own colour.
    GridPrintout printout;
    printout.docName = kPrintDocument;
    printout.lines << PrintedLine{
        {QString(), QStringLiteral("Tight"), QStringLiteral("Default"), QStringLiteral("Leaky")}, true};
    for (int r = 0; r < vsfgCL->rowCount(); ++r) {
        if (vsfgCL->isGroupRow(r)) {
            printout.lines << PrintedLine{{vsfgCL->cell(r, 0)}, true, vsfgCL->item(r, 0)->foreground().color(), true};
            continue;
        }
        PrintedLine line{{vsfgCL->cell(r, ComponentLeakageGrid::ColDescription)}};
        for (int q = 0; q < 3; ++q) {
            const int column = ComponentLeakageGrid::ColTight + 3 * q;
            const QString quantity = vsfgCL->cell(r, column);
            const QString rate = vsfgCL->cell(r, column + 1);
            line.cells << (rate.isEmpty()       ? QString()
                           : quantity.isEmpty() ? QStringLiteral("- (%1)").arg(rate)
                                                : QStringLiteral("%1 (%2)").arg(quantity, rate));
        }
        printout.lines << line;
    }
    return PrintGrid(printer, printout, vsfgCL, showDialog);
}

} // namespace corvane
