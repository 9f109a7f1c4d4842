#include "ui/glass/frmwindow.h"

#include "calc/components/constructionlookup.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/setup/defaultsrecord.h"
#include "job/flagscope.h"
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
#include <QVBoxLayout>

namespace corvane {

namespace {

const QString kShadingLevels = QStringLiteral("Screen|Surface|Shade|ISC|Color");
const QString kNoPick = QStringLiteral("IDText");

} // namespace

FrmWindow::FrmWindow(AppState &state, EditorServices services, QWidget *parent)
    : QWidget(parent)
    , EditorProtocol(state, std::move(services), kFormName, QStringLiteral("window"))
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Window"));
    buildLayout();
    setUpForm(this, txtID);
    connectHandlers();
    // Design values: the sun screen reads 1, everything else is empty.
    fpDS3[5]->setText(QStringLiteral("1"));
    chkOverhang->setChecked(false);
    chkOverhang_Click();
}

FrmWindow::~FrmWindow() = default;

void FrmWindow::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));

    // Name and construction description.
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Name"), this));
    cmbName = MakeNameBox(this, 240);
    top->addWidget(cmbName);
    chkNFRC = new QCheckBox(QStringLiteral("NFRC Rated Fenestration"), this);
    chkNFRC->setObjectName(QStringLiteral("chkNFRC"));
    top->addSpacing(16);
    top->addWidget(chkNFRC);
    top->addStretch(1);
    top->addWidget(MakeAEDGraphButton(*this, m_state.dbLoadData, this));
    outer->addLayout(top);
    lbltype = new QLabel(this);
    lbltype->setObjectName(QStringLiteral("lbltype"));
    outer->addWidget(lbltype);

    for (int i = 0; i < 7; ++i)
        fpdsinput[i] = GlassNumberField(this, QStringLiteral("fpdsinput"), i);
    for (int i : {0, 1, 5})
        fpdsinput[i]->setButtonHide(true);
    fpdsinput[2]->setVisible(false);

    // Construction drill-down, and beside it the NFRC inputs while NFRC mode is on.
    auto *construction = new QHBoxLayout;
    dd = NewDrillDownList(this);
    dd->setObjectName(QStringLiteral("dd"));
    construction->addWidget(dd, 1);
    frameNFRC = new QGroupBox(this);
    frameNFRC->setObjectName(QStringLiteral("frameNFRC"));
    auto *nfrc = new QGridLayout(frameNFRC);
    Label8[2] = new QLabel(QStringLiteral("NFRC U-Value"), frameNFRC);
    nfrc->addWidget(Label8[2], 0, 0);
    nfrc->addWidget(fpdsinput[3], 0, 1);
    nfrc->addWidget(new QLabel(QStringLiteral("NFRC SHGC"), frameNFRC), 1, 0);
    nfrc->addWidget(fpdsinput[4], 1, 1);
    nfrc->addWidget(new QLabel(QStringLiteral("NFRC Q15"), frameNFRC), 2, 0);
    nfrc->addWidget(fpdsinput[6], 2, 1);
    nfrc->setRowStretch(3, 1);
    frameNFRC->setVisible(false);
    construction->addWidget(frameNFRC, 0);
    outer->addLayout(construction, 3);

    // Results of the last pick.
    auto *results = new QHBoxLayout;
    const std::array<std::pair<int, const char *>, 3> shown{
        {{0, "Htg U-Value"}, {5, "Htg HTM"}, {1, "Clg HTM"}}};
    for (const auto &[index, caption] : shown) {
        results->addWidget(new QLabel(QString::fromLatin1(caption), this));
        results->addWidget(fpdsinput[index]);
        results->addSpacing(12);
    }
    results->addWidget(fpdsinput[2]);
    results->addStretch(1);
    outer->addLayout(results);

    dd2 = NewDrillDownList(this);
    dd2->setObjectName(QStringLiteral("dd2"));
    outer->addWidget(dd2, 3);

    for (int i = 0; i < 6; ++i)
        fpDS3[i] = GlassNumberField(this, QStringLiteral("fpDS3"), i);
    for (int i = 0; i < 5; ++i) {
        lblUnit[i] = new QLabel(QStringLiteral("un"), this);
        lblUnit[i]->setObjectName(QStringLiteral("lblUnit_%1").arg(i));
    }

    auto *bottom = new QHBoxLayout;
    // Window size, percent shaded, sun screen and the size presets.
    frameSize = new QGroupBox(QStringLiteral("Window Size"), this);
    frameSize->setObjectName(QStringLiteral("frameSize"));
    auto *size = new QGridLayout(frameSize);
    size->addWidget(new QLabel(QStringLiteral("Window Width"), frameSize), 0, 0);
    size->addWidget(fpDS3[0], 0, 1);
    size->addWidget(lblUnit[0], 0, 2);
    size->addWidget(new QLabel(QStringLiteral("Window Height"), frameSize), 1, 0);
    size->addWidget(fpDS3[1], 1, 1);
    size->addWidget(lblUnit[1], 1, 2);
    Label8[1] = new QLabel(QStringLiteral("% Shaded (ex. 50)"), frameSize);
    cdShade = GlassNumberField(frameSize, QStringLiteral("cdShade"), 0);
    size->addWidget(Label8[1], 2, 0);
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
    shShade->setGeometry(3, 0, 38, 0);
    size->addWidget(barHost, 0, 3, 3, 1);
    size->addWidget(new QLabel(QStringLiteral("Sun Screen"), frameSize), 3, 0);
    size->addWidget(fpDS3[5], 3, 1);
    vaBtn3 = new QPushButton(QStringLiteral("..."), frameSize);
    vaBtn3->setObjectName(QStringLiteral("vaBtn3"));
    vaBtn3->setFixedWidth(32);
    size->addWidget(vaBtn3, 3, 2);
    sizePresets = new PresetGroup(m_state, PresetGroupParams::windowSizes(), frameSize);
    QGridLayout *sizeButtons = PresetButtonGrid(sizePresets);
    size->addLayout(sizeButtons, 4, 0, 1, 4);
    bottom->addWidget(frameSize);
    bottom->addWidget(sizePresets->frame());

    // The overhang, its diagram and its presets.
    frameOverhang = new QGroupBox(QStringLiteral("HTM Adjustment for Shade by an Overhang"), this);
    frameOverhang->setObjectName(QStringLiteral("frameOverhang"));
    auto *over = new QGridLayout(frameOverhang);
    chkOverhang = new QCheckBox(QStringLiteral("Calculate Overhang for this Window"), frameOverhang);
    chkOverhang->setObjectName(QStringLiteral("chkOverhang"));
    over->addWidget(chkOverhang, 0, 0, 1, 4);
    const std::array<std::pair<int, const char *>, 3> overFields{
        {{2, "Width of Overhang"}, {3, "Distance from Overhang to Top of Window"}, {4, "Height"}}};
    int row = 1;
    for (const auto &[index, caption] : overFields) {
        const int label = 6 - index; // Label1 4, 3, 2 caption fpDS3 2, 3, 4
        Label1[label] = new QLabel(QString::fromLatin1(caption), frameOverhang);
        Label1[label]->setWordWrap(true);
        over->addWidget(Label1[label], row, 0);
        over->addWidget(fpDS3[index], row, 1);
        over->addWidget(lblUnit[index], row, 2);
        ++row;
    }
    diagram = new OverhangDiagram(frameOverhang);
    over->addWidget(diagram, 1, 3, 3, 1);
    overPresets = new PresetGroup(m_state, PresetGroupParams::windowOverhangs(), frameOverhang);
    QGridLayout *overButtons = PresetButtonGrid(overPresets);
    over->addLayout(overButtons, 4, 0, 1, 4);
    over->setColumnStretch(0, 1);
    bottom->addWidget(frameOverhang, 1);
    bottom->addWidget(overPresets->frame());
    outer->addLayout(bottom);

    // The presets fill the fields through the form, which guards the
    // intermediate change and recomputes once.
    sizePresets->setTargetWriter([this](int target, const QString &text) { presetWriter(false, target, text); });
    overPresets->setTargetWriter([this](int target, const QString &text) { presetWriter(true, target, text); });
    sizePresets->setAfterPresetClick([this] { afterPreset(); });
    overPresets->setAfterPresetClick([this] { afterPreset(); });
}

void FrmWindow::connectHandlers()
{
    connect(cmbName, &QComboBox::editTextChanged, this, [this] { cmbName_Change(); });
    connect(dd, &tavrel::Tavrel::ItemSelChange, this, [this](const QString &key) { dd_ItemSelChange(key); });
    // The shading pick recomputes with the construction's current pick.
    connect(dd2, &tavrel::Tavrel::ItemSelChange, this,
            [this](const QString &) { dd_ItemSelChange(dd->ItemSelected().toString()); });
    connect(chkNFRC, &QCheckBox::clicked, this, [this] { chkNFRC_Click(); });
    connect(chkOverhang, &QCheckBox::clicked, this, [this] { chkOverhang_Click(); });
    for (quenta::calcDouble *field : fpdsinput)
        connect(field, &quenta::calcDouble::Change, this, [this](int index) { fpdsinput_Change(index); });
    for (quenta::calcDouble *field : fpDS3) {
        connect(field, &quenta::calcDouble::Change, this, [this](int index) { fpDS3_Change(index); });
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
    m_loaded = true;
    // The lists' own change events neither store nor recompute meanwhile.
    const FlagScope busy(m_state.gTreeBusy, true);
    m_presetBusy = false;
    sizePresets->Form_Load();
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
    // The default shading and percent shaded. Without a defaults row the
    // shading stays unpicked and the percentage empty.
    QString shadeAmount;
    Database &settings = m_state.dbSettings;
    if (settings.isOpen() && settings.tableExists(QStringLiteral("defaults"))) {
        if (const auto defaults = setup::ReadSystemDefaults(settings)) {
            if (!defaults->shadedd.isNull()) {
                dd2->setItemSelected(defaults->shadekey.text());
                dd2->setSelPath(defaults->shadedd.text());
            }
            shadeAmount = defaults->shadeamt.isNull() ? QString() : NumberText(defaults->shadeamt.number());
        }
    }
    cdShade->setText(shadeAmount);
}

void FrmWindow::startAfresh()
{
    const FlagScope busy(m_state.gTreeBusy, true);
    {
        const QSignalBlocker quiet(cmbName);
        cmbName->clear();
        cmbName->setEditText(QString());
    }
    txtID->setText(kNoItemKey);
    for (int i = 0; i < 5; ++i)
        fpDS3[i]->setText(QString());
    fpDS3[5]->setText(QStringLiteral("1")); // never empty: no sun screen
    for (quenta::calcDouble *field : fpdsinput)
        field->setText(QString());
    // Standard mode; the list's table and levels follow in Form_Load.
    chkNFRC->setChecked(false);
    dd->setHelpText(QString());
    dd->setHideOptionButtons(false);
    frameNFRC->setVisible(false);
    lbltype->clear();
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

void FrmWindow::PopNames()
{
    fillNameList(cmbName);
}

void FrmWindow::cmbName_Change()
{
    trapped(QStringLiteral("cmbName_Change()"), [&] { renameTreeItem(cmbName->currentText()); });
}

// --- Loading and storing ---------------------------------------------------------

void FrmWindow::LoadNode(const QString &nodeKey)
{
    if (!m_loaded)
        Form_Load();
    m_state.gLoadingNode = true;
    trapped(QStringLiteral("LoadNode(%1)").arg(nodeKey), [&] {
        const std::optional<NodeRow> row = readRow(nodeKey);
        if (!row) {
            // The form shows no item now: nothing it holds is stored under
            // the key of the window shown before.
            txtID->setText(kNoItemKey);
            m_state.gLoadingNode = false;
            throw Error(ErrorNumber::NoCurrentRecord,
                        QStringLiteral("The job has no row for the window %1, so it cannot be shown. Select the "
                                       "window again in the job tree.")
                            .arg(nodeKey),
                        kFormName);
        }
        txtID->setText(NodeKey(row->id()));
        cmbName->setEditText(row->name());
        const bool unsaved = row->isEmpty(QStringLiteral("unsaved")) || row->number(QStringLiteral("unsaved")) != 0;
        if (!unsaved) {
            const std::array<const char *, 4> lengths{"Width", "Height", "overwidth", "overheight"};
            for (int i = 0; i < 4; ++i)
                fpDS3[i]->setText(NumberText(FromFeet(m_state, row->number(QString::fromLatin1(lengths[i])))));
            fpDS3[5]->setText(row->isEmpty(QStringLiteral("Angle")) ? QStringLiteral("1")
                                                                     : row->text(QStringLiteral("Angle")));
            const bool nfrc = row->number(QStringLiteral("isNFRC")) != 0;
            chkNFRC->setChecked(nfrc);
            setConstructionMode(nfrc);
            fpdsinput[0]->setText(row->text(QStringLiteral("HTGuValue")));
            fpdsinput[2]->setText(row->text(QStringLiteral("CLGHTMNorth")));
            fpdsinput[3]->setText(row->text(QStringLiteral("NFRCuvalue")));
            fpdsinput[4]->setText(row->text(QStringLiteral("SHGC")));
            fpdsinput[6]->setText(row->text(QStringLiteral("Q15")));
            cdShade->setText(row->text(QStringLiteral("shade")));
            chkOverhang->setChecked(true);
            dd->setDDIndex(static_cast<qint16>(row->number(QStringLiteral("DDIndex"))));
            dd->setSelPath(row->text(QStringLiteral("Construction")));
            dd2->setSelPath(row->text(QStringLiteral("shadedd")));
        }
        redrawBar();
        // The overhang inputs always count.
        chkOverhang->setEnabled(true);
        chkOverhang->setChecked(true);
        chkOverhang_Click();
        chkOverhang->setEnabled(false);
        m_state.gLoadingNode = false;
        CheckValid();
        // Every window shown is stored and recomputed at once.
        dd_ItemSelChange(dd->ItemSelected().toString());
    });
    m_state.gLoadingNode = false;
}

void FrmWindow::SaveNode()
{
    trapped(QStringLiteral("SaveNode()"), [&] {
        if (m_state.gRemovingNode || !holdsItem())
            return;
        PopWindowSize();
        const bool nfrc = chkNFRC->isChecked();
        const double width = ToFeet(m_state, fpDS3[0]->DoubleValue());
        const double height = ToFeet(m_state, fpDS3[1]->DoubleValue());
        const std::vector<ColumnValue> own{
            // A blank "% Shaded" is stored as 0: no part of the glass shaded.
            {QStringLiteral("shade"), Val(cdShade->Text())},
            {QStringLiteral("DDIndex"), int(dd->DDIndex())},
            {QStringLiteral("Type"), dd->ItemSelected().toString()},
            {QStringLiteral("Construction"), dd->SelPath()},
            {QStringLiteral("shadedd"), dd2->SelPath()},
            {QStringLiteral("HTGuValue"), GlassNumberOrNull(fpdsinput[0]->Text())},
            {QStringLiteral("NFRCuvalue"), GlassNumberOrNull(fpdsinput[3]->Text())},
            {QStringLiteral("SHGC"), GlassNumberOrNull(fpdsinput[4]->Text())},
            {QStringLiteral("Angle"), Val(fpDS3[5]->Text())},
            {QStringLiteral("Q15"), GlassNumberOrNull(fpdsinput[6]->Text())},
            {QStringLiteral("isNFRC"), nfrc},
            {QStringLiteral("UValue"), Val((nfrc ? fpdsinput[3] : fpdsinput[0])->Text())},
            {QStringLiteral("dooverhang"), true},
            {QStringLiteral("overwidth"), ToFeet(m_state, fpDS3[2]->DoubleValue())},
            {QStringLiteral("overheight"), ToFeet(m_state, fpDS3[3]->DoubleValue())},
            {QStringLiteral("Width"), width},
            {QStringLiteral("Height"), height},
            {QStringLiteral("seswindowarea"), width * height},
        };
        writeRow(cmbName->currentText(), own);
    });
    rebuildChecks();
}

void FrmWindow::CheckValid()
{
    const bool complete = !dd->ItemSelected().toString().isEmpty() && fpDS3[0]->DoubleValue() > 0
                          && fpDS3[1]->DoubleValue() > 0;
    markInputs(complete);
}

void FrmWindow::PopWindowSize()
{
    if (!m_state.gWindowSizeInName)
        return;
    const QString name = cmbName->currentText();
    const int hyphen = name.indexOf(QLatin1Char('-'));
    const QString base = hyphen < 0 ? name : name.left(hyphen);
    const QString sized = base + QLatin1Char('-') + fpDS3[0]->Text() + QLatin1Char('x') + fpDS3[1]->Text();
    if (sized != name)
        cmbName->setEditText(sized);
}

// --- Construction and NFRC -------------------------------------------------------

void FrmWindow::setConstructionMode(bool nfrc)
{
    if (nfrc) {
        dd->setHelpText(kNfrcHelp);
        dd->setHideOptionButtons(true);
        dd->setDDIndex(0);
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
    dd_ItemSelChange(dd->ItemSelected().toString());
}

void FrmWindow::fpdsinput_Change(int index)
{
    if (index == 3 || index == 4)
        dd_ItemSelChange(dd->ItemSelected().toString());
}

bool FrmWindow::dd_ItemSelChange(const QString &itemKey)
{
    if (m_presetBusy || m_state.gTreeBusy || m_state.gLoadingNode)
        return false;
    const bool incomplete = itemKey.isEmpty() || itemKey == kNoPick || dd2->ItemSelected().toString().isEmpty()
                            || !IsPathComplete(dd->SelPath()) || !IsPathComplete(dd2->SelPath());
    if (incomplete) {
        for (int i : {0, 1, 2})
            fpdsinput[i]->setText(QString());
        lbltype->setText(QString());
        CheckValid();
        Label8[1]->setEnabled(false);
        cdShade->setEnabled(false);
        SaveNode();
        if (LoadReadouts *readouts = services().readouts)
            readouts->showLoads(QString(), QString(), QString());
        return false;
    }
    SaveNode();
    recalc();
    CheckValid();
    trapped(QStringLiteral("dd_ItemSelChange()"), [&] { showResults(itemKey); });
    return true;
}

void FrmWindow::recalc()
{
    if (m_state.gTreeBusy || m_state.gLoadingNode)
        return;
    trapped(QStringLiteral("CalcNodeLoad()"), [&] {
        if (ComponentLoads *loads = services().loads)
            loads->CalcNodeLoad(itemKey());
    });
}

void FrmWindow::saveAndRecalc()
{
    if (m_state.gTreeBusy)
        return;
    if (!m_state.gLoadingNode)
        SaveNode();
    recalc();
}

std::optional<QString> FrmWindow::description(const QString &itemKey) const
{
    // The row the pick came from: the NFRC table in NFRC mode.
    const bool nfrc = chkNFRC->isChecked();
    const QString table = nfrc ? QStringLiteral("WindowsNFRC") : QStringLiteral("windows");
    const auto row = components::ConstructionTableRow(m_state.dbMJ8Tables, table, itemKey);
    if (!row)
        return std::nullopt;
    const Recordset &rs = *row;
    const auto column = [&rs](const QString &name) { return rs.hasField(name) ? rs.field(name).text() : QString(); };
    QString text;
    if (rs.hasField(QStringLiteral("Number")))
        text = column(QStringLiteral("Number")) + column(QStringLiteral("number2")) + QStringLiteral(" - ");
    const QStringList levels = dd->dd1list().split(QLatin1Char('|'));
    const QStringList path = dd->SelPath().split(QLatin1Char('|'));
    for (int i = 0; i + 1 < levels.size(); ++i) {
        const QString part =
            (levels[i] == QLatin1String("Correction") ? path.value(1) : column(levels[i])) + QStringLiteral(", ");
        if (part != QLatin1String("NA, "))
            text += part;
    }
    const QString last = column(levels.last());
    if (last != QLatin1String("NA"))
        text += last;
    return text;
}

void FrmWindow::showResults(const QString &itemKey)
{
    const std::optional<NodeRow> row = readRow(this->itemKey());
    const std::optional<QString> text = description(itemKey);
    if (!row || !text) {
        prompt().message(kNotFoundMessage, PromptIcon::None, QStringLiteral("Corvane"));
        return;
    }
    lbltype->setText(*text);
    const QStringList shading = dd2->SelPath().split(QLatin1Char('|'));
    if (chkNFRC->isChecked())
        fpdsinput[0]->setText(NumberText(fpdsinput[3]->DoubleValue()));
    setShadeShown(shading.value(2) != QLatin1String("None"));
    fpdsinput[0]->setText(row->text(QStringLiteral("HTGuValue")));
    const double sens = row->number(QStringLiteral("CoolLoadSens"));
    const double w = row->number(QStringLiteral("Width"));
    const double h = row->number(QStringLiteral("Height"));
    fpdsinput[1]->setText(sens > 0 && w > 0 && h > 0 ? NumberText(sens / (w * h))
                                                     : row->text(QStringLiteral("CLGHTM")));
    fpdsinput[2]->setText(row->text(QStringLiteral("CLGHTMNorth")));
    fpdsinput[5]->setText(row->text(QStringLiteral("HTGHTM")));
}

// --- Shading, overhang and sun screen --------------------------------------------

void FrmWindow::setShadeShown(bool shown)
{
    Label8[1]->setEnabled(shown);
    Label8[1]->setVisible(shown);
    cdShade->setEnabled(shown);
    cdShade->setVisible(shown);
    shShade->setVisible(shown);
}

void FrmWindow::redrawBar()
{
    const QRect frame = shFrame->geometry();
    const int margin = shShade->x() - frame.x();
    const int height = int(cdShade->DoubleValue() * frame.height() / 100.0);
    shShade->setGeometry(shShade->x(), frame.y(), frame.width() - 2 * margin, std::max(0, height));
}

void FrmWindow::cdShade_Change()
{
    if (!m_state.gLoadingNode)
        dd_ItemSelChange(dd->ItemSelected().toString());
    redrawBar();
}

void FrmWindow::fpDS3_Change(int index)
{
    switch (index) {
    case 0:
        PopWindowSize();
        break;
    case 1:
        fpDS3[4]->setText(fpDS3[1]->Text());
        PopWindowSize();
        break;
    case 4:
        fpDS3[1]->setText(fpDS3[4]->Text());
        break;
    case 5:
        if (!(fpDS3[5]->DoubleValue() > 0)) {
            prompt().message(kSunScreenMessage, PromptIcon::None, QStringLiteral("Corvane"));
            fpDS3[5]->setText(QStringLiteral("1"));
        }
        break;
    default:
        break;
    }
    if (m_presetBusy)
        return;
    CheckValid();
    saveAndRecalc();
}

void FrmWindow::chkOverhang_Click()
{
    const bool on = chkOverhang->isChecked();
    diagram->setActive(on);
    for (int i : {2, 3, 4}) {
        Label1[i]->setEnabled(on);
        fpDS3[i]->setEnabled(on);
        lblUnit[i]->setEnabled(on);
    }
    saveAndRecalc();
}

void FrmWindow::vaBtn3_Click()
{
    FrmSunScreen picker(fpDS3[5], this);
    const QPoint below = fpDS3[5]->mapToGlobal(QPoint(0, 0));
    picker.adjustSize();
    picker.move(below.x(), std::max(0, below.y() - picker.height()));
    picker.exec();
}

// --- Presets -------------------------------------------------------------------------

void FrmWindow::presetWriter(bool overhang, int target, const QString &text)
{
    // A preset writes both of its fields with the recompute held back; the
    // click then recomputes once.
    if (target == 0)
        m_presetBusy = true;
    fpDS3[(overhang ? 2 : 0) + target]->setText(text);
    if (target == 1) {
        m_presetBusy = false;
        m_presetApplied = true;
    }
}

void FrmWindow::afterPreset()
{
    if (!m_presetApplied)
        return;
    m_presetApplied = false;
    const bool recomputed = dd_ItemSelChange(dd->ItemSelected().toString());
    CheckValid();
    // An incomplete pick recomputed nothing: the loads then come from the
    // stored multipliers. A complete one is not recomputed a second time.
    if (!recomputed)
        saveAndRecalc();
}

void FrmWindow::vaBtn1_Click(int index)
{
    sizePresets->click(index);
}

void FrmWindow::vaBtn2_Click(int index)
{
    overPresets->click(index);
}

} // namespace corvane
