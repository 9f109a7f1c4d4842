/*
 * Builds the form for one weather city and keeps it in step with a controller. Loading, typing a
 * state or city, deleting and adding all go through run(), which copies the widgets into the
 * controller's fields, performs the action and shows the fields again. The constructor only
 * creates and connects the widgets, so Form_Load() must run before the lists hold anything.
 * Refilling the combo boxes is done with their signals blocked, because their change signal is
 * itself one of the triggers for run().
 */
#include "ui/settings/citydatapage.h"
#include "ui/common/objectnames.h"

#include "data/database.h"
#include "data/errors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace corvane {

namespace {

const QString kForm = QStringLiteral("frmSetup");

// The combo's signals stay blocked while it is refilled: clear(), addItems() and setEditText()
// would emit editTextChanged and start another run() from inside showFields(). The text is set
// last because adding items to an empty combo makes the first one current.
void setList(QComboBox *combo, const QStringList &items, const QString &text)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
}

} // namespace

CityDataPage::CityDataPage(Database &weather, Database &weatherCust, QWidget *parent)
    : QWidget(parent)
    , m_controller(weather, weatherCust)
    , m_weatherCust(weatherCust)
{
    setObjectName(QStringLiteral("CityData"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const char *comboCaptions[ListCount] = {"State:", "City:"};
    for (int i = 0; i < ListCount; ++i) {
        cmbbindata[i] = new QComboBox(this);
        cmbbindata[i]->setObjectName(element("cmbbindata", i));
        cmbbindata[i]->setEditable(true);
        // Without NoInsert, pressing Enter would add the typed text to the drop-down list, which
        // should hold only what the controller supplies.
        cmbbindata[i]->setInsertPolicy(QComboBox::NoInsert);
        form->addRow(QLatin1String(comboCaptions[i]), cmbbindata[i]);
    }
    const char *numberCaptions[ValueCount] = {
        "Elevation (feet):",    "Latitude (degrees north):", "Heating 99% Dry Bulb:",   "Cooling 1% Dry Bulb:",
        "Coincident Wet Bulb:", "Design Grains (55% RH):",   "Design Grains (50% RH):", "Design Grains (45% RH):"};
    // One validator serves all the number fields and belongs to the page. It limits typing, not
    // setText(), so showFields() can still put in whatever text the controller holds.
    auto *wholeNumbers = new QIntValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), this);
    for (int i = 0; i < ValueCount; ++i) {
        fpBin[i] = new QLineEdit(this);
        fpBin[i]->setObjectName(element("fpBin", i));
        fpBin[i]->setValidator(wholeNumbers);
        form->addRow(QLatin1String(numberCaptions[i]), fpBin[i]);
    }

    auto *range = new QGroupBox(QStringLiteral("Daily Range (DR)"), this);
    auto *rangeLayout = new QHBoxLayout(range);
    m_rangeGroup = new QButtonGroup(this);
    const char *rangeCaptions[RangeCount] = {"High", "Medium", "Low"};
    for (int i = RangeLow; i >= RangeHigh; --i) { // shown Low, Medium, High
        optBinDR[i] = new QRadioButton(QLatin1String(rangeCaptions[i]), range);
        optBinDR[i]->setObjectName(element("optBinDR", i));
        // The button's id is its range number, not its place on screen, so checkedId() can go
        // straight into the controller's range field.
        m_rangeGroup->addButton(optBinDR[i], i);
        rangeLayout->addWidget(optBinDR[i]);
    }
    layout->addWidget(range);

    lblMJ8City = new QLabel(CityDataController::kMj8Label, this);
    lblMJ8City->setObjectName(QStringLiteral("lblMJ8City"));
    lblMJ8City->hide();
    layout->addWidget(lblMJ8City);

    auto *buttons = new QHBoxLayout;
    const char *buttonCaptions[ButtonCount] = {"Delete", "Add/Update"};
    for (int i = 0; i < ButtonCount; ++i) {
        vaBtn1[i] = new QPushButton(QLatin1String(buttonCaptions[i]), this);
        vaBtn1[i]->setObjectName(element("vaBtn1", i));
        buttons->addWidget(vaBtn1[i]);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    // editTextChanged comes both for typing and for picking from the list, so one connection
    // covers both ways of choosing.
    connect(cmbbindata[ListState], &QComboBox::editTextChanged, this, &CityDataPage::stateTyped);
    connect(cmbbindata[ListCity], &QComboBox::editTextChanged, this, &CityDataPage::cityTyped);
    connect(vaBtn1[ButtonDelete], &QPushButton::clicked, this, &CityDataPage::deleteClicked);
    connect(vaBtn1[ButtonAddUpdate], &QPushButton::clicked, this, &CityDataPage::addOrUpdateClicked);
}

// readFields() comes first so that the action works on what the user sees. showFields() follows
// even after a reported failure, which puts the widgets back in line with the controller.
template <class F>
void CityDataPage::run(const QString &procName, F &&action)
{
    readFields();
    TrapVoid(kForm, procName, std::forward<F>(action));
    showFields();
}

void CityDataPage::Form_Load()
{
    // A name longer than its column could not be stored: the combos take no more.
    const char *columns[2] = {"State", "City"};
    for (int i = 0; i < 2; ++i) {
        // When no width is known the combo keeps its limit as it was.
        if (const auto width = m_weatherCust.columnWidth(QStringLiteral("bindata_cust"), QLatin1String(columns[i])))
            cmbbindata[i]->lineEdit()->setMaxLength(*width);
    }
    run(QStringLiteral("Form_Load"), [this] { m_controller.fill(); });
}

void CityDataPage::stateTyped()
{
    run(QStringLiteral("cmbbindata_Change"), [this] { m_controller.stateChanged(); });
}

void CityDataPage::cityTyped()
{
    run(QStringLiteral("cmbbindata_Change"), [this] { m_controller.cityChanged(); });
}

void CityDataPage::deleteClicked()
{
    run(QStringLiteral("vaBtn1_Click"), [this] { m_controller.deleteCity(); });
}

void CityDataPage::addOrUpdateClicked()
{
    run(QStringLiteral("vaBtn1_Click"), [this] { m_controller.addOrUpdate(); });
}

// The numbers are passed on as text, unparsed. With no range button checked checkedId() is -1,
// which becomes NoRange.
void CityDataPage::readFields()
{
    CityDataController::Fields &f = m_controller.fields;
    f.state = cmbbindata[ListState]->currentText();
    f.city = cmbbindata[ListCity]->currentText();
    for (int i = 0; i < ValueCount; ++i)
        f.values[i] = fpBin[i]->text();
    f.range = m_rangeGroup->checkedId() < 0 ? CityDataController::NoRange : m_rangeGroup->checkedId();
}

void CityDataPage::showFields()
{
    const CityDataController::Fields &f = m_controller.fields;
    setList(cmbbindata[ListState], f.states, f.state);
    setList(cmbbindata[ListCity], f.cities, f.city);
    for (int i = 0; i < ValueCount; ++i)
        fpBin[i]->setText(f.values[i]);
    if (f.range == CityDataController::NoRange) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the buttons are cleared and then restored.
        m_rangeGroup->setExclusive(false);
        for (QRadioButton *option : optBinDR)
            option->setChecked(false);
        m_rangeGroup->setExclusive(true);
    } else {
        optBinDR[f.range]->setChecked(true);
    }
    lblMJ8City->setVisible(f.mj8Visible);
}

} // namespace corvane
