#include "ui/system/frmsystem.h"

#include "calc/design/designconditions.h"
#include "calc/design/designquantities.h"
#include "calc/equipment/catalogue.h"
#include "calc/equipment/equipmentrules.h"
#include "calc/equipment/manuals.h"
#include "calc/equipment/pipelines.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/setup/defaultsrecord.h"
#include "data/setup/namelists.h"
#include "job/editorregistry.h"
#include "job/flagscope.h"
#include "job/job.h"
#include "job/jobrows.h"
#include "job/nodelookups.h"
#include "job/recalcflags.h"
#include "ui/common/entryguard.h"
#include "ui/common/inputchecklist.h"
#include "ui/common/windowhelpers.h"
#include "ui/editors/rtftext.h"
#include "ui/editors/toolbarkeys.h"
#include "ui/system/frmari1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextBrowser>

#include <cmath>
#include <functional>
#include <optional>

namespace corvane {

using namespace equipment;

namespace {

const QColor kCovered(255, 255, 255);
const QColor kShort(255, 128, 128);

// Worksheet and pick columns that hold the number of their field's text.
const std::pair<const char *, int> kNumberColumns[] = {
    {"SEQtotalclg", 9}, {"SEQsens", 10},    {"SEQlat", 11},     {"SEQhtg", 12},     {"SEQhp", 3},
    {"SEQ50sens", 13},  {"SEQ50lat", 14},   {"SEQtd", 15},      {"SEqdescfm", 16},  {"SEqdesshr", 17},
    {"SElowcfm", 18},   {"SEa1ra", 19},     {"SEa2ra", 20},     {"SEa3ra", 21},     {"SEa1total", 22},
    {"SEa2total", 23},  {"SEa3total", 24},  {"SEa1sens", 25},   {"SEa2sens", 26},   {"SEa3sens", 27},
    {"SEa2lat", 29},    {"SEhighcfm", 34},  {"SEb1ra", 35},     {"SEb2ra", 36},     {"SEb3ra", 37},
    {"SEb1total", 38},  {"SEb2total", 39},  {"SEb3total", 40},  {"SEb1sens", 41},   {"SEb2sens", 42},
    {"SEb3sens", 43},   {"SEb2lat", 45},    {"SEpdescfm", 50},  {"SEpra", 51},      {"SEPTotal", 53},
    {"SEP1Sens", 57},   {"SEp1shr", 63},    {"SEP2Sens", 58},   {"SEp2lat", 61},    {"SEP3Sens", 59},
    {"SEp3lat", 62},    {"SEp3shr", 65},    {"SEThermBal", 66}, {"SESupHtgReq", 67}, {"SECalcAirFlow", 72}};
// Equipment names, stored as their trimmed text.
const std::pair<const char *, int> kNameColumns[] = {{"SEQinmfg", 0},    {"SEQinmodel", 1},  {"SEQinahri", 2},
                                                     {"SEQoutmfg", 4},   {"SEQoutmodel", 5}, {"SEQoutcoil", 6},
                                                     {"SEQoutfurn", 7},  {"SEQoutahri", 8}};
// The worksheet fields a load fills from the row (the columns of the
// worksheet read back as stored).
const std::pair<const char *, int> kLoadedWorksheet[] = {
    {"SEqdescfm", 16}, {"SEqdesshr", 17}, {"SElowcfm", 18},  {"SEhighcfm", 34}, {"SEa1ra", 19},    {"SEa3ra", 21},
    {"SEa1total", 22}, {"SEa3total", 24}, {"SEb1total", 38}, {"SEb3total", 40}, {"SEa1sens", 25},  {"SEa3sens", 27},
    {"SEb1sens", 41},  {"SEb3sens", 43},  {"SEQtd", 15},     {"SEa2ra", 20},    {"SEa2total", 23}, {"SEa2sens", 26},
    {"SEa2lat", 29},   {"SEb1ra", 35},    {"SEb2ra", 36},    {"SEb3ra", 37},    {"SEb2total", 39}, {"SEb2sens", 42},
    {"SEb2lat", 45},   {"SEpdescfm", 50}, {"SEpra", 51},     {"SEP1perc", 52},  {"SEPTotal", 53},  {"SEP2perc", 54},
    {"SEP3perc", 55},  {"SEP1Sens", 57},  {"SEP2Sens", 58},  {"SEP3Sens", 59},  {"SEp2lat", 61},   {"SEp3lat", 62},
    {"SEp1shr", 63},   {"SEp3shr", 65}};
// Worksheet cells without a column of their own, and the last pick's hidden
// values: emptied at every load so that no other system's figures remain.
const int kUnstoredCells[] = {28, 30, 31, 32, 33, 44, 46, 47, 48, 49, 60, 73, 74, 75};

} // namespace

void FrmSystem::showHelp(QTextBrowser *pane, const QString &path)
{
    QFile file(path);
    pane->setHtml(file.open(QIODevice::ReadOnly) ? RtfToHtml(file.readAll()) : QString());
}

FrmSystem::FrmSystem(Job &job, ItemLoadReadouts *readouts, EditorRegistry *editors, QWidget *parent)
    : QWidget(parent), m_job(job), m_state(job.state()), m_readouts(readouts), m_editors(editors)
{
    buildLayout();
    dd2->setDatabase(m_state.dataPath(QStringLiteral("internaloads.mdb")));
    dd2->setTable(QStringLiteral("piping"));
    dd2->setFillWidth(false);
    dd2->setDd1list(QStringLiteral("PipeSize|PipeType|Insulation"));
    dd2->setItemKeyField(QStringLiteral("ID"));
    dd2->setHideOptionButtons(true);
    try {
        dd2->Reset();
    } catch (const Error &) {
        // A data folder without the pipe table shows an empty pick list.
    }
    setupPipeGrid(1.1, 1.3, 1.1);
    // The form's own starting choices, before any system is shown.
    optLoadMo[0]->setChecked(true);
    optSysType[0]->setChecked(true);
    optLoads[0]->setChecked(true);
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

bool FrmSystem::loading() const
{
    return m_state.gLoadingNode;
}

int FrmSystem::itemId() const
{
    return m_key.mid(1).toInt();
}

double FrmSystem::num(const QLineEdit *field) const
{
    return field ? Val(field->text()) : 0;
}

void FrmSystem::setField(QLineEdit *field, const QString &text)
{
    if (field && field->text() != text)
        field->setText(text);
}

void FrmSystem::guard(const QString &procName, const std::function<void()> &body)
{
    // A failure in a handler (a store started by a field change) is reported
    // and the editor goes on.
    EntryGuard(kFormName, procName, {&m_state.gLoadingNode}).run(body);
}

void FrmSystem::connectHandlers()
{
    connect(cmbName, &QComboBox::editTextChanged, this, [this](const QString &text) {
        guard(QStringLiteral("cmbName_Change()"), [this, &text] {
            if (m_rowKey != kNoItemKey && m_job.tree().contains(m_rowKey) && m_job.tree().text(m_rowKey) != text)
                m_job.tree().setText(m_rowKey, text);
        });
    });
    for (int i : {0, 1, 2, 4})
        connect(cD1[i], &quenta::calcDouble::Change, this, [this, i] {
            guard(QStringLiteral("cD1_Change(%1)").arg(i), [this] {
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
    for (int i = 0; i < 3; ++i)
        connect(optBlower[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guard(QStringLiteral("optBlower_Click(%1)").arg(i), [this, i] { blowerChosen(i); });
        });
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        guard(QStringLiteral("Check1_Click()"), [this, on] { cooling1Clicked(on); });
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        guard(QStringLiteral("Check2_Click()"), [this, on] { airflowAutoClicked(on); });
    });
    for (int i = 0; i < 2; ++i)
        connect(optLoadMo[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            guard(QStringLiteral("optLoadMo_Click(%1)").arg(i), [this] { recalcHandler(true); });
            prompt().message(i == 0 ? kJulyMessage : kOctoberMessage);
        });
    for (int i = 0; i < 4; ++i)
        connect(optLoads[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guard(QStringLiteral("optLoads_Click(%1)").arg(i), [this] { recalcHandler(true); });
        });
    for (int i = 0; i < 2; ++i)
        connect(optSysType[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                guard(QStringLiteral("optSysType_Click(%1)").arg(i), [this] { recalcHandler(true); });
        });
    connect(chkhum, &QCheckBox::toggled, this, [this] {
        guard(QStringLiteral("chkhum_Click()"), [this] { humidificationClicked(); });
    });
    connect(fpdRH, &quenta::calcDouble::Change, this, [this] {
        guard(QStringLiteral("fpdRH_Change()"), [this] {
            if (!loading())
                storeHumidity();
        });
    });

    for (int i = 0; i < kWorksheetFields; ++i)
        connect(fptmans[i], &QLineEdit::textChanged, this, [this, i] {
            ChkCapacity();
            if (i == 9)
                GetSens();
        });
    connect(cdmans[1], &quenta::calcDouble::Change, this, &FrmSystem::shrChanged);
    connect(chklatent, &QCheckBox::toggled, this, [this](bool on) {
        guard(QStringLiteral("chklatent_Click()"), [this, on] { latentClicked(on); });
    });
    connect(fpdseer[0], &QLineEdit::textChanged, this, &FrmSystem::kwChanged);

    for (int i = 0; i < 2; ++i)
        connect(opttype[i], &QRadioButton::clicked, this, [this, i] {
            guard(QStringLiteral("opttype_Click(%1)").arg(i), [this] { ShowEquipmentSelection(); });
        });
    connect(cmbfuel[5], &QComboBox::activated, this, [this] { vbtopt[26]->click(); });
    connect(cmbfuel[6], &QComboBox::activated, this, [this] { vbtopt[29]->click(); });
    connect(vbtopt[26], &QPushButton::clicked, this, [this] {
        guard(QStringLiteral("vbtopt_Click(26)"), [this] {
            if (opttype[0]->isChecked())
                PopSearchAC();
            else
                PopSearchHP();
        });
    });
    connect(vbtopt[29], &QPushButton::clicked, this,
            [this] { guard(QStringLiteral("vbtopt_Click(29)"), [this] { PopSearchFurn(); }); });
    connect(vbtopt[25], &QPushButton::clicked, Frame17, &QWidget::hide);
    connect(vbtopt[0], &QPushButton::clicked, Frame17, &QWidget::hide);
    for (int grid = 0; grid < 2; ++grid)
        connect(vsflexunit[grid], &QTableWidget::cellClicked, this, [this, grid](int row, int) {
            guard(QStringLiteral("vsflexunit_Click(%1)").arg(grid), [this, grid, row] { pickRow(grid, row); });
        });
    for (int i = 0; i < 2; ++i)
        connect(Check3[i], &QCheckBox::toggled, this, [this, i](bool on) { includeClicked(i, on); });
    for (int i = 0; i < 6; ++i)
        connect(vbtmanS[i], &QPushButton::clicked, this, [this, i] {
            guard(QStringLiteral("vbtmanS_Click(%1)").arg(i), [this, i] { manSButton(i); });
        });

    connect(dd2, &tavrel::Tavrel::ItemSelChange, this, [this](const QString &key) {
        guard(QStringLiteral("dd2_ItemSelChange()"), [this, key] { pipePicked(key); });
    });
    for (quenta::calcDouble *field : fpDS3)
        connect(field, &quenta::calcDouble::Change, this, &FrmSystem::pipeFieldsChanged);
    for (int i = 0; i < 4; ++i)
        connect(vbtinternal[i], &QPushButton::clicked, this, [this, i] {
            guard(QStringLiteral("vbtinternal_Click(%1)").arg(i), [this, i] { vbtinternal_Click(i); });
        });
}

// --- Store -----------------------------------------------------------------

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
            blower = {static_cast<BlowerCase>(i), cD1[4]->DoubleValue(), Combo2->currentText()};
    for (int i = 0; i < 4; ++i)
        if (optLoads[i]->isChecked())
            v.emplace_back("internalgain", i + 1);
    for (int i = 0; i < 2; ++i) {
        if (optLoadMo[i]->isChecked())
            v.emplace_back("LoadMonth", i);
        if (optSysType[i]->isChecked())
            v.emplace_back("VAV", i);
    }
    v.emplace_back("clgsupplytemp", Check1->isChecked() ? -999.0 : cD1[2]->DoubleValue());
    v.emplace_back("htgsupplytemp", cD1[0]->DoubleValue());
    v.emplace_back("AutoCK", Check2->isChecked());
    const double cfm = Val(cD1[1]->Text());
    v.emplace_back("systemcfm", cfm == 0 ? Value() : Value(cfm));

    SavePipeLoss();
    const double pipeTotal = Val(addPipeLoss());

    for (const auto &[column, n] : kNameColumns)
        v.emplace_back(QLatin1String(column), fptmans[n]->text().trimmed());
    for (const auto &[column, n] : kNumberColumns)
        v.emplace_back(QLatin1String(column), NumberText(num(fptmans[n])));
    v.emplace_back("SEQkw", NumberText(num(fpdseer[0])));
    v.emplace_back("SEQSHR", cdmans[1]->Text());
    v.emplace_back("SEQchk", chklatent->isChecked());
    v.emplace_back("SEP1perc", fptmans[52]->text());
    v.emplace_back("SEP2perc", fptmans[54]->text());
    v.emplace_back("SEP3perc", fptmans[55]->text());
    const bool hp = Check3[0]->isChecked();
    const bool furnace = Check3[1]->isChecked();
    v.emplace_back("SEHpCk", hp);
    v.emplace_back("SEcap47", hp ? NumberText(num(fptmans[56])) : kNotApplicable);
    v.emplace_back("SEcap17", hp ? NumberText(num(fptmans[64])) : kNotApplicable);
    v.emplace_back("SEFurCk", furnace);
    const std::pair<const char *, int> furnaceColumns[] = {
        {"SEfurnin", 68}, {"SEfurnout", 69}, {"SEfurnafue", 70}, {"SEdesrise", 71}};
    for (const auto &[column, n] : furnaceColumns)
        v.emplace_back(QLatin1String(column), furnace ? NumberText(num(fptmans[n])) : kNotApplicable);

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
    if (optBlower[1]->isChecked()) {
        blower = 1707;
    } else if (optBlower[2]->isChecked()) {
        std::optional<double> factor = BlowerFactor(Combo2->currentText());
        if (!factor) {
            cD1[4]->setText(QStringLiteral("500"));
            Combo2->setEditText(QStringLiteral("Watts"));
            factor = BlowerFactor(QStringLiteral("Watts"));
        }
        blower = cD1[4]->DoubleValue() * *factor;
    }
    const double pipe = Val(addPipeLoss());
    if (m_readouts) {
        m_readouts->setItemLoad(0, NumberText(RoundHalfUp(pipe, 0)));
        m_readouts->setItemLoad(1, NumberText(RoundHalfUp(blower, 0)));
        m_readouts->setItemLoad(2, QStringLiteral("0"));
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

// --- Handlers ----------------------------------------------------------------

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
    const bool known = index == 2;
    for (QWidget *w : {static_cast<QWidget *>(cD1[4]), static_cast<QWidget *>(Combo2),
                       findChild<QWidget *>(QStringLiteral("Label62(0)")), findChild<QWidget *>(QStringLiteral("Label62(3)"))})
        if (w)
            w->setEnabled(known);
    if (!loading())
        UpdateSysTotals();
}

void FrmSystem::cooling1Clicked(bool ticked)
{
    cD1[2]->setFieldEnabled(!ticked);
    cD1[2]->setText(ticked ? QStringLiteral("0") : QStringLiteral("55"));
}

void FrmSystem::airflowAutoClicked(bool ticked)
{
    cD1[1]->setFieldEnabled(!ticked);
    cD1[1]->setText(ticked ? QString::number(m_state.gCFMperTon) : QStringLiteral("0"));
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

void FrmSystem::GetSens()
{
    if (const auto split = SplitCapacity(num(fptmans[9]), cdmans[1]->DoubleValue())) {
        setField(fptmans[10], NumberText(split->sensible));
        setField(fptmans[11], NumberText(split->latent));
    }
}

void FrmSystem::ChkCapacity()
{
    const auto colour = [](QLineEdit *field, bool covered) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, covered ? kCovered : kShort);
        field->setPalette(p);
        field->setProperty("covered", covered);
    };
    colour(fptmans[9], CapacityCovers(num(fptmans[9]), num(fpdmans[2])));
    colour(fptmans[3], fptmans[3]->text() == kNotApplicable || CapacityCovers(num(fptmans[3]), num(fpdmans[3])));
    colour(fptmans[10], CapacityCovers(num(fptmans[10]), num(fpdmans[0])));
    colour(fptmans[11], CapacityCovers(num(fptmans[11]), num(fpdmans[1])));
    colour(fptmans[12], CapacityCovers(num(fptmans[12]), num(fpdmans[3])));
}

void FrmSystem::shrChanged()
{
    if (!ShrPercentAccepted(cdmans[1]->DoubleValue())) {
        prompt().message(kShrRangeMessage);
        cdmans[1]->setText(QStringLiteral("75"));
        return;
    }
    GetSens();
}

void FrmSystem::latentClicked(bool ticked)
{
    if (ticked) {
        setField(fptmans[13], fptmans[10]->text());
        setField(fptmans[14], fptmans[11]->text());
        const CapacitySplit credited = CreditExcessLatent(num(fptmans[10]), num(fptmans[11]), num(fpdmans[1]));
        setField(fptmans[10], NumberText(credited.sensible));
        setField(fptmans[11], NumberText(credited.latent));
    } else {
        setField(fptmans[10], fptmans[13]->text());
        setField(fptmans[11], fptmans[14]->text());
    }
    ChkCapacity();
    if (!m_state.gTreeBusy && !loading())
        SaveNode();
}

void FrmSystem::kwChanged()
{
    if (loading())
        return;
    setField(fptmans[12], NumberText(ElectricHeatingCapacity(num(fpdseer[0]))));
}

void FrmSystem::includeClicked(int index, bool ticked)
{
    const QList<int> fields = index == 0 ? QList<int>{56, 64, 66, 67} : QList<int>{68, 69, 70, 71, 72};
    for (int n : fields)
        setField(fptmans[n], ticked ? QString() : kNotApplicable);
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

void FrmSystem::designLoads(const NodeRow &row)
{
    setField(fpdmans[0], row.text(QStringLiteral("totalcoolsens")));
    setField(fpdmans[1], row.text(QStringLiteral("totalcoollat")));
    setField(fpdmans[2], NumberText(num(fpdmans[0]) + num(fpdmans[1])));
    setField(fpdmans[3], row.text(QStringLiteral("TotalHeat")));
    Label25->setText(QStringLiteral("Calculated HP Output @ ") + designConditions().winterOutdoorText);
    // The caption grows with the temperature: the layout may not cut it off.
    Label25->setMinimumWidth(Label25->sizeHint().width());
}

void FrmSystem::derivedDesignValues()
{
    if (const auto d = DeriveDesignAirflow(num(fpdmans[0]), num(fpdmans[2]))) {
        setField(fptmans[17], NumberText(d->shr));
        setField(fptmans[15], NumberText(d->td));
        setField(fptmans[16], NumberText(d->cfm));
    }
}

void FrmSystem::designWetBulb()
{
    const QString wb = DesignReturnAirWetBulb(designConditions().humidity);
    if (!wb.isEmpty())
        setField(fptmans[20], wb);
}

void FrmSystem::loadRow(const QString &key)
{
    m_state.gLoadingNode = true;
    clearSearchResults();
    showHelp(rtbmans, m_state.gDataFolder + QStringLiteral("/mans.rtf"));
    JobRows rows(m_state.dbLoadData);
    const std::optional<NodeRow> found = rows.node(key.mid(1).toInt());
    if (!found) {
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
    const auto text = [&row](const char *column) { return row.text(QLatin1String(column)); };
    const auto whole = [&row](const char *column, int low, int high, int fallback) {
        if (row.isEmpty(QLatin1String(column)))
            return fallback;
        const double n = row.number(QLatin1String(column));
        return n >= low && n <= high && n == std::floor(n) ? static_cast<int>(n) : fallback;
    };

    const int dohum = whole("dohum", 0, 1, -1);
    chkhum->setChecked(dohum == 1 || (dohum == -1 && m_state.gWinterHumidLoad));
    const int rh = whole("humrh", 0, 100, 35);
    fpdRH->setText(QString::number(rh));
    fpdRH->setFieldEnabled(chkhum->isChecked());
    cmbName->setEditText(text("Name"));
    for (int n : kUnstoredCells)
        fptmans[n]->clear();

    const auto blowerFromRow = [&](bool savedRules) {
        const int type = whole("blowertype", 0, 2, -1);
        if (type < 0)
            return;
        optBlower[type]->setChecked(true);
        blowerChosen(type);
        const QString units = text("blowerunits");
        if (type == 2 && !BlowerFactor(units)) {
            cD1[4]->setText(QStringLiteral("500"));
            Combo2->setEditText(QStringLiteral("Watts"));
        } else if (savedRules && type != 2) {
            cD1[4]->setText(QString());
            Combo2->setEditText(QStringLiteral("Watts"));
        } else {
            cD1[4]->setText(text("blowersize"));
            Combo2->setEditText(units);
        }
    };
    const auto coolingSupply = [&] {
        const bool bySHR = row.isEmpty(QStringLiteral("clgsupplytemp")) || row.number(QStringLiteral("clgsupplytemp")) == -999;
        Check1->setChecked(bySHR);
        cooling1Clicked(bySHR);
        if (!bySHR)
            cD1[2]->setText(text("clgsupplytemp"));
    };

    const bool saved = !row.isEmpty(QStringLiteral("unsaved")) && !row.value(QStringLiteral("unsaved")).toBool();
    if (saved) {
        blowerFromRow(true);
        optLoads[whole("internalgain", 1, 4, 1) - 1]->setChecked(true);
        optLoadMo[whole("LoadMonth", 0, 1, 0)]->setChecked(true);
        optSysType[whole("VAV", 0, 1, 0)]->setChecked(true);
        coolingSupply();
        Check2->setChecked(row.value(QStringLiteral("AutoCK")).toBool());
        cD1[0]->setText(text("htgsupplytemp"));
        cD1[1]->setText(text("systemcfm"));
        for (const auto &[column, n] : kLoadedWorksheet)
            setField(fptmans[n], text(column));
        Check3[0]->setChecked(row.value(QStringLiteral("SEHpCk")).toBool());
        Check3[1]->setChecked(row.value(QStringLiteral("SEFurCk")).toBool());
        const std::pair<const char *, int> included[] = {{"SEcap47", 56}, {"SEcap17", 64}, {"SEfurnin", 68},
                                                         {"SEfurnout", 69}, {"SEfurnafue", 70}, {"SEdesrise", 71}};
        for (const auto &[column, n] : included)
            setField(fptmans[n], text(column));
        setField(fptmans[66], Check3[0]->isChecked() ? text("SEThermBal") : kNotApplicable);
        setField(fptmans[67], Check3[0]->isChecked() ? text("SESupHtgReq") : kNotApplicable);
        setField(fptmans[72], Check3[1]->isChecked() ? text("SECalcAirFlow") : kNotApplicable);
        designLoads(row);
        chklatent->setChecked(row.value(QStringLiteral("SEQchk")).toBool());
        setField(fpdseer[0], row.isEmpty(QStringLiteral("SEQkw")) ? QStringLiteral("0") : text("SEQkw"));
        cdmans[1]->setText(row.isEmpty(QStringLiteral("SEQSHR")) ? QStringLiteral("75") : text("SEQSHR"));
        const std::pair<const char *, int> picked[] = {{"SEQtotalclg", 9}, {"SEQsens", 10}, {"SEQlat", 11},
                                                       {"SEQhtg", 12},     {"SEQhp", 3},     {"SEQ50sens", 13},
                                                       {"SEQ50lat", 14}};
        for (const auto &[column, n] : picked)
            setField(fptmans[n], text(column));
        derivedDesignValues();
        for (const auto &[column, n] : kNameColumns)
            setField(fptmans[n], text(column).trimmed());
        designWetBulb();
    } else {
        const std::optional<setup::SystemDefaults> defaults = setup::ReadSystemDefaults(m_state.dbSettings);
        designLoads(row);
        chklatent->setChecked(false);
        cdmans[1]->setText(QStringLiteral("75"));
        setField(fpdseer[0], QStringLiteral("0"));
        for (int n : {9, 10, 11, 12, 3, 4, 5, 6, 7, 8, 0, 1, 2, 13, 14})
            setField(fptmans[n], QString());
        for (const auto &[column, n] : kLoadedWorksheet)
            setField(fptmans[n], QString());
        for (int n : {56, 64, 66, 67, 68, 69, 70, 71, 72})
            setField(fptmans[n], QString());
        Check3[0]->setChecked(false);
        Check3[1]->setChecked(false);
        designWetBulb();
        setField(fptmans[36], fptmans[20]->text());
        derivedDesignValues();
        blowerFromRow(false);
        chkhum->setChecked(m_state.gWinterHumidLoad);
        // A new system starts as constant volume.
        optSysType[0]->setChecked(true);
        Check2->setChecked(m_state.gUseCFMperTon);
        airflowAutoClicked(m_state.gUseCFMperTon);
        if (defaults) {
            const double g = defaults->internalgain.number();
            optLoads[g >= 1 && g <= 4 ? int(g) - 1 : 0]->setChecked(true);
            const double month = defaults->LoadMonth.number();
            optLoadMo[month == 1 ? 1 : 0]->setChecked(true);
            cD1[0]->setText(defaults->htgsupplytemp.text());
        } else {
            optLoads[0]->setChecked(true);
            optLoadMo[0]->setChecked(true);
        }
        coolingSupply();
    }

    // The pipe lines of the system.
    setupPipeGrid(1.5, 1.75, 1.1);
    for (const QStringList &line : SystemPipeLines(m_state.dbLoadData, row.id())) {
        const int r = vsfpipe->rowCount();
        vsfpipe->insertRow(r);
        for (int c = 0; c < 8; ++c)
            vsfpipe->setItem(r, c, new QTableWidgetItem(line[c]));
    }
    m_key = m_rowKey;
    m_state.gLoadingNode = false;
    UpdateSysTotals();
}

} // namespace corvane
