/*
 * Shows one system of the open job for editing and writes field changes back as they are made.
 * LoadNode reads the row, fills the fields with their signals blocked and only then sets m_key,
 * the key that stores go to. An edit of a field other than the name runs a guarded handler that
 * ends in storeEdit: readInputs collects the fields, storeInputs normalizes the blower, and
 * storeItem passes the edit to the job, whose returned row feeds the read-outs. While m_key is
 * kNoItemKey, storeEdit and SaveNode write nothing. The pipe grid and the equipment page join the
 * same path through callbacks.
 */
#include "ui/system/frmsystem.h"

#include "calc/design/designconditions.h"
#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/manuals.h"
#include "calc/equipment/pipelines.h"
#include "controls/calcfield/calcdouble.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/setup/defaultsrecord.h"
#include "data/setup/namelists.h"
#include "job/editorregistry.h"
#include "job/itemedit.h"
#include "job/job.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"
#include "ui/common/entryguard.h"
#include "ui/common/inputchecklist.h"
#include "ui/common/objectnames.h"
#include "ui/common/windowhelpers.h"
#include "ui/editors/toolbarkeys.h"
#include "ui/system/equipmentsearch.h"
#include "ui/system/equipmentselection.h"
#include "ui/system/systempipegrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace corvane {

using namespace equipment;

FrmSystem::FrmSystem(Job &job, const DesignConditions &design, ItemLoadReadouts *readouts, EditorRegistry *editors,
                     QWidget *parent)
    : QWidget(parent)
    , m_job(job)
    , m_state(job.state())
    , m_design(design)
    , m_readouts(readouts)
    , m_editors(editors)
{
    // The order matters: the layout creates the widgets, the starting choices are set, and only
    // then are the handlers connected. With the handlers connected first, these setChecked calls
    // would mark all systems for recalculation and bring up the month message.
    buildLayout();
    // The form's own starting choices, before any system is shown.
    optLoadMo[JulyLoad]->setChecked(true);
    optSysType[ConstantVolume]->setChecked(true);
    optLoads[Scenario1200]->setChecked(true);
    connectHandlers();
    // The main window's shortcuts work while the editor has the focus.
    forwardKeysToToolbar(this);
    KeepReadingTabOrder(this);
    // A new job: the form shows no system until one is loaded.
    connect(&m_job, &Job::newJobBuilt, this, [this] {
        // Both keys are reset together: m_key so that nothing is stored under a key of the
        // previous job, m_rowKey so that the name box does not rename an item in the new tree.
        m_key = kNoItemKey;
        m_rowKey = kNoItemKey;
    });
    // The registry is optional. Where there is one, it is told of the form only when the form is
    // fully built, and the destructor takes the form out again.
    if (m_editors)
        m_editors->registerForm(this);
}

FrmSystem::~FrmSystem()
{
    if (m_editors)
        m_editors->unregisterForm(this);
}

// --- Layout ------------------------------------------------------------------

void FrmSystem::buildLayout()
{
    setObjectName(kFormName);
    auto *outer = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name"), this));
    cmbName = named(new QComboBox(this), QStringLiteral("cmbName"));
    cmbName->setEditable(true);
    cmbName->setMinimumWidth(260);
    nameRow->addWidget(cmbName);
    nameRow->addStretch();
    outer->addLayout(nameRow);

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1, 1);
    // The three pages are built here, so the control pointers are set by the time connectHandlers
    // uses them without a null check.
    SSTab1->addTab(scrolledPage(buildParametersPage()), QStringLiteral("System Parameters"));
    SSTab1->addTab(scrolledPage(buildMiscPage()), QStringLiteral("Misc. Internal Loads"));
    equipment = new EquipmentSelection(m_state, m_design, guarded());
    SSTab1->addTab(scrolledPage(equipment), QStringLiteral("Equipment Selection"));
}

QWidget *FrmSystem::buildParametersPage()
{
    auto *params = new QWidget;
    auto *paramsLayout = new QHBoxLayout(params);
    auto *left = new QVBoxLayout;
    paramsLayout->addLayout(left, 3);

    auto *calcFrame = new QGroupBox(QStringLiteral("System Calculation Parameters"), params);
    auto *calc = new QGridLayout(calcFrame);
    // Builds one labelled row of exclusive radio buttons. Button i gets group id i and sits in
    // column i + 1, because column 0 holds the caption; "October Load" is therefore button 1 in
    // column 2. The array index must match the enumerator, since the handlers and readInputs rely
    // on it.
    const auto options = [this, calc](auto &buttons, const char *name, int row, const char *caption,
                                      std::initializer_list<const char *> captions) {
        calc->addWidget(new QLabel(QLatin1String(caption)), row, 0);
        auto *group = new QButtonGroup(this);
        int i = 0;
        for (const char *text : captions) {
            buttons[i] = named(new QRadioButton(QLatin1String(text)), element(name, i));
            group->addButton(buttons[i], i);
            calc->addWidget(buttons[i], row, i + 1);
            ++i;
        }
    };
    options(optLoadMo, "optLoadMo", 0, "Load Calculation Month:", {"July Load", "October Load"});
    options(optSysType, "optSysType", 1, "System Type:", {"Constant Volume", "Variable Air Volume"});
    // The blower's rating field is created further down with its own frame. Index 3 of cD1 is
    // never filled and stays null, so loops over the array have to allow for that.
    for (SystemField f : {HeatingSupplyTemp, SystemCfm, CoolingSupplyTemp})
        cD1[f] = systemCalcField(calcFrame, "cD1", f);
    calc->addWidget(new QLabel(QStringLiteral("Heating Supply Air Temperature (°F):")), 2, 0);
    calc->addWidget(cD1[HeatingSupplyTemp], 2, 1);
    Check1 = named(new QCheckBox(QStringLiteral("Cooling CTD Calculated Based on SHR:")), QStringLiteral("Check1"));
    calc->addWidget(Check1, 3, 0, 1, 3);
    calc->addWidget(new QLabel(QStringLiteral("Cooling Supply Air Temperature (°F):")), 4, 0);
    calc->addWidget(cD1[CoolingSupplyTemp], 4, 1);
    Check2 = named(new QCheckBox(QStringLiteral("Auto Calc System CFM/Ton")), QStringLiteral("Check2"));
    calc->addWidget(new QLabel(QStringLiteral("System CFM:")), 5, 0);
    calc->addWidget(cD1[SystemCfm], 5, 1);
    calc->addWidget(Check2, 5, 2);
    auto *hint = new QLabel(QStringLiteral("Check Auto Calc or enter Unit CFM for Duct Sizing Calculations"));
    hint->setWordWrap(true);
    calc->addWidget(hint, 6, 0, 1, 3);
    left->addWidget(calcFrame);

    auto *loadsFrame = new QGroupBox(QStringLiteral("System Internal Loads"), params);
    auto *loads = new QVBoxLayout(loadsFrame);
    loads->addWidget(new QLabel(QStringLiteral("Table 6A - Default Appliance Loads - See room screen")));
    auto *loadsGroup = new QButtonGroup(this);
    // The enumerator in each pair is the button's index, and readInputs stores that index plus
    // one, so reordering the enumerators would change the meaning of stored systems.
    const std::pair<InternalLoads, const char *> scenarios[] = {
        {Scenario1200, "1200 BTUH Scenario - Refrigerator and range with vented hood."},
        {Scenario2400, "2400 BTUH Scenario - Refrigerator, range with vented hood, dish washer, clothes washer and "
                       "vented clothes dryer, electronic equipment and lighting allowance."},
        {Scenario3400, "3400 BTUH Scenario - Two refrigerators or one refrigerator and one freezer, dish washer, range "
                       "with vented hood, clothes washer and vented clothes dryer, electronic equipment and lighting "
                       "allowance."},
        {CustomLoads, "Table 6B - Custom Internal Loads Estimate - See room screen"}};
    for (const auto &[i, caption] : scenarios) {
        // A radio button does not wrap its own text, so it is created without a caption and the
        // long text goes to wrappedOption.
        optLoads[i] = named(new QRadioButton, element("optLoads", i));
        loadsGroup->addButton(optLoads[i], i);
        loads->addWidget(wrappedOption(optLoads[i], QLatin1String(caption), loadsFrame));
    }
    left->addWidget(loadsFrame);

    auto *blowerFrame = new QGroupBox(QStringLiteral("Blower Heat"), params);
    auto *blower = new QGridLayout(blowerFrame);
    // The group is kept in a member because fill has to suspend its exclusivity to show a system
    // with no blower choice.
    auto *blowerGroup = m_blowerGroup = new QButtonGroup(this);
    const std::pair<BlowerOption, const char *> blowers[] = {
        {BlowerAdjusted, "Manufacturer performance data is adjusted for blower heat."},
        {Blower500Watts, "Manufacturer performance data is not adjusted for blower heat; specific motor data is not "
                         "known. Use 500 Watts (1707 Btuh)."},
        {BlowerKnownMotor,
         "Manufacturer performance data is not adjusted for blower heat; specific motor data is known."}};
    for (const auto &[i, caption] : blowers) {
        optBlower[i] = named(new QRadioButton, element("optBlower", i));
        blowerGroup->addButton(optBlower[i], i);
        // The options take rows 0 to 2 and span four columns, which leaves row 3 for the two label
        // and field pairs of the motor rating.
        blower->addWidget(wrappedOption(optBlower[i], QLatin1String(caption), blowerFrame), i, 0, 1, 4);
    }
    cD1[BlowerRating] = systemCalcField(blowerFrame, "cD1", BlowerRating);
    Combo2 = named(new QComboBox(blowerFrame), QStringLiteral("Combo2"));
    // The box is editable, so the unit can be any text and not just one of the three listed;
    // storeInputs has the blower normalized before it is stored.
    Combo2->setEditable(true);
    Combo2->addItems({QStringLiteral("Watts"), QStringLiteral("Kilowatts"), QStringLiteral("HP")});
    // The two labels have no member pointer. blowerChosen finds them by these object names, so a
    // name changed here must be changed there too.
    blower->addWidget(named(new QLabel(QStringLiteral("Rating Size:")), QStringLiteral("Label62(0)")), 3, 0);
    blower->addWidget(cD1[BlowerRating], 3, 1);
    blower->addWidget(named(new QLabel(QStringLiteral("Motor Rating:")), QStringLiteral("Label62(3)")), 3, 2);
    blower->addWidget(Combo2, 3, 3);
    left->addWidget(blowerFrame);
    left->addStretch();

    rtbmans = named(new QTextBrowser(params), QStringLiteral("rtbmans"));
    paramsLayout->addWidget(rtbmans, 2);
    return params;
}

QWidget *FrmSystem::buildMiscPage()
{
    auto *misc = new QWidget;
    auto *miscLayout = new QVBoxLayout(misc);
    pipes = new SystemPipeGrid(m_state, guarded(), misc);
    miscLayout->addWidget(pipes, 1);

    auto *humFrame = new QGroupBox(QStringLiteral("Winter Humidification Load"), misc);
    auto *hum = new QHBoxLayout(humFrame);
    chkhum = named(new QCheckBox(QStringLiteral("Calculate Winter Humidification Load")), QStringLiteral("chkhum"));
    hum->addWidget(chkhum);
    hum->addWidget(new QLabel(QStringLiteral("Select desired indoor humidity @ 70 deg F.")));
    fpdRH = named(new quenta::calcDouble(humFrame), QStringLiteral("fpdRH"));
    hum->addWidget(fpdRH);
    hum->addStretch();
    miscLayout->addWidget(humFrame);
    return misc;
}

// --- Handlers ----------------------------------------------------------------
// Each handler reacts to an edit of the user: a fill blocks the signals.

int FrmSystem::itemId() const
{
    // Drops the first character of the key and reads the rest as the row id: one letter followed
    // by 12 gives 12. The key for no item, "Text1", leaves "ext1", which is no number and gives 0.
    return m_key.mid(1).toInt();
}

// The body must have run by the time this returns, because some handlers pass lambdas that capture
// their arguments by reference.
void FrmSystem::guard(const QString &procName, const std::function<void()> &body)
{
    // A failure in a handler (a store started by a field change) is reported
    // and the editor goes on.
    EntryGuard(kFormName, procName).run(body);
}

// Gives the pipe grid and the equipment page the same error reporting as the form's own handlers.
// The function holds a pointer to this form and must not be called after the form is gone.
std::function<void(const QString &, const std::function<void()> &)> FrmSystem::guarded()
{
    return [this](const QString &procName, const std::function<void()> &body) { guard(procName, body); };
}

void FrmSystem::connectHandlers()
{
    // A typed name goes to the tree item only; it is not stored here. It reaches the row with the
    // next store, since readInputs takes the name from the box.
    connect(cmbName, &QComboBox::editTextChanged, this, [this](const QString &text) {
        guard(QStringLiteral("cmbName_Change()"), [this, &text] {
            // The item may be missing from the tree, so it is looked up before its text is read.
            // Equal text is not written again.
            if (m_rowKey != kNoItemKey && m_job.tree().contains(m_rowKey) && m_job.tree().text(m_rowKey) != text)
                m_job.tree().setText(m_rowKey, text);
        });
    });
    for (SystemField i : {HeatingSupplyTemp, SystemCfm, CoolingSupplyTemp, BlowerRating})
        connect(cD1[i], &quenta::calcDouble::Change, this,
                [this, i] { guard(element("cD1_Change", i), [this] { storeEdit(); }); });
    connect(Combo2, &QComboBox::editTextChanged, this,
            [this] { guard(QStringLiteral("Combo2_Change()"), [this] { storeEdit(); }); });
    // The click handler first puts the replacement temperature in the field with signals blocked,
    // then a single store reads both the tick and the new value. In the reverse order the old
    // temperature would be stored.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        guard(QStringLiteral("Check1_Click()"), [this, on] {
            cooling1Clicked(on);
            storeEdit();
        });
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        guard(QStringLiteral("Check2_Click()"), [this, on] {
            airflowAutoClicked(on);
            storeEdit();
        });
    });
    connectOptions();
    // Unlike the two automatic options, this one only enables or disables its field; the humidity
    // entered stays and is stored either way.
    connect(chkhum, &QCheckBox::toggled, this, [this] {
        guard(QStringLiteral("chkhum_Click()"), [this] {
            fpdRH->setFieldEnabled(chkhum->isChecked());
            storeEdit();
        });
    });
    connect(fpdRH, &quenta::calcDouble::Change, this,
            [this] { guard(QStringLiteral("fpdRH_Change()"), [this] { storeEdit(); }); });
    // The parts call back inside their own guarded handlers.
    pipes->linesEdited = [this] {
        // The lines are written before the system is stored, so the calculation started by that
        // store finds the new lines in the database.
        SavePipeLoss();
        storeEdit();
    };
    pipes->pickCleared = [this] { storeEdit(); };
    equipment->storeSystem = [this] { storeEdit(); };
}

void FrmSystem::connectOptions()
{
    // A change of choice makes two buttons emit toggled, the one switched off and the one switched
    // on. Acting only on the second gives one store for each choice.
    for (int i = 0; i < 3; ++i)
        connect(optBlower[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guard(element("optBlower_Click", i), [this, i] {
                    blowerChosen(i);
                    storeEdit();
                });
        });
    // The month, the scenario and the air-volume type change what every
    // system's roll-up takes: all systems are marked for recalculation.
    const auto recalc = [this](const QString &procName) {
        // The marking does not depend on a system being shown. With none loaded all systems are
        // still marked, and storeEdit then returns without writing.
        guard(procName, [this] {
            MarkAllSystemsRecalc(m_state.dbLoadData);
            storeEdit();
        });
    };
    for (int i = 0; i < 2; ++i)
        connect(optLoadMo[i], &QRadioButton::toggled, this, [recalc, i](bool on) {
            if (!on)
                return;
            // The edit is stored before the message appears, so the stored month does not wait for
            // the user to close it.
            recalc(element("optLoadMo_Click", i));
            prompt().message(i == JulyLoad ? kJulyMessage : kOctoberMessage);
        });
    for (int i = 0; i < 4; ++i)
        connect(optLoads[i], &QRadioButton::toggled, this, [recalc, i](bool on) {
            if (on)
                recalc(element("optLoads_Click", i));
        });
    for (int i = 0; i < 2; ++i)
        connect(optSysType[i], &QRadioButton::toggled, this, [recalc, i](bool on) {
            if (on)
                recalc(element("optSysType_Click", i));
        });
}

// Only the known-motor case, index 2, needs a rating and a unit; the other two disable both fields
// and their labels. The texts are left as they are, so a rating is still there if the user
// switches back.
void FrmSystem::blowerChosen(int index)
{
    const bool known = index == BlowerKnownMotor;
    for (QWidget *w :
         {static_cast<QWidget *>(cD1[BlowerRating]), static_cast<QWidget *>(Combo2),
          findChild<QWidget *>(QStringLiteral("Label62(0)")), findChild<QWidget *>(QStringLiteral("Label62(3)"))})
        if (w)
            w->setEnabled(known);
}

// Ticked, the temperature follows from the SHR, so the field is disabled and set to 0; unticked,
// it opens again at 55. Signals are blocked because setText would otherwise start a store of its
// own before the caller's.
void FrmSystem::cooling1Clicked(bool ticked)
{
    const SignalsBlocked quiet({cD1[CoolingSupplyTemp]});
    cD1[CoolingSupplyTemp]->setFieldEnabled(!ticked);
    cD1[CoolingSupplyTemp]->setText(ticked ? QStringLiteral("0") : QStringLiteral("55"));
}

// Ticked, the field is disabled and shows the program's CFM per ton; unticked, it opens at 0 for
// an entry. As with the cooling temperature, the caller does the storing.
void FrmSystem::airflowAutoClicked(bool ticked)
{
    const SignalsBlocked quiet({cD1[SystemCfm]});
    cD1[SystemCfm]->setFieldEnabled(!ticked);
    cD1[SystemCfm]->setText(ticked ? QString::number(m_state.gCFMperTon) : QStringLiteral("0"));
    // The user's choice is what the next new system starts with.
    m_state.gUseCFMperTon = ticked;
}

// --- Inputs and store ----------------------------------------------------------

std::vector<QObject *> FrmSystem::inputWidgets() const
{
    // A new input control must be added here, or fill would set it off as if the user had edited
    // it. The pipe grid is not in this list.
    std::vector<QObject *> widgets = equipment->inputWidgets();
    widgets.insert(widgets.end(), {cmbName, Check1, Check2, Combo2, chkhum, fpdRH});
    for (const auto &group : {std::vector<QRadioButton *>(optLoadMo.begin(), optLoadMo.end()),
                              std::vector<QRadioButton *>(optSysType.begin(), optSysType.end()),
                              std::vector<QRadioButton *>(optLoads.begin(), optLoads.end()),
                              std::vector<QRadioButton *>(optBlower.begin(), optBlower.end())})
        widgets.insert(widgets.end(), group.begin(), group.end());
    // The unused slot of cD1 goes in as a null pointer, so whoever takes this list must accept
    // null entries.
    for (quenta::calcDouble *field : cD1)
        widgets.push_back(field);
    return widgets;
}

// The counterpart of fill: a field handled in one must be handled in the other, since each store
// writes what is read here. With no blower option chosen, in.blower keeps its default value.
SystemInputs FrmSystem::readInputs() const
{
    SystemInputs in;
    in.name = cmbName->currentText();
    for (int i = 0; i < 3; ++i)
        if (optBlower[i]->isChecked())
            in.blower = static_cast<BlowerCase>(i);
    in.blowerRating = NumberText(cD1[BlowerRating]->DoubleValue());
    in.blowerUnits = Combo2->currentText();
    // Stored gains count from 1 while the buttons count from 0: the 1200 BTUH scenario is 1 and
    // the custom estimate is 4. fill subtracts the one again.
    for (int i = 0; i < 4; ++i)
        if (optLoads[i]->isChecked())
            in.internalGain = i + 1;
    in.loadMonth = optLoadMo[OctoberLoad]->isChecked() ? OctoberLoad : JulyLoad;
    in.vav = optSysType[VariableAirVolume]->isChecked() ? VariableAirVolume : ConstantVolume;
    in.coolingBySHR = Check1->isChecked();
    in.coolingSupplyTemp = NumberText(cD1[CoolingSupplyTemp]->DoubleValue());
    in.heatingSupplyTemp = NumberText(cD1[HeatingSupplyTemp]->DoubleValue());
    in.autoCfm = Check2->isChecked();
    in.systemCfm = cD1[SystemCfm]->Text();
    in.humidify = chkhum->isChecked();
    in.humidityRH = static_cast<int>(ToInt32(fpdRH->DoubleValue()));
    equipment->readInto(in);
    return in;
}

// With signals blocked the click handlers do not run, so the enabled states they would set are set
// here as well. It also keeps the stored temperature and airflow from being replaced by the
// handlers' defaults.
void FrmSystem::fill(const SystemInputs &in, const SystemResults &results)
{
    const SignalsBlocked quiet(inputWidgets());
    cmbName->setEditText(in.name);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is off while all
    // three are cleared and is then restored.
    if (in.blower == BlowerCase::None) {
        // No choice stored: no option is shown chosen.
        m_blowerGroup->setExclusive(false);
        for (QRadioButton *option : optBlower)
            option->setChecked(false);
        m_blowerGroup->setExclusive(true);
    } else {
        optBlower[static_cast<int>(in.blower)]->setChecked(true);
        blowerChosen(static_cast<int>(in.blower));
    }
    cD1[BlowerRating]->setText(in.blowerRating);
    Combo2->setEditText(in.blowerUnits);
    // The value is used as an index without a check, so it must lie between 1 and 4.
    optLoads[in.internalGain - 1]->setChecked(true);
    optLoadMo[in.loadMonth]->setChecked(true);
    optSysType[in.vav]->setChecked(true);
    Check1->setChecked(in.coolingBySHR);
    cD1[CoolingSupplyTemp]->setFieldEnabled(!in.coolingBySHR);
    cD1[CoolingSupplyTemp]->setText(in.coolingSupplyTemp);
    cD1[HeatingSupplyTemp]->setText(in.heatingSupplyTemp);
    // Because the handler stays silent, showing a system with this option does not alter the
    // program-wide choice for new systems; only a click by the user does.
    Check2->setChecked(in.autoCfm);
    cD1[SystemCfm]->setFieldEnabled(!in.autoCfm);
    cD1[SystemCfm]->setText(in.systemCfm);
    chkhum->setChecked(in.humidify);
    fpdRH->setText(QString::number(in.humidityRH));
    fpdRH->setFieldEnabled(in.humidify);
    equipment->fill(in, results);
}

void FrmSystem::showResults(const SystemResults &results)
{
    if (!m_readouts)
        return;
    m_readouts->setItemLoad(HeatReadout, results.heatLoss);
    m_readouts->setItemLoad(SensibleReadout, results.sensibleGain);
    m_readouts->setItemLoad(LatentReadout, results.latentGain);
}

// Guards every edit made while no system is loaded, including edits during a load and after a
// failed one. The text "txtID" counts as no system too.
void FrmSystem::storeEdit()
{
    if (m_key == kNoItemKey || m_key == QLatin1String("txtID"))
        return;
    storeInputs(readInputs());
}

// Takes the inputs by value because normalizing changes them, and the caller's copy should stay as
// it was.
void FrmSystem::storeInputs(SystemInputs inputs)
{
    NormalizeBlower(inputs);
    {
        // The blower as stored: a motor of unknown unit shows as 500 Watts.
        const SignalsBlocked quiet({cD1[BlowerRating], Combo2});
        // The fields are rewritten only when normalizing has changed the unit. In the usual case
        // they are left alone, so the text the user is typing is not replaced. Without the blocked
        // signals this would start another store from within the store.
        if (inputs.blower == BlowerCase::KnownMotor && Combo2->currentText() != inputs.blowerUnits) {
            cD1[BlowerRating]->setText(inputs.blowerRating);
            Combo2->setEditText(inputs.blowerUnits);
        }
    }
    // When the job returns no row, the read-outs keep their previous values.
    const std::optional<NodeRow> row = storeItem(inputs);
    if (row)
        showResults(SystemResultsOf(*row));
}

std::optional<NodeRow> FrmSystem::storeItem(const SystemInputs &inputs)
{
    // EditOf supplies the write together with its usual calculation; a function given to
    // setCalculation replaces only the calculation.
    ItemEdit edit = EditOf(inputs, m_state.dbLoadData);
    if (m_calculate)
        edit.calculate = m_calculate;
    std::optional<NodeRow> stored = m_job.EditItem(m_key, edit).row;
    RefreshInputCheck();
    return stored;
}

// Passing an empty function brings back the calculation that EditOf supplies.
void FrmSystem::setCalculation(std::function<void(const QString &key)> calculate)
{
    m_calculate = std::move(calculate);
}

void FrmSystem::SaveNode()
{
    if (m_key == kNoItemKey || m_key == QLatin1String("txtID"))
        return;
    // While the item is being removed from the tree, a store could write to a row that is on its
    // way out.
    if (!m_state.gRemovingNode)
        storeInputs(readInputs());
}

void FrmSystem::SavePipeLoss()
{
    // The tag comes from the tree item; if the tree does not hold the key, the plain system tag is
    // used.
    const QString tag = m_job.tree().contains(m_key) ? m_job.tree().tag(m_key) : kSystemTag;
    StoreSystemPipeLines(m_state.dbLoadData, itemId(), tag, pipes->lines());
    pipes->addPipeLoss();
}

// Reloads the name list without losing what the box shows. An empty box takes the first name of
// the list, if there is one.
void FrmSystem::PopNames()
{
    SetUpNameBox(cmbName, m_state.dbLoadData);
    const QString current = cmbName->currentText();
    {
        // Without this, clearing the box would rename the tree item to an empty text, and each
        // later step would rename it again. The emit after the block passes on just the final
        // name.
        const QSignalBlocker quiet(cmbName);
        cmbName->clear();
        const QStringList names = setup::NameListNames(m_state.dbNames, QStringLiteral("System"));
        if (!names.isEmpty()) {
            cmbName->setEditText(names.first());
            cmbName->addItems(names);
        }
        // Clearing and refilling replace the edit text, so the name saved at the start has to be
        // put back last.
        cmbName->setEditText(current.isEmpty() ? cmbName->currentText() : current);
    }
    // The tree item takes the name the box ends with.
    emit cmbName->editTextChanged(cmbName->currentText());
}

// --- Load --------------------------------------------------------------------

void FrmSystem::LoadNode(const QString &key)
{
    // Only the program's own Error type is caught; other exceptions pass to the caller, with m_key
    // still at the no-item value unless the load had got as far as setting it.
    try {
        loadRow(key);
    } catch (const Error &e) {
        // The form shows no system now: nothing half-loaded is ever stored.
        m_key = kNoItemKey;
        m_rowKey = kNoItemKey;
        // In debug mode the error goes on to the caller instead of being reported, but the keys
        // have been reset by then in both cases.
        if (m_state.gDebugMode)
            throw;
        ReportError(e, kFormName, QStringLiteral("LoadNode(%1)").arg(key));
    }
}

SystemStartValues FrmSystem::startValues() const
{
    return ProgramStartValues(m_state, m_design.humidity);
}

// Runs in a fixed order: forget the old system, bring pending totals up to date, read the row,
// fill the fields and the grid, and only then allow stores. LoadNode handles the errors raised on
// the way.
void FrmSystem::loadRow(const QString &key)
{
    // Until the load is complete the form stores no system.
    m_key = kNoItemKey;
    m_rowKey = kNoItemKey;
    showSystemHelp(rtbmans, m_state.gDataFolder + QStringLiteral("/mans.rtf"));
    // Items marked for recalculation (a batch change, a rotation, new design
    // conditions) leave the stored totals behind: the job is rolled up first,
    // so that the totals and the equipment check use the loads as they are.
    if (m_rollUp && RecalcPendingBelow(m_state.dbLoadData, key))
        m_rollUp->RecalcAndRollUp(0, false);
    // Read after the roll-up, because a row fetched earlier would still carry the old totals.
    const std::optional<NodeRow> row = m_job.ItemRow(key);
    // No row for this key: the search results are cleared and both keys stay at the no-item value,
    // so later edits are not stored.
    if (!row) {
        equipment->search->clearResults();
        return;
    }
    // The key is rebuilt from the row's own id, and the name box uses it from here on, while
    // stores stay off until m_key is set.
    m_rowKey = NodeKey(row->id());
    const SystemInputs inputs = SystemInputsOf(*row, startValues());
    fill(inputs, SystemResultsOf(*row));
    showResults(SystemResultsOf(*row));
    // The pipe lines of the system.
    pipes->setupGrid(1.5, 1.75, 1.1);
    pipes->showLines(SystemPipeLines(m_state.dbLoadData, row->id()));
    pipes->addPipeLoss();
    // Set once the fields and the grid are complete, and before the store below, which writes to
    // the item that m_key names.
    m_key = m_rowKey;
    // A system not saved yet is stored with what it starts from.
    if (IsUnsavedRow(*row))
        storeInputs(inputs);
}

} // namespace corvane
