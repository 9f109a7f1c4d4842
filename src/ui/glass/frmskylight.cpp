/*
 * Edits one skylight of the job and shows its heating and cooling results. LoadNode() fills the
 * controls from the stored row with their signals blocked, then calls dd_ItemSelChange(), where
 * the change handlers meet too. There the inputs are checked, collected by inputs() with lengths
 * in feet, and stored, and the results of the returned row are shown. A size preset holds this
 * route back until both sizes are written. Code that sets controls has to block their signals, or
 * a half-filled form would be stored.
 */
#include "ui/glass/frmskylight.h"

#include "calc/components/constructionlookup.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "job/nodekey.h"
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
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace corvane {

namespace {

// An item key with this text counts as no selection, both when results are worked out and when the
// description is looked up.
const QString kNoPick = QStringLiteral("IDText");

} // namespace

FrmSkylight::FrmSkylight(AppState &state, EditorServices services, QWidget *parent)
    : GlassForm(state, std::move(services), kFormName, QStringLiteral("skylight"), QStringLiteral("Skylight"), parent)
{
    buildLayout();
    finishSetUp();
    // Connected after the layout is built, because filling the combo boxes there already changes
    // their current text and would run the store.
    connectHandlers();
    // Design states: the boxes unticked, both lists on a table construction.
    for (int i : {kCurbAreaKnown, kShaftPresent})
        showCheckState(i);
    for (int i : {kCurbList, kShaftList})
        showListState(i);
}

FrmSkylight::~FrmSkylight() = default;

void FrmSkylight::buildLayout()
{
    const LayoutStart start = beginLayout();
    QVBoxLayout *outer = start.outer;
    outer->setSpacing(4);
    for (int i : {kNfrcU, kNfrcShgc}) {
        cdNFRC[i] = GlassNumberField(this, QStringLiteral("cdNFRC"), i);
        start.top->addWidget(new QLabel(i == kNfrcU ? QStringLiteral("NFRC U-Value") : QStringLiteral("NFRC SHGC"),
                                        this));
        start.top->addWidget(cdNFRC[i]);
    }
    start.top->addStretch(1);
    addTypeLabel(outer, kNothingSelected);
    dd = NewDrillDownList(this);
    dd->setObjectName(QStringLiteral("dd"));
    dd->setMinimumHeight(120);
    outer->addWidget(dd, 1);

    // The fields and unit labels have to exist before the build calls below, which place them in
    // their frames by index.
    for (int i = 0; i < int(fpDS3.size()); ++i)
        fpDS3[i] = GlassNumberField(this, QStringLiteral("fpDS3"), i);
    for (int i = 0; i < int(fpdsinput.size()); ++i)
        fpdsinput[i] = GlassNumberField(this, QStringLiteral("fpdsinput"), i);
    for (int i : {kHeatingU, kCoolingHtm, kHeatingHtm})
        fpdsinput[i]->setButtonHide(true);
    for (int i = 0; i < int(lblUnit.size()); ++i) {
        lblUnit[i] = new QLabel(QStringLiteral("un"), this);
        lblUnit[i]->setObjectName(QStringLiteral("lblUnit_%1").arg(i));
    }

    auto *middle = new QHBoxLayout;
    // buildSizeFrame() creates sizePresets, so it has to run before the next line asks for the
    // preset frame.
    middle->addWidget(buildSizeFrame());
    middle->addWidget(sizePresets->frame());
    middle->addWidget(buildDirectionFrame());
    middle->addWidget(buildResultsFrame());
    middle->addStretch(1);
    outer->addLayout(middle);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buildCurbFrame(), 3);
    bottom->addWidget(buildShaftFrame(), 2);
    outer->addLayout(bottom);
    // The curb and shaft frames create the check boxes and lists, so the names can be set only
    // after both are built.
    for (int i = 0; i < int(Check1.size()); ++i)
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
    for (int i = 0; i < int(Combo1.size()); ++i)
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));

    // A preset fills both size fields with the store held back; the click
    // then stores and recomputes once.
    sizePresets->setTargetWriter([this](int target, const QString &text) {
        // Relies on the preset group writing target 0, the width, before target 1, the length.
        // While m_presetBusy is set fpDS3_Change() does nothing, so no row is stored with the new
        // width and the old length.
        if (target == 0)
            m_presetBusy = true;
        // Adding the target to kWidth needs the length's index to follow directly after the
        // width's.
        fpDS3[kWidth + target]->setText(text);
        if (target == 1) {
            m_presetBusy = false;
            m_presetApplied = true;
        }
    });
    sizePresets->setAfterPresetClick([this] {
        // Without a completed pair of writes there is nothing new to store. The index passed below
        // has no effect, as fpDS3_Change() ignores it; one call covers both sizes.
        if (!m_presetApplied)
            return;
        m_presetApplied = false;
        fpDS3_Change(kWidth);
    });
}

QGroupBox *FrmSkylight::buildSizeFrame()
{
    // Size, angle and presets.
    auto *sizeFrame = new QGroupBox(QStringLiteral("Skylight Size"), this);
    sizeFrame->setObjectName(QStringLiteral("frameSize"));
    auto *size = new QGridLayout(sizeFrame);
    size->addWidget(new QLabel(QStringLiteral("Skylight Width"), sizeFrame), 0, 0);
    size->addWidget(fpDS3[kWidth], 0, 1);
    size->addWidget(lblUnit[kWidthUnit], 0, 2);
    size->addWidget(new QLabel(QStringLiteral("Skylight Length"), sizeFrame), 1, 0);
    size->addWidget(fpDS3[kLength], 1, 1);
    size->addWidget(lblUnit[kLengthUnit], 1, 2);
    size->addWidget(new QLabel(QStringLiteral("Skylight Angle"), sizeFrame), 2, 0);
    size->addWidget(fpdsinput[kAngle], 2, 1);
    sizePresets = new PresetGroup(m_state, PresetGroupParams::skylightSizes(), sizeFrame);
    QGridLayout *buttons = PresetButtonGrid(sizePresets);
    // Narrow preset buttons and a compact customise panel, so that the open
    // panel still fits beside the size, direction and result blocks.
    for (QPushButton *button : sizePresets->buttons())
        button->setMinimumWidth(52);
    sizePresets->toggle()->setMinimumWidth(52);
    if (auto *panel = qobject_cast<QGridLayout *>(sizePresets->frame()->layout()))
        panel->setVerticalSpacing(2);
    for (int i = 0; i < int(sizePresets->buttons().size()); ++i) {
        sizePresets->firstField(i)->setMaximumWidth(56);
        sizePresets->secondField(i)->setMaximumWidth(56);
    }
    size->addLayout(buttons, 3, 0, 1, 3);
    return sizeFrame;
}

QGroupBox *FrmSkylight::buildDirectionFrame()
{
    // Direction faced.
    auto *construction = new QGroupBox(QStringLiteral("Skylight Construction"), this);
    construction->setObjectName(QStringLiteral("frameConstruction"));
    auto *dirs = new QGridLayout(construction);
    m_directionGroup = new QButtonGroup(this);
    const QStringList directions{QStringLiteral("North"),     QStringLiteral("Northeast"), QStringLiteral("East"),
                                 QStringLiteral("Southeast"), QStringLiteral("South"),     QStringLiteral("Southwest"),
                                 QStringLiteral("West"),      QStringLiteral("Northwest")};
    // The button id doubles as the stored direction: inputs() saves it and showInputs() uses it as
    // an index. The order, clockwise from North at 0, therefore has to stay as it is for stored
    // skylights. Two buttons share a row, so Southeast, index 3, lands in row 1, column 1.
    for (int i = 0; i < int(optDirection.size()); ++i) {
        optDirection[i] = new QRadioButton(directions[i], construction);
        optDirection[i]->setObjectName(QStringLiteral("optDirection_%1").arg(i));
        m_directionGroup->addButton(optDirection[i], i);
        dirs->addWidget(optDirection[i], i / 2, i % 2);
    }
    return construction;
}

QGroupBox *FrmSkylight::buildResultsFrame()
{
    auto *results = new QGroupBox(this);
    auto *res = new QGridLayout(results);
    // Ties captions to field indices; the angle belongs to the same array but sits in the size
    // frame. After the loop row is 3, so the stretch goes below the last result.
    const std::array<std::pair<int, const char *>, 3> shown{
        {{kHeatingU, "Htg U-Value"}, {kHeatingHtm, "Htg HTM"}, {kCoolingHtm, "Clg HTM"}}};
    int row = 0;
    for (const auto &[index, caption] : shown) {
        res->addWidget(new QLabel(QString::fromLatin1(caption), results), row, 0);
        fpdsinput[index]->setMinimumWidth(130);
        res->addWidget(fpdsinput[index], row++, 1);
    }
    res->setRowStretch(row, 1);
    return results;
}

QGroupBox *FrmSkylight::buildCurbFrame()
{
    // Curb: its construction and R-value, the known surface area, the height.
    auto *curb = new QGroupBox(QStringLiteral("Curb Settings"), this);
    curb->setObjectName(QStringLiteral("frameCurb"));
    auto *curbGrid = new QGridLayout(curb);
    curbGrid->addWidget(new QLabel(QStringLiteral("Curb Construction:"), curb), 0, 0);
    Combo1[kCurbList] = new QComboBox(curb);
    Combo1[kCurbList]->addItems({QStringLiteral("Uninsulated Metal Curb"), QStringLiteral("Wood Curb"),
                                 QStringLiteral("Specify R-Value!")});
    curbGrid->addWidget(Combo1[kCurbList], 0, 1, 1, 3);
    lblRValue[kCurbList] = new QLabel(QStringLiteral("R-Value"), curb);
    curbGrid->addWidget(lblRValue[kCurbList], 1, 0);
    curbGrid->addWidget(fpDS3[kCurbRValue], 1, 1);
    Check1[kCurbAreaKnown] = new QCheckBox(QStringLiteral("Surface Area for Curb Known"), curb);
    curbGrid->addWidget(Check1[kCurbAreaKnown], 2, 0, 1, 2);
    lblCurbArea = new QLabel(QStringLiteral("Curb Surface Area:"), curb);
    curbGrid->addWidget(lblCurbArea, 3, 0);
    curbGrid->addWidget(fpDS3[kCurbArea], 3, 1);
    // A fixed unit: the curb area is stored as typed, without the conversion to feet that the
    // lengths go through, so it does not follow the job's unit.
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
    // The id i links a button to kCurbHeights[i]. The caption, the load in showInputs() and the
    // store in inputs() use the same index, so that array has to match optCurb in order and size.
    for (int i = 0; i < int(optCurb.size()); ++i) {
        optCurb[i] = new QRadioButton(QStringLiteral("%1 Inches").arg(kCurbHeights[i]), frameCurbReg);
        optCurb[i]->setObjectName(QStringLiteral("optCurb_%1").arg(i));
        m_curbGroup->addButton(optCurb[i], i);
        heights->addWidget(optCurb[i]);
    }
    curbGrid->addWidget(frameCurbReg, 5, 0, 1, 4);
    curbGrid->setColumnStretch(3, 1);
    return curb;
}

QGroupBox *FrmSkylight::buildShaftFrame()
{
    // Light shaft.
    auto *shaftBox = new QGroupBox(this);
    auto *shaftOuter = new QVBoxLayout(shaftBox);
    // The box sits outside frameLightshaft, because showCheckState() disables that frame while the
    // box is unticked, and a check box inside it could not be ticked again.
    Check1[kShaftPresent] = new QCheckBox(QStringLiteral("Lightshaft present"), shaftBox);
    shaftOuter->addWidget(Check1[kShaftPresent]);
    frameLightshaft = new QGroupBox(QStringLiteral("Lightshaft Settings"), shaftBox);
    frameLightshaft->setObjectName(QStringLiteral("frameLightshaft"));
    auto *shaft = new QGridLayout(frameLightshaft);
    lblShaftConst = new QLabel(QStringLiteral("Lightshaft Construction:"), frameLightshaft);
    shaft->addWidget(lblShaftConst, 0, 0);
    Combo1[kShaftList] = new QComboBox(frameLightshaft);
    Combo1[kShaftList]->addItems({QStringLiteral("Plywood Shaft"), QStringLiteral("Specify R-Value!")});
    shaft->addWidget(Combo1[kShaftList], 0, 1, 1, 2);
    lblRValue[kShaftList] = new QLabel(QStringLiteral("R-Value"), frameLightshaft);
    shaft->addWidget(lblRValue[kShaftList], 1, 0);
    shaft->addWidget(fpDS3[kShaftRValue], 1, 1);
    lblShaftHeight = new QLabel(QStringLiteral("Shaft Height"), frameLightshaft);
    shaft->addWidget(lblShaftHeight, 2, 0);
    shaft->addWidget(fpDS3[kShaftHeight], 2, 1);
    shaft->addWidget(lblUnit[kShaftUnit], 2, 2);
    shaft->setRowStretch(3, 1);
    shaftOuter->addWidget(frameLightshaft, 1);
    return shaftBox;
}

void FrmSkylight::connectHandlers()
{
    connect(dd, &tavrel::Tavrel::ItemSelChange, this, [this](const QString &key) { dd_ItemSelChange(key); });
    connect(chkNFRC, &QCheckBox::toggled, this, [this] { chkNFRC_Click(); });
    for (int i = 0; i < int(Check1.size()); ++i) {
        connect(Check1[i], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
        // currentTextChanged also fires when code changes the list, hence the signal blockers in
        // fillList(), startAfresh() and showInputs().
        connect(Combo1[i], &QComboBox::currentTextChanged, this, [this, i] { Combo1_Change(i); });
    }
    // Moving from one button to another emits idToggled twice, once for the button switched off
    // and once for the one switched on; reacting to the second alone stores once.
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
    connect(fpdsinput[kAngle], &quenta::calcDouble::Change, this, [this](int) { optCurb_Click(); });
    for (int i : {kNfrcU, kNfrcShgc}) {
        connect(cdNFRC[i], &quenta::calcDouble::Change, this,
                [this](int) { dd_ItemSelChange(dd->ItemSelected().toString()); });
        connect(cdNFRC[i], &quenta::calcDouble::Click, this,
                [this](int, short &) { dd_ItemSelChange(dd->ItemSelected().toString()); });
    }
}

// --- Set-up ----------------------------------------------------------------------

void FrmSkylight::Form_Load()
{
    // LoadNode() runs this set-up before the first skylight and again after startAfresh(). It can
    // also run while the form is in use, to caption the presets in a changed unit. When their
    // tables have entries, the curb and shaft lists then go back to their first entry.
    m_loaded = true;
    // Keeps dd from reporting a selection while its table and fields are being set, which would
    // store the form's inputs.
    const QSignalBlocker quiet(dd);
    sizePresets->Form_Load();
    fillList(kCurbList, QStringLiteral("SkylightCurbValues"));
    fillList(kShaftList, QStringLiteral("SkylightShaftValues"));
    dd->setDatabasePW(m_state.gDbPassword);
    dd->setDatabase(m_state.dataPath(QStringLiteral("mj8tables.mdb")));
    // One row per construction: the table repeats each for its curb sizes.
    dd->setTable(QStringLiteral("skylightchoices"));
    // description() passes this field list on through dd1list(), so the type caption depends on
    // the fields named here.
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
    // With the signals blocked Combo1_Change() does not run, so the enabled state and the R-value
    // field are brought in line by hand below.
    const QSignalBlocker quiet(Combo1[index]);
    Combo1[index]->clear();
    Combo1[index]->addItems(items);
    Combo1[index]->setCurrentIndex(0);
    showListState(index);
    const QSignalBlocker quietField(fpDS3[index == kCurbList ? kCurbRValue : kShaftRValue]);
    fpDS3[index == kCurbList ? kCurbRValue : kShaftRValue]->setText(QString());
}

void FrmSkylight::startAfresh()
{
    showNoItem();
    // The blockers live until the function returns. For the radio buttons the groups are blocked,
    // since the handlers are connected to the groups and not to the buttons.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject *control : std::initializer_list<QObject *>{dd, chkNFRC, m_directionGroup, m_curbGroup})
        quiet.push_back(std::make_unique<QSignalBlocker>(control));
    for (QObject *control : std::initializer_list<QObject *>{Check1[kCurbAreaKnown], Check1[kShaftPresent],
                                                             Combo1[kCurbList], Combo1[kShaftList]})
        quiet.push_back(std::make_unique<QSignalBlocker>(control));
    for (quenta::calcDouble *field : fpDS3) {
        quiet.push_back(std::make_unique<QSignalBlocker>(field));
        field->setText(QString());
    }
    for (quenta::calcDouble *field : fpdsinput) {
        quiet.push_back(std::make_unique<QSignalBlocker>(field));
        field->setText(QString());
    }
    for (int i : {kNfrcU, kNfrcShgc}) {
        quiet.push_back(std::make_unique<QSignalBlocker>(cdNFRC[i]));
        cdNFRC[i]->setText(QString());
    }
    chkNFRC->setChecked(false);
    for (QCheckBox *box : Check1)
        box->setChecked(false);
    for (QButtonGroup *group : {m_directionGroup, m_curbGroup}) {
        // An exclusive group refuses to untick its checked button, so exclusivity is lifted for
        // the moment. checkedId() then returns -1, which inputs() takes as no choice.
        group->setExclusive(false);
        for (QAbstractButton *button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    }
    const QStringList designLists[2] = {
        {QStringLiteral("Uninsulated Metal Curb"), QStringLiteral("Wood Curb"), QStringLiteral("Specify R-Value!")},
        {QStringLiteral("Plywood Shaft"), QStringLiteral("Specify R-Value!")}};
    for (int i : {kCurbList, kShaftList}) {
        // Drops the entries read from the tables and those setListText() added for single
        // skylights.
        Combo1[i]->clear();
        Combo1[i]->addItems(designLists[i]);
    }
    lbltype->setText(kNothingSelected);
    m_loaded = false; // the lists and the drill-down are set up again at the next skylight
}

void FrmSkylight::paintEvent(QPaintEvent *event)
{
    // The unit is looked up at paint time, so the labels follow a unit changed elsewhere with no
    // signal needed. Just the captions change here: lengths are converted when showInputs() writes
    // them and when inputs() reads them.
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

int FrmSkylight::curbIndex() const
{
    // Returns -1 when no height is chosen, so callers have to test the result before indexing
    // kCurbHeights.
    return m_curbGroup->checkedId();
}

int FrmSkylight::directionIndex() const
{
    return m_directionGroup->checkedId();
}

// --- Loading and storing ---------------------------------------------------------

void FrmSkylight::setListText(QComboBox *combo, const QString &text)
{
    // An exact, case-sensitive match: a stored name that differs in case counts as not offered and
    // is added as its own entry.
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
    const bool loaded = trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row) {
            // Set before the throw, so that the form does not go on holding the key of the
            // skylight shown before.
            txtID->setText(kNoItemKey);
            throw Error(ErrorNumber::NoCurrentRecord,
                        QStringLiteral("The job has no row for the skylight %1, so it cannot be shown. Select the "
                                       "skylight again in the job tree.")
                            .arg(nodeKey),
                        kFormName);
        }
        showInputs(*row);
    });
    // showInputs() worked with blocked signals, so nothing has been recalculated yet; this one
    // call checks, stores and shows the results. It is left out after a failed load, when the
    // controls do not stand for a stored row.
    if (loaded)
        dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::showInputs(const NodeRow &row)
{
    // Without the blockers a write below could run the store, and as txtID already has the new key
    // by then, fields still showing the previous skylight would go into the new row.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject *control : std::initializer_list<QObject *>{
             cmbName, dd, chkNFRC, m_directionGroup, m_curbGroup, Check1[kCurbAreaKnown], Check1[kShaftPresent],
             Combo1[kCurbList], Combo1[kShaftList], cdNFRC[kNfrcU], cdNFRC[kNfrcShgc]})
        quiet.push_back(std::make_unique<QSignalBlocker>(control));
    for (quenta::calcDouble *field : fpDS3)
        quiet.push_back(std::make_unique<QSignalBlocker>(field));
    for (quenta::calcDouble *field : fpdsinput)
        quiet.push_back(std::make_unique<QSignalBlocker>(field));

    const SkylightInputs sky = SkylightInputsOf(row);
    txtID->setText(NodeKey(row.id()));
    cmbName->setEditText(sky.name);
    if (IsUnsavedRow(row))
        return;
    dd->setDDIndex(static_cast<qint16>(sky.listOrder));
    dd->setSelPath(sky.constructionPath);
    // Lengths are stored in feet and shown in the job's unit; inputs() converts them back.
    fpDS3[kWidth]->setText(NumberText(FromFeet(m_state, sky.width)));
    fpDS3[kLength]->setText(NumberText(FromFeet(m_state, sky.length)));
    fpdsinput[kAngle]->setText(GlassNumberText(sky.angle));
    chkNFRC->setChecked(sky.nfrc);
    showNfrcState();
    cdNFRC[kNfrcU]->setText(GlassNumberText(sky.nfrcU));
    cdNFRC[kNfrcShgc]->setText(GlassNumberText(sky.shgc));
    Check1[kCurbAreaKnown]->setChecked(sky.curbAreaKnown);
    Check1[kShaftPresent]->setChecked(sky.hasShaft);
    if (!sky.curbConstruction.isEmpty())
        setListText(Combo1[kCurbList], sky.curbConstruction);
    if (!sky.shaftConstruction.isEmpty())
        setListText(Combo1[kShaftList], sky.shaftConstruction);
    // The check box and list handlers are blocked, so the enabled states are set by hand. Blocking
    // also keeps Combo1_Change() from putting its starting 6 in place of the stored R-value.
    for (int i : {kCurbAreaKnown, kShaftPresent})
        showCheckState(i);
    for (int i : {kCurbList, kShaftList})
        showListState(i);
    fpDS3[kCurbArea]->setText(NumberText(sky.curbArea));
    fpDS3[kCurbRValue]->setText(NumberText(sky.curbRValue));
    // A skylight without a stored shaft height shows an empty field instead of 0.
    fpDS3[kShaftHeight]->setText(sky.shaftHeight ? NumberText(FromFeet(m_state, *sky.shaftHeight)) : QString());
    fpDS3[kShaftRValue]->setText(NumberText(sky.shaftRValue));
    for (int i = 0; i < int(optCurb.size()); ++i)
        if (sky.curbHeight == kCurbHeights[i])
            optCurb[i]->setChecked(true);
    // No direction stored selects no button, so the skylight shows as
    // incomplete instead of taking the direction of the skylight shown before.
    if (sky.direction) {
        optDirection[*sky.direction]->setChecked(true);
    } else {
        m_directionGroup->setExclusive(false);
        for (QRadioButton *button : optDirection)
            button->setChecked(false);
        m_directionGroup->setExclusive(true);
    }
    // Text and value come from the same number here. showFactor() remembers them so that inputs()
    // reads back the stored figures until showResults() replaces them.
    showFactor(kHeatingU, sky.heatingU, sky.heatingU);
    showFactor(kCoolingHtm, sky.coolingHtm, sky.coolingHtm);
}

SkylightInputs FrmSkylight::inputs() const
{
    // Collects the controls into one record without storing it; CheckValid(), store() and
    // SaveNode() start from this record.
    SkylightInputs sky;
    sky.name = cmbName->currentText();
    sky.listOrder = int(dd->DDIndex());
    sky.construction = dd->ItemSelected().toString();
    sky.constructionPath = dd->SelPath();
    sky.width = ToFeet(m_state, fpDS3[kWidth]->DoubleValue());
    sky.length = ToFeet(m_state, fpDS3[kLength]->DoubleValue());
    if (IsNumeric(fpdsinput[kAngle]->Text()))
        sky.angle = fpdsinput[kAngle]->DoubleValue();
    sky.nfrc = chkNFRC->isChecked();
    sky.nfrcU = GlassNumber(cdNFRC[kNfrcU]->Text());
    sky.shgc = GlassNumber(cdNFRC[kNfrcShgc]->Text());
    sky.curbAreaKnown = Check1[kCurbAreaKnown]->isChecked();
    sky.hasShaft = Check1[kShaftPresent]->isChecked();
    sky.curbConstruction = Combo1[kCurbList]->currentText();
    sky.curbArea = fpDS3[kCurbArea]->DoubleValue();
    sky.curbRValue = fpDS3[kCurbRValue]->DoubleValue();
    sky.shaftConstruction = Combo1[kShaftList]->currentText();
    sky.shaftHeight = ToFeet(m_state, fpDS3[kShaftHeight]->DoubleValue());
    sky.shaftRValue = fpDS3[kShaftRValue]->DoubleValue();
    if (curbIndex() >= 0)
        sky.curbHeight = kCurbHeights[curbIndex()];
    if (directionIndex() >= 0)
        sky.direction = directionIndex();
    // Taken through factorValue(), since the fields may show rounded figures.
    sky.heatingU = factorValue(kHeatingU);
    sky.coolingHtm = factorValue(kCoolingHtm);
    return sky;
}

std::optional<NodeRow> FrmSkylight::store(bool lookUp)
{
    // While a node is being removed, or with no item held, a late change event must not write a
    // row. The empty result tells dd_ItemSelChange() to stop.
    if (m_state.gRemovingNode || !holdsItem())
        return std::nullopt;
    return storeKeepingInputs(EditOf(inputs(), services().loads, lookUp));
}

void FrmSkylight::SaveNode()
{
    if (m_state.gRemovingNode || !holdsItem())
        return;
    // Works from the row as stored at this moment and leaves the displayed results alone, unlike
    // the path through dd_ItemSelChange().
    storeItem(StoreOnlyEditOf(inputs(), readRow(itemKey()), m_state.dbLoadData));
}

void FrmSkylight::CheckValid()
{
    markInputs(SkylightComplete(inputs()));
}

// --- Recalculation -----------------------------------------------------------------

void FrmSkylight::dd_ItemSelChange(const QString &itemKey)
{
    // itemKey decides just whether something is selected; the store reads the selection from dd
    // again through inputs(). The check comes first, so that it also happens on the early returns.
    CheckValid();
    // With the NFRC box ticked an empty key is accepted, because the ratings take the place of a
    // construction; the kNoPick text is turned away in both cases.
    if ((itemKey.isEmpty() && !chkNFRC->isChecked()) || itemKey == kNoPick) {
        // Cleared before store(false), because inputs() reads the heating U-value and the cooling
        // HTM from these fields and would otherwise save those of the last construction.
        for (int i : {kHeatingU, kCoolingHtm, kHeatingHtm}) {
            const QSignalBlocker quiet(fpdsinput[i]);
            fpdsinput[i]->setText(QString());
        }
        lbltype->setText(kNothingSelected);
        // The sizes and other inputs are still worth keeping without a construction; false leaves
        // out the lookup.
        store(false);
        return;
    }
    const std::optional<NodeRow> row = store(true);
    if (!row)
        return;
    trapped(QStringLiteral("dd_ItemSelChange()"), [&] {
        if (chkNFRC->isChecked()) {
            lbltype->setText(kNfrcCaption);
        } else {
            // A key with no row in the skylights table ends here, before the caption and results
            // are touched.
            const std::optional<QString> text = description();
            if (!text)
                return;
            lbltype->setText(*text);
        }
        showResults(*row);
    });
}

std::optional<QString> FrmSkylight::description() const
{
    const QString picked = dd->ItemSelected().toString();
    if (picked == kNoPick)
        return std::nullopt;
    const auto row = components::ConstructionTableRow(m_state.dbMJ8Tables, QStringLiteral("skylights"), picked);
    if (!row)
        return std::nullopt;
    return SkylightDescription(*row, dd->dd1list());
}

void FrmSkylight::showResults(const NodeRow &row)
{
    // The heating U-value and cooling HTM come in a shown and an underlying form, and showFactor()
    // takes both. The heating HTM is written directly, as inputs() does not read it back.
    const SkylightResults results = SkylightResultsOf(row);
    showFactor(kHeatingU, results.shownHeatingU, results.heatingU);
    const QSignalBlocker quiet(fpdsinput[kHeatingHtm]);
    fpdsinput[kHeatingHtm]->setText(NumberText(results.heatingHtm));
    showFactor(kCoolingHtm, results.shownCoolingHtm, results.coolingHtm);
}

void FrmSkylight::showFactor(int index, double shown, double value)
{
    const QString text = NumberText(shown);
    // Remembers the value behind the text. With 0.57 shown for a value of 0.5683 the field reads
    // 0.57, yet factorValue() gives 0.5683, so a later store does not save the rounded figure.
    m_shownFactors[index] = {text, value};
    const QSignalBlocker quiet(fpdsinput[index]);
    fpdsinput[index]->setText(text);
}

double FrmSkylight::factorValue(int index) const
{
    const ShownFactor &shown = m_shownFactors[index];
    const QString text = fpdsinput[index]->Text();
    // As long as the text is the one showFactor() wrote, the remembered value holds; a different
    // text, such as 0.6, is read as it stands. An emptied field goes to DoubleValue() rather than
    // back to the old value.
    if (!text.isEmpty() && text == shown.text)
        return shown.value;
    return fpdsinput[index]->DoubleValue();
}

// --- Handlers ----------------------------------------------------------------------

void FrmSkylight::showNfrcState()
{
    // The construction list and its caption are hidden, not cleared, so the selection is there
    // again once the box is unticked.
    const bool nfrc = chkNFRC->isChecked();
    dd->setVisible(!nfrc);
    lbltype->setVisible(!nfrc);
}

void FrmSkylight::chkNFRC_Click()
{
    showNfrcState();
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::showCheckState(int index)
{
    const bool on = Check1[index]->isChecked();
    // The two boxes work in opposite ways. A known curb area replaces the height choice, so
    // ticking that box enables the area field and disables the heights; ticking the shaft box
    // enables the shaft's controls.
    if (index == kCurbAreaKnown) {
        frameCurbReg->setEnabled(!on);
        for (QRadioButton *button : optCurb)
            button->setEnabled(!on);
        lblCurbHeight->setEnabled(!on);
        Line5->setStyleSheet(on ? QStringLiteral("color: #808080;") : QString());
        Line5->setProperty("lineColor", on ? QColor(128, 128, 128) : palette().windowText().color());
        lblCurbArea->setEnabled(on);
        fpDS3[kCurbArea]->setEnabled(on);
    } else {
        // The shaft's R-value field is not set here: showListState() decides on it, and while the
        // frame is disabled Qt keeps its children disabled regardless.
        frameLightshaft->setEnabled(on);
        lblShaftConst->setEnabled(on);
        lblShaftHeight->setEnabled(on);
        Combo1[kShaftList]->setEnabled(on);
        fpDS3[kShaftHeight]->setEnabled(on);
    }
}

void FrmSkylight::Check1_Click(int index)
{
    showCheckState(index);
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::showListState(int index)
{
    // The R-value field belongs to "Specify R-Value" only.
    const bool specify = Combo1[index]->currentText() == kSpecifyRValue;
    // Runs whenever the list's text may have changed, by hand where its signals are blocked, so
    // that label and field agree with the entry shown.
    lblRValue[index]->setEnabled(specify);
    fpDS3[index == kCurbList ? kCurbRValue : kShaftRValue]->setEnabled(specify);
}

void FrmSkylight::Combo1_Change(int index)
{
    showListState(index);
    // "Specify R-Value" starts at 6; a listed construction has no R-value.
    quenta::calcDouble *field = fpDS3[index == kCurbList ? kCurbRValue : kShaftRValue];
    {
        // Blocked so that fpDS3_Change() does not store midway; the call at the end stores the
        // list entry and its R-value together.
        const QSignalBlocker quiet(field);
        field->setText(Combo1[index]->currentText() == kSpecifyRValue ? QStringLiteral("6") : QString());
    }
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::optCurb_Click()
{
    // Shared by the curb height, the direction, the angle and the fpDS3 fields. The key is read
    // from dd, as these signals do not carry it.
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmSkylight::fpDS3_Change(int)
{
    // The index is ignored because inputs() reads the fields again in full. During a preset the
    // change is held back until the after-click callback set in buildLayout().
    if (!m_presetBusy)
        optCurb_Click();
}

void FrmSkylight::vaBtn1_Click(int index)
{
    sizePresets->click(index);
}

} // namespace corvane
