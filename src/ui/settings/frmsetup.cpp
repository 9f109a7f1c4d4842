/*
 * Loads the settings editor's tabs from the settings, duct, name and weather databases and writes
 * the user's changes back. The option switches, the internal load threshold and the duct settings
 * are stored as soon as they change; defaults, company data, schedules, names and altitude factors
 * wait for a button. Form_Load() holds m_loading true while it fills the widgets, and the handlers
 * that store on change return early while it is set. Stored values also go into AppState, which
 * the editor shares with its caller. Handlers run their database work through TrapVoid, whose
 * result decides whether a success message follows.
 */
#include "ui/settings/frmsetup.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/setup/altitudetables.h"
#include "data/setup/company.h"
#include "data/setup/defaultsrecord.h"
#include "data/setup/ductsizing.h"
#include "data/setup/optionrows.h"
#include "ui/editors/toolbarkeys.h"
#include "ui/settings/citydatapage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

namespace corvane {

using namespace setup;

namespace {

const QString kForm = QStringLiteral("frmSetup");
const QString kClick = QStringLiteral("vaBtn1_Click");

// Used where the program itself fills a field whose textChanged handler would store the value or
// search again.
void setTextQuietly(QLineEdit *field, const QString &text)
{
    const QSignalBlocker block(field);
    field->setText(text);
}

// The caller hands the item to a table with setItem(), and the table then owns it.
QTableWidgetItem *cell(const QString &text, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

// The widgets must exist before connectHandlers() uses them, so buildLayout() comes first.
FrmSetup::FrmSetup(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_names(state.dbNames)
{
    setObjectName(kForm);
    buildLayout();
    connectHandlers();
    forwardKeysToToolbar(this);
}

FrmSetup::~FrmSetup() = default;

void FrmSetup::connectHandlers()
{
    struct Flag {
        QCheckBox *box;
        const char *key;
        bool AppState::*value;
    };
    // Each row ties a check box to its settings key and to the AppState member that mirrors it. A
    // new switch of this kind needs a row here and a flag() call in loadOptions().
    const Flag flags[] = {{chkAutoPeak, "AutoPeak", &AppState::gAutoPeak},
                          {ChkHumidifier, "WinterHumidLoad", &AppState::gWinterHumidLoad},
                          {chkTabletDrag, "TabletDrag", &AppState::gTabletDrag},
                          {ckOctoberFlag, "OctoberFlag", &AppState::gOctoberFlag},
                          {CkRoomDim, "RoomSet", &AppState::gRoomSetDims},
                          {chkWindowSize, "WindowSize", &AppState::gWindowSizeInName}};
    for (const Flag &f : flags) {
        // The row is captured by value because the array is gone once this method returns.
        // clicked, unlike toggled, does not come from setChecked(), so showing a stored value is
        // not taken for a choice.
        connect(f.box, &QCheckBox::clicked, this,
                [this, f] { flagClicked(f.box, QString::fromLatin1(f.key), f.value); });
    }
    connect(ChkIntLoad, &QCheckBox::clicked, this, &FrmSetup::intLoadClicked);
    connect(fplSetInt, &QLineEdit::textChanged, this, &FrmSetup::intLoadThresholdChanged);
    connect(chknom[NominalSensible], &QCheckBox::clicked, this, &FrmSetup::sensibleClicked);
    // idToggled comes twice for one choice, once for the button going off and once for the one
    // going on. Only the second names the new choice.
    connect(m_blowerGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            blowerChosen(id);
    });
    // toggled also comes when code changes the box, so the cooling supply field follows the box
    // during loading too.
    connect(Check1, &QCheckBox::toggled, this, &FrmSetup::ctdClicked);
    // Both save buttons run the same method, so either one stores the whole set of defaults and
    // not just its own tab's.
    connect(vaBtn1[ButtonSaveOtherDefaults], &QPushButton::clicked, this, &FrmSetup::saveDefaults);
    connect(vaBtn1[ButtonSaveSystemDefaults], &QPushButton::clicked, this, &FrmSetup::saveDefaults);
    connect(vaBtn1[ButtonCompanyApply], &QPushButton::clicked, this, &FrmSetup::applyCompany);
    connect(vaBtn1[ButtonCompanyCancel], &QPushButton::clicked, this, &FrmSetup::cancelCompany);

    for (int i = 0; i < VelocityCount; ++i)
        connect(fpDuct[i], &CalcField::Change, this, [this, i] { ductFieldChanged(i); });
    // These fields hold schedule numbers used as settings. The event filter lets a field show its
    // schedule when it gets the focus, before anything is typed.
    for (int i = ScheduleSupply; i < ScheduleCount; ++i) {
        connect(fpdsduct[i], &QLineEdit::textChanged, this, [this, i] { scheduleFieldChanged(i); });
        fpdsduct[i]->installEventFilter(this);
    }
    connect(fpdsduct[ScheduleNumber], &QLineEdit::textChanged, this, &FrmSetup::scheduleNumberTyped);
    // activated comes only from the user's pick, so showSchedule() can set the shape without
    // coming back through shapeChosen().
    connect(cmbduct8, &QComboBox::activated, this, &FrmSetup::shapeChosen);
    connect(vaBtn1[ButtonScheduleAddUpdate], &QPushButton::clicked, this, &FrmSetup::addOrUpdateSchedule);
    connect(vaBtn1[ButtonScheduleDelete], &QPushButton::clicked, this, &FrmSetup::deleteSchedule);

    connect(m_nameGroup, &QButtonGroup::idClicked, this, &FrmSetup::showNameList);
    connect(vsfg0, &QTableWidget::itemSelectionChanged, this, &FrmSetup::nameRowSelected);
    connect(vaBtn1[ButtonNameUp], &QPushButton::clicked, this, [this] { nameCommand(&NameListEditor::moveUp); });
    connect(vaBtn1[ButtonNameDown], &QPushButton::clicked, this, [this] { nameCommand(&NameListEditor::moveDown); });
    connect(vaBtn1[ButtonNameAdd], &QPushButton::clicked, this, [this] { nameCommand(&NameListEditor::add); });
    connect(vaBtn1[ButtonNameUpdate], &QPushButton::clicked, this, [this] { nameCommand(&NameListEditor::update); });
    connect(vaBtn1[ButtonNameDelete], &QPushButton::clicked, this, [this] { nameCommand(&NameListEditor::remove); });

    connect(vaBtn1[ButtonSaveAltitude], &QPushButton::clicked, this, &FrmSetup::saveAltitudeGrids);
}

// The filter acts on the side and then passes the event to the base class, so the watched widget
// still handles its focus and mouse events as usual.
bool FrmSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int i = ScheduleSupply; i < ScheduleCount; ++i) {
            if (watched == fpdsduct[i])
                TrapVoid(kForm, QStringLiteral("fpdsduct_GotFocus"), [this, i] { RefreshDuctScreen(i); });
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // A click on the caption of a wrapped option chooses the option.
        if (auto *option = qobject_cast<QRadioButton *>(watched->property("choosesOption").value<QObject *>())) {
            // click() rather than setChecked(), so that handlers connected to the clicked signals
            // run as they do for a click on the button itself.
            if (option->isEnabled())
                option->click();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- load

void FrmSetup::Form_Load()
{
    // The rollback restores m_loading on every way out, including an exception, so a failed load
    // does not leave the change handlers switched off.
    const QScopedValueRollback<bool> loading(m_loading, true);
    loadCompany();
    // Must come before loadDefaultsRecord(), which sets the stored shading pick on the same
    // control; the Reset() in here would otherwise run after the pick.
    prepareShading();
    loadOptions();
    loadDuctSizing();
    loadDefaultsRecord();
    cityData->Form_Load();
    showNameList(0);
    loadAltitudeGrids();
    applyFieldWidths();
}

void FrmSetup::applyFieldWidths()
{
    // Text longer than its column could not be stored: the fields take no
    // more, so a long paste is cut instead of failing on the store.
    const auto limit = [](QLineEdit *field, const Database &db, const QString &table, const QString &column) {
        // A column without a known width leaves the field's limit as it was.
        if (const std::optional<int> width = db.columnWidth(table, column))
            field->setMaxLength(*width);
    };
    const QString settingsTable = QStringLiteral("settings");
    // The text boxes and CompanyColumns() share one order, so the same index names a field and its
    // column.
    for (std::size_t i = 0; i < txtcust.size(); ++i)
        limit(txtcust[i], m_state.dbSettings, QStringLiteral("company"), CompanyColumns()[i]);
    for (QLineEdit *prefix : txtWall)
        limit(prefix, m_state.dbSettings, settingsTable, QStringLiteral("value1"));
    limit(fplSetInt, m_state.dbSettings, settingsTable, QStringLiteral("value2"));
    // Every name list has the same Name column; the first list's width holds.
    limit(txtName, m_state.dbNames, setup::NameListCaptions().value(0).toLower(), QStringLiteral("Name"));
    const QString sizing = QStringLiteral("sizing");
    limit(txtduct0, m_state.dbDuct, sizing, QStringLiteral("Description"));
    limit(fpdsduct[ScheduleNumber], m_state.dbDuct, sizing, QStringLiteral("Schedule"));
    // The width of startdia stands for the whole run of size fields.
    for (int i = HeightStart; i <= DiameterStep; ++i)
        limit(fpdsduct[i], m_state.dbDuct, sizing, QStringLiteral("startdia"));
    for (int i = ScheduleSupply; i < ScheduleCount; ++i)
        limit(fpdsduct[i], m_state.dbSettings, settingsTable, QStringLiteral("value1"));
}

// Without a company record the text boxes are left alone.
void FrmSetup::loadCompany()
{
    if (const std::optional<CompanyFields> fields = LoadCompany(m_state)) {
        for (std::size_t i = 0; i < fields->size(); ++i)
            txtcust[i]->setText((*fields)[i]);
    }
}

void FrmSetup::prepareShading()
{
    dd->setDatabasePW(m_state.gDbPassword);
    dd->setDatabase(m_state.dataPath(QStringLiteral("mj8tables.mdb")));
    dd->setTable(QStringLiteral("windowsdd2"));
    dd->setFillWidth(false);
    dd->setDd1list(QStringLiteral("Screen|Surface|Shade|ISC|Color"));
    dd->setItemKeyField(QStringLiteral("ID"));
    dd->setHideOptionButtons(true);
    // Reset() comes after the database, table and column list have been set, so it runs with all
    // of them in place.
    dd->Reset();
}

void FrmSetup::loadOptions()
{
    Database &db = m_state.dbSettings;
    // The row of key; a missing row is added with the given values when there
    // are any, else stays missing.
    auto option = [&db](const char *key, const char *add1 = nullptr,
                        const char *add2 = nullptr) -> std::optional<OptionRow> {
        const QString name = QString::fromLatin1(key);
        if (std::optional<OptionRow> row = ReadOption(db, name))
            return row;
        if (!add1)
            return std::nullopt;
        // Without add2 the second value is passed as absent rather than as an empty text.
        const std::optional<Value> second = add2 ? std::optional<Value>(Value(add2)) : std::nullopt;
        WriteOption(db, name, Value(add1), second);
        // The values just written are returned without reading the row again, so the caller
        // handles a new row like an old one.
        return OptionRow{Value(add1), add2 ? Value(add2) : Value()};
    };
    // equalsOne picks which of the two tests turns the stored value into a switch. If the row is
    // missing and no add value is given, both the box and the AppState member stay as they are;
    // with add "1", for example, a missing row is created and then read as that value.
    auto flag = [&](const char *key, QCheckBox *box, bool AppState::*value, bool equalsOne, const char *add = nullptr) {
        if (const std::optional<OptionRow> row = option(key, add)) {
            m_state.*value = equalsOne ? EqualsOne(row->value1) : IsNotZero(row->value1);
            box->setChecked(m_state.*value);
        }
    };

    if (const auto row = option("BaseBoardBTU")) {
        cD1[ParamBaseboardBtu]->setText(row->value1.text());
        m_state.gBaseboardBtuPerFt = WholeNumber(row->value1.text());
    }
    // The wall prefixes share one key and are told apart by their number, 0 up to WallCount - 1. A
    // missing row empties its field.
    for (int i = 0; i < WallCount; ++i) {
        const auto row = ReadOption(db, QStringLiteral("Wallnames"), QString::number(i));
        txtWall[i]->setText(row ? row->value1.text() : QString());
    }
    flag("WinterHumidLoad", ChkHumidifier, &AppState::gWinterHumidLoad, true);
    if (const auto row = option("UseCFMperTon")) {
        Check2->setChecked(row->value1.text() == QLatin1String("1"));
        m_state.gUseCFMperTon = EqualsOne(row->value1);
    }
    if (const auto row = option("SensPerTon", "0")) {
        // One number serves as both switch and amount. A stored "9000" checks the box and shows
        // 9000, while "0" or a negative number clears the box and shows 0. setChecked() emits no
        // clicked signal, so sensibleClicked() does not replace a stored amount with its own 9000.
        const bool shown = Val(row->value1.text()) > 0;
        chknom[NominalSensible]->setChecked(shown);
        cD1[ParamSensiblePerTon]->setText(shown ? row->value1.text() : QStringLiteral("0"));
        m_state.gSensPerTon = shown ? WholeNumber(row->value1.text()) : 0;
    }
    flag("TotalPerTon", chknom[NominalTotal], &AppState::gShowTotalPerTon, true, "0");
    flag("ShowKW", chknom[NominalKw], &AppState::gShowKW, true, "1");
    if (const auto row = option("CFMperTon"))
        cD1[ParamCfmPerTon]->setText(row->value1.text());
    flag("TabletDrag", chkTabletDrag, &AppState::gTabletDrag, true);
    flag("OctoberFlag", ckOctoberFlag, &AppState::gOctoberFlag, false);
    flag("AutoPeak", chkAutoPeak, &AppState::gAutoPeak, false);
    flag("RoomSet", CkRoomDim, &AppState::gRoomSetDims, false, "1");
    // value1 is the switch and value2 the threshold. A missing row is created with the alert on at
    // 2860.
    if (const auto row = option("IntLoadSet", "1", "2860")) {
        m_state.gIntLoadAlert = IsNotZero(row->value1);
        fplSetInt->setEnabled(m_state.gIntLoadAlert);
        setTextQuietly(fplSetInt, row->value2.text());
        m_state.gIntLoadAlertBtuh = WholeNumber(fplSetInt->text());
        ChkIntLoad->setChecked(m_state.gIntLoadAlert);
    }
    // The duct-sizing rows come next in the load order (loadDuctSizing).
    flag("WindowSize", chkWindowSize, &AppState::gWindowSizeInName, false, "1");
    if (const auto row = option("defaultmeasure")) {
        const int unit = static_cast<int>(Val(row->value1.text()));
        // Other stored numbers leave the measure buttons untouched, which also keeps the array
        // index in range.
        if (unit == MeasureFeet || unit == MeasureInches)
            optMeasure[unit]->setChecked(true);
    }
}

void FrmSetup::loadDuctSizing()
{
    // The fields are filled without running their change handling: the rows
    // and gDuctSizing already hold these values.
    for (const DuctSetting &s : DuctSettings()) {
        // Each setting names its key, its field and which of the two field arrays holds it. A
        // missing row leaves the field as it is.
        const std::optional<OptionRow> row = ReadOption(m_state.dbSettings, QLatin1String(s.key));
        if (!row)
            continue;
        if (s.schedule) {
            setTextQuietly(fpdsduct[s.field], row->value1.text());
        } else {
            // Blocks the Change signal, the counterpart here of setTextQuietly() for the other
            // array.
            const QSignalBlocker block(fpDuct[s.field]);
            fpDuct[s.field]->setText(row->value1.text());
        }
    }
}

void FrmSetup::loadDefaultsRecord()
{
    const std::optional<SystemDefaults> d = ReadSystemDefaults(m_state.dbSettings);
    if (!d)
        return;
    // A null type becomes -1, which matches none of the choices below and leaves the blower part
    // as it is.
    const qint64 blower = d->blowertype.isNull() ? -1 : d->blowertype.integer();
    if (blower == BlowerAdjusted || blower == BlowerAssumed) {
        optBlower[blower]->setChecked(true);
        // Called directly as well, because setChecked() on a button that is already checked emits
        // no toggle and the motor fields would not be updated.
        blowerChosen(static_cast<int>(blower));
        cD1[ParamMotorRating]->setText(QString());
        Combo2->setCurrentText(QStringLiteral("Watts"));
    } else if (blower == BlowerKnownMotor) {
        optBlower[BlowerKnownMotor]->setChecked(true);
        // blowerChosen() fills in 500 and Watts for this choice, so the stored rating and unit
        // have to be set after it.
        blowerChosen(BlowerKnownMotor);
        cD1[ParamMotorRating]->setText(d->blowersize.text());
        Combo2->setCurrentText(d->blowerunits.text());
    }
    const qint64 gain = d->internalgain.isNull() ? 0 : d->internalgain.integer();
    // The record counts the choices from 1 and the buttons from 0: a stored 3 checks optLoads[2].
    // Null counts as 0 and checks nothing.
    if (gain >= 1 && gain <= 4)
        optLoads[gain - 1]->setChecked(true);
    const qint64 month = d->LoadMonth.isNull() ? -1 : d->LoadMonth.integer();
    if (month == MonthJuly || month == MonthOctober)
        optLoadMo[month]->setChecked(true);
    if (!d->shadedd.isNull()) {
        dd->setItemSelected(d->shadekey.isNull() ? QVariant() : QVariant(d->shadekey.text()));
        dd->setSelPath(d->shadedd.text());
    }
    cD1[ParamHeatingSupply]->setText(d->htgsupplytemp.text());
    // Null and -999 both mean that no cooling supply temperature of its own is stored, and they
    // check the box instead.
    const bool fromShr = d->clgsupplytemp.isNull() || d->clgsupplytemp.number() == -999;
    Check1->setChecked(fromShr);
    // setChecked() emits toggled only on a change, so the method is called here to be certain the
    // field is set up. It also writes 0 or 55 into the field, so the stored temperature must
    // follow it.
    ctdClicked();
    if (!fromShr)
        cD1[ParamCoolingSupply]->setText(d->clgsupplytemp.text());
    fpShade->setText(d->shadeamt.text());
}

void FrmSetup::loadAltitudeGrids()
{
    QTableWidget *grids[2] = {vsfg1, vsfg2};
    const AltitudeTable tables[2] = {AltitudeTable::Heating, AltitudeTable::Cooling};
    for (int g = 0; g < 2; ++g) {
        const auto rows = ReadAltitudeTable(m_state.dbWeatherCust, tables[g]);
        // Going through zero rows drops the old items before the new ones are set. Only the second
        // column, the factor, can be edited.
        grids[g]->setRowCount(0);
        grids[g]->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            grids[g]->setItem(r, 0, cell(rows[r].first, false));
            grids[g]->setItem(r, 1, cell(rows[r].second, true));
        }
        // Thirteen rows show without scrolling.
        const int rowHeight = grids[g]->verticalHeader()->defaultSectionSize();
        grids[g]->setMinimumHeight(13 * rowHeight + grids[g]->horizontalHeader()->sizeHint().height()
                                   + 2 * grids[g]->frameWidth());
    }
}

// ---------------------------------------------------------------- option switches

void FrmSetup::flagClicked(QCheckBox *box, const QString &key, bool AppState::*value)
{
    if (m_loading)
        return;
    TrapVoid(kForm, box->objectName() + QStringLiteral("_Click"), [&] {
        WriteOption(m_state.dbSettings, key, FlagText(box->isChecked()));
        m_state.*value = box->isChecked();
    });
}

void FrmSetup::intLoadClicked()
{
    if (m_loading)
        return;
    TrapVoid(kForm, QStringLiteral("ChkIntLoad_Click"), [this] {
        const bool on = ChkIntLoad->isChecked();
        // Asked before the write below, which would make the row exist in any case.
        const bool existed = ReadOption(m_state.dbSettings, QStringLiteral("IntLoadSet")).has_value();
        QString threshold;
        // Switching off stores 0. Switching on takes the field's text when the row existed and
        // 2860 when it did not.
        if (!on)
            threshold = QStringLiteral("0");
        else
            threshold = existed ? fplSetInt->text() : QStringLiteral("2860");
        WriteOption(m_state.dbSettings, QStringLiteral("IntLoadSet"), FlagText(on), Value(threshold));
        m_state.gIntLoadAlert = on;
        m_state.gIntLoadAlertBtuh = WholeNumber(threshold);
        fplSetInt->setEnabled(on);
        // Set quietly, or textChanged would run intLoadThresholdChanged() and write the same row a
        // second time.
        setTextQuietly(fplSetInt, threshold);
    });
}

// Runs for every change of the text, so the row follows the typing and there is no separate save
// step.
void FrmSetup::intLoadThresholdChanged()
{
    if (m_loading)
        return;
    TrapVoid(kForm, QStringLiteral("fplSetInt_Change"), [this] {
        const bool on = ChkIntLoad->isChecked();
        const bool existed = ReadOption(m_state.dbSettings, QStringLiteral("IntLoadSet")).has_value();
        // A row that has gone missing is added as the box's click would add
        // it, with the typed threshold when the alert is on.
        const QString text = existed || on ? fplSetInt->text() : QStringLiteral("0");
        WriteOption(m_state.dbSettings, QStringLiteral("IntLoadSet"), FlagText(on), Value(text));
        m_state.gIntLoadAlertBtuh = WholeNumber(text);
        // A row added here also brings the alert switch and the field into line with what was
        // written: with the alert off, a typed 3000 is stored and shown as 0.
        if (!existed) {
            m_state.gIntLoadAlert = on;
            fplSetInt->setEnabled(on);
            setTextQuietly(fplSetInt, text);
        }
    });
}

// Only the field changes here; the amount is stored when saveDefaults() reads it.
void FrmSetup::sensibleClicked()
{
    cD1[ParamSensiblePerTon]->setText(chknom[NominalSensible]->isChecked() ? QStringLiteral("9000")
                                                                           : QStringLiteral("0"));
}

// ---------------------------------------------------------------- defaults

void FrmSetup::blowerChosen(int index)
{
    const bool known = index == BlowerKnownMotor;
    for (QWidget *w : {static_cast<QWidget *>(Label62_3), static_cast<QWidget *>(cD1[ParamMotorRating]),
                       static_cast<QWidget *>(Combo2)})
        w->setEnabled(known);
    if (known) {
        cD1[ParamMotorRating]->setText(QStringLiteral("500"));
        Combo2->setCurrentText(QStringLiteral("Watts"));
    }
}

// The field's text is replaced at each call, with 0 when the box is checked and 55 when it is not,
// so a typed temperature does not outlast a change of the box.
void FrmSetup::ctdClicked()
{
    const bool fromShr = Check1->isChecked();
    Label4[LabelCoolingSupply]->setEnabled(!fromShr);
    cD1[ParamCoolingSupply]->setEnabled(!fromShr);
    cD1[ParamCoolingSupply]->setText(fromShr ? QStringLiteral("0") : QStringLiteral("55"));
}

void FrmSetup::saveDefaults()
{
    DefaultsForm f;
    for (int i = 0; i < WallCount; ++i)
        f.wallPrefixes[i] = txtWall[i]->text();
    // Inches is taken as "not feet", so with neither button checked the form says inches.
    f.inches = !optMeasure[MeasureFeet]->isChecked();
    f.roomSetDims = CkRoomDim->isChecked();
    f.autoPeak = chkAutoPeak->isChecked();
    // checkedId() is -1 when no button is checked; the form then keeps its own initial choice. The
    // two groups below are treated the same way.
    if (m_blowerGroup->checkedId() >= 0)
        f.blowerChoice = m_blowerGroup->checkedId();
    f.motorRating = cD1[ParamMotorRating]->DoubleValue();
    f.motorUnits = Combo2->currentText();
    if (m_loadsGroup->checkedId() >= 0)
        f.internalGainChoice = m_loadsGroup->checkedId();
    if (m_loadMonthGroup->checkedId() >= 0)
        f.loadMonthChoice = m_loadMonthGroup->checkedId();
    f.ctdFromShr = Check1->isChecked();
    f.coolingSupply = cD1[ParamCoolingSupply]->DoubleValue();
    f.heatingSupply = cD1[ParamHeatingSupply]->DoubleValue();
    f.shadePercent = Val(fpShade->text());
    // No pick: no shading key (the column holds numbers only).
    const QVariant key = dd->ItemSelected();
    if (key.isValid() && !key.toString().isEmpty())
        f.shadeKey = Value(key.toString()).number();
    f.shadePath = dd->SelPath();
    f.baseboardBtu = cD1[ParamBaseboardBtu]->Text();
    f.cfmPerTon = cD1[ParamCfmPerTon]->Text();
    f.useCfmPerTon = Check2->isChecked();
    f.sensPerTon = cD1[ParamSensiblePerTon]->Text();
    f.showTotalPerTon = chknom[NominalTotal]->isChecked();
    f.showKW = chknom[NominalKw]->isChecked();
    // The message appears only when the whole save went through without a trapped failure.
    if (TrapVoid(kForm, kClick, [&] { SaveDefaults(m_state, f); }))
        prompt().message(QStringLiteral("Defaults Saved."), PromptIcon::Information);
}

// ---------------------------------------------------------------- company

void FrmSetup::applyCompany()
{
    if (prompt().question(QStringLiteral("Are you sure you want to update the company data?"), PromptButtons::YesNo)
        != PromptAnswer::Yes)
        return;
    // The fields are collected only after the user agrees, in the order in which loadCompany()
    // fills the text boxes.
    CompanyFields fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = txtcust[i]->text();
    if (TrapVoid(kForm, kClick, [&] { StoreCompany(m_state, fields); }))
        prompt().message(QStringLiteral("Updated company data."), PromptIcon::Information);
}

void FrmSetup::cancelCompany()
{
    if (prompt().question(QStringLiteral("Are you sure you want to revert to the saved company data?"),
                          PromptButtons::YesNo)
        != PromptAnswer::Yes)
        return;
    TrapVoid(kForm, kClick, [this] {
        // Reads the stored record afresh and puts it over the typed text. If there is no record,
        // the typed text stays.
        if (const std::optional<CompanyFields> fields = ReadCompany(m_state.dbSettings)) {
            for (std::size_t i = 0; i < fields->size(); ++i)
                txtcust[i]->setText((*fields)[i]);
        }
    });
}

// ---------------------------------------------------------------- duct sizing

void FrmSetup::ductFieldChanged(int index)
{
    if (m_loading)
        return;
    // A field without a setting of its own is ignored. The others are stored at each change.
    if (const DuctSetting *s = DuctSettingOfField(false, index))
        TrapVoid(kForm, QStringLiteral("fpDuct_Change"), [&] { StoreDuctSetting(m_state, *s, fpDuct[index]->Text()); });
}

void FrmSetup::scheduleFieldChanged(int index)
{
    if (m_loading)
        return;
    if (const DuctSetting *s = DuctSettingOfField(true, index)) {
        // The number is stored first and then looked up, so the screen shows the schedule that the
        // field now names.
        TrapVoid(kForm, QStringLiteral("fpdsduct_Change"), [&] {
            StoreDuctSetting(m_state, *s, fpdsduct[index]->text());
            RefreshDuctScreen(index);
        });
    }
}

// An index outside the field array is ignored. The schedule counts as not typed, so its number is
// also put into the number field.
void FrmSetup::RefreshDuctScreen(int index)
{
    if (index < 0 || index >= static_cast<int>(fpdsduct.size()))
        return;
    showSchedule(fpdsduct[index]->text(), false);
}

// Passes typed as true so that showSchedule() leaves the number field alone while the user is
// still typing in it.
void FrmSetup::scheduleNumberTyped()
{
    if (m_loading)
        return;
    TrapVoid(kForm, QStringLiteral("fpdsduct_Change"),
             [this] { showSchedule(fpdsduct[ScheduleNumber]->text(), true); });
}

// Looks the number up and fills the schedule part of the screen. typed tells whether the number
// came from the number field itself, which decides whether that field is rewritten and which
// number option an unknown schedule gets.
void FrmSetup::showSchedule(const QString &number, bool typed)
{
    const std::optional<DuctSchedule> s = FindDuctSchedule(m_state.dbDuct, number);
    if (!s) {
        // While a number is being typed its first digits often match nothing, so an unknown number
        // is shown as an empty rectangular schedule and not reported as an error.
        txtduct0->setText(QStringLiteral("No Current Record"));
        for (int i = HeightStart; i <= DiameterStep; ++i)
            fpdsduct[i]->clear();
        cmbduct8->setCurrentText(QStringLiteral("Rect."));
        Frame7->show();
        Frame8->hide();
        // An unknown number that was typed in offers even sizes as a start; one reached through
        // another field shows all sizes.
        optnum[typed ? NumbersEven : NumbersAll]->setChecked(true);
        return;
    }
    // Anything other than exactly "Round" counts as rectangular, which decides both the size
    // fields to fill and the frame to show.
    const bool round = s->ductshape == QLatin1String("Round");
    // The sizes are stored in the order of the fields, from the height's
    // starting size on.
    for (int i = round ? DiameterStart : HeightStart; i <= (round ? DiameterStep : WidthStep); ++i)
        fpdsduct[i]->setText(s->sizes[i - HeightStart]);
    Frame7->setVisible(!round);
    Frame8->setVisible(round);
    // A stored shape the list does not hold is shown as rectangular.
    cmbduct8->setCurrentText(round ? QStringLiteral("Round") : QStringLiteral("Rect."));
    txtduct0->setText(s->Description);
    if (s->typenumber == QLatin1String("even"))
        optnum[NumbersEven]->setChecked(true);
    else if (s->typenumber == QLatin1String("odd"))
        optnum[NumbersOdd]->setChecked(true);
    else
        optnum[NumbersAll]->setChecked(true);
    if (!typed)
        setTextQuietly(fpdsduct[ScheduleNumber], s->Schedule);
}

// Swaps the visible frame and leaves the sizes in both frames as they are.
void FrmSetup::shapeChosen()
{
    const bool rect = cmbduct8->currentText() == QLatin1String("Rect.");
    Frame7->setVisible(rect);
    Frame8->setVisible(!rect);
}

void FrmSetup::addOrUpdateSchedule()
{
    DuctSchedule s;
    s.Schedule = fpdsduct[ScheduleNumber]->text();
    s.Description = txtduct0->text();
    s.ductshape = cmbduct8->currentText() == QLatin1String("Round") ? QStringLiteral("Round") : QStringLiteral("Rect.");
    // The field at HeightStart goes to sizes[0] and the rest follow in order, the same offset that
    // showSchedule() uses for reading. The fields of the hidden frame are stored as well.
    for (int i = HeightStart; i <= DiameterStep; ++i)
        s.sizes[i - HeightStart] = fpdsduct[i]->text();
    s.typenumber = optnum[NumbersEven]->isChecked()  ? QStringLiteral("even")
                   : optnum[NumbersOdd]->isChecked() ? QStringLiteral("odd")
                                                     : QStringLiteral("all");
    // Declared outside the lambda because the message after the trap needs to know whether a row
    // was added or changed.
    bool added = false;
    if (TrapVoid(kForm, kClick, [&] { added = StoreDuctSchedule(m_state.dbDuct, s); }))
        prompt().message(added ? QStringLiteral("Record Added!") : QStringLiteral("Record Updated!"));
}

void FrmSetup::deleteSchedule()
{
    TrapVoid(kForm, kClick, [this] {
        const QString number = fpdsduct[ScheduleNumber]->text();
        // The lookup comes before the question, so the user is not asked to confirm removing a
        // schedule that does not exist. The returns leave only the lambda.
        if (!FindDuctSchedule(m_state.dbDuct, number)) {
            prompt().message(QStringLiteral("Record not found!"), PromptIcon::Exclamation);
            return;
        }
        if (prompt().question(QStringLiteral("Are you sure you want to remove this entry?"), PromptButtons::YesNo,
                              PromptIcon::Question)
            != PromptAnswer::Yes)
            return;
        if (DeleteDuctSchedule(m_state.dbDuct, number))
            prompt().message(QStringLiteral("Record deleted."), PromptIcon::Information);
    });
}

// ---------------------------------------------------------------- name lists

void FrmSetup::showNameList(int list)
{
    // An empty list keeps what the name field and the boxes show.
    m_names.nameField = txtName->text();
    for (int c = 0; c < 3; ++c)
        m_names.checks[c] = chkAuto[c]->isChecked();
    // A load failure passes to the caller; a click reports it.
    if (m_loading) {
        m_names.show(list);
    } else if (!TrapVoid(kForm, QStringLiteral("optName_Click"), [&] { m_names.show(list); })) {
        // After a reported failure the grid is not redrawn and goes on showing the earlier list.
        return;
    }
    showNames();
}

void FrmSetup::showNames()
{
    // Rebuilding the rows and selecting one would emit itemSelectionChanged, and nameRowSelected()
    // would then change the editor's current entry in the middle of the redraw.
    const QSignalBlocker block(vsfg0);
    vsfg0->setUpdatesEnabled(false);
    const bool room = m_names.isRoomList();
    for (QCheckBox *box : chkAuto)
        box->setVisible(room);
    vsfg0->setRowCount(0);
    if (room) {
        vsfg0->setColumnCount(4);
        vsfg0->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Check Walls"),
                                          QStringLiteral("Check Floors"), QStringLiteral("Check Ceilings")});
        // 40 % for the name, 20 % for each flag, of the width left beside
        // the vertical scroll bar; the last column takes what rounding leaves.
        const int width = vsfg0->width() - 2 * vsfg0->frameWidth() - vsfg0->verticalScrollBar()->sizeHint().width();
        // A plain name list leaves the header in Stretch mode, where set widths have no effect, so
        // it goes back to Interactive first. A usable width of 500 then gives 200 for the name and
        // 100 for each flag.
        vsfg0->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        vsfg0->horizontalHeader()->setStretchLastSection(true);
        vsfg0->setColumnWidth(0, qRound(width * 0.4));
        for (int c = 1; c < 4; ++c)
            vsfg0->setColumnWidth(c, qRound(width * 0.2));
    } else {
        vsfg0->setColumnCount(1);
        vsfg0->setHorizontalHeaderLabels({QStringLiteral("Name")});
        vsfg0->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    vsfg0->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const auto &rows = m_names.rows();
    vsfg0->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        vsfg0->setItem(r, 0, cell(rows[r].name, false));
        if (room) {
            for (int c = 0; c < 3; ++c) {
                auto *flag = cell(rows[r].checks[c] ? QStringLiteral("True") : QStringLiteral("False"), false);
                flag->setCheckState(rows[r].checks[c] ? Qt::Checked : Qt::Unchecked);
                // The check mark is for display only: without this flag a click cannot change it.
                // The flags are edited in the boxes beside the grid and stored by the name
                // commands.
                flag->setFlags(flag->flags() & ~Qt::ItemIsUserCheckable);
                vsfg0->setItem(r, c + 1, flag);
            }
        }
    }
    // The editor counts entries from 1 and uses 0 for none, while grid rows start at 0: entry 3
    // selects row 2.
    if (m_names.current() >= 1)
        vsfg0->selectRow(m_names.current() - 1);
    else
        vsfg0->clearSelection();
    vsfg0->setUpdatesEnabled(true);
    txtName->setText(m_names.nameField);
    if (room) {
        for (int c = 0; c < 3; ++c)
            chkAuto[c]->setChecked(m_names.checks[c]);
    }
}

void FrmSetup::nameRowSelected()
{
    const QList<QTableWidgetItem *> selected = vsfg0->selectedItems();
    // Turns the grid row into the editor's count from 1, with 0 when nothing is selected. The
    // fields are then filled from what the editor holds for that entry.
    m_names.select(selected.isEmpty() ? 0 : selected.first()->row() + 1);
    txtName->setText(m_names.nameField);
    if (m_names.isRoomList()) {
        for (int c = 0; c < 3; ++c)
            chkAuto[c]->setChecked(m_names.checks[c]);
    }
}

// Runs one of the editor's commands, given as a member pointer. The editor works on its own copies
// of the name and flags, so the widgets are copied in first.
void FrmSetup::nameCommand(void (NameListEditor::*command)())
{
    m_names.nameField = txtName->text();
    for (int c = 0; c < 3; ++c)
        m_names.checks[c] = chkAuto[c]->isChecked();
    TrapVoid(kForm, kClick, [&] { (m_names.*command)(); });
    // Redraws even after a failed command, so the grid and the fields show what the editor now
    // holds.
    showNames();
}

// ---------------------------------------------------------------- altitude grids

void FrmSetup::saveAltitudeGrids()
{
    TrapVoid(kForm, kClick, [this] {
        QTableWidget *grids[2] = {vsfg1, vsfg2};
        const AltitudeTable tables[2] = {AltitudeTable::Heating, AltitudeTable::Cooling};
        // Both tables are saved inside one trap, heating first. If heating fails, cooling is not
        // attempted.
        for (int g = 0; g < 2; ++g) {
            QStringList factors;
            // One factor is added per row in grid order, and a missing cell adds an empty text, so
            // the factors after it keep their places.
            for (int r = 0; r < grids[g]->rowCount(); ++r)
                factors << (grids[g]->item(r, 1) ? grids[g]->item(r, 1)->text() : QString());
            SaveAltitudeFactors(m_state.dbWeatherCust, tables[g], factors);
        }
    });
}

} // namespace corvane
