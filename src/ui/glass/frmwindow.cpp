/*
 * Lets the user edit one window: it builds the controls, fills them from a stored row, gathers
 * them into a WindowInputs and stores that as an edit of the job. Changes of a pick or a field run
 * through storePick() or fpDS3_Change(), which call store() and show the results of the row it
 * returns. While the form fills its own fields their signals are blocked, because a change would
 * otherwise store a half-filled window. m_presetBusy holds the store back between the two writes
 * of a preset. Form_Load() has to run before a window is shown; LoadNode() sees to that through
 * m_loaded.
 */
#include "ui/glass/frmwindow.h"

#include "calc/components/constructionlookup.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/setup/defaultsrecord.h"
#include "job/nodekey.h"
#include "ui/common/databaserowsource.h"
#include "ui/editors/constructionform.h"
#include "ui/editors/frmaed.h"
#include "ui/editors/presetgroup.h"
#include "ui/glass/frmsunscreen.h"
#include "ui/glass/glassfields.h"
#include "ui/glass/overhangdiagram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace corvane {

namespace {

// The order matters: showResults() takes part 2 of the picked path, counted from 0, as the Shade
// level.
const QString kShadingLevels = QStringLiteral("Screen|Surface|Shade|ISC|Color");
// A key that pickComplete() treats like an empty one: nothing is picked.
const QString kNoPick = QStringLiteral("IDText");

} // namespace

FrmWindow::FrmWindow(AppState &state, EditorServices services, QWidget *parent)
    : GlassForm(state, std::move(services), kFormName, QStringLiteral("window"), QStringLiteral("Window"), parent)
{
    // The order is fixed: connectHandlers() needs the controls that buildLayout() creates.
    buildLayout();
    finishSetUp();
    connectHandlers();
    // Design values: the sun screen reads 1, everything else is empty.
    const QSignalBlocker quiet(fpDS3[kSunScreen]);
    fpDS3[kSunScreen]->setText(QStringLiteral("1"));
    chkOverhang->setChecked(false);
    // setChecked() does not run chkOverhang_Click(), so the controls that depend on the box are
    // updated here.
    showOverhangEnabled();
}

FrmWindow::~FrmWindow() = default;

void FrmWindow::buildLayout()
{
    const LayoutStart start = beginLayout();
    QVBoxLayout *outer = start.outer;
    start.top->addStretch(1);
    start.top->addWidget(MakeAEDGraphButton(*this, m_state.dbLoadData, this));
    addTypeLabel(outer);

    // These fields have to exist before buildConstructionRows(), which only places them.
    for (int i = 0; i < int(fpdsinput.size()); ++i)
        fpdsinput[i] = GlassNumberField(this, QStringLiteral("fpdsinput"), i);
    for (int i : {kHeatingU, kCoolingHtm, kHeatingHtm})
        fpdsinput[i]->setButtonHide(true);
    // Kept off the screen, yet showInputs() and showReadouts() still fill it.
    fpdsinput[kShadedHtm]->setVisible(false);
    buildConstructionRows(outer);

    for (int i = 0; i < int(fpDS3.size()); ++i)
        fpDS3[i] = GlassNumberField(this, QStringLiteral("fpDS3"), i);
    for (int i = 0; i < int(lblUnit.size()); ++i) {
        // A stand-by text; paintEvent() replaces it with the label of the job's unit.
        lblUnit[i] = new QLabel(QStringLiteral("un"), this);
        lblUnit[i]->setObjectName(QStringLiteral("lblUnit_%1").arg(i));
    }
    auto *bottom = new QHBoxLayout;
    // buildSizeFrame() creates sizePresets and buildOverhangFrame() creates overPresets, so each
    // has to run before the frame of its presets is added.
    bottom->addWidget(buildSizeFrame());
    bottom->addWidget(sizePresets->frame());
    bottom->addWidget(buildOverhangFrame(), 1);
    bottom->addWidget(overPresets->frame());
    outer->addLayout(bottom);

    // The presets fill the fields through the form, which holds the
    // intermediate change back and recomputes once.
    sizePresets->setTargetWriter([this](int target, const QString &text) { presetWriter(false, target, text); });
    overPresets->setTargetWriter([this](int target, const QString &text) { presetWriter(true, target, text); });
    sizePresets->setAfterPresetClick([this] { afterPreset(); });
    overPresets->setAfterPresetClick([this] { afterPreset(); });
}

void FrmWindow::buildConstructionRows(QVBoxLayout *outer)
{
    // Construction drill-down, and beside it the NFRC inputs while NFRC mode is on.
    auto *construction = new QHBoxLayout;
    dd = NewDrillDownList(this);
    dd->setObjectName(QStringLiteral("dd"));
    construction->addWidget(dd, 1);
    frameNFRC = new QGroupBox(this);
    frameNFRC->setObjectName(QStringLiteral("frameNFRC"));
    auto *nfrc = new QGridLayout(frameNFRC);
    Label8[kNfrcULabel] = new QLabel(QStringLiteral("NFRC U-Value"), frameNFRC);
    nfrc->addWidget(Label8[kNfrcULabel], 0, 0);
    nfrc->addWidget(fpdsinput[kNfrcU], 0, 1);
    nfrc->addWidget(new QLabel(QStringLiteral("NFRC SHGC"), frameNFRC), 1, 0);
    nfrc->addWidget(fpdsinput[kNfrcShgc], 1, 1);
    nfrc->addWidget(new QLabel(QStringLiteral("NFRC Q15"), frameNFRC), 2, 0);
    nfrc->addWidget(fpdsinput[kNfrcQ15], 2, 1);
    // Row 3 is empty and takes the spare height, which keeps the three inputs together at the top.
    nfrc->setRowStretch(3, 1);
    frameNFRC->setVisible(false);
    construction->addWidget(frameNFRC, 0);
    outer->addLayout(construction, 3);

    // Results of the last pick.
    auto *results = new QHBoxLayout;
    const std::array<std::pair<int, const char *>, 3> shown{
        {{kHeatingU, "Htg U-Value"}, {kHeatingHtm, "Htg HTM"}, {kCoolingHtm, "Clg HTM"}}};
    for (const auto &[index, caption] : shown) {
        results->addWidget(new QLabel(QString::fromLatin1(caption), this));
        results->addWidget(fpdsinput[index]);
        results->addSpacing(12);
    }
    results->addWidget(fpdsinput[kShadedHtm]);
    results->addStretch(1);
    outer->addLayout(results);

    dd2 = NewDrillDownList(this);
    dd2->setObjectName(QStringLiteral("dd2"));
    outer->addWidget(dd2, 3);
}

QGroupBox *FrmWindow::buildSizeFrame()
{
    // Window size, percent shaded, sun screen and the size presets.
    frameSize = new QGroupBox(QStringLiteral("Window Size"), this);
    frameSize->setObjectName(QStringLiteral("frameSize"));
    auto *size = new QGridLayout(frameSize);
    size->addWidget(new QLabel(QStringLiteral("Window Width"), frameSize), 0, 0);
    size->addWidget(fpDS3[kWidth], 0, 1);
    size->addWidget(lblUnit[kWidth], 0, 2);
    size->addWidget(new QLabel(QStringLiteral("Window Height"), frameSize), 1, 0);
    size->addWidget(fpDS3[kHeight], 1, 1);
    size->addWidget(lblUnit[kHeight], 1, 2);
    Label8[kShadedLabel] = new QLabel(QStringLiteral("% Shaded (ex. 50)"), frameSize);
    cdShade = GlassNumberField(frameSize, QStringLiteral("cdShade"), 0);
    size->addWidget(Label8[kShadedLabel], 2, 0);
    size->addWidget(cdShade, 2, 1);
    // The bar: the shaded part of the window drawn as a blind from the top.
    auto *barHost = new QWidget(frameSize);
    barHost->setFixedSize(44, 60);
    shFrame = new QFrame(barHost);
    shFrame->setObjectName(QStringLiteral("shFrame"));
    shFrame->setFrameShape(QFrame::Box);
    shFrame->setGeometry(0, 0, 44, 60);
    shShade = new QFrame(barHost);
    shShade->setObjectName(QStringLiteral("shShade"));
    shShade->setStyleSheet(QStringLiteral("background-color: #8090a0;"));
    // An inset of 3 on both sides leaves 44 - 2 * 3 = 38 for the width. redrawBar() works the
    // margin out from this x, and the height starts at 0 until it has run.
    shShade->setGeometry(3, 0, 38, 0);
    size->addWidget(barHost, 0, 3, 3, 1);
    size->addWidget(new QLabel(QStringLiteral("Sun Screen"), frameSize), 3, 0);
    size->addWidget(fpDS3[kSunScreen], 3, 1);
    vaBtn3 = new QPushButton(QStringLiteral("..."), frameSize);
    vaBtn3->setObjectName(QStringLiteral("vaBtn3"));
    vaBtn3->setFixedWidth(32);
    size->addWidget(vaBtn3, 3, 2);
    sizePresets = new PresetGroup(m_state, PresetGroupParams::windowSizes(), frameSize);
    size->addLayout(PresetButtonGrid(sizePresets), 4, 0, 1, 4);
    return frameSize;
}

QGroupBox *FrmWindow::buildOverhangFrame()
{
    // The overhang, its diagram and its presets.
    frameOverhang = new QGroupBox(QStringLiteral("HTM Adjustment for Shade by an Overhang"), this);
    frameOverhang->setObjectName(QStringLiteral("frameOverhang"));
    auto *over = new QGridLayout(frameOverhang);
    chkOverhang = new QCheckBox(QStringLiteral("Calculate Overhang for this Window"), frameOverhang);
    chkOverhang->setObjectName(QStringLiteral("chkOverhang"));
    over->addWidget(chkOverhang, 0, 0, 1, 4);
    struct OverhangField {
        int field;
        int label;
        const char *caption;
    };
    const std::array<OverhangField, 3> overFields{
        {{kOverhangWidth, kOverhangWidthLabel, "Width of Overhang"},
         {kOverhangDistance, kOverhangDistanceLabel, "Distance from Overhang to Top of Window"},
         {kDiagramHeight, kDiagramHeightLabel, "Height"}}};
    int row = 1;
    for (const OverhangField &f : overFields) {
        Label1[f.label] = new QLabel(QString::fromLatin1(f.caption), frameOverhang);
        Label1[f.label]->setWordWrap(true);
        over->addWidget(Label1[f.label], row, 0);
        over->addWidget(fpDS3[f.field], row, 1);
        // Unit labels share their index with the fpDS3 fields, which lets showOverhangEnabled()
        // use one index for both.
        over->addWidget(lblUnit[f.field], row, 2);
        ++row;
    }
    diagram = new OverhangDiagram(frameOverhang);
    over->addWidget(diagram, 1, 3, 3, 1);
    overPresets = new PresetGroup(m_state, PresetGroupParams::windowOverhangs(), frameOverhang);
    over->addLayout(PresetButtonGrid(overPresets), 4, 0, 1, 4);
    over->setColumnStretch(0, 1);
    return frameOverhang;
}

void FrmWindow::connectHandlers()
{
    connect(dd, &tavrel::Tavrel::ItemSelChange, this, [this](const QString &key) { dd_ItemSelChange(key); });
    // The shading pick recomputes with the construction's current pick.
    connect(dd2, &tavrel::Tavrel::ItemSelChange, this,
            [this](const QString &) { dd_ItemSelChange(dd->ItemSelected().toString()); });
    // Both boxes are connected through clicked and not toggled, so setting them from code, as
    // showInputs() and startAfresh() do, runs no handler and stores nothing.
    connect(chkNFRC, &QCheckBox::clicked, this, [this] { chkNFRC_Click(); });
    connect(chkOverhang, &QCheckBox::clicked, this, [this] { chkOverhang_Click(); });
    for (quenta::calcDouble *field : fpdsinput)
        connect(field, &quenta::calcDouble::Change, this, [this](int index) { fpdsinput_Change(index); });
    for (quenta::calcDouble *field : fpDS3) {
        connect(field, &quenta::calcDouble::Change, this, [this](int index) { fpDS3_Change(index); });
        // Click leads to the same handler as Change, so it too checks, stores and recomputes.
        connect(field, &quenta::calcDouble::Click, this, [this](int index, short &) { fpDS3_Change(index); });
    }
    connect(cdShade, &quenta::calcDouble::Change, this, [this](int) { cdShade_Change(); });
    connect(cdShade, &quenta::calcDouble::Click, this,
            [this](int, short &) { dd_ItemSelChange(dd->ItemSelected().toString()); });
    connect(vaBtn3, &QPushButton::clicked, this, [this] { vaBtn3_Click(); });
}

// --- Set-up ----------------------------------------------------------------------

void FrmWindow::Form_Load()
{
    // From here on LoadNode() skips the set-up, until startAfresh() clears the flag.
    m_loaded = true;
    // The lists' own change events neither store nor recompute meanwhile.
    const QSignalBlocker quietList(dd);
    const QSignalBlocker quietShading(dd2);
    const QSignalBlocker quietShade(cdShade);
    m_presetBusy = false;
    sizePresets->Form_Load();
    setUpLists();
    // The default shading and percent shaded. Without a defaults row the
    // shading stays unpicked and the percentage empty.
    QString shadeAmount;
    Database &settings = m_state.dbSettings;
    // A settings database that is closed or has no such table counts the same as a missing row.
    if (settings.isOpen() && settings.tableExists(QStringLiteral("defaults"))) {
        if (const auto defaults = setup::ReadSystemDefaults(settings)) {
            // The path decides about the shading: when it is null the key is not used either,
            // while the percentage below is still taken.
            if (!defaults->shadedd.isNull()) {
                dd2->setItemSelected(defaults->shadekey.text());
                dd2->setSelPath(defaults->shadedd.text());
            }
            shadeAmount = defaults->shadeamt.isNull() ? QString() : NumberText(defaults->shadeamt.number());
        }
    }
    // A saved row replaces this with its own percentage in showInputs(); an unsaved row keeps it.
    cdShade->setText(shadeAmount);
}

// Runs under the signal blockers of Form_Load(), so the changes made to the lists here store
// nothing. In both lists Reset() comes after the file, table and levels are set, so it works on
// the new settings.
void FrmWindow::setUpLists()
{
    const QString tables = m_state.dataPath(QStringLiteral("mj8tables.mdb"));
    dd->setDatabasePW(m_state.gDbPassword);
    dd->setDatabase(tables);
    dd->setTable(QStringLiteral("windows"));
    dd->setFillWidth(false);
    dd->setDD1Name(QStringLiteral("Type Sel."));
    dd->setDD2Name(QStringLiteral("Number Sel."));
    dd->setDd1list(kStandardLevels);
    dd->setDD2List(QStringLiteral("Number|Number2|Construction|Correction"));
    dd->setItemKeyField(QStringLiteral("ID"));
    dd->Reset();
    // The shading list reads the same protected file, so it gets the same
    // password.
    dd2->setDatabasePW(m_state.gDbPassword);
    dd2->setDatabase(tables);
    dd2->setTable(QStringLiteral("windowsdd2"));
    dd2->setFillWidth(false);
    dd2->setDd1list(kShadingLevels);
    dd2->setItemKeyField(QStringLiteral("ID"));
    dd2->setHideOptionButtons(true);
    dd2->Reset();
}

void FrmWindow::startAfresh()
{
    showNoItem();
    {
        // The vector keeps the blockers alive to the end of the inner block. Without them each
        // cleared field could run its change handler, and with it the checks, messages and store
        // behind that handler.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (QObject *control : std::initializer_list<QObject *>{dd, dd2, chkNFRC, cdShade})
            quiet.push_back(std::make_unique<QSignalBlocker>(control));
        for (quenta::calcDouble *field : fpDS3)
            quiet.push_back(std::make_unique<QSignalBlocker>(field));
        for (quenta::calcDouble *field : fpdsinput)
            quiet.push_back(std::make_unique<QSignalBlocker>(field));
        for (quenta::calcDouble *field : fpDS3)
            field->setText(QString());
        fpDS3[kSunScreen]->setText(QStringLiteral("1")); // never empty: no sun screen
        for (quenta::calcDouble *field : fpdsinput)
            field->setText(QString());
        // Standard mode; the list's table and levels follow in Form_Load.
        chkNFRC->setChecked(false);
        dd->setHelpText(QString());
        dd->setHideOptionButtons(false);
    }
    // setConstructionMode() is not called here, so the NFRC inputs are hidden by hand to match the
    // unticked box.
    frameNFRC->setVisible(false);
    lbltype->clear();
    // A preset cut off between its two writes would leave this set, and dd_ItemSelChange() and
    // fpDS3_Change() would then go on holding the store back.
    m_presetBusy = false;
    // The lists, the default shading and the presets are set up again
    // when the next window is shown.
    m_loaded = false;
}

void FrmWindow::paintEvent(QPaintEvent *event)
{
    // Every repaint brings the preset captions and unit labels in line with
    // the stored presets and the job's unit.
    sizePresets->Form_Load();
    overPresets->Form_Load();
    const QString unit = UnitLabel(m_state);
    // A label is written only when its text differs, as a new text asks for another repaint from
    // within this one.
    for (QLabel *label : lblUnit)
        if (label->text() != unit)
            label->setText(unit);
    QWidget::paintEvent(event);
}

void FrmWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    redrawBar();
}

void FrmWindow::refreshLists()
{
    dd->Refresh();
    dd2->Refresh();
}

// --- Loading and storing ---------------------------------------------------------

void FrmWindow::LoadNode(const QString &nodeKey)
{
    // The lists need their tables and the default shading first, because showInputs() selects
    // paths in them and leaves the defaults standing for an unsaved row.
    if (!m_loaded)
        Form_Load();
    // Tells the code after trapped() whether a row was found: the lambda sets it past the throw,
    // so an unknown key ends the method with nothing checked or stored.
    bool loaded = false;
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row) {
            // The form shows no item now: nothing it holds is stored under
            // the key of the window shown before.
            txtID->setText(kNoItemKey);
            throw Error(ErrorNumber::NoCurrentRecord,
                        QStringLiteral("The job has no row for the window %1, so it cannot be shown. Select the "
                                       "window again in the job tree.")
                            .arg(nodeKey),
                        kFormName);
        }
        loaded = true;
        showInputs(*row);
    });
    if (!loaded)
        return;
    CheckValid();
    // Every window shown is stored and recomputed at once.
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmWindow::showInputs(const NodeRow &row)
{
    // Filling a field must not run its handler: the first change would store a mixture of this
    // window's values and those shown before it.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject *control : std::initializer_list<QObject *>{cmbName, dd, dd2, chkNFRC, cdShade, chkOverhang})
        quiet.push_back(std::make_unique<QSignalBlocker>(control));
    for (quenta::calcDouble *field : fpDS3)
        quiet.push_back(std::make_unique<QSignalBlocker>(field));
    for (quenta::calcDouble *field : fpdsinput)
        quiet.push_back(std::make_unique<QSignalBlocker>(field));

    const WindowInputs window = WindowInputsOf(row);
    txtID->setText(NodeKey(row.id()));
    cmbName->setEditText(window.name);
    // Of an unsaved row only the key and the name are shown. The size, the construction, the
    // shading and the percentage keep what the form already held, which right after Form_Load()
    // includes the default shading.
    if (!IsUnsavedRow(row)) {
        // The height goes into two fields, the size and its copy beside the diagram. With signals
        // blocked mirrorHeight() does not run, so both are written here.
        const std::pair<int, double> lengths[] = {{kWidth, window.width},
                                                  {kHeight, window.height},
                                                  {kOverhangWidth, window.overhangWidth},
                                                  {kOverhangDistance, window.overhangDistance},
                                                  {kDiagramHeight, window.height}};
        // The row holds feet and the fields show the job's unit; inputs() converts back with
        // ToFeet(), so both directions have to stay in step.
        for (const auto &[field, feet] : lengths)
            fpDS3[field]->setText(NumberText(FromFeet(m_state, feet)));
        fpDS3[kSunScreen]->setText(NumberText(window.sunScreen));
        chkNFRC->setChecked(window.nfrc);
        // Has to come before the index and the path are set below: it swaps the list's table and
        // levels, and in NFRC mode puts the index at 0, which would undo them.
        setConstructionMode(window.nfrc);
        fpdsinput[kHeatingU]->setText(GlassNumberText(window.heatingU));
        fpdsinput[kShadedHtm]->setText(GlassNumberText(WindowResultsOf(row).shadedHtm));
        fpdsinput[kNfrcU]->setText(GlassNumberText(window.nfrcU));
        fpdsinput[kNfrcShgc]->setText(GlassNumberText(window.shgc));
        fpdsinput[kNfrcQ15]->setText(GlassNumberText(window.q15));
        cdShade->setText(GlassNumberText(window.shaded));
        dd->setDDIndex(static_cast<qint16>(window.listOrder));
        dd->setSelPath(window.constructionPath);
        dd2->setSelPath(window.shadingPath);
    }
    // The blocked cdShade did not run its handler, so the bar still shows the percentage of the
    // window before.
    redrawBar();
    // The overhang inputs always count.
    chkOverhang->setEnabled(true);
    chkOverhang->setChecked(true);
    showOverhangEnabled();
    // Ticked and disabled together, so the user cannot switch the overhang fields off.
    chkOverhang->setEnabled(false);
}

WindowInputs FrmWindow::inputs()
{
    // Comes first because it may rewrite the name, and the name read below has to carry the
    // current size. This is also why the method is not const.
    PopWindowSize();
    WindowInputs window;
    window.name = cmbName->currentText();
    window.listOrder = int(dd->DDIndex());
    window.construction = dd->ItemSelected().toString();
    window.constructionPath = dd->SelPath();
    window.shadingPath = dd2->SelPath();
    window.nfrc = chkNFRC->isChecked();
    window.heatingU = GlassNumber(fpdsinput[kHeatingU]->Text());
    window.nfrcU = GlassNumber(fpdsinput[kNfrcU]->Text());
    window.shgc = GlassNumber(fpdsinput[kNfrcShgc]->Text());
    window.q15 = GlassNumber(fpdsinput[kNfrcQ15]->Text());
    window.sunScreen = Val(fpDS3[kSunScreen]->Text());
    // A blank "% Shaded" is stored as 0: no part of the glass shaded.
    window.shaded = GlassNumber(cdShade->Text());
    window.width = ToFeet(m_state, fpDS3[kWidth]->DoubleValue());
    // The copy of the height beside the diagram is not read, since mirrorHeight() keeps it equal
    // to this field.
    window.height = ToFeet(m_state, fpDS3[kHeight]->DoubleValue());
    window.overhangWidth = ToFeet(m_state, fpDS3[kOverhangWidth]->DoubleValue());
    window.overhangDistance = ToFeet(m_state, fpDS3[kOverhangDistance]->DoubleValue());
    return window;
}

// Gives nullopt, with nothing stored, when the form shows no item or a node is just being removed.
// Callers that show results have to test for that. With recalculate false the inputs are stored
// and no new results are asked for.
std::optional<NodeRow> FrmWindow::store(bool recalculate)
{
    if (m_state.gRemovingNode || !holdsItem())
        return std::nullopt;
    return storeKeepingInputs(EditOf(inputs(), services().loads, recalculate));
}

void FrmWindow::SaveNode()
{
    // The returned row is dropped, so the read-outs stay as they were.
    store(false);
}

void FrmWindow::CheckValid()
{
    // Only the construction and the size are filled in, and the size stays in the shown unit
    // instead of feet. Reading the controls directly also avoids inputs(), which can rewrite the
    // name.
    WindowInputs shown;
    shown.construction = dd->ItemSelected().toString();
    shown.width = fpDS3[kWidth]->DoubleValue();
    shown.height = fpDS3[kHeight]->DoubleValue();
    markInputs(WindowComplete(shown));
}

// Keeps the size at the end of the window's name while the job's option asks for it. The text from
// the first hyphen on is replaced, so repeated calls do not pile up sizes: with the fields at 5
// and 4, "Den-3x4" becomes "Den-5x4", and a plain "Den" becomes "Den-5x4" as well.
void FrmWindow::PopWindowSize()
{
    if (!m_state.gWindowSizeInName)
        return;
    const QString name = cmbName->currentText();
    const int hyphen = name.indexOf(QLatin1Char('-'));
    const QString base = hyphen < 0 ? name : name.left(hyphen);
    const QString sized = base + QLatin1Char('-') + fpDS3[kWidth]->Text() + QLatin1Char('x') + fpDS3[kHeight]->Text();
    // An unchanged name is left alone, because writing it again would move the cursor of someone
    // typing in the box.
    if (sized != name)
        cmbName->setEditText(sized);
}

// --- Construction and NFRC -------------------------------------------------------

void FrmWindow::setConstructionMode(bool nfrc)
{
    // The list's own change events while its table changes store nothing:
    // the caller stores once.
    const QSignalBlocker quiet(dd);
    if (nfrc) {
        dd->setHelpText(kNfrcHelp);
        dd->setHideOptionButtons(true);
        dd->setDDIndex(0);
        // The levels are emptied before the table changes and set again after it, so the levels of
        // one table are not paired with the other table. The branch below does the same.
        dd->setDd1list(QString());
        dd->setTable(QStringLiteral("WindowsNFRC"));
        dd->setDd1list(kNfrcLevels);
    } else {
        dd->setHelpText(QString());
        dd->setDd1list(QString());
        dd->setTable(QStringLiteral("windows"));
        dd->setDd1list(kStandardLevels);
        dd->setHideOptionButtons(false);
    }
    // NFRC mode: the list ends left of the NFRC inputs; else it runs to the
    // form's right edge.
    frameNFRC->setVisible(nfrc);
}

void FrmWindow::chkNFRC_Click()
{
    setConstructionMode(chkNFRC->isChecked());
    // setConstructionMode() silenced the list, so the store is asked for here, with whatever the
    // list still has picked after the switch.
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmWindow::fpdsinput_Change(int index)
{
    if (index == kNfrcU || index == kNfrcShgc)
        dd_ItemSelChange(dd->ItemSelected().toString());
}

// A construction alone is not enough: its key must be neither empty nor kNoPick, a shading must be
// picked too, and the paths of both lists must be complete. The window's size plays no part here;
// CheckValid() marks that separately.
bool FrmWindow::pickComplete(const QString &itemKey) const
{
    return !itemKey.isEmpty() && itemKey != kNoPick && !dd2->ItemSelected().toString().isEmpty()
           && IsPathComplete(dd->SelPath()) && IsPathComplete(dd2->SelPath());
}

bool FrmWindow::dd_ItemSelChange(const QString &itemKey)
{
    // False here means only that the store was held back between the two writes of a preset;
    // afterPreset() makes up for it.
    if (m_presetBusy)
        return false;
    return storePick(itemKey, false);
}

// Checks and stores in either case; the pick decides what is computed and shown. A complete pick
// recomputes the window and shows its results. An incomplete one blanks the read-outs and
// recomputes only with alwaysRecompute. The return value tells whether the pick was complete, not
// whether a row was stored.
bool FrmWindow::storePick(const QString &itemKey, bool alwaysRecompute)
{
    CheckValid();
    if (!pickComplete(itemKey)) {
        // Cleared before store() runs, because inputs() reads the heating U-value from its field
        // and would otherwise store the one of the earlier pick.
        for (int i : {kHeatingU, kCoolingHtm, kShadedHtm}) {
            const QSignalBlocker quiet(fpdsinput[i]);
            fpdsinput[i]->setText(QString());
        }
        lbltype->setText(QString());
        Label8[kShadedLabel]->setEnabled(false);
        cdShade->setEnabled(false);
        store(alwaysRecompute);
        // Blanks the displayed loads as well, but not after a preset: the window was then
        // recomputed, and its loads still stand. There may be no such display, hence the test of
        // the pointer.
        if (LoadReadouts *readouts = services().readouts; readouts && !alwaysRecompute)
            readouts->showLoads(QString(), QString(), QString());
        return false;
    }
    const std::optional<NodeRow> row = store(true);
    if (row)
        trapped(QStringLiteral("dd_ItemSelChange()"), [&] { showResults(itemKey, *row); });
    return true;
}

std::optional<QString> FrmWindow::description(const QString &itemKey) const
{
    // The row the pick came from: the NFRC table in NFRC mode.
    const bool nfrc = chkNFRC->isChecked();
    // Has to name the same table that setConstructionMode() gave the list, since the key was
    // picked from it.
    const QString table = nfrc ? QStringLiteral("WindowsNFRC") : QStringLiteral("windows");
    const auto row = components::ConstructionTableRow(m_state.dbMJ8Tables, table, itemKey);
    if (!row)
        return std::nullopt;
    return WindowDescription(*row, dd->dd1list(), dd->SelPath());
}

void FrmWindow::showReadouts(const NodeRow &row)
{
    const WindowResults results = WindowResultsOf(row);
    // The pairs hold references to the members of results, so that object has to live until the
    // loop ends.
    const std::pair<int, const std::optional<double> &> shown[] = {{kHeatingU, results.heatingU},
                                                                   {kCoolingHtm, results.coolingHtm},
                                                                   {kShadedHtm, results.shadedHtm},
                                                                   {kHeatingHtm, results.heatingHtm}};
    for (const auto &[field, value] : shown) {
        const QSignalBlocker quiet(fpdsinput[field]);
        // inputs() reads the heating U-value back from its field at the next store, so the way it
        // is formatted here also affects what is stored.
        fpdsinput[field]->setText(GlassNumberText(value));
    }
}

void FrmWindow::showResults(const QString &itemKey, const NodeRow &row)
{
    const std::optional<QString> text = description(itemKey);
    // By now the window is already stored. A key without a row in its table only ends the display:
    // the user gets a message, and the description and read-outs stay as they are.
    if (!text) {
        prompt().message(kNotFoundMessage, PromptIcon::None, QStringLiteral("Corvane"));
        return;
    }
    lbltype->setText(*text);
    const QStringList shading = dd2->SelPath().split(QLatin1Char('|'));
    // "A|B|None|D" has "None" as part 2, which hides the percentage and the blind. A path with
    // fewer parts gives an empty text here, which counts as shaded.
    setShadeShown(shading.value(2) != QLatin1String("None"));
    showReadouts(row);
}

// --- Shading, overhang and sun screen --------------------------------------------

void FrmWindow::setShadeShown(bool shown)
{
    // Only the display changes: cdShade keeps its text while hidden, and inputs() goes on reading
    // it. Enabling is needed beside showing, because storePick() disables the field for an
    // incomplete pick.
    Label8[kShadedLabel]->setEnabled(shown);
    Label8[kShadedLabel]->setVisible(shown);
    cdShade->setEnabled(shown);
    cdShade->setVisible(shown);
    shShade->setVisible(shown);
}

void FrmWindow::redrawBar()
{
    const QRect frame = shFrame->geometry();
    const int margin = shShade->x() - frame.x();
    // With the frame 60 high, 50 percent gives a blind of 30, and 33 percent gives 19.8, cut to
    // 19. A negative percentage is held at 0 below, and one above 100 makes the blind longer than
    // the frame, where the fixed-size host widget clips it.
    const int height = int(cdShade->DoubleValue() * frame.height() / 100.0);
    shShade->setGeometry(shShade->x(), frame.y(), frame.width() - 2 * margin, std::max(0, height));
}

void FrmWindow::cdShade_Change()
{
    dd_ItemSelChange(dd->ItemSelected().toString());
    redrawBar();
}

void FrmWindow::mirrorHeight(int from, int to)
{
    // Without the blocker the other height field would run fpDS3_Change() in turn, mirror the text
    // back and store the window a second time.
    const QSignalBlocker quiet(fpDS3[to]);
    fpDS3[to]->setText(fpDS3[from]->Text());
}

void FrmWindow::fpDS3_Change(int index)
{
    // The fields are put right first, even while a preset is writing; only the check and the store
    // further down are held back.
    switch (index) {
    case kWidth: PopWindowSize(); break;
    case kHeight:
        mirrorHeight(kHeight, kDiagramHeight);
        PopWindowSize();
        break;
    case kDiagramHeight:
        // The height in the size frame has to be updated first, because PopWindowSize() builds the
        // name from that field and not from the copy.
        mirrorHeight(kDiagramHeight, kHeight);
        PopWindowSize();
        break;
    case kSunScreen:
        // Written as a negated comparison so that zero, negative values and not-a-number are all
        // turned down.
        if (!(fpDS3[kSunScreen]->DoubleValue() > 0)) {
            prompt().message(kSunScreenMessage, PromptIcon::None, QStringLiteral("Corvane"));
            // Blocked so that putting back 1 does not start this handler again from inside itself.
            const QSignalBlocker quiet(fpDS3[kSunScreen]);
            fpDS3[kSunScreen]->setText(QStringLiteral("1"));
        }
        break;
    default: break;
    }
    if (m_presetBusy)
        return;
    CheckValid();
    const std::optional<NodeRow> row = store(true);
    // The store above recomputes even for an incomplete pick, but the results are then not shown,
    // so the read-outs that storePick() blanked stay blank.
    if (row && pickComplete(dd->ItemSelected().toString()))
        showReadouts(*row);
}

void FrmWindow::showOverhangEnabled()
{
    const bool on = chkOverhang->isChecked();
    diagram->setActive(on);
    // Only the copy of the height beside the diagram follows the box; the height in the size frame
    // stays editable.
    for (int i : {kOverhangWidth, kOverhangDistance, kDiagramHeight}) {
        fpDS3[i]->setEnabled(on);
        lblUnit[i]->setEnabled(on);
    }
    for (int i : {kOverhangWidthLabel, kOverhangDistanceLabel, kDiagramHeightLabel})
        Label1[i]->setEnabled(on);
}

void FrmWindow::chkOverhang_Click()
{
    showOverhangEnabled();
    CheckValid();
    store(true);
}

void FrmWindow::vaBtn3_Click()
{
    // The picker writes into the field while exec() runs, and the field's own Change handler
    // stores the result, so nothing is read back here.
    FrmSunScreen picker(fpDS3[kSunScreen], this);
    const QPoint below = fpDS3[kSunScreen]->mapToGlobal(QPoint(0, 0));
    // The height has to be known before the dialog is shown, to put its lower edge at the top of
    // the field. With the field at 500 and a picker 200 high it goes to 300; with the field at 150
    // the result of -50 is held at 0.
    picker.adjustSize();
    picker.move(below.x(), std::max(0, below.y() - picker.height()));
    picker.exec();
}

// --- Presets -------------------------------------------------------------------------

void FrmWindow::presetWriter(bool overhang, int target, const QString &text)
{
    // A preset writes both of its fields with the store held back; the
    // click then stores and recomputes once.
    if (target == 0)
        m_presetBusy = true;
    // Relies on the numbering of fpDS3: the second field of a pair must directly follow the first,
    // so target 1 reaches the height from kWidth and the distance from kOverhangWidth.
    fpDS3[(overhang ? kOverhangWidth : kWidth) + target]->setText(text);
    if (target == 1) {
        // Cleared only after the write above, so the handler of the second field is held back like
        // that of the first.
        m_presetBusy = false;
        m_presetApplied = true;
    }
}

void FrmWindow::afterPreset()
{
    // A click that wrote no second field leaves this false, and there is nothing new to store.
    if (!m_presetApplied)
        return;
    m_presetApplied = false;
    // An incomplete pick is recomputed too: the loads then come from the
    // stored multipliers.
    storePick(dd->ItemSelected().toString(), true);
}

void FrmWindow::vaBtn1_Click(int index)
{
    // The click comes back through the callbacks set in buildLayout(): presetWriter() for the
    // fields, then afterPreset() for the store.
    sizePresets->click(index);
}

void FrmWindow::vaBtn2_Click(int index)
{
    overPresets->click(index);
}

} // namespace corvane
