// The controls and captions of the job information form.
#include "controls/calcfield/calcdouble.h"
#include "ui/editors/frmcustinfo.h"

#include "calc/design/jobinfo.h"
#include "ui/common/objectnames.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The calculator field offers the layout no size of its own, so a form row
// would give it only its caption's height and cut off the digits. It gets
// the height a text box needs for the field's font.
void fitHeightToFont(CalcField *field)
{
    // The probe is never shown; it only lets Qt work out the height of a line edit for this font.
    // The font must be set before sizeHint is asked, or the height would be that of the default
    // font. The result is fixed, so a later change of the field's font needs another call.
    QLineEdit probe;
    probe.setFont(field->Font());
    field->setFixedHeight(probe.sizeHint().height());
}

} // namespace

// Puts a row of page buttons above a stack that holds the design page and the notes page. Widgets
// made with the form as parent move to the page or group whose layout takes them, and Qt's parent
// ownership frees them with the form.
void FrmCustInfo::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *switchRow = new QHBoxLayout;
    auto *notesGroup = new QButtonGroup(this);
    const char *notesCaptions[PageCount] = {"Job Settings/Design Conditions", "Notes"};
    for (int i = 0; i < PageCount; ++i) {
        vbtNotes[i] = named(new QPushButton(QLatin1String(notesCaptions[i]), this), element("vbtNotes", i));
        vbtNotes[i]->setCheckable(true);
        // The group is exclusive by default, so checking one button releases the other. The id is
        // the button's place in the caption list, so a new page needs its caption at the position
        // of its Page constant.
        notesGroup->addButton(vbtNotes[i], i);
        switchRow->addWidget(vbtNotes[i]);
    }
    vbtNotes[PageConditions]->setChecked(true);
    switchRow->addStretch();
    layout->addLayout(switchRow);

    m_pages = new QStackedWidget(this);
    m_designPage = buildDesignPage();
    m_pages->addWidget(m_designPage);
    frameNotes = named(new QGroupBox(QStringLiteral("Installation Notes"), this), QStringLiteral("frameNotes"));
    auto *notesLayout = new QVBoxLayout(frameNotes);
    // The notes carry the txtcust name with number 24 but have a member of their own, because they
    // need a multi-line editor and the customer fields are line edits.
    txtcust24 = named(new QPlainTextEdit(frameNotes), element("txtcust", 24));
    notesLayout->addWidget(txtcust24);
    m_pages->addWidget(frameNotes);
    m_pages->setCurrentWidget(m_designPage);
    layout->addWidget(m_pages);
}

QWidget *FrmCustInfo::buildDesignPage()
{
    auto *page = new QWidget(this);
    auto *columns = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    columns->addLayout(left);
    columns->addWidget(buildCustomerGroup());

    // Outdoor design conditions.
    auto *outdoor = named(new QGroupBox(QStringLiteral("Outdoor Design Conditions"), page),
                          QStringLiteral("frameOutdoor"));
    auto *outdoorForm = new QFormLayout(outdoor);
    cmbbindata[ListState] = named(new QComboBox(outdoor), element("cmbbindata", ListState));
    cmbbindata[ListCity] = named(new QComboBox(outdoor), element("cmbbindata", ListCity));
    outdoorForm->addRow(QStringLiteral("State:"), cmbbindata[ListState]);
    outdoorForm->addRow(QStringLiteral("City:"), cmbbindata[ListCity]);
    // The temperature fields are made before the indoor group exists, because the outdoor and the
    // indoor rows both take theirs from this array. They start as children of the page, and addRow
    // moves each into its group box.
    for (int i = 0; i < TemperatureCount; ++i) {
        cD1[i] = named(new CalcField(page), element("cD1", i));
        cD1[i]->setIndex(i);
        fitHeightToFont(cD1[i]);
    }
    outdoorForm->addRow(QStringLiteral("Winter:"), cD1[WinterOutdoor]);
    outdoorForm->addRow(QStringLiteral("Summer:"), cD1[SummerOutdoor]);
    const char *binCaptions[CityValueCount] = {"Elevation:", "Latitude:", "Daily Range:"};
    for (int i = 0; i < CityValueCount; ++i) {
        lblBinData[i] = named(new QLabel(outdoor), element("lblBinData", i));
        outdoorForm->addRow(QLatin1String(binCaptions[i]), lblBinData[i]);
    }
    // Gets no row in the form layout and stays hidden and read-only, so it can hold a text that
    // the user neither sees nor edits.
    txtDR = named(new QLineEdit(outdoor), QStringLiteral("txtDR"));
    txtDR->setReadOnly(true);
    txtDR->hide();
    vbtnav0 = named(new QPushButton(QStringLiteral("Save as Default"), outdoor), element("vbtnav", 0));
    outdoorForm->addRow(vbtnav0);
    left->addWidget(outdoor);

    // Indoor design conditions.
    auto *indoor = named(new QGroupBox(QStringLiteral("Indoor Design Conditions"), page),
                         QStringLiteral("frameIndoor"));
    auto *indoorForm = new QFormLayout(indoor);
    indoorForm->addRow(QStringLiteral("Winter:"), cD1[WinterIndoor]);
    indoorForm->addRow(QStringLiteral("Summer:"), cD1[SummerIndoor]);
    cmbRH = named(new QComboBox(indoor), QStringLiteral("cmbRH"));
    cmbRH->addItems(HumidityChoices());
    // A combo box selects its first entry when items are added to an empty list. Setting -1 undoes
    // that, so no humidity looks chosen before one is set.
    cmbRH->setCurrentIndex(-1);
    indoorForm->addRow(QStringLiteral("RH:"), cmbRH);
    left->addWidget(indoor);

    // Job options.
    auto *options = named(new QGroupBox(QStringLiteral("Job Options"), page), QStringLiteral("frameOptions"));
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(new QLabel(QStringLiteral("Measure doors, windows, and skylights in:"), options));
    m_measureGroup = new QButtonGroup(this);
    const char *unitCaptions[MeasureCount] = {"Feet (ft)", "Inches (in)"};
    for (int i = 0; i < MeasureCount; ++i) {
        optMeasure[i] = named(new QRadioButton(QLatin1String(unitCaptions[i]), options), element("optMeasure", i));
        m_measureGroup->addButton(optMeasure[i], i);
        optionsLayout->addWidget(optMeasure[i]);
    }
    // An exclusive group can begin with nothing checked, so feet is checked here. After that a
    // click can move the choice but not clear it.
    optMeasure[MeasureFeet]->setChecked(true);
    left->addWidget(options);
    left->addStretch();
    return page;
}

QWidget *FrmCustInfo::buildCustomerGroup()
{
    auto *group = named(new QGroupBox(QStringLiteral("Customer Information"), this), QStringLiteral("frameCustomer"));
    auto *form = new QFormLayout(group);
    // Each entry pairs a place in txtcust with its caption, and the order of the list is the order
    // on the form. ImportConsultant writes to txtcust by number, so each number in its key list
    // needs an entry here.
    const std::pair<Customer, const char *> fields[] = {
        {CustName, "Customer Name:"},   {CustAddress1, "Address:"},
        {CustAddress2, "Address:"},     {CustCity, "City:"},
        {CustState, "State:"},          {CustZip, "Zip:"},
        {CustHomePhone, "Home Phone:"}, {CustWorkPhone, "Work Phone:"},
        {CustEmail, "Email:"},          {CustConsultant, "Sales Consultant:"},
        {CustJobNumber, "Job#:"}};
    for (const auto &[index, caption] : fields) {
        txtcust[index] = named(new QLineEdit(group), element("txtcust", index));
        form->addRow(QLatin1String(caption), txtcust[index]);
    }
    fpddate = named(new QDateEdit(group), QStringLiteral("fpddate"));
    fpddate->setCalendarPopup(true);
    fpddate->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    form->addRow(QStringLiteral("Date:"), fpddate);
    vbtnav31 = named(new QPushButton(QStringLiteral("Import"), group), element("vbtnav", 31));
    form->addRow(vbtnav31);
    return group;
}

} // namespace corvane
