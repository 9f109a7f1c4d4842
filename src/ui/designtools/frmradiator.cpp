/*
 * Sizes radiators from catalogue dimensions, keeps a list of them for each system of the open job
 * and writes that list to the job database and an export file. A change in a box runs boxTyped or
 * boxPicked, which refill the dependent boxes and the EDR text and end in CalcBTUH. The inputs
 * live in the widgets themselves, apart from m_factor, and the grid is the window's only copy of
 * the list. Changes to the list go through the grid, then CalcTotalBTUH, then storeAndExport, in
 * that order, because the store takes the total from its text box. The hidden system id box
 * decides which system is written.
 */
#include "ui/designtools/frmradiator.h"

#include "data/appstate.h"
#include "data/numbers.h"
#include "data/prompt.h"
#include "data/setup/namelists.h"
#include "job/job.h"
#include "ui/common/entryguard.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {
// Serves both as the window's object name and as the form name handed to GuardEntry by the
// handlers.
const QString kForm = QStringLiteral("frmRadiator");

// Both ends are included: numbers(1, 20) gives "1" to "20". A start above the end gives an empty
// list.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list;
}
} // namespace

// build() has to come first, since Prepare() and RefreshSystems() write straight into the widgets
// it creates.
FrmRadiator::FrmRadiator(AppState &state, Job &job, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_job(job)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Corvane - Size to Radiation Calculator"));
    build();
    // A new job prepares the window afresh; an opened job brings its
    // systems, so that a list is never stored on a system of another job.
    connect(&m_job, &Job::newJobStarted, this,
            [this] { GuardEntry(kForm, QStringLiteral("Form_Load"), [&] { Prepare(); }); });
    // Quiet, because opening a job that has no systems should not raise a message.
    connect(&m_job, &Job::jobLoaded, this,
            [this] { GuardEntry(kForm, QStringLiteral("RefreshSystems"), [&] { RefreshSystems(true); }); });
    GuardEntry(kForm, QStringLiteral("Form_Load"), [&] { Prepare(); });
    resize(1000, 640);
}

void FrmRadiator::build()
{
    auto *kinds = new QGroupBox(QStringLiteral("Radiator Type"), this);
    auto *media = new QGroupBox(QStringLiteral("Medium"), this);
    // Two groups, so that the radiator type and the medium are chosen independently. Each button's
    // group id is its option number, which onOption receives.
    auto *kindGroup = new QButtonGroup(this);
    auto *mediumGroup = new QButtonGroup(this);
    const char *captions[] = {"Column Type", "Tube Type",           "Wall Type",         "Steam",
                              "Water",       "Cast Iron Baseboard", "Fin Tube Baseboard"};
    auto *kindLayout = new QVBoxLayout(kinds);
    auto *mediumLayout = new QVBoxLayout(media);
    // The option number indexes both optSteam and captions, so the captions must stay in the order
    // of the enum values. The loop order only sets the layout: the two media are numbered between
    // the wall and baseboard types but shown in their own box.
    for (int i : {KindColumn, KindTube, KindWall, KindCastBase, KindFinBase, MediumSteam, MediumWater}) {
        const bool medium = i == MediumSteam || i == MediumWater;
        optSteam[i] = new QRadioButton(QLatin1String(captions[i]), medium ? media : kinds);
        optSteam[i]->setObjectName(QStringLiteral("optSteam%1").arg(i));
        (medium ? mediumGroup : kindGroup)->addButton(optSteam[i], i);
        (medium ? mediumLayout : kindLayout)->addWidget(optSteam[i]);
    }
    // idClicked comes from clicks and not from setChecked(), so the choose methods can check their
    // own button without being entered again.
    auto onOption = [this](int id) {
        GuardEntry(kForm, QStringLiteral("optSteam_Click(%1)").arg(id), [&] {
            if (id == MediumSteam)
                chooseSteam();
            else if (id == MediumWater)
                chooseWater();
            else
                chooseKind(id);
        });
    };
    connect(kindGroup, &QButtonGroup::idClicked, this, onOption);
    connect(mediumGroup, &QButtonGroup::idClicked, this, onOption);

    for (int i = 0; i < BoxCount; ++i) {
        cmbtype[i] = new QComboBox(this);
        cmbtype[i]->setObjectName(QStringLiteral("cmbtype%1").arg(i));
        cmbtype[i]->setEditable(true);
        // Text confirmed with Enter stays in the edit field and is not added to the list.
        cmbtype[i]->setInsertPolicy(QComboBox::NoInsert);
        // textEdited reports the user's typing only. Text set by setEditText() does not arrive
        // here, which is why typeInto() calls boxTyped() itself.
        connect(cmbtype[i]->lineEdit(), &QLineEdit::textEdited, this,
                [this, i] { GuardEntry(kForm, QStringLiteral("cmbtype_Change(%1)").arg(i), [&] { boxTyped(i); }); });
        // activated is likewise raised by the user's choice and not by setCurrentIndex(), so
        // filling a list does not set off boxPicked().
        connect(cmbtype[i], &QComboBox::activated, this,
                [this, i] { GuardEntry(kForm, QStringLiteral("cmbtype_Click(%1)").arg(i), [&] { boxPicked(i); }); });
    }
    const char *labelTexts[] = {"Columns", "Height", "# of Sections"};
    for (int i = BoxDimension1; i <= BoxDimension3; ++i) {
        lbltype[i] = new QLabel(QLatin1String(labelTexts[i]), this);
        lbltype[i]->setObjectName(QStringLiteral("lbltype%1").arg(i));
    }
    for (int i = 0; i < TextCount; ++i) {
        fpttext[i] = new QLineEdit(this);
        fpttext[i]->setObjectName(QStringLiteral("fpttext%1").arg(i));
        fpttext[i]->setReadOnly(true);
    }
    // Holds the node id of the system on show and is read back by storeAndExport(). It is state
    // rather than something for the user to see.
    fpttext[TextSystemId]->hide();
    const char *buttons[] = {"Close", "Add Radiator to Grid", "Remove Selected Radiator from Grid", "Print",
                             "Refresh Systems"};
    for (int i = 0; i < ButtonCount; ++i) {
        vbtrad[i] = new QPushButton(QLatin1String(buttons[i]), this);
        vbtrad[i]->setObjectName(QStringLiteral("vbtrad%1").arg(i));
    }
    connect(vbtrad[ButtonClose], &QPushButton::clicked, this, &QWidget::hide);
    connect(vbtrad[ButtonAdd], &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vbtrad_Click(1)"), [&] { AddRadiator(); }); });
    connect(vbtrad[ButtonRemove], &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vbtrad_Click(2)"), [&] { RemoveSelected(); }); });
    connect(vbtrad[ButtonPrint], &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vbtrad_Click(3)"), [&] { Print(); }); });
    connect(vbtrad[ButtonRefresh], &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vbtrad_Click(4)"), [&] { RefreshSystems(); }); });

    // The 11 columns are also assumed by the cell loops in rows() and setRows(), so the three must
    // change together.
    vsIL = new QTableWidget(0, 11, this);
    vsIL->setObjectName(QStringLiteral("vsIL1"));
    vsIL->setHorizontalHeaderLabels(tools::radiatorHeadings());
    vsIL->verticalHeader()->hide();
    vsIL->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsIL->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsIL->setSelectionMode(QAbstractItemView::SingleSelection);
    // This call sets every column, so the exception for column 0 has to follow it.
    vsIL->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vsIL->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picRadiator"));
    picture->setMinimumSize(240, 160);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);

    auto *inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Avg Water Temp."), this), 0, 0);
    inputs->addWidget(cmbtype[BoxTemperature], 0, 1);
    // The dimension boxes take rows 1 to 3, between the temperature in row 0 and the number of
    // radiators in row 4.
    for (int i = BoxDimension1; i <= BoxDimension3; ++i) {
        inputs->addWidget(lbltype[i], i + 1, 0);
        inputs->addWidget(cmbtype[i], i + 1, 1);
    }
    inputs->addWidget(new QLabel(QStringLiteral("# of Radiators"), this), 4, 0);
    inputs->addWidget(cmbtype[BoxRadiators], 4, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Room Name"), this), 5, 0);
    inputs->addWidget(cmbtype[BoxRoom], 5, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Sq. Ft. EDP ea."), this), 6, 0);
    inputs->addWidget(fpttext[TextEdr], 6, 1);
    inputs->addWidget(new QLabel(QStringLiteral("BTUH per radiator"), this), 7, 0);
    inputs->addWidget(fpttext[TextBtuh], 7, 1);

    auto *options = new QVBoxLayout;
    options->addWidget(cmbtype[BoxSystem]);
    options->addWidget(kinds);
    options->addWidget(media);
    options->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(options);
    top->addLayout(inputs, 1);
    top->addWidget(picture);
    auto *buttonRow = new QHBoxLayout;
    for (int i : {ButtonAdd, ButtonRemove, ButtonPrint, ButtonRefresh})
        buttonRow->addWidget(vbtrad[i]);
    buttonRow->addStretch(1);
    buttonRow->addWidget(new QLabel(QStringLiteral("Total BTUH"), this));
    buttonRow->addWidget(fpttext[TextTotal]);
    buttonRow->addWidget(vbtrad[ButtonClose]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(vsIL, 1);
    layout->addLayout(buttonRow);
}

// Reads the type from the radio buttons each time, so a button must be checked before anything
// that depends on the type runs. Column is the answer when none of the other four is checked.
tools::EmitterKind FrmRadiator::kind() const
{
    if (optSteam[KindTube]->isChecked())
        return tools::EmitterKind::Tube;
    if (optSteam[KindWall]->isChecked())
        return tools::EmitterKind::Wall;
    if (optSteam[KindCastBase]->isChecked())
        return tools::EmitterKind::CastBase;
    if (optSteam[KindFinBase]->isChecked())
        return tools::EmitterKind::FinBase;
    return tools::EmitterKind::Column;
}

// Sets the text and then runs the same steps as typing by hand, including the recalculation.
void FrmRadiator::typeInto(int box, const QString &text)
{
    cmbtype[box]->setEditText(text);
    boxTyped(box);
}

// Does in code what choosing a list entry does by hand, since setCurrentIndex() alone raises no
// activated signal.
void FrmRadiator::pick(int box, int index)
{
    cmbtype[box]->setCurrentIndex(index);
    boxPicked(box);
}

// Replaces the choices but keeps the text. clear() empties the edit field and addItems() then
// selects the first entry, so the text is saved before and put back after. With "8" in the box, a
// new list of 1 to 20 still leaves "8" rather than "1".
void FrmRadiator::setList(int box, const QStringList &items)
{
    const QString text = cmbtype[box]->currentText();
    cmbtype[box]->clear();
    cmbtype[box]->addItems(items);
    cmbtype[box]->setEditText(text);
}

void FrmRadiator::showPicture(const QString &file)
{
    // The pixmap is null when the file is missing or cannot be read as an image; the label then
    // names the file instead.
    const QPixmap pixmap(m_state.dataPath(file));
    if (pixmap.isNull()) {
        picture->setPixmap(QPixmap());
        picture->setText(QStringLiteral("(picture %1 not found)").arg(file));
    } else {
        picture->setPixmap(pixmap);
    }
}

// Looks the factor up by the temperature text and the chosen type. When the table gives none,
// m_factor keeps its last value, so an unfinished entry does not wipe it.
void FrmRadiator::setFactorFromTable()
{
    if (const auto factor = tools::OutputFactor(cmbtype[BoxTemperature]->currentText(), kind()))
        m_factor = *factor;
}

// Puts the window in its starting state: column type, water at 180, one section, one radiator and
// the first system's list. The radio buttons are set before the temperature is typed because the
// factor lookup depends on kind().
void FrmRadiator::Prepare()
{
    setRows({});
    optSteam[KindColumn]->setChecked(true);
    optSteam[MediumWater]->setChecked(true);
    cmbtype[BoxTemperature]->clear();
    cmbtype[BoxTemperature]->addItems(tools::waterTemperatures());
    cmbtype[BoxTemperature]->setEnabled(true);
    optSteam[MediumSteam]->setEnabled(true);
    typeInto(BoxTemperature, QStringLiteral("180"));
    setFactorFromTable();
    lbltype[BoxDimension1]->setText(QStringLiteral("Columns"));
    lbltype[BoxDimension2]->setText(QStringLiteral("Height"));
    lbltype[BoxDimension3]->setText(QStringLiteral("# of Sections"));
    cmbtype[BoxDimension2]->setEnabled(true);
    cmbtype[BoxDimension3]->setEnabled(true);
    setList(BoxDimension3, numbers(1, 20));
    cmbtype[BoxDimension3]->setEditText(QStringLiteral("1"));
    setList(BoxRadiators, numbers(1, 20));
    cmbtype[BoxRadiators]->setEditText(QStringLiteral("1"));
    showPicture(tools::kindLook(tools::EmitterKind::Column).picture);

    loadSystemList();
    // loadSystemList() says nothing when the job has no systems, so the systems are read again
    // here to decide on the message.
    const std::vector<tools::SystemEntry> systems = tools::JobSystems(m_state.dbLoadData);
    if (systems.empty())
        prompt().message(QStringLiteral("No System found"));

    cmbtype[BoxRoom]->clear();
    if (m_state.dbNames.isOpen()) {
        for (const setup::NameEntry &e : setup::ReadNameList(m_state.dbNames, setup::kRoomList))
            cmbtype[BoxRoom]->addItem(e.name);
    }
    if (cmbtype[BoxRoom]->count() > 0)
        cmbtype[BoxRoom]->setCurrentIndex(0);

    // Typing the first catalogue value runs firstDimension(), which fills the heights and the EDR
    // and sets the sections to 1. With the catalogue closed this is skipped and only the
    // CalcBTUH() below runs.
    if (m_state.dbRadiator.isOpen()) {
        const QStringList counts = tools::RadiatorCatalogue(m_state.dbRadiator).firstValues(tools::EmitterKind::Column);
        if (!counts.isEmpty()) {
            cmbtype[BoxDimension1]->clear();
            cmbtype[BoxDimension1]->addItems(counts);
            typeInto(BoxDimension1, counts.first());
        }
    }
    CalcBTUH();
}

// Fills the system chooser with the open job's systems (each entry keeps its
// node id) and shows the first with its stored list; false when there is none.
void FrmRadiator::loadSystemList()
{
    const std::vector<tools::SystemEntry> systems = tools::JobSystems(m_state.dbLoadData);
    cmbtype[BoxSystem]->clear();
    for (const tools::SystemEntry &s : systems)
        cmbtype[BoxSystem]->addItem(s.name, s.node);
    if (systems.empty()) {
        // An empty id makes storeAndExport() skip the store, so a list cannot be written while no
        // system is chosen.
        fpttext[TextSystemId]->clear();
        setRows({});
        CalcTotalBTUH();
        return;
    }
    // setCurrentIndex() does not run systemPicked(), so the id and the rows are set by hand below.
    // Both must come from the same system, since the id decides where the rows are later stored.
    cmbtype[BoxSystem]->setCurrentIndex(0);
    fpttext[TextSystemId]->setText(QString::number(systems.front().node));
    setRows(tools::LoadRadiatorList(m_state.dbLoadData, systems.front().node));
    CalcTotalBTUH();
}

// With systems present, reloads the chooser and goes back to the first one. With none, a quiet
// call goes on to loadSystemList(), which also clears the id, the rows and the total of the job
// shown before.
void FrmRadiator::RefreshSystems(bool quiet)
{
    if (tools::JobSystems(m_state.dbLoadData).empty()) {
        cmbtype[BoxSystem]->clear();
        if (!quiet) {
            prompt().message(QStringLiteral("No System found"));
            return;
        }
    }
    loadSystemList();
    CalcBTUH();
}

// Looks the node up in the database again, as the chooser may have been filled before the system
// was removed. An index of -1 gives an invalid QVariant and counts as not found.
void FrmRadiator::systemPicked(int index)
{
    setRows({});
    const QVariant node = cmbtype[BoxSystem]->itemData(index);
    const bool exists = node.isValid() && tools::SystemExists(m_state.dbLoadData, node.toInt());
    if (!exists) {
        fpttext[TextSystemId]->clear();
        prompt().message(QStringLiteral("No System found"));
    } else {
        fpttext[TextSystemId]->setText(QString::number(node.toInt()));
        setRows(tools::LoadRadiatorList(m_state.dbLoadData, node.toInt()));
    }
    CalcTotalBTUH();
    CalcBTUH();
}

// Shows "Steam" in the temperature box and locks it, because steam uses the fixed factor 240. The
// factor is assigned after typeInto(), since typing runs setFactorFromTable(), which could replace
// it.
void FrmRadiator::chooseSteam()
{
    optSteam[MediumSteam]->setChecked(true);
    typeInto(BoxTemperature, QStringLiteral("Steam"));
    m_factor = 240;
    cmbtype[BoxTemperature]->setEnabled(false);
}

// Returns to 180 and the table factor, replacing the 240 that steam leaves in m_factor, and
// unlocks the temperature box.
void FrmRadiator::chooseWater()
{
    optSteam[MediumWater]->setChecked(true);
    typeInto(BoxTemperature, QStringLiteral("180"));
    setFactorFromTable();
    CalcBTUH();
    // Fin tube baseboard carries no EDR, so a value left from another type is removed.
    if (kind() == tools::EmitterKind::FinBase)
        fpttext[TextEdr]->clear();
    cmbtype[BoxTemperature]->setEnabled(true);
}

// Changing the type also resets the medium: fin tube baseboard goes to water with steam disabled,
// and the other types go to steam even if water was chosen before. The number of radiators returns
// to 1.
void FrmRadiator::chooseKind(int option)
{
    optSteam[option]->setChecked(true);
    const tools::EmitterKind k = kind();
    const tools::KindLook &look = tools::kindLook(k);
    if (k == tools::EmitterKind::FinBase) {
        chooseWater();
        optSteam[MediumSteam]->setEnabled(false);
    } else {
        optSteam[MediumSteam]->setEnabled(true);
        chooseSteam();
    }
    showPicture(look.picture);
    cmbtype[BoxRadiators]->setEditText(QStringLiteral("1"));
    // Baseboard has a single dimension, so the other two boxes are locked and the catalogue is not
    // asked.
    if (k == tools::EmitterKind::CastBase || k == tools::EmitterKind::FinBase) {
        lbltype[BoxDimension1]->setText(look.label0);
        cmbtype[BoxDimension2]->setEnabled(false);
        cmbtype[BoxDimension3]->setEnabled(false);
        // typeInto() runs firstDimension() for "1", which sets the cast iron EDR or clears the fin
        // tube one. setList() then adds the choices 1 to 30 and leaves the "1" in place.
        cmbtype[BoxDimension1]->clear();
        typeInto(BoxDimension1, QStringLiteral("1"));
        setList(BoxDimension1, numbers(1, 30));
        if (k == tools::EmitterKind::FinBase)
            setFactorFromTable();
        CalcBTUH();
        return;
    }
    cmbtype[BoxDimension2]->setEnabled(true);
    cmbtype[BoxDimension3]->setEnabled(true);
    lbltype[BoxDimension1]->setText(look.label0);
    lbltype[BoxDimension2]->setText(look.label1);
    lbltype[BoxDimension3]->setText(look.label2);
    // A closed catalogue counts as having no values, and the first box then keeps its present
    // content.
    const QStringList values = m_state.dbRadiator.isOpen() ? tools::RadiatorCatalogue(m_state.dbRadiator).firstValues(k)
                                                           : QStringList();
    if (!values.isEmpty()) {
        cmbtype[BoxDimension1]->clear();
        // Typing the first value also refills the boxes that depend on it, before its own list is
        // put in.
        typeInto(BoxDimension1, values.first());
        setList(BoxDimension1, values);
    }
    CalcBTUH();
}

// Common path for typing by hand and through typeInto(). Any new text takes the error look off the
// box, whether or not the new value is valid; AddRadiator() checks again.
void FrmRadiator::boxTyped(int box)
{
    showRefused(box, false);
    switch (box) {
    case BoxDimension1: firstDimension(true); break;
    case BoxDimension2: secondDimension(); break;
    case BoxTemperature:
        setFactorFromTable();
        CalcBTUH();
        break;
    default: // the third dimension, the radiators, the room, the system
        CalcBTUH();
        break;
    }
}

// Differs from typing in two cases: a first dimension from the list leaves the section count
// alone, and a system loads its stored list. The other boxes act as if typed.
void FrmRadiator::boxPicked(int box)
{
    showRefused(box, false);
    switch (box) {
    case BoxDimension1: firstDimension(false); break;
    case BoxSystem: systemPicked(cmbtype[BoxSystem]->currentIndex()); break;
    default: boxTyped(box); break;
    }
}

// Works out what follows from the first dimension. Cast iron computes its EDR from the number, fin
// tube has none, and the rest take the first matching catalogue entry for the following boxes and
// the EDR. If the catalogue has no match, those boxes and the EDR stay as they were.
void FrmRadiator::firstDimension(bool typed)
{
    const tools::EmitterKind k = kind();
    const QString first = cmbtype[BoxDimension1]->currentText();
    if (k == tools::EmitterKind::CastBase) {
        fpttext[TextEdr]->setText(NumberText(tools::CastBaseEdr(Val(first))));
    } else if (k == tools::EmitterKind::FinBase) {
        fpttext[TextEdr]->clear();
    } else if (m_state.dbRadiator.isOpen()) {
        const tools::RadiatorCatalogue cat(m_state.dbRadiator);
        if (k == tools::EmitterKind::Wall) {
            // Wall radiators narrow in steps: the first box gives the widths, then the first width
            // gives the thicknesses, and the first thickness supplies the EDR.
            const QStringList widths = cat.wallWidths(first);
            if (!widths.isEmpty()) {
                cmbtype[BoxDimension2]->clear();
                cmbtype[BoxDimension2]->setEditText(widths.first());
                setList(BoxDimension2, widths);
                const auto thick = cat.wallThicknesses(first, widths.first());
                if (!thick.empty()) {
                    QStringList list;
                    for (const auto &t : thick)
                        list << t.value;
                    cmbtype[BoxDimension3]->clear();
                    cmbtype[BoxDimension3]->addItems(list);
                    cmbtype[BoxDimension3]->setEditText(thick.front().value);
                    fpttext[TextEdr]->setText(thick.front().sqFt);
                }
            }
        } else {
            const auto heights = cat.heights(k, first);
            if (!heights.empty()) {
                QStringList list;
                for (const auto &h : heights)
                    list << h.value;
                cmbtype[BoxDimension2]->clear();
                cmbtype[BoxDimension2]->setEditText(heights.front().value);
                // Needs the height already in its box, as it looks the EDR up by the box texts.
                // The next line then puts in the EDR that came with the height, and the CalcBTUH()
                // at the end of the method uses that one.
                secondDimension();
                fpttext[TextEdr]->setText(heights.front().sqFt);
                setList(BoxDimension2, list);
            }
            // Only typing resets the sections. With 8 sections entered, picking another first
            // value from the list keeps 8, while typing one returns to 1.
            if (typed) {
                setList(BoxDimension3, numbers(1, 20));
                cmbtype[BoxDimension3]->setEditText(QStringLiteral("1"));
            }
        }
    }
    CalcBTUH();
}

// Looks up the EDR for the dimensions as they now stand. For baseboard sq stays empty, so the EDR
// set by firstDimension() is left alone, as it is when the catalogue has no match.
void FrmRadiator::secondDimension()
{
    const tools::EmitterKind k = kind();
    if (m_state.dbRadiator.isOpen()) {
        const tools::RadiatorCatalogue cat(m_state.dbRadiator);
        std::optional<QString> sq;
        if (k == tools::EmitterKind::Column || k == tools::EmitterKind::Tube)
            sq = cat.sqFt(k, cmbtype[BoxDimension1]->currentText(), cmbtype[BoxDimension2]->currentText());
        else if (k == tools::EmitterKind::Wall)
            sq = cat.wallSqFt(cmbtype[BoxDimension1]->currentText(), cmbtype[BoxDimension2]->currentText(),
                              cmbtype[BoxDimension3]->currentText());
        if (sq)
            fpttext[TextEdr]->setText(*sq);
    }
    CalcBTUH();
}

// Passes the box texts, the medium and m_factor to the calculation and shows the result. It looks
// nothing up, so the EDR and the factor must be up to date before it is called.
void FrmRadiator::CalcBTUH()
{
    tools::EmitterInputs in;
    in.kind = kind();
    in.steam = optSteam[MediumSteam]->isChecked();
    in.box0 = cmbtype[BoxDimension1]->currentText();
    in.box1 = cmbtype[BoxDimension2]->currentText();
    in.box2 = cmbtype[BoxDimension3]->currentText();
    in.edr = fpttext[TextEdr]->text();
    in.factor = m_factor;
    fpttext[TextBtuh]->setText(NumberText(tools::CalcBTUH(in)));
}

// Reads the list back out of the grid. A cell without an item counts as empty text.
std::vector<tools::RadiatorRow> FrmRadiator::rows() const
{
    std::vector<tools::RadiatorRow> out;
    for (int r = 0; r < vsIL->rowCount(); ++r) {
        tools::RadiatorRow row;
        for (int c = 0; c < 11; ++c)
            row[c] = vsIL->item(r, c) ? vsIL->item(r, c)->text() : QString();
        out.push_back(row);
    }
    return out;
}

void FrmRadiator::setRows(const std::vector<tools::RadiatorRow> &rows)
{
    // Dropping to zero rows first deletes the old items and any selection with them. The table
    // owns the new items.
    vsIL->setRowCount(0);
    vsIL->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < 11; ++c) {
            auto *item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment(Qt::AlignCenter);
            vsIL->setItem(r, c, item);
        }
    }
}

// Sums what the grid holds now, so it must run after the rows change and before storeAndExport(),
// which saves the text written here.
void FrmRadiator::CalcTotalBTUH()
{
    fpttext[TextTotal]->setText(tools::RadiatorTotal(rows()));
}

// Stores only when the id box holds a number; it is empty when no system is chosen. The export is
// written either way, and after the store, because it is made from the database and not from the
// grid.
void FrmRadiator::storeAndExport()
{
    bool ok = false;
    const int node = fpttext[TextSystemId]->text().toInt(&ok);
    if (ok)
        tools::StoreRadiatorList(m_state.dbLoadData, node, rows(), fpttext[TextTotal]->text());
    WriteData();
}

void FrmRadiator::WriteData()
{
    tools::WriteRadiatorExport(m_state.dbLoadData, m_state.dataPath(QStringLiteral("sendradfile.txt")),
                               m_job.jobNumber());
}

void FrmRadiator::AddRadiator()
{
    if (optSteam[KindColumn]->isChecked() || optSteam[KindTube]->isChecked() || optSteam[KindWall]->isChecked()
        || optSteam[KindCastBase]->isChecked() || optSteam[KindFinBase]->isChecked()) {
        tools::RadiatorEntry e;
        e.kind = kind();
        e.room = cmbtype[BoxRoom]->currentText();
        e.quantity = cmbtype[BoxRadiators]->currentText();
        e.box0 = cmbtype[BoxDimension1]->currentText();
        e.box1 = cmbtype[BoxDimension2]->currentText();
        e.box2 = cmbtype[BoxDimension3]->currentText();
        e.edr = fpttext[TextEdr]->text();
        e.btuh = fpttext[TextBtuh]->text();
        e.steam = optSteam[MediumSteam]->isChecked();
        e.factor = m_factor;
        // Refused values are marked and the method ends before the total, the store and the
        // export. Quantity maps to the number of radiators; the other EntryBox values count the
        // dimensions from 1, so 1 is BoxDimension1 and 3 is BoxDimension3.
        const std::vector<tools::EntryBox> refused = tools::RefusedEntryBoxes(e);
        if (!refused.empty()) {
            // A negative or endless count or size adds no row: the boxes
            // show the error look until they are typed again.
            for (const tools::EntryBox box : refused)
                showRefused(box == tools::EntryBox::Quantity ? BoxRadiators : BoxDimension1 + static_cast<int>(box) - 1,
                            true);
            return;
        }
        // The new row goes last. The whole grid is rebuilt, so a selected row loses its selection.
        std::vector<tools::RadiatorRow> list = rows();
        list.push_back(tools::BuildRadiatorRow(e));
        setRows(list);
    }
    CalcTotalBTUH();
    storeAndExport();
}

// Boxes numbered outside the span from the first dimension to the number of radiators are ignored,
// so boxTyped() can call this for whichever box changed. The empty style sheet and tooltip bring
// back the normal look.
void FrmRadiator::showRefused(int box, bool refused)
{
    if (box < BoxDimension1 || box > BoxRadiators)
        return;
    QComboBox *field = cmbtype[box];
    field->setProperty("refused", refused);
    field->setStyleSheet(refused ? QStringLiteral("QComboBox { background-color: #FF8080; }") : QString());
    field->setToolTip(refused ? QStringLiteral("Enter a number of 0 or more.") : QString());
}

// A box that was never marked has no such property, and the invalid QVariant reads as false.
bool FrmRadiator::showsRefused(int box) const
{
    return cmbtype[box]->property("refused").toBool();
}

void FrmRadiator::RemoveSelected()
{
    const QList<QTableWidgetSelectionRange> selection = vsIL->selectedRanges();
    // The grid allows one selected row at a time, so the first range is that row. With rows but no
    // selection the user is asked to choose one and nothing is removed.
    if (vsIL->rowCount() > 0 && !selection.isEmpty()) {
        vsIL->removeRow(selection.first().topRow());
        CalcTotalBTUH();
    } else if (vsIL->rowCount() > 0) {
        prompt().message(QStringLiteral("Please select the desired row to delete."));
    }
    storeAndExport();
}

// The optional hook runs first, so the system name, total and rows of this window replace whatever
// it put in those fields.
tools::RadiatorPrintInputs FrmRadiator::printInputs() const
{
    tools::RadiatorPrintInputs in;
    if (fillPrintInputs)
        fillPrintInputs(in);
    in.systemName = cmbtype[BoxSystem]->currentText();
    in.total = fpttext[TextTotal]->text();
    in.rows = rows();
    return in;
}

// Prints the system on show only, hence the hint when the job has more than one; the print still
// goes ahead after it. The printout goes nowhere if printReport is not set.
void FrmRadiator::Print()
{
    if (tools::JobSystems(m_state.dbLoadData).size() > 1)
        prompt().message(QStringLiteral("There are multiple systems, select the desired system, then click on the "
                                        "'Print' button for each system."));
    const tools::RadiatorPrintout printout = tools::BuildRadiatorPrintout(printInputs());
    if (printReport)
        printReport(printout);
}

void FrmRadiator::closeEvent(QCloseEvent *event)
{
    // The close box only hides the window; its list and inputs stay.
    event->ignore();
    hide();
}

} // namespace corvane
