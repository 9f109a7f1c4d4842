#include "ui/system/frmsystem.h"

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
#include "job/job.h"
#include "job/jobrows.h"
#include "job/nodelookups.h"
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

FrmSystem::FrmSystem(Job &job, ItemLoadReadouts *readouts, EditorRegistry *editors, QWidget *parent)
    : QWidget(parent), m_job(job), m_state(job.state()), m_readouts(readouts), m_editors(editors)
{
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
        m_key = kNoItemKey;
        m_rowKey = kNoItemKey;
    });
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
    SSTab1->addTab(scrolledPage(buildParametersPage()), QStringLiteral("System Parameters"));
    SSTab1->addTab(scrolledPage(buildMiscPage()), QStringLiteral("Misc. Internal Loads"));
    equipment = new EquipmentSelection(m_state, guarded());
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
    const std::pair<InternalLoads, const char *> scenarios[] = {
        {Scenario1200, "1200 BTUH Scenario - Refrigerator and range with vented hood."},
        {Scenario2400,
         "2400 BTUH Scenario - Refrigerator, range with vented hood, dish washer, clothes washer and "
         "vented clothes dryer, electronic equipment and lighting allowance."},
        {Scenario3400,
         "3400 BTUH Scenario - Two refrigerators or one refrigerator and one freezer, dish washer, range "
         "with vented hood, clothes washer and vented clothes dryer, electronic equipment and lighting "
         "allowance."},
        {CustomLoads, "Table 6B - Custom Internal Loads Estimate - See room screen"}};
    for (const auto &[i, caption] : scenarios) {
        optLoads[i] = named(new QRadioButton, element("optLoads", i));
        loadsGroup->addButton(optLoads[i], i);
        loads->addWidget(wrappedOption(optLoads[i], QLatin1String(caption), loadsFrame));
    }
    left->addWidget(loadsFrame);

    auto *blowerFrame = new QGroupBox(QStringLiteral("Blower Heat"), params);
    auto *blower = new QGridLayout(blowerFrame);
    auto *blowerGroup = new QButtonGroup(this);
    const std::pair<BlowerOption, const char *> blowers[] = {
        {BlowerAdjusted, "Manufacturer performance data is adjusted for blower heat."},
        {Blower500Watts,
         "Manufacturer performance data is not adjusted for blower heat; specific motor data is not "
         "known. Use 500 Watts (1707 Btuh)."},
        {BlowerKnownMotor,
         "Manufacturer performance data is not adjusted for blower heat; specific motor data is known."}};
    for (const auto &[i, caption] : blowers) {
        optBlower[i] = named(new QRadioButton, element("optBlower", i));
        blowerGroup->addButton(optBlower[i], i);
        blower->addWidget(wrappedOption(optBlower[i], QLatin1String(caption), blowerFrame), i, 0, 1, 4);
    }
    cD1[BlowerRating] = systemCalcField(blowerFrame, "cD1", BlowerRating);
    Combo2 = named(new QComboBox(blowerFrame), QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->addItems({QStringLiteral("Watts"), QStringLiteral("Kilowatts"), QStringLiteral("HP")});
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

bool FrmSystem::loading() const
{
    return m_state.gLoadingNode;
}

int FrmSystem::itemId() const
{
    return m_key.mid(1).toInt();
}

void FrmSystem::guard(const QString &procName, const std::function<void()> &body)
{
    // A failure in a handler (a store started by a field change) is reported
    // and the editor goes on.
    EntryGuard(kFormName, procName, {&m_state.gLoadingNode}).run(body);
}

std::function<void(const QString &, const std::function<void()> &)> FrmSystem::guarded()
{
    return [this](const QString &procName, const std::function<void()> &body) { guard(procName, body); };
}

void FrmSystem::connectHandlers()
{
    connect(cmbName, &QComboBox::editTextChanged, this, [this](const QString &text) {
        guard(QStringLiteral("cmbName_Change()"), [this, &text] {
            if (m_rowKey != kNoItemKey && m_job.tree().contains(m_rowKey) && m_job.tree().text(m_rowKey) != text)
                m_job.tree().setText(m_rowKey, text);
        });
    });
    for (SystemField i : {HeatingSupplyTemp, SystemCfm, CoolingSupplyTemp, BlowerRating})
        connect(cD1[i], &quenta::calcDouble::Change, this, [this, i] {
            guard(element("cD1_Change", i), [this] {
                if (!loading())
                    UpdateSysTotals();
            });
        });
    connect(Combo2, &QComboBox::editTextChanged, this, [this] {
        guard(QStringLiteral("Combo2_Change()"), [this] {
            if (!loading())
                UpdateSysTotals();
        });
    });
    connect(Check1, &QCheckBox::toggled, this,
            [this](bool on) { guard(QStringLiteral("Check1_Click()"), [this, on] { cooling1Clicked(on); }); });
    connect(Check2, &QCheckBox::toggled, this,
            [this](bool on) { guard(QStringLiteral("Check2_Click()"), [this, on] { airflowAutoClicked(on); }); });
    connectOptions();
    connect(chkhum, &QCheckBox::toggled, this,
            [this] { guard(QStringLiteral("chkhum_Click()"), [this] { humidificationClicked(); }); });
    connect(fpdRH, &quenta::calcDouble::Change, this, [this] {
        guard(QStringLiteral("fpdRH_Change()"), [this] {
            if (!loading())
                storeHumidity();
        });
    });
    // The parts call back inside their own guarded handlers.
    pipes->linesEdited = [this] {
        SavePipeLoss();
        UpdateSysTotals();
    };
    pipes->pickCleared = [this] { pipePickCleared(); };
    equipment->storeSystem = [this] { SaveNode(); };
}

void FrmSystem::connectOptions()
{
    for (int i = 0; i < 3; ++i)
        connect(optBlower[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guard(element("optBlower_Click", i), [this, i] { blowerChosen(i); });
        });
    for (int i = 0; i < 2; ++i)
        connect(optLoadMo[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            guard(element("optLoadMo_Click", i), [this] { recalcHandler(true); });
            prompt().message(i == JulyLoad ? kJulyMessage : kOctoberMessage);
        });
    for (int i = 0; i < 4; ++i)
        connect(optLoads[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guard(element("optLoads_Click", i), [this] { recalcHandler(true); });
        });
    for (int i = 0; i < 2; ++i)
        connect(optSysType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guard(element("optSysType_Click", i), [this] { recalcHandler(true); });
        });
}

void FrmSystem::recalcHandler(bool marks)
{
    if (m_state.gTreeBusy || loading())
        return;
    if (marks)
        MarkAllSystemsRecalc(m_state.dbLoadData);
    UpdateSysTotals();
}

void FrmSystem::blowerChosen(int index)
{
    const bool known = index == BlowerKnownMotor;
    for (QWidget *w :
         {static_cast<QWidget *>(cD1[BlowerRating]), static_cast<QWidget *>(Combo2),
          findChild<QWidget *>(QStringLiteral("Label62(0)")), findChild<QWidget *>(QStringLiteral("Label62(3)"))})
        if (w)
            w->setEnabled(known);
    if (!loading())
        UpdateSysTotals();
}

void FrmSystem::cooling1Clicked(bool ticked)
{
    cD1[CoolingSupplyTemp]->setFieldEnabled(!ticked);
    cD1[CoolingSupplyTemp]->setText(ticked ? QStringLiteral("0") : QStringLiteral("55"));
}

void FrmSystem::airflowAutoClicked(bool ticked)
{
    cD1[SystemCfm]->setFieldEnabled(!ticked);
    cD1[SystemCfm]->setText(ticked ? QString::number(m_state.gCFMperTon) : QStringLiteral("0"));
    m_state.gUseCFMperTon = ticked;
}

void FrmSystem::humidificationClicked()
{
    fpdRH->setFieldEnabled(chkhum->isChecked());
    if (m_rowKey == kNoItemKey)
        return;
    const int id = GetSystemNode(m_state.dbLoadData, m_rowKey);
    JobRows rows(m_state.dbLoadData);
    const std::optional<NodeRow> row = rows.node(id);
    if (row && row->tag().compare(kSystemTag, Qt::CaseInsensitive) == 0) {
        std::vector<ColumnValue> v{{QStringLiteral("dohum"), chkhum->isChecked() ? 1 : 0}};
        const Value rh = row->value(QStringLiteral("humrh"));
        const double stored = rh.number();
        if (!rh.isNull() && rh.text() != QString() && stored >= 0 && stored <= 100) {
            fpdRH->setText(NumberText(stored));
        } else {
            fpdRH->setText(QStringLiteral("35"));
            v.emplace_back(QStringLiteral("humrh"), 35);
        }
        rows.write(id, v);
    }
}

void FrmSystem::storeHumidity()
{
    if (m_rowKey == kNoItemKey)
        return;
    const int id = m_rowKey.mid(1).toInt();
    JobRows rows(m_state.dbLoadData);
    const std::optional<NodeRow> row = rows.node(id);
    if (!row || row->tag().compare(kSystemTag, Qt::CaseInsensitive) != 0)
        return;
    rows.write(id, {{QStringLiteral("humrh"), static_cast<int>(ToInt32(fpdRH->DoubleValue()))}});
}

void FrmSystem::pipePickCleared()
{
    if (m_state.gTreeBusy)
        return;
    if (!loading())
        SaveNode();
    if (!loading() && m_job.services().componentLoads)
        m_job.services().componentLoads->CalcNodeLoad(m_key);
}

// --- Store -------------------------------------------------------------------

void FrmSystem::SaveNode()
{
    if (m_key == kNoItemKey || m_key == QLatin1String("txtID"))
        return;
    if (!m_state.gRemovingNode)
        storeRow();
    if (InputCheckList *check = inputCheckList()) {
        bool found = false;
        check->Generate(found);
    }
}

void FrmSystem::SavePipeLoss()
{
    const QString tag = m_job.tree().contains(m_key) ? m_job.tree().tag(m_key) : kSystemTag;
    StoreSystemPipeLines(m_state.dbLoadData, itemId(), tag, pipes->lines());
    pipes->addPipeLoss();
}

void FrmSystem::storeRow()
{
    const int id = itemId();
    JobRows rows(m_state.dbLoadData);
    const std::optional<NodeRow> existing = rows.node(id);
    const QString parent = m_job.store().GetParentID(m_key);
    const QString tag = m_job.tree().contains(m_key) ? m_job.tree().tag(m_key) : kSystemTag;
    if (!existing)
        rows.ensureRow(id);

    std::vector<ColumnValue> v;
    v.emplace_back("Parent", parent.isEmpty() ? Value() : Value(parent.toInt()));
    v.emplace_back("Tag", tag);
    v.emplace_back("Name", cmbName->currentText());
    v.emplace_back("unsaved", false);

    SystemBlower blower;
    for (int i = 0; i < 3; ++i)
        if (optBlower[i]->isChecked())
            blower = {static_cast<BlowerCase>(i), cD1[BlowerRating]->DoubleValue(), Combo2->currentText()};
    for (int i = 0; i < 4; ++i)
        if (optLoads[i]->isChecked())
            v.emplace_back("internalgain", i + 1);
    for (int i = 0; i < 2; ++i) {
        if (optLoadMo[i]->isChecked())
            v.emplace_back("LoadMonth", i);
        if (optSysType[i]->isChecked())
            v.emplace_back("VAV", i);
    }
    v.emplace_back("clgsupplytemp", Check1->isChecked() ? -999.0 : cD1[CoolingSupplyTemp]->DoubleValue());
    v.emplace_back("htgsupplytemp", cD1[HeatingSupplyTemp]->DoubleValue());
    v.emplace_back("AutoCK", Check2->isChecked());
    const double cfm = Val(cD1[SystemCfm]->Text());
    v.emplace_back("systemcfm", cfm == 0 ? Value() : Value(cfm));

    SavePipeLoss();
    const double pipeTotal = Val(pipes->addPipeLoss());
    equipment->appendColumns(v);

    rows.write(id, v);
    // The blower, the pipe loss and the system's own loads.
    StoreSystemOwnLoads(rows, id, blower, pipeTotal);
}

void FrmSystem::UpdateSysTotals()
{
    if (loading())
        return;
    SaveNode();
    double blower = 0;
    if (optBlower[Blower500Watts]->isChecked()) {
        blower = 1707;
    } else if (optBlower[BlowerKnownMotor]->isChecked()) {
        std::optional<double> factor = BlowerFactor(Combo2->currentText());
        if (!factor) {
            cD1[BlowerRating]->setText(QStringLiteral("500"));
            Combo2->setEditText(QStringLiteral("Watts"));
            factor = BlowerFactor(QStringLiteral("Watts"));
        }
        blower = cD1[BlowerRating]->DoubleValue() * *factor;
    }
    const double pipe = Val(pipes->addPipeLoss());
    if (m_readouts) {
        m_readouts->setItemLoad(HeatReadout, NumberText(RoundHalfUp(pipe, 0)));
        m_readouts->setItemLoad(SensibleReadout, NumberText(RoundHalfUp(blower, 0)));
        m_readouts->setItemLoad(LatentReadout, QStringLiteral("0"));
    }
    if (!loading())
        SaveNode();
}

void FrmSystem::PopNames()
{
    SetUpNameBox(cmbName, m_state.dbLoadData);
    const QString current = cmbName->currentText();
    {
        const QSignalBlocker quiet(cmbName);
        cmbName->clear();
        const QStringList names = setup::NameListNames(m_state.dbNames, QStringLiteral("System"));
        if (!names.isEmpty()) {
            cmbName->setEditText(names.first());
            cmbName->addItems(names);
        }
        cmbName->setEditText(current.isEmpty() ? cmbName->currentText() : current);
    }
    // The tree item takes the name the box ends with.
    emit cmbName->editTextChanged(cmbName->currentText());
}

// --- Load --------------------------------------------------------------------

void FrmSystem::LoadNode(const QString &key)
{
    try {
        loadRow(key);
    } catch (const Error &e) {
        m_state.gLoadingNode = false;
        // The form shows no system now: nothing half-loaded is ever stored.
        m_key = kNoItemKey;
        m_rowKey = kNoItemKey;
        if (m_state.gDebugMode)
            throw;
        ReportError(e, kFormName, QStringLiteral("LoadNode(%1)").arg(key));
    }
}

namespace {

// A whole number of the row in [low, high]; fallback when empty or outside.
int wholeOf(const NodeRow &row, const char *column, int low, int high, int fallback)
{
    if (row.isEmpty(QLatin1String(column)))
        return fallback;
    const double n = row.number(QLatin1String(column));
    return n >= low && n <= high && n == std::floor(n) ? static_cast<int>(n) : fallback;
}

} // namespace

void FrmSystem::blowerFromRow(const NodeRow &row, bool savedRules)
{
    const int type = wholeOf(row, "blowertype", BlowerAdjusted, BlowerKnownMotor, -1);
    if (type < 0)
        return;
    optBlower[type]->setChecked(true);
    blowerChosen(type);
    const QString units = row.text(QStringLiteral("blowerunits"));
    if (type == BlowerKnownMotor && !BlowerFactor(units)) {
        cD1[BlowerRating]->setText(QStringLiteral("500"));
        Combo2->setEditText(QStringLiteral("Watts"));
    } else if (savedRules && type != BlowerKnownMotor) {
        cD1[BlowerRating]->setText(QString());
        Combo2->setEditText(QStringLiteral("Watts"));
    } else {
        cD1[BlowerRating]->setText(row.text(QStringLiteral("blowersize")));
        Combo2->setEditText(units);
    }
}

void FrmSystem::coolingSupplyFromRow(const NodeRow &row)
{
    const bool bySHR =
        row.isEmpty(QStringLiteral("clgsupplytemp")) || row.number(QStringLiteral("clgsupplytemp")) == -999;
    Check1->setChecked(bySHR);
    cooling1Clicked(bySHR);
    if (!bySHR)
        cD1[CoolingSupplyTemp]->setText(row.text(QStringLiteral("clgsupplytemp")));
}

void FrmSystem::loadSavedInputs(const NodeRow &row)
{
    blowerFromRow(row, true);
    optLoads[wholeOf(row, "internalgain", 1, 4, 1) - 1]->setChecked(true);
    optLoadMo[wholeOf(row, "LoadMonth", JulyLoad, OctoberLoad, JulyLoad)]->setChecked(true);
    optSysType[wholeOf(row, "VAV", ConstantVolume, VariableAirVolume, ConstantVolume)]->setChecked(true);
    coolingSupplyFromRow(row);
    Check2->setChecked(row.value(QStringLiteral("AutoCK")).toBool());
    cD1[HeatingSupplyTemp]->setText(row.text(QStringLiteral("htgsupplytemp")));
    cD1[SystemCfm]->setText(row.text(QStringLiteral("systemcfm")));
    equipment->loadSaved(row);
}

void FrmSystem::loadRow(const QString &key)
{
    m_state.gLoadingNode = true;
    showSystemHelp(rtbmans, m_state.gDataFolder + QStringLiteral("/mans.rtf"));
    JobRows rows(m_state.dbLoadData);
    const std::optional<NodeRow> found = rows.node(key.mid(1).toInt());
    if (!found) {
        equipment->search->clearResults();
        m_state.gLoadingNode = false;
        m_key = kNoItemKey;
        m_rowKey = kNoItemKey;
        return;
    }
    const NodeRow &row = *found;
    // Until the load is complete the form stores no system; the rules that
    // write at once during the load (humidification, name) write this row.
    m_key = kNoItemKey;
    m_rowKey = QStringLiteral("n%1").arg(row.id());

    const int dohum = wholeOf(row, "dohum", 0, 1, -1);
    chkhum->setChecked(dohum == 1 || (dohum == -1 && m_state.gWinterHumidLoad));
    fpdRH->setText(QString::number(wholeOf(row, "humrh", 0, 100, 35)));
    fpdRH->setFieldEnabled(chkhum->isChecked());
    cmbName->setEditText(row.text(QStringLiteral("Name")));
    equipment->clearUnstored();

    const bool saved = !row.isEmpty(QStringLiteral("unsaved")) && !row.value(QStringLiteral("unsaved")).toBool();
    if (saved) {
        loadSavedInputs(row);
    } else {
        equipment->loadNew(row);
        loadNewInputs();
        blowerFromRow(row, false);
        chkhum->setChecked(m_state.gWinterHumidLoad);
        // A new system starts as constant volume.
        optSysType[ConstantVolume]->setChecked(true);
        Check2->setChecked(m_state.gUseCFMperTon);
        airflowAutoClicked(m_state.gUseCFMperTon);
        coolingSupplyFromRow(row);
    }

    // The pipe lines of the system.
    pipes->setupGrid(1.5, 1.75, 1.1);
    pipes->showLines(SystemPipeLines(m_state.dbLoadData, row.id()));
    m_key = m_rowKey;
    m_state.gLoadingNode = false;
    UpdateSysTotals();
}

void FrmSystem::loadNewInputs()
{
    // The job's defaults for a new system, or the form's own.
    if (const std::optional<setup::SystemDefaults> defaults = setup::ReadSystemDefaults(m_state.dbSettings)) {
        const double g = defaults->internalgain.number();
        optLoads[g >= 1 && g <= 4 ? int(g) - 1 : Scenario1200]->setChecked(true);
        const double month = defaults->LoadMonth.number();
        optLoadMo[month == 1 ? OctoberLoad : JulyLoad]->setChecked(true);
        cD1[HeatingSupplyTemp]->setText(defaults->htgsupplytemp.text());
    } else {
        optLoads[Scenario1200]->setChecked(true);
        optLoadMo[JulyLoad]->setChecked(true);
    }
}

} // namespace corvane
