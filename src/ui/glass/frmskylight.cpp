#include "ui/glass/frmskylight.h"

#include "calc/components/constructionlookup.h"
#include "calc/design/designtds.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"
#include "ui/common/databaserowsource.h"
#include "ui/editors/constructionform.h"
#include "ui/editors/presetgroup.h"
#include "ui/glass/glassfields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

const QString kNoPick = QStringLiteral("IDText");

} // namespace

FrmSkylight::FrmSkylight(AppState &state, EditorServices services, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), kFormName, QStringLiteral("skylight"))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Skylight"));
    buildLayout();
    setUpForm(this, txtID);
    connectHandlers();
    // Design states: the boxes unticked, both lists on a table construction.
    Check1_Click(0);
    Check1_Click(1);
    Combo1_Change(0);
    Combo1_Change(1);
}

FrmSkylight::~FrmSkylight() = default;

void FrmSkylight::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(4);
    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Name"), this));
    cmbName = MakeNameBox(this, 240);
    top->addWidget(cmbName);
    top->addSpacing(16);
    chkNFRC = new QCheckBox(kNfrcCaption, this);
    chkNFRC->setObjectName(QStringLiteral("chkNFRC"));
    top->addWidget(chkNFRC);
    for (int i : {3, 4}) {
        cdNFRC[i] = GlassNumberField(this, QStringLiteral("cdNFRC"), i);
        top->addWidget(new QLabel(i == 3 ? QStringLiteral("NFRC U-Value") : QStringLiteral("NFRC SHGC"), this));
        top->addWidget(cdNFRC[i]);
    }
    top->addStretch(1);
    outer->addLayout(top);
    lbltype = new QLabel(kNothingSelected, this);
    lbltype->setObjectName(QStringLiteral("lbltype"));
    outer->addWidget(lbltype);
    dd = NewDrillDownList(this);
    dd->setObjectName(QStringLiteral("dd"));
    dd->setMinimumHeight(120);
    outer->addWidget(dd, 1);

    for (int i = 0; i < 6; ++i)
        fpDS3[i] = GlassNumberField(this, QStringLiteral("fpDS3"), i);
    for (int i = 0; i < 4; ++i)
        fpdsinput[i] = GlassNumberField(this, QStringLiteral("fpdsinput"), i);
    for (int i : {0, 1, 3})
        fpdsinput[i]->setButtonHide(true);
    for (int i = 0; i < 3; ++i) {
        lblUnit[i] = new QLabel(QStringLiteral("un"), this);
        lblUnit[i]->setObjectName(QStringLiteral("lblUnit_%1").arg(i));
    }

    auto *middle = new QHBoxLayout;
    // Size, angle and presets.
    auto *sizeFrame = new QGroupBox(QStringLiteral("Skylight Size"), this);
    sizeFrame->setObjectName(QStringLiteral("frameSize"));
    auto *size = new QGridLayout(sizeFrame);
    size->addWidget(new QLabel(QStringLiteral("Skylight Width"), sizeFrame), 0, 0);
    size->addWidget(fpDS3[0], 0, 1);
    size->addWidget(lblUnit[0], 0, 2);
    size->addWidget(new QLabel(QStringLiteral("Skylight Length"), sizeFrame), 1, 0);
    size->addWidget(fpDS3[1], 1, 1);
    size->addWidget(lblUnit[1], 1, 2);
    size->addWidget(new QLabel(QStringLiteral("Skylight Angle"), sizeFrame), 2, 0);
    size->addWidget(fpdsinput[2], 2, 1);
    sizePresets = new PresetGroup(m_state, PresetGroupParams::skylightSizes(), sizeFrame);
    QGridLayout *buttons = PresetButtonGrid(sizePresets);
    // Narrow preset buttons and a compact customise panel, so that the open
    // panel still fits beside the size, direction and result blocks.
    for (QPushButton *button : sizePresets->buttons())
        button->setMinimumWidth(52);
    sizePresets->toggle()->setMinimumWidth(52);
    if (auto *panel = qobject_cast<QGridLayout *>(sizePresets->frame()->layout()))
        panel->setVerticalSpacing(2);
    for (int i = 0; i < 9; ++i) {
        sizePresets->firstField(i)->setMaximumWidth(56);
        sizePresets->secondField(i)->setMaximumWidth(56);
    }
    size->addLayout(buttons, 3, 0, 1, 3);
    middle->addWidget(sizeFrame);
    middle->addWidget(sizePresets->frame());

    // Direction faced.
    auto *construction = new QGroupBox(QStringLiteral("Skylight Construction"), this);
    construction->setObjectName(QStringLiteral("frameConstruction"));
    auto *dirs = new QGridLayout(construction);
    m_directionGroup = new QButtonGroup(this);
    const QStringList directions{QStringLiteral("North"), QStringLiteral("Northeast"), QStringLiteral("East"),
                                 QStringLiteral("Southeast"), QStringLiteral("South"), QStringLiteral("Southwest"),
                                 QStringLiteral("West"), QStringLiteral("Northwest")};
    for (int i = 0; i < 8; ++i) {
        optDirection[i] = new QRadioButton(directions[i], construction);
        optDirection[i]->setObjectName(QStringLiteral("optDirection_%1").arg(i));
        m_directionGroup->addButton(optDirection[i], i);
        dirs->addWidget(optDirection[i], i / 2, i % 2);
    }
    middle->addWidget(construction);

    // Results.
    auto *results = new QGroupBox(this);
    auto *res = new QGridLayout(results);
    const std::array<std::pair<int, const char *>, 3> shown{{{0, "Htg U-Value"}, {3, "Htg HTM"}, {1, "Clg HTM"}}};
    int row = 0;
    for (const auto &[index, caption] : shown) {
        res->addWidget(new QLabel(QString::fromLatin1(caption), results), row, 0);
        fpdsinput[index]->setMinimumWidth(130);
        res->addWidget(fpdsinput[index], row++, 1);
    }
    res->setRowStretch(row, 1);
    middle->addWidget(results);
    middle->addStretch(1);
    outer->addLayout(middle);

    auto *bottom = new QHBoxLayout;
    // Curb: its construction and R-value, the known surface area, the height.
    auto *curb = new QGroupBox(QStringLiteral("Curb Settings"), this);
    curb->setObjectName(QStringLiteral("frameCurb"));
    auto *curbGrid = new QGridLayout(curb);
    curbGrid->addWidget(new QLabel(QStringLiteral("Curb Construction:"), curb), 0, 0);
    Combo1[0] = new QComboBox(curb);
    Combo1[0]->addItems({QStringLiteral("Uninsulated Metal Curb"), QStringLiteral("Wood Curb"),
                         QStringLiteral("Specify R-Value!")});
    curbGrid->addWidget(Combo1[0], 0, 1, 1, 3);
    lblRValue[0] = new QLabel(QStringLiteral("R-Value"), curb);
    curbGrid->addWidget(lblRValue[0], 1, 0);
    curbGrid->addWidget(fpDS3[3], 1, 1);
    Check1[0] = new QCheckBox(QStringLiteral("Surface Area for Curb Known"), curb);
    curbGrid->addWidget(Check1[0], 2, 0, 1, 2);
    lblCurbArea = new QLabel(QStringLiteral("Curb Surface Area:"), curb);
    curbGrid->addWidget(lblCurbArea, 3, 0);
    curbGrid->addWidget(fpDS3[2], 3, 1);
    curbGrid->addWidget(new QLabel(QStringLiteral("sq ft"), curb), 3, 2);
    Line5 = new QFrame(curb);
    Line5->setObjectName(QStringLiteral("Line5_1"));
    Line5->setFrameShape(QFrame::HLine);
    curbGrid->addWidget(Line5, 4, 0, 1, 4);
    frameCurbReg = new QGroupBox(curb);
    frameCurbReg->setObjectName(QStringLiteral("frameCurbReg"));
    auto *heights = new QHBoxLayout(frameCurbReg);
    heights->setContentsMargins(6, 2, 6, 2);
    lblCurbHeight = new QLabel(QStringLiteral("Curb Height"), frameCurbReg);
    heights->addWidget(lblCurbHeight);
    m_curbGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        optCurb[i] = new QRadioButton(QStringLiteral("%1 Inches").arg(kCurbHeights[i]), frameCurbReg);
        optCurb[i]->setObjectName(QStringLiteral("optCurb_%1").arg(i));
        m_curbGroup->addButton(optCurb[i], i);
        heights->addWidget(optCurb[i]);
    }
    curbGrid->addWidget(frameCurbReg, 5, 0, 1, 4);
    curbGrid->setColumnStretch(3, 1);
    bottom->addWidget(curb, 3);

    // Light shaft.
    auto *shaftBox = new QGroupBox(this);
    auto *shaftOuter = new QVBoxLayout(shaftBox);
    Check1[1] = new QCheckBox(QStringLiteral("Lightshaft present"), shaftBox);
    shaftOuter->addWidget(Check1[1]);
    frameLightshaft = new QGroupBox(QStringLiteral("Lightshaft Settings"), shaftBox);
    frameLightshaft->setObjectName(QStringLiteral("frameLightshaft"));
    auto *shaft = new QGridLayout(frameLightshaft);
    lblShaftConst = new QLabel(QStringLiteral("Lightshaft Construction:"), frameLightshaft);
    shaft->addWidget(lblShaftConst, 0, 0);
    Combo1[1] = new QComboBox(frameLightshaft);
    Combo1[1]->addItems({QStringLiteral("Plywood Shaft"), QStringLiteral("Specify R-Value!")});
    shaft->addWidget(Combo1[1], 0, 1, 1, 2);
    lblRValue[1] = new QLabel(QStringLiteral("R-Value"), frameLightshaft);
    shaft->addWidget(lblRValue[1], 1, 0);
    shaft->addWidget(fpDS3[5], 1, 1);
    lblShaftHeight = new QLabel(QStringLiteral("Shaft Height"), frameLightshaft);
    shaft->addWidget(lblShaftHeight, 2, 0);
    shaft->addWidget(fpDS3[4], 2, 1);
    shaft->addWidget(lblUnit[2], 2, 2);
    shaft->setRowStretch(3, 1);
    shaftOuter->addWidget(frameLightshaft, 1);
    bottom->addWidget(shaftBox, 2);
    outer->addLayout(bottom);
    for (int i = 0; i < 2; ++i)
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
    for (int i = 0; i < 2; ++i)
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));

    // A preset fills both size fields quietly; the click recomputes once.
    sizePresets->setTargetWriter([this](int target, const QString &text) {
        if (target == 0)
            m_state.gLoadingNode = true;
        fpDS3[target]->setText(text);
        if (target == 1) {
            m_state.gLoadingNode = false;
            m_presetApplied = true;
        }
    });
    sizePresets->setAfterPresetClick([this] {
        if (!m_presetApplied)
            return;
        m_presetApplied = false;
        fpDS3_Change(0);
    });
}

void FrmSkylight::connectHandlers()
{
    connect(cmbName, &QComboBox::editTextChanged, this, [this] { cmbName_Change(); });
    connect(dd, &tavrel::Tavrel::ItemSelChange, this, [this](const QString &key) { dd_ItemSelChange(key); });
    connect(chkNFRC, &QCheckBox::toggled, this, [this] { chkNFRC_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(Check1[i], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
        connect(Combo1[i], &QComboBox::currentTextChanged, this, [this, i] { Combo1_Change(i); });
    }
    connect(m_curbGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            optCurb_Click();
    });
    connect(m_directionGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            optCurb_Click();
    });
    for (quenta::calcDouble *field : fpDS3) {
        connect(field, &quenta::calcDouble::Change, this, [this](int index) { fpDS3_Change(index); });
        connect(field, &quenta::calcDouble::Click, this, [this](int index, short &) { fpDS3_Change(index); });
    }
    // The angle is the one input among the number fields of the results row.
    connect(fpdsinput[2], &quenta::calcDouble::Change, this, [this](int) { optCurb_Click(); });
    for (int i : {3, 4}) {
        connect(cdNFRC[i], &quenta::calcDouble::Change, this,
                [this](int) { dd_ItemSelChange(dd->ItemSelected().toString()); });
        connect(cdNFRC[i], &quenta::calcDouble::Click, this,
                [this](int, short &) { dd_ItemSelChange(dd->ItemSelected().toString()); });
    }
}

// --- Set-up ----------------------------------------------------------------------

void FrmSkylight::Form_Load()
{
    m_loaded = true;
    const FlagScope busy(m_state.gTreeBusy, true);
    sizePresets->Form_Load();
    fillList(0, QStringLiteral("SkylightCurbValues"));
    fillList(1, QStringLiteral("SkylightShaftValues"));
    dd->setDatabasePW(m_state.gDbPassword);
    dd->setDatabase(m_state.dataPath(QStringLiteral("mj8tables.mdb")));
    // One row per construction: the table repeats each for its curb sizes.
    dd->setTable(QStringLiteral("skylightchoices"));
    dd->setDd1list(QStringLiteral("Panel Type|Glass|Panes|Construction|Curb Construction"));
    dd->setDD1Name(QStringLiteral("Type Selection"));
    dd->setDD2List(QStringLiteral("Number|Number2|Curb Construction"));
    dd->setDD2Name(QStringLiteral("Number Selection"));
    dd->setItemKeyField(QStringLiteral("ID"));
}

void FrmSkylight::fillList(int index, const QString &table)
{
    QStringList items = components::ReferenceListItems(m_state.dbMJ8Tables, table);
    if (items.isEmpty())
        return; // the list keeps its entries
    items << kSpecifyRValue;
    const QSignalBlocker quiet(Combo1[index]);
    Combo1[index]->clear();
    Combo1[index]->addItems(items);
    Combo1[index]->setCurrentIndex(0);
    Combo1_Change(index);
}

void FrmSkylight::startAfresh()
{
    const FlagScope busy(m_state.gTreeBusy, true);
    {
        const QSignalBlocker quiet(cmbName);
        cmbName->clear();
        cmbName->setEditText(QString());
    }
    txtID->setText(kNoItemKey);
    for (quenta::calcDouble *field : fpDS3)
        field->setText(QString());
    for (quenta::calcDouble *field : fpdsinput)
        field->setText(QString());
    for (int i : {3, 4})
        cdNFRC[i]->setText(QString());
    chkNFRC->setChecked(false);
    for (QCheckBox *box : Check1)
        box->setChecked(false);
    for (QButtonGroup *group : {m_directionGroup, m_curbGroup}) {
        group->setExclusive(false);
        for (QAbstractButton *button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    }
    const QStringList designLists[2] = {
        {QStringLiteral("Uninsulated Metal Curb"), QStringLiteral("Wood Curb"), QStringLiteral("Specify R-Value!")},
        {QStringLiteral("Plywood Shaft"), QStringLiteral("Specify R-Value!")}};
    for (int i = 0; i < 2; ++i) {
        Combo1[i]->clear();
        Combo1[i]->addItems(designLists[i]);
    }
    lbltype->setText(kNothingSelected);
    m_loaded = false; // the lists and the drill-down are set up again at the next skylight
}

void FrmSkylight::paintEvent(QPaintEvent *event)
{
    const QString unit = UnitLabel(m_state);
    for (QLabel *label : lblUnit)
        if (label->text() != unit)
            label->setText(unit);
    QWidget::paintEvent(event);
}

void FrmSkylight::refreshLists()
{
    dd->Refresh();
}

void FrmSkylight::PopNames()
{
    fillNameList(cmbName);
}

void FrmSkylight::cmbName_Change()
{
    trapped(QStringLiteral("cmbName_Change()"), [&] { renameTreeItem(cmbName->currentText()); });
}

int FrmSkylight::curbIndex() const
{
    return m_curbGroup->checkedId();
}

int FrmSkylight::directionIndex() const
{
    return m_directionGroup->checkedId();
}

// --- Loading and storing ---------------------------------------------------------

void FrmSkylight::setListText(QComboBox *combo, const QString &text)
{
    int index = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) {
        combo->addItem(text); // a construction the list no longer offers still shows
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

void FrmSkylight::LoadNode(const QString &nodeKey)
{
    if (!m_loaded)
        Form_Load();
    m_state.gLoadingNode = true;
    const bool loaded = trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row) {
            txtID->setText(kNoItemKey);
            throw Error(ErrorNumber::NoCurrentRecord,
                        QStringLiteral("The job has no row for the skylight %1, so it cannot be shown. Select the "
                                       "skylight again in the job tree.")
                            .arg(nodeKey),
                        kFormName);
        }
        txtID->setText(NodeKey(row->id()));
        cmbName->setEditText(row->name());
        const bool unsaved = row->isEmpty(QStringLiteral("unsaved")) || row->number(QStringLiteral("unsaved")) != 0;
        if (unsaved)
            return;
        dd->setDDIndex(static_cast<qint16>(row->number(QStringLiteral("DDIndex"))));
        dd->setSelPath(row->text(QStringLiteral("Construction")));
        fpDS3[0]->setText(NumberText(FromFeet(m_state, row->number(QStringLiteral("Width")))));
        fpDS3[1]->setText(NumberText(FromFeet(m_state, row->number(QStringLiteral("Height")))));
        fpdsinput[2]->setText(row->text(QStringLiteral("Angle")));
        chkNFRC->setChecked(row->number(QStringLiteral("isNFRC")) != 0);
        cdNFRC[3]->setText(row->text(QStringLiteral("NFRCuvalue")));
        cdNFRC[4]->setText(row->text(QStringLiteral("SHGC")));
        Check1[0]->setChecked(Val(row->text(QStringLiteral("skyknownsa"))) != 0);
        Check1[1]->setChecked(Val(row->text(QStringLiteral("skyhaslight"))) != 0);
        // Each list before its R-value: the list's handler presets the field.
        if (!row->text(QStringLiteral("skycurbconst")).isEmpty())
            setListText(Combo1[0], row->text(QStringLiteral("skycurbconst")));
        fpDS3[2]->setText(row->text(QStringLiteral("skycurbsa")));
        fpDS3[3]->setText(row->text(QStringLiteral("skycurbrvalue")));
        if (!row->text(QStringLiteral("skylightconst")).isEmpty())
            setListText(Combo1[1], row->text(QStringLiteral("skylightconst")));
        fpDS3[4]->setText(row->isEmpty(QStringLiteral("skylightheight"))
                              ? QString()
                              : NumberText(FromFeet(m_state, row->number(QStringLiteral("skylightheight")))));
        fpDS3[5]->setText(row->text(QStringLiteral("skylightrvalue")));
        const int curb = int(row->number(QStringLiteral("CurbHeight")));
        for (int i = 0; i < 5; ++i)
            if (!row->isEmpty(QStringLiteral("CurbHeight")) && curb == kCurbHeights[i])
                optCurb[i]->setChecked(true);
        // A direction outside North..Northwest (none stored yet) selects no
        // button, so the skylight shows as incomplete instead of taking the
        // direction of the skylight shown before.
        const int direction = int(row->number(QStringLiteral("Direction")));
        if (!row->isEmpty(QStringLiteral("Direction")) && direction >= 0 && direction <= 7) {
            optDirection[direction]->setChecked(true);
        } else {
            m_directionGroup->setExclusive(false);
            for (QRadioButton *button : optDirection)
                button->setChecked(false);
            m_directionGroup->setExclusive(true);
        }
        fpdsinput[0]->setText(row->text(QStringLiteral("HTGuValue")));
        fpdsinput[1]->setText(row->text(QStringLiteral("CLGHTM")));
    });
    m_state.gLoadingNode = false;
    if (loaded)
        dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::SaveNode()
{
    trapped(QStringLiteral("SaveNode()"), [&] {
        if (m_state.gRemovingNode || !holdsItem())
            return;
        bool changed = false;
        const double width = ToFeet(m_state, fpDS3[0]->DoubleValue());
        const double length = ToFeet(m_state, fpDS3[1]->DoubleValue());
        if (const std::optional<NodeRow> stored = readRow(itemKey())) {
            SetIfChanged(stored->value(QStringLiteral("Width")), Value(width), changed);
            SetIfChanged(stored->value(QStringLiteral("Height")), Value(length), changed);
        }
        std::vector<ColumnValue> own{
            {QStringLiteral("Type"), dd->ItemSelected().toString()},
            {QStringLiteral("DDIndex"), int(dd->DDIndex())},
            {QStringLiteral("Construction"), dd->SelPath()},
            {QStringLiteral("Width"), width},
            {QStringLiteral("Height"), length},
            {QStringLiteral("Angle"), fpdsinput[2]->DoubleValue()},
            {QStringLiteral("NFRCuvalue"), GlassNumberOrNull(cdNFRC[3]->Text())},
            {QStringLiteral("SHGC"), GlassNumberOrNull(cdNFRC[4]->Text())},
            {QStringLiteral("isNFRC"), chkNFRC->isChecked()},
            {QStringLiteral("skyknownsa"), Check1[0]->isChecked() ? 1 : 0},
            {QStringLiteral("skyhaslight"), Check1[1]->isChecked() ? 1 : 0},
            {QStringLiteral("skycurbconst"), Combo1[0]->currentText()},
            {QStringLiteral("skycurbsa"), fpDS3[2]->DoubleValue()},
            {QStringLiteral("skycurbrvalue"), fpDS3[3]->DoubleValue()},
            {QStringLiteral("skylightconst"), Combo1[1]->currentText()},
            {QStringLiteral("skylightheight"), ToFeet(m_state, fpDS3[4]->DoubleValue())},
            {QStringLiteral("skylightrvalue"), fpDS3[5]->DoubleValue()},
        };
        if (curbIndex() >= 0)
            own.emplace_back(QStringLiteral("CurbHeight"), kCurbHeights[curbIndex()]);
        if (directionIndex() >= 0)
            own.emplace_back(QStringLiteral("Direction"), directionIndex());
        own.emplace_back(QStringLiteral("HTGuValue"), factorValue(0));
        own.emplace_back(QStringLiteral("CLGHTM"), factorValue(1));
        writeRow(cmbName->currentText(), own);
        // A new size changes the ceiling's net area.
        if (changed)
            MarkParentRecalc(m_state.dbLoadData, itemKey());
    });
    rebuildChecks();
}

void FrmSkylight::CheckValid()
{
    const bool sized = fpDS3[0]->DoubleValue() > 0 && fpDS3[1]->DoubleValue() > 0
                       && IsNumeric(fpdsinput[2]->Text());
    const bool construction = chkNFRC->isChecked()
                                  ? cdNFRC[3]->DoubleValue() > 0 && cdNFRC[4]->DoubleValue() > 0
                                  : !dd->ItemSelected().toString().isEmpty();
    // With the curb's surface area entered, the curb height buttons are off
    // and the area takes the place of the height; no direction is asked.
    const bool curbAreaKnown = Check1[0]->isChecked();
    const bool placed = curbAreaKnown || (directionIndex() >= 0 && curbIndex() >= 0);
    markInputs(sized && construction && placed);
}

// --- Recalculation -----------------------------------------------------------------

void FrmSkylight::recalc()
{
    trapped(QStringLiteral("CalcNodeLoad()"), [&] {
        if (ComponentLoads *loads = services().loads)
            loads->CalcNodeLoad(itemKey());
    });
}

void FrmSkylight::dd_ItemSelChange(const QString &itemKey)
{
    if (m_state.gTreeBusy || m_state.gLoadingNode)
        return;
    if ((itemKey.isEmpty() && !chkNFRC->isChecked()) || itemKey == kNoPick) {
        for (int i : {0, 1, 3})
            fpdsinput[i]->setText(QString());
        CheckValid();
        lbltype->setText(kNothingSelected);
        SaveNode();
        recalc();
        return;
    }
    SaveNode();
    ConstructionFactors factors;
    if (ComponentLoads *loads = services().loads)
        factors = loads->GetDBData(this->itemKey());
    recalc();
    CheckValid();
    trapped(QStringLiteral("dd_ItemSelChange()"), [&] {
        const double htd = holdsItem() ? GetHeatingTD(this->itemKey()) : 0;
        if (chkNFRC->isChecked()) {
            lbltype->setText(kNfrcCaption);
        } else {
            const QString picked = dd->ItemSelected().toString();
            if (picked == kNoPick)
                return;
            const auto row = components::ConstructionTableRow(m_state.dbMJ8Tables, QStringLiteral("skylights"), picked);
            if (!row)
                return;
            const Recordset &rs = *row;
            const QStringList levels = dd->dd1list().split(QLatin1Char('|'));
            QString text = rs.field(QStringLiteral("Number")).text() + rs.field(QStringLiteral("number2")).text()
                           + QStringLiteral(" - ") + rs.field(levels.value(0)).text();
            for (int i = 1; i < levels.size(); ++i)
                text += BlankIfEqual(QStringLiteral(", ") + rs.field(levels[i]).text(), QStringLiteral(", NA"));
            lbltype->setText(text);
        }
        // Shown as the other editors show their factors: a U-value to three
        // decimals, a heat transfer multiplier to two (the row keeps the
        // unrounded values the calculation stored).
        const FlagScope loading(m_state.gLoadingNode, true);
        showFactor(0, factors.heatFactor, 3);
        fpdsinput[3]->setText(NumberText(RoundHalfUp(htd * factors.heatFactor, 2)));
        showFactor(1, factors.coolFactor, 2);
    });
}

void FrmSkylight::showFactor(int index, double value, int decimals)
{
    const QString text = NumberText(RoundHalfUp(value, decimals));
    m_shownFactors[index] = {text, value};
    fpdsinput[index]->setText(text);
}

double FrmSkylight::factorValue(int index) const
{
    const ShownFactor &shown = m_shownFactors[index];
    const QString text = fpdsinput[index]->Text();
    if (!text.isEmpty() && text == shown.text)
        return shown.value;
    return fpdsinput[index]->DoubleValue();
}

void FrmSkylight::chkNFRC_Click()
{
    const bool nfrc = chkNFRC->isChecked();
    dd->setVisible(!nfrc);
    lbltype->setVisible(!nfrc);
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::Check1_Click(int index)
{
    const bool on = Check1[index]->isChecked();
    if (index == 0) {
        frameCurbReg->setEnabled(!on);
        for (QRadioButton *button : optCurb)
            button->setEnabled(!on);
        lblCurbHeight->setEnabled(!on);
        Line5->setStyleSheet(on ? QStringLiteral("color: #808080;") : QString());
        Line5->setProperty("lineColor", on ? QColor(128, 128, 128) : palette().windowText().color());
        lblCurbArea->setEnabled(on);
        fpDS3[2]->setEnabled(on);
    } else {
        frameLightshaft->setEnabled(on);
        lblShaftConst->setEnabled(on);
        lblShaftHeight->setEnabled(on);
        Combo1[1]->setEnabled(on);
        fpDS3[4]->setEnabled(on);
    }
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::Combo1_Change(int index)
{
    // The R-value field belongs to "Specify R-Value" only, which starts at 6.
    const bool specify = Combo1[index]->currentText() == kSpecifyRValue;
    quenta::calcDouble *field = fpDS3[index == 0 ? 3 : 5];
    lblRValue[index]->setEnabled(specify);
    field->setEnabled(specify);
    field->setText(specify ? QStringLiteral("6") : QString());
}

void FrmSkylight::optCurb_Click()
{
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::fpDS3_Change(int)
{
    optCurb_Click();
}

void FrmSkylight::vaBtn1_Click(int index)
{
    sizePresets->click(index);
}

} // namespace corvane
