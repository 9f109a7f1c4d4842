// The settings editor's tabs and controls.
#include "ui/settings/frmsetup.h"
#include "ui/common/databaserowsource.h"
#include "ui/common/objectnames.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/setup/company.h"
#include "ui/settings/citydatapage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The calculator field offers the layout no height of its own: it gets the
// height of a text box in its font.
FrmSetup::CalcField *calcField(QWidget *parent, const char *name, int index)
{
    // named hands back the widget it was given, so creating, naming and storing it take one
    // expression. The name and the field's own index both come from the same number, which is also
    // the field's place in its array.
    auto *field = named(new FrmSetup::CalcField(parent), element(name, index));
    field->setIndex(index);
    // The probe is never shown. It only reports the height a line edit wants in the field's font
    // and goes away on return. The height is fixed from that one measurement, so a font set on the
    // field later does not change it.
    QLineEdit probe;
    probe.setFont(field->Font());
    field->setFixedHeight(probe.sizeHint().height());
    field->setMinimumWidth(90);
    return field;
}

// An option whose caption is too long for one line: the button carries the
// caption as its accessible name, a wrapping label beside it shows it, and a
// click on the label chooses the option.
QRadioButton *wrappedOption(QGridLayout *grid, int row, const QString &caption, const QString &objectName,
                            QWidget *parent, QObject *labelFilter)
{
    // The button itself gets no text, because a radio button does not wrap its caption. Without
    // the accessible name a screen reader would find an unnamed option.
    auto *option = named(new QRadioButton(parent), objectName);
    option->setAccessibleName(caption);
    auto *label = new QLabel(caption, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The buddy link serves the keyboard only: it lets a mnemonic in the caption reach the option.
    // A mouse click on a label does nothing by itself, so the property and the filter below are
    // needed as well.
    label->setBuddy(option);
    // The pointer is stored as a plain QObject pointer. Whoever reads the property must ask for
    // that same type, since a QVariant holding a QRadioButton pointer would be a different type.
    label->setProperty("choosesOption", QVariant::fromValue(static_cast<QObject *>(option)));
    // The builders pass the form itself as the filter, so the label's events reach
    // FrmSetup::eventFilter, which can tell these labels from other watched objects by the
    // property.
    label->installEventFilter(labelFilter);
    // Both cells are aligned to the top so that the button stays level with the first line of a
    // caption that wraps over several.
    grid->addWidget(option, row, 0, Qt::AlignTop);
    grid->addWidget(label, row, 1, Qt::AlignTop);
    return option;
}

// Common setup of the name list and the two altitude tables: a click picks a whole row, one at a
// time. Editing is left at the Qt default, so a table that must not be typed into has to switch it
// off itself, as the Names tab does.
QTableWidget *grid(QWidget *parent, const char *name)
{
    auto *table = named(new QTableWidget(parent), name);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    return table;
}

} // namespace

// Creates every control by running the tab builders in the order the tabs appear. The public
// control pointers stay null until this has run, so loading and connecting must come after it.
// Each builder also fills its own slots of vaBtn1, which is why the button captions are set last.
void FrmSetup::buildLayout()
{
    setWindowTitle(QStringLiteral("Setup"));
    auto *layout = new QVBoxLayout(this);
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    layout->addWidget(SSTab1);
    SSTab1->addTab(buildCompanyTab(), QStringLiteral("&Company Information"));
    // The city page keeps a readable width; the rest of the tab stays empty.
    auto *cityTab = new QWidget(this);
    auto *cityLayout = new QHBoxLayout(cityTab);
    cityLayout->setContentsMargins(0, 0, 0, 0);
    // The page works on two databases, the supplied weather data and the user's own, both taken
    // from the application state.
    cityData = new CityDataPage(m_state.dbWeather, m_state.dbWeatherCust, cityTab);
    cityData->setMaximumWidth(640);
    cityLayout->addWidget(cityData);
    cityLayout->addStretch();
    // These two slots point at buttons the city page created, so the page must exist first. The
    // page keeps them; the form only makes them reachable through the same array as the others.
    vaBtn1[ButtonCityDelete] = cityData->vaBtn1[CityDataPage::ButtonDelete];
    vaBtn1[ButtonCityAddUpdate] = cityData->vaBtn1[CityDataPage::ButtonAddUpdate];
    SSTab1->addTab(cityTab, QStringLiteral("City Data"));
    SSTab1->addTab(buildDuctTab(), QStringLiteral("Duct Sizing"));
    SSTab1->addTab(buildNamesTab(), QStringLiteral("Names"));
    SSTab1->addTab(buildOtherDefaultsTab(), QStringLiteral("Defaults - Other"));
    SSTab1->addTab(buildSystemDefaultsTab(), QStringLiteral("Defaults - System"));
    SSTab1->addTab(buildEquipmentTab(), QStringLiteral("&Equipment Selection"));

    // The captions are indexed by the Button enum, so a new button needs its text at the same
    // position. For example, entry 7 is "Save Defaults" for ButtonSaveOtherDefaults and entry 10
    // is the same text for ButtonSaveSystemDefaults.
    const char *captions[ButtonCount] = {"Delete",        "Add/Update", "Move Up",       "Move Down",   "Add",
                                         "Update",        "Delete",     "Save Defaults", "Apply",       "Cancel",
                                         "Save Defaults", "Add/Update", "Delete",        "Save Changes"};
    // Starts at index 2, so the city page's buttons keep the text the page gave them. The first
    // two captions only keep the later ones in step with the enum.
    for (int i = ButtonNameUp; i < ButtonCount; ++i) {
        // A slot that no builder has filled is passed over instead of being dereferenced.
        if (vaBtn1[i])
            vaBtn1[i]->setText(QLatin1String(captions[i]));
    }
}

QWidget *FrmSetup::buildCompanyTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // In the order of the Company enum: the label, the array slot and the number in the object
    // name all come from the same index.
    const char *labels[CompanyCount] = {
        "Company Name:", "Address:", "City:", "State:", "Zip:", "Phone:", "Fax:", "Email:", "Sales Consultant:"};
    for (int i = 0; i < CompanyCount; ++i) {
        txtcust[i] = named(new QLineEdit(page), element("txtcust", i));
        txtcust[i]->setMaximumWidth(420);
        form->addRow(QLatin1String(labels[i]), txtcust[i]);
    }
    auto *note = new QLabel(QStringLiteral("These details head every report. Apply stores them; Cancel brings back "
                                           "what was last stored."),
                            page);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *buttons = new QHBoxLayout;
    // The buttons are created without text; buildLayout writes their captions once all tabs exist.
    for (int i : {ButtonCompanyApply, ButtonCompanyCancel}) {
        vaBtn1[i] = named(new QPushButton(page), element("vaBtn1", i));
        buttons->addWidget(vaBtn1[i]);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

// Builds the velocity table above and the schedule editor below. Both field arrays are created
// whole and then placed cell by cell, because the screen order differs from the enum order.
QWidget *FrmSetup::buildDuctTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *gridBox = new QGroupBox(QStringLiteral("Velocities (FPM), Schedules and Runout Airflow"), page);
    auto *g = new QGridLayout(gridBox);
    g->addWidget(new QLabel(QStringLiteral("Supply Side"), gridBox), 0, 1, 1, 2, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("Return Side"), gridBox), 0, 3, 1, 2, Qt::AlignHCenter);
    // Four columns under two headings that each span two: even c gives "System and Zones" (grid
    // columns 1 and 3), odd c gives "Runouts" (columns 2 and 4).
    for (int c = 0; c < 4; ++c)
        g->addWidget(new QLabel(c % 2 == 0 ? QStringLiteral("System and Zones") : QStringLiteral("Runouts"), gridBox),
                     1, c + 1, Qt::AlignHCenter);
    for (int i = 0; i < VelocityCount; ++i)
        fpDuct[i] = calcField(gridBox, "fpDuct", i);
    // Rows: target, minimum, maximum, schedule, runout airflow.
    const Velocity velocity[3][4] = {
        {VelocityTargetSupply, VelocityTargetSupplyRunout, VelocityTargetReturn, VelocityTargetReturnRunout},
        {VelocityMinSupply, VelocityMinSupplyRunout, VelocityMinReturn, VelocityMinReturnRunout},
        {VelocityMaxSupply, VelocityMaxSupplyRunout, VelocityMaxReturn, VelocityMaxReturnRunout}};
    // Label r sits in grid row r + 2, below the two heading rows: target in 2, minimum in 3,
    // maximum in 4, schedule in 5 and runout airflow in 6. The fields placed below must use the
    // same rows.
    const char *rowLabels[5] = {"Target Velocity", "Min. Velocity", "Max.Velocity", "Duct Schedule", "CFM per Runout"};
    for (int r = 0; r < 5; ++r)
        g->addWidget(new QLabel(QLatin1String(rowLabels[r]), gridBox), r + 2, 0);
    // Only the first three rows come from the velocity table. The schedule row holds line edits
    // from the other array, and the airflow row has a single field, so both are placed separately.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            g->addWidget(fpDuct[velocity[r][c]], r + 2, c + 1);
    }
    // One validator serves the schedule number and the four schedule columns. It belongs to the
    // form and not to one of the fields, so it lasts as long as all of them. It checks typing
    // only; text set by code is not checked.
    auto *scheduleRange = new QIntValidator(1, 100, this);
    for (int i = 0; i < ScheduleCount; ++i) {
        fpdsduct[i] = named(new QLineEdit(page), element("fpdsduct", i));
        // Index 0 and indexes from 10 up hold schedule numbers and take whole numbers from 1 to
        // 100. Indexes 1 to 9 are sizes and allow two decimals, each with its own validator. The
        // cast gives both branches one pointer type, which the conditional needs.
        fpdsduct[i]->setValidator(i == ScheduleNumber || i >= ScheduleSupply
                                      ? static_cast<QValidator *>(scheduleRange)
                                      : new QDoubleValidator(1, 100, 2, fpdsduct[i]));
        fpdsduct[i]->setMaximumWidth(110);
    }
    // Relies on the four schedule fields following each other in the enum in column order: c = 2
    // gives ScheduleReturn in grid column 3, the return side's "System and Zones". They were
    // created under the page and move into the box that shows them.
    for (int c = 0; c < 4; ++c) {
        fpdsduct[ScheduleSupply + c]->setParent(gridBox);
        g->addWidget(fpdsduct[ScheduleSupply + c], 5, c + 1);
    }
    // There is one airflow value, and it stands in the supply side's "Runouts" column.
    g->addWidget(fpDuct[CfmPerRunout], 6, 2);
    layout->addWidget(gridBox);

    auto *panel = named(new QGroupBox(QStringLiteral("Duct Schedule"), page), "Frame5");
    auto *p = new QGridLayout(panel);
    auto *head = new QFormLayout;
    // This field still has the page as its parent here. It moves under the panel when the form
    // layout is added to the panel's grid.
    head->addRow(QStringLiteral("Schedule#"), fpdsduct[ScheduleNumber]);
    txtduct0 = named(new QLineEdit(panel), "txtduct(0)");
    txtduct0->setMaximumWidth(420);
    head->addRow(QStringLiteral("Description"), txtduct0);
    cmbduct8 = named(new QComboBox(panel), "cmbduct(8)");
    // The first item becomes the current one as soon as the list is filled, so the editor starts
    // as rectangular. The choice of the frame hidden further down has to agree with that.
    cmbduct8->addItems({QStringLiteral("Rect."), QStringLiteral("Round")});
    cmbduct8->setMaximumWidth(160);
    head->addRow(QStringLiteral("Duct Shape"), cmbduct8);
    p->addLayout(head, 0, 0);
    auto *rule = new QVBoxLayout;
    m_numberGroup = new QButtonGroup(this);
    const char *rules[NumbersCount] = {"Use Even Numbers", "Use Odd Numbers", "Use All numbers"};
    for (int i = 0; i < NumbersCount; ++i) {
        optnum[i] = named(new QRadioButton(QLatin1String(rules[i]), panel), element("optnum", i));
        // The button id equals the NumberRule value, so the group's checked id can be used as the
        // enum. No rule is chosen here, and until one is, the checked id is -1.
        m_numberGroup->addButton(optnum[i], i);
        rule->addWidget(optnum[i]);
    }
    p->addLayout(rule, 0, 1);

    const char *sizeLabels[3] = {"Starting Size:", "Maximum Size:", "Increment by:"};
    Frame7 = named(new QGroupBox(panel), "Frame7");
    auto *f7 = new QGridLayout(Frame7);
    f7->addWidget(new QLabel(QStringLiteral("Height"), Frame7), 0, 1);
    f7->addWidget(new QLabel(QStringLiteral("Width"), Frame7), 0, 2);
    // Depends on start, maximum and step being consecutive in the enum for each dimension. With r
    // = 1 the row "Maximum Size:" gets HeightMax in column 1 and WidthMax in column 2.
    for (int r = 0; r < 3; ++r) {
        f7->addWidget(new QLabel(QLatin1String(sizeLabels[r]), Frame7), r + 1, 0);
        fpdsduct[HeightStart + r]->setParent(Frame7);
        fpdsduct[WidthStart + r]->setParent(Frame7);
        f7->addWidget(fpdsduct[HeightStart + r], r + 1, 1);
        f7->addWidget(fpdsduct[WidthStart + r], r + 1, 2);
    }
    Frame8 = named(new QGroupBox(panel), "Frame8");
    auto *f8 = new QGridLayout(Frame8);
    f8->addWidget(new QLabel(QStringLiteral("Diameter"), Frame8), 0, 1);
    // The same offset rule as for height and width, with a single column for the diameter.
    for (int r = 0; r < 3; ++r) {
        f8->addWidget(new QLabel(QLatin1String(sizeLabels[r]), Frame8), r + 1, 0);
        fpdsduct[DiameterStart + r]->setParent(Frame8);
        f8->addWidget(fpdsduct[DiameterStart + r], r + 1, 1);
    }
    // Both frames take the same place; one of them is shown.
    p->addWidget(Frame7, 1, 0, 1, 2);
    p->addWidget(Frame8, 1, 0, 1, 2);
    // Matches the combo box, which starts on "Rect.". A widget hidden explicitly stays hidden when
    // its parent is shown, so it takes a direct call to bring this frame up.
    Frame8->hide();
    auto *note = new QLabel(QStringLiteral("Runout sizes will be determined by CFM per Runout selected above."), panel);
    note->setWordWrap(true);
    p->addWidget(note, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    for (int i : {ButtonScheduleAddUpdate, ButtonScheduleDelete}) {
        vaBtn1[i] = named(new QPushButton(panel), element("vaBtn1", i));
        buttons->addWidget(vaBtn1[i]);
    }
    buttons->addStretch();
    p->addLayout(buttons, 3, 0, 1, 2);
    layout->addWidget(panel);
    layout->addStretch();
    return page;
}

QWidget *FrmSetup::buildNamesTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    auto *lists = new QGroupBox(QStringLiteral("Name List"), page);
    auto *listLayout = new QVBoxLayout(lists);
    m_nameGroup = new QButtonGroup(this);
    // The captions come from the name list data, so NameListCaptions must supply at least
    // NameListCount entries in the enum's order. The id given to each button is the list number.
    for (int i = 0; i < NameListCount; ++i) {
        optName[i] = named(new QRadioButton(setup::NameListCaptions()[i], lists), element("optName", i));
        m_nameGroup->addButton(optName[i], i);
        listLayout->addWidget(optName[i]);
    }
    // The load shows the first name list, so the button marked at the start has to be that one.
    optName[NamesCeiling]->setChecked(true);
    listLayout->addStretch();
    layout->addWidget(lists);

    auto *middle = new QVBoxLayout;
    vsfg0 = grid(page, "vsfg(0)");
    // The grid only displays the list; a name is typed into txtName below and put into the list by
    // the buttons.
    vsfg0->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfg0->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    middle->addWidget(vsfg0, 1);
    auto *nameRow = new QFormLayout;
    txtName = named(new QLineEdit(page), "txtName");
    nameRow->addRow(QStringLiteral("Name:"), txtName);
    middle->addLayout(nameRow);
    auto *checks = new QHBoxLayout;
    const char *checkCaptions[AutoCount] = {"Auto Check Walls", "Auto Check Floors", "Auto Check Ceiling"};
    for (int i = 0; i < AutoCount; ++i) {
        chkAuto[i] = named(new QCheckBox(QLatin1String(checkCaptions[i]), page), element("chkAuto", i));
        // Hidden from the start, and they remain so until code shows them, even when the form
        // itself appears.
        chkAuto[i]->hide();
        checks->addWidget(chkAuto[i]);
    }
    checks->addStretch();
    middle->addLayout(checks);
    chkWindowSize = named(new QCheckBox(QStringLiteral("Add Size to Window Description"), page), "chkWindowSize");
    middle->addWidget(chkWindowSize);
    layout->addLayout(middle, 1);

    auto *buttons = new QVBoxLayout;
    // Walks the enum from ButtonNameUp to ButtonNameDelete, so those five values must stay
    // together and in the order the buttons stand in the column.
    for (int i = ButtonNameUp; i <= ButtonNameDelete; ++i) {
        vaBtn1[i] = named(new QPushButton(page), element("vaBtn1", i));
        buttons->addWidget(vaBtn1[i]);
    }
    auto *note = new QLabel(
        QStringLiteral("A new item is named after the first name of its kind's list; infiltration items are not."),
        page);
    note->setWordWrap(true);
    note->setMaximumWidth(160);
    buttons->addWidget(note);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget *FrmSetup::buildOtherDefaultsTab()
{
    auto *page = new QWidget(this);
    // The two columns break at different rows: on the left one box in row 0 and one over rows 1
    // and 2, on the right one over rows 0 and 1 and one in row 2. Changing a row span on one side
    // moves the boxes on the other.
    auto *layout = new QGridLayout(page);

    auto *measure = new QGroupBox(QStringLiteral("Measurement Options"), page);
    auto *m = new QVBoxLayout(measure);
    m->addWidget(new QLabel(QStringLiteral("By default measure windows and skylights in:"), measure));
    m_measureGroup = new QButtonGroup(this);
    const char *units[MeasureCount] = {"Feet (ft)", "Inches (in)"};
    for (int i = 0; i < MeasureCount; ++i) {
        optMeasure[i] = named(new QRadioButton(QLatin1String(units[i]), measure), element("optMeasure", i));
        m_measureGroup->addButton(optMeasure[i], i);
        m->addWidget(optMeasure[i]);
    }
    optMeasure[MeasureFeet]->setChecked(true);
    layout->addWidget(measure, 0, 0);

    auto *walls = new QGroupBox(QStringLiteral("Wall Prefixes by Direction"), page);
    auto *w = new QFormLayout(walls);
    // Clockwise from north, in the order of WallDirection, so that each label stands beside the
    // prefix of its own direction.
    const char *directions[WallCount] = {"North", "Northeast", "East", "Southeast",
                                         "South", "Southwest", "West", "Northwest"};
    for (int i = 0; i < WallCount; ++i) {
        txtWall[i] = named(new QLineEdit(walls), element("txtWall", i));
        w->addRow(QLatin1String(directions[i]), txtWall[i]);
    }
    layout->addWidget(walls, 1, 0, 2, 1);

    auto *shading = new QGroupBox(QStringLiteral("Window Shading Settings"), page);
    auto *s = new QVBoxLayout(shading);
    dd = named(NewDrillDownList(shading), "dd");
    s->addWidget(dd, 1);
    auto *shadeRow = new QFormLayout;
    fpShade = named(new QLineEdit(shading), "fpShade");
    // The value is a percentage and not a fraction: half shaded is typed as 50, not 0.5.
    fpShade->setValidator(new QDoubleValidator(0, 100, 2, fpShade));
    fpShade->setMaximumWidth(110);
    shadeRow->addRow(QStringLiteral("% Shaded (ex. 50)"), fpShade);
    s->addLayout(shadeRow);
    layout->addWidget(shading, 0, 1, 2, 1);

    auto *options = new QGroupBox(QStringLiteral("Options"), page);
    auto *o = new QVBoxLayout(options);
    chkTabletDrag = named(new QCheckBox(QStringLiteral("Tablet Drag Mode"), options), "chkTabletDrag");
    chkAutoPeak = named(new QCheckBox(QStringLiteral("Auto-Set Peak Load Calculations for Zoning"), options),
                        "chkAutoPeak");
    ckOctoberFlag = named(new QCheckBox(QStringLiteral("Turn on October Warning Flag"), options), "ckOctoberFlag");
    ChkHumidifier = named(new QCheckBox(QStringLiteral("Calculate for Winter Humidification Load"), options),
                          "ChkHumidifier");
    CkRoomDim = named(new QCheckBox(QStringLiteral("Auto-Set Room Dimensions"), options), "CkRoomDim");
    ChkIntLoad = named(new QCheckBox(QStringLiteral("Alert for Low Internal Load Settings"), options), "ChkIntLoad");
    // ChkIntLoad is left out because it shares a line with its threshold field, which is built
    // next.
    for (QCheckBox *box : {chkTabletDrag, chkAutoPeak, ckOctoberFlag, ChkHumidifier, CkRoomDim})
        o->addWidget(box);
    auto *alert = new QHBoxLayout;
    alert->addWidget(ChkIntLoad);
    fplSetInt = named(new QLineEdit(options), "fplSetInt");
    // The limits are those of a signed 16-bit whole number.
    fplSetInt->setValidator(new QIntValidator(-32768, 32767, fplSetInt));
    fplSetInt->setMaximumWidth(90);
    alert->addWidget(fplSetInt);
    alert->addWidget(new QLabel(QStringLiteral("BTUH"), options));
    alert->addStretch();
    o->addLayout(alert);
    CkRoomDim->setChecked(true);
    chkAutoPeak->setChecked(true);
    layout->addWidget(options, 2, 1);

    auto *buttons = new QHBoxLayout;
    vaBtn1[ButtonSaveOtherDefaults] = named(new QPushButton(page), element("vaBtn1", ButtonSaveOtherDefaults));
    buttons->addWidget(vaBtn1[ButtonSaveOtherDefaults]);
    buttons->addStretch();
    layout->addLayout(buttons, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, which keeps the boxes and the button together at
    // the top.
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

QWidget *FrmSetup::buildSystemDefaultsTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);

    auto *params = new QGroupBox(QStringLiteral("System Calculation Parameters"), page);
    auto *p = new QGridLayout(params);
    // All six parameter fields are created here under the parameter box, although the motor rating
    // is shown in the blower box and is moved there later.
    for (int i = 0; i < ParamCount; ++i) {
        cD1[i] = calcField(params, "cD1", i);
        // The whole-number values are 16-bit in the program.
        if (i == ParamBaseboardBtu || i == ParamCfmPerTon || i == ParamSensiblePerTon) {
            // Only the three whole-number parameters are limited here; the two supply temperatures
            // and the motor rating get no bounds from this loop.
            cD1[i]->setMinValue(QStringLiteral("-32768"));
            cD1[i]->setMaxValue(QStringLiteral("32767"));
        }
    }
    const char *nominal[NominalCount] = {"Show Nominal Sensible Cooling", "Show Nominal Total Cooling",
                                         "Show KW Value on Reports"};
    for (int i = 0; i < NominalCount; ++i)
        chknom[i] = named(new QCheckBox(QLatin1String(nominal[i]), params), element("chknom", i));
    chknom[NominalKw]->setChecked(true);
    Check2 = named(new QCheckBox(QStringLiteral("Default to CFM/Ton  Auto Calc Feature"), params), "Check2");
    // The counter goes up only with the last widget of a line, so whatever shares a line must come
    // before that increment. The sensible cooling box, label and field all use row 0, the total
    // cooling box row 1, the KW box row 2 and the CFM per ton line row 3.
    int row = 0;
    p->addWidget(chknom[NominalSensible], row, 0);
    p->addWidget(new QLabel(QStringLiteral("BTUH per Ton of Sensible Cooling Load"), params), row, 1);
    p->addWidget(cD1[ParamSensiblePerTon], row++, 2);
    p->addWidget(chknom[NominalTotal], row++, 0);
    p->addWidget(chknom[NominalKw], row++, 0);
    p->addWidget(Check2, row, 0);
    p->addWidget(new QLabel(QStringLiteral("CFM per Ton"), params), row, 1);
    p->addWidget(cD1[ParamCfmPerTon], row++, 2);
    p->addWidget(new QLabel(QStringLiteral("BTU per linear ft. of Hydronic Baseboard:"), params), row, 1);
    p->addWidget(cD1[ParamBaseboardBtu], row++, 2);
    p->addWidget(named(new QLabel(QStringLiteral("Load Calculation Time:"), params), "Label3(0)"), row, 0);
    auto *months = new QHBoxLayout;
    m_loadMonthGroup = new QButtonGroup(this);
    const char *monthCaptions[MonthCount] = {"July Load", "October Load"};
    for (int i = 0; i < MonthCount; ++i) {
        optLoadMo[i] = named(new QRadioButton(QLatin1String(monthCaptions[i]), params), element("optLoadMo", i));
        m_loadMonthGroup->addButton(optLoadMo[i], i);
        months->addWidget(optLoadMo[i]);
    }
    optLoadMo[MonthJuly]->setChecked(true);
    // The month buttons span the label and field columns, and the increment here closes the line
    // begun by the "Load Calculation Time:" label.
    p->addLayout(months, row++, 1, 1, 2);
    Label4[LabelHeatingSupply] = named(new QLabel(QStringLiteral("Heating Supply Air Temperature (°F):"), params),
                                       "Label4(0)");
    p->addWidget(Label4[LabelHeatingSupply], row, 1);
    p->addWidget(cD1[ParamHeatingSupply], row++, 2);
    Check1 = named(new QCheckBox(QStringLiteral("Cooling CTD Calculated Based on SHR:"), params), "Check1");
    p->addWidget(Check1, row, 0);
    Label4[LabelCoolingSupply] = named(new QLabel(QStringLiteral("Cooling Supply Air Temperature (°F):"), params),
                                       "Label4(1)");
    p->addWidget(Label4[LabelCoolingSupply], row, 1);
    p->addWidget(cD1[ParamCoolingSupply], row++, 2);
    p->setColumnStretch(1, 1);
    layout->addWidget(params, 0, 0);

    auto *blower = new QGroupBox(QStringLiteral("Blower Heat"), page);
    auto *b = new QGridLayout(blower);
    // The figures in the second caption are text only, and nothing here computes with them: 1707
    // divided by 500 is about 3.41 Btuh per watt. A changed assumption in the calculation would
    // have to be repeated in this wording.
    const char *blowerCaptions[BlowerCount] = {
        "Manufacturer performance data is adjusted for blower heat.",
        "Manufacturer performance data is not adjusted for blower heat; specific motor data is not known. Use 500 "
        "Watts (1707 Btuh).",
        "Manufacturer performance data is not adjusted for blower heat; specific motor data is known."};
    m_blowerGroup = new QButtonGroup(this);
    // The options fill rows 0 to 2 of the box, which leaves row 3 for the motor line below them.
    // The group ids equal the Blower values.
    for (int i = 0; i < BlowerCount; ++i) {
        optBlower[i] = wrappedOption(b, i, QLatin1String(blowerCaptions[i]), element("optBlower", i), blower, this);
        m_blowerGroup->addButton(optBlower[i], i);
    }
    optBlower[BlowerAdjusted]->setChecked(true);
    auto *motor = new QHBoxLayout;
    Label62_3 = named(new QLabel(QStringLiteral("Motor Rating:"), blower), "Label62(3)");
    motor->addWidget(Label62_3);
    motor->addWidget(cD1[ParamMotorRating]);
    // Takes the field out of the parameter box where the loop above created it, so that it belongs
    // to the box that displays it.
    cD1[ParamMotorRating]->setParent(blower);
    Combo2 = named(new QComboBox(blower), "Combo2");
    Combo2->addItems({QStringLiteral("Watts"), QStringLiteral("Kilowatts"), QStringLiteral("HP")});
    motor->addWidget(Combo2);
    motor->addStretch();
    b->addLayout(motor, 3, 1);
    b->setColumnStretch(1, 1);
    b->setRowStretch(4, 1);
    // The first blower option is the one checked at the start, and a motor rating only matters
    // when the motor is known, so the three controls begin disabled to agree with it. The casts
    // give the list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(Label62_3), static_cast<QWidget *>(cD1[ParamMotorRating]),
                       static_cast<QWidget *>(Combo2)})
        w->setEnabled(false);
    layout->addWidget(blower, 0, 1);

    auto *loads = new QGroupBox(QStringLiteral("System Internal Loads"), page);
    auto *l = new QGridLayout(loads);
    auto *loadsNote = new QLabel(QStringLiteral("Table 6A - Default Appliance Loads - See room screen"), loads);
    l->addWidget(loadsNote, 0, 0, 1, 2);
    const char *loadCaptions[LoadsCount] = {
        "1200 BTUH Scenario - Refrigerator and range with vented hood.",
        "2400 BTUH Scenario - Refrigerator, range with vented hood, dish washer, clothes washer and vented clothes "
        "dryer, electronic equipment and lighting allowance.",
        "3400 BTUH Scenario - Two refrigerators or one refrigerator and one freezer, dish washer, range with vented "
        "hood, clothes washer and vented clothes dryer, electronic equipment and lighting allowance.",
        "Table 6B - Custom Internal Loads Estimate - See room screen"};
    m_loadsGroup = new QButtonGroup(this);
    // Row 0 holds the note, so the options start at row 1. None is checked here, unlike the blower
    // options, so the group's checked id is -1 until a scenario is chosen.
    for (int i = 0; i < LoadsCount; ++i) {
        optLoads[i] = wrappedOption(l, i + 1, QLatin1String(loadCaptions[i]), element("optLoads", i), loads, this);
        m_loadsGroup->addButton(optLoads[i], i);
    }
    l->setColumnStretch(1, 1);
    layout->addWidget(loads, 1, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    vaBtn1[ButtonSaveSystemDefaults] = named(new QPushButton(page), element("vaBtn1", ButtonSaveSystemDefaults));
    buttons->addWidget(vaBtn1[ButtonSaveSystemDefaults]);
    buttons->addStretch();
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

QWidget *FrmSetup::buildEquipmentTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    const char *captions[2] = {"Altitude Correction Factor for Heating", "Altitude Correction Factor for Cooling"};
    vsfg1 = grid(page, "vsfg(1)");
    vsfg2 = grid(page, "vsfg(2)");
    // Pairs each table with its caption and its grid column: index 0 is heating in vsfg1, index 1
    // is cooling in vsfg2.
    QTableWidget *grids[2] = {vsfg1, vsfg2};
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(new QLabel(QLatin1String(captions[i]), page), 0, i);
        // The column count has to be set before the header labels, because labels for columns that
        // do not exist are dropped. No rows are made here; they come with the load of the altitude
        // tables.
        grids[i]->setColumnCount(2);
        grids[i]->setHorizontalHeaderLabels({QStringLiteral("Feet"), QStringLiteral("ACF")});
        grids[i]->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grids[i]->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        grids[i]->setMaximumWidth(320);
        layout->addWidget(grids[i], 1, i);
    }
    auto *note = new QLabel(
        QStringLiteral("Please refer to your Manufacturers Perfomance Data for Altitude Correction Factors"), page);
    note->setWordWrap(true);
    layout->addWidget(note, 2, 0, 1, 2);
    // The tables hold the loss, not the remaining share: with 0.04, a unit rated at 10000 keeps
    // 10000 x (1 - 0.04) = 9600. Someone typing 0.96 would be stating a loss of 96 percent.
    auto *help = new QLabel(QStringLiteral("A factor is the fraction of rated capacity lost at that elevation "
                                           "(0.04 for 4 percent). The equipment search uses the factor of the job "
                                           "city's 1000-foot band."),
                            page);
    help->setWordWrap(true);
    layout->addWidget(help, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    vaBtn1[ButtonSaveAltitude] = named(new QPushButton(page), element("vaBtn1", ButtonSaveAltitude));
    buttons->addWidget(vaBtn1[ButtonSaveAltitude]);
    buttons->addStretch();
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setRowStretch(5, 1);
    // The empty third column takes the spare width, so the two tables stay side by side at the
    // left instead of drifting apart in a wide window.
    layout->setColumnStretch(2, 1);
    return page;
}

} // namespace corvane
