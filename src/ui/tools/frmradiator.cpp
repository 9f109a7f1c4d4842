#include "ui/tools/frmradiator.h"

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
const QString kForm = QStringLiteral("frmRadiator");

QStringList numbers(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list;
}
} // namespace

FrmRadiator::FrmRadiator(AppState &state, Job &job, QWidget *parent)
    : QWidget(parent, Qt::Window), m_state(state), m_job(job)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Corvane - Size to Radiation Calculator"));
    build();
    // A new job prepares the window afresh; an opened job brings its
    // systems, so that a list is never stored on a system of another job.
    connect(&m_job, &Job::newJobStarted, this,
            [this] { GuardEntry(kForm, QStringLiteral("Form_Load"), [&] { Prepare(); }); });
    connect(&m_job, &Job::jobLoaded, this,
            [this] { GuardEntry(kForm, QStringLiteral("RefreshSystems"), [&] { RefreshSystems(true); }); });
    GuardEntry(kForm, QStringLiteral("Form_Load"), [&] { Prepare(); });
    resize(1000, 640);
}

void FrmRadiator::build()
{
    auto *kinds = new QGroupBox(QStringLiteral("Radiator Type"), this);
    auto *media = new QGroupBox(QStringLiteral("Medium"), this);
    auto *kindGroup = new QButtonGroup(this);
    auto *mediumGroup = new QButtonGroup(this);
    const char *captions[] = {"Column Type", "Tube Type", "Wall Type", "Steam", "Water", "Cast Iron Baseboard",
                              "Fin Tube Baseboard"};
    auto *kindLayout = new QVBoxLayout(kinds);
    auto *mediumLayout = new QVBoxLayout(media);
    for (int i : {0, 1, 2, 5, 6, 3, 4}) {
        const bool medium = i == 3 || i == 4;
        optSteam[i] = new QRadioButton(QLatin1String(captions[i]), medium ? media : kinds);
        optSteam[i]->setObjectName(QStringLiteral("optSteam%1").arg(i));
        (medium ? mediumGroup : kindGroup)->addButton(optSteam[i], i);
        (medium ? mediumLayout : kindLayout)->addWidget(optSteam[i]);
    }
    auto onOption = [this](int id) {
        GuardEntry(kForm, QStringLiteral("optSteam_Click(%1)").arg(id), [&] {
            if (id == 3)
                chooseSteam();
            else if (id == 4)
                chooseWater();
            else
                chooseKind(id);
        });
    };
    connect(kindGroup, &QButtonGroup::idClicked, this, onOption);
    connect(mediumGroup, &QButtonGroup::idClicked, this, onOption);

    for (int i = 0; i < 7; ++i) {
        cmbtype[i] = new QComboBox(this);
        cmbtype[i]->setObjectName(QStringLiteral("cmbtype%1").arg(i));
        cmbtype[i]->setEditable(true);
        cmbtype[i]->setInsertPolicy(QComboBox::NoInsert);
        connect(cmbtype[i]->lineEdit(), &QLineEdit::textEdited, this, [this, i] {
            GuardEntry(kForm, QStringLiteral("cmbtype_Change(%1)").arg(i), [&] { boxTyped(i); });
        });
        connect(cmbtype[i], &QComboBox::activated, this, [this, i] {
            GuardEntry(kForm, QStringLiteral("cmbtype_Click(%1)").arg(i), [&] { boxPicked(i); });
        });
    }
    const char *labelTexts[] = {"Columns", "Height", "# of Sections"};
    for (int i = 0; i < 3; ++i) {
        lbltype[i] = new QLabel(QLatin1String(labelTexts[i]), this);
        lbltype[i]->setObjectName(QStringLiteral("lbltype%1").arg(i));
    }
    for (int i = 0; i < 4; ++i) {
        fpttext[i] = new QLineEdit(this);
        fpttext[i]->setObjectName(QStringLiteral("fpttext%1").arg(i));
        fpttext[i]->setReadOnly(true);
    }
    fpttext[3]->hide();
    const char *buttons[] = {"Close", "Add Radiator to Grid", "Remove Selected Radiator from Grid", "Print",
                             "Refresh Systems"};
    for (int i = 0; i < 5; ++i) {
        vbtrad[i] = new QPushButton(QLatin1String(buttons[i]), this);
        vbtrad[i]->setObjectName(QStringLiteral("vbtrad%1").arg(i));
    }
    connect(vbtrad[0], &QPushButton::clicked, this, &QWidget::hide);
    connect(vbtrad[1], &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vbtrad_Click(1)"), [&] { AddRadiator(); }); });
    connect(vbtrad[2], &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vbtrad_Click(2)"), [&] { RemoveSelected(); }); });
    connect(vbtrad[3], &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vbtrad_Click(3)"), [&] { Print(); }); });
    connect(vbtrad[4], &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vbtrad_Click(4)"), [&] { RefreshSystems(); }); });

    vsIL = new QTableWidget(0, 11, this);
    vsIL->setObjectName(QStringLiteral("vsIL1"));
    vsIL->setHorizontalHeaderLabels(tools::radiatorHeadings());
    vsIL->verticalHeader()->hide();
    vsIL->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsIL->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsIL->setSelectionMode(QAbstractItemView::SingleSelection);
    vsIL->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vsIL->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);

    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picRadiator"));
    picture->setMinimumSize(240, 160);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);

    auto *inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Avg Water Temp."), this), 0, 0);
    inputs->addWidget(cmbtype[5], 0, 1);
    for (int i = 0; i < 3; ++i) {
        inputs->addWidget(lbltype[i], i + 1, 0);
        inputs->addWidget(cmbtype[i], i + 1, 1);
    }
    inputs->addWidget(new QLabel(QStringLiteral("# of Radiators"), this), 4, 0);
    inputs->addWidget(cmbtype[3], 4, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Room Name"), this), 5, 0);
    inputs->addWidget(cmbtype[4], 5, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Sq. Ft. EDP ea."), this), 6, 0);
    inputs->addWidget(fpttext[0], 6, 1);
    inputs->addWidget(new QLabel(QStringLiteral("BTUH per radiator"), this), 7, 0);
    inputs->addWidget(fpttext[1], 7, 1);

    auto *options = new QVBoxLayout;
    options->addWidget(cmbtype[6]);
    options->addWidget(kinds);
    options->addWidget(media);
    options->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(options);
    top->addLayout(inputs, 1);
    top->addWidget(picture);
    auto *buttonRow = new QHBoxLayout;
    for (int i : {1, 2, 3, 4})
        buttonRow->addWidget(vbtrad[i]);
    buttonRow->addStretch(1);
    buttonRow->addWidget(new QLabel(QStringLiteral("Total BTUH"), this));
    buttonRow->addWidget(fpttext[2]);
    buttonRow->addWidget(vbtrad[0]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(vsIL, 1);
    layout->addLayout(buttonRow);
}

tools::EmitterKind FrmRadiator::kind() const
{
    if (optSteam[1]->isChecked())
        return tools::EmitterKind::Tube;
    if (optSteam[2]->isChecked())
        return tools::EmitterKind::Wall;
    if (optSteam[5]->isChecked())
        return tools::EmitterKind::CastBase;
    if (optSteam[6]->isChecked())
        return tools::EmitterKind::FinBase;
    return tools::EmitterKind::Column;
}

void FrmRadiator::typeInto(int box, const QString &text)
{
    cmbtype[box]->setEditText(text);
    boxTyped(box);
}

void FrmRadiator::pick(int box, int index)
{
    cmbtype[box]->setCurrentIndex(index);
    boxPicked(box);
}

void FrmRadiator::setList(int box, const QStringList &items)
{
    const QString text = cmbtype[box]->currentText();
    cmbtype[box]->clear();
    cmbtype[box]->addItems(items);
    cmbtype[box]->setEditText(text);
}

void FrmRadiator::showPicture(const QString &file)
{
    const QPixmap pixmap(m_state.dataPath(file));
    if (pixmap.isNull()) {
        picture->setPixmap(QPixmap());
        picture->setText(QStringLiteral("(picture %1 not found)").arg(file));
    } else {
        picture->setPixmap(pixmap);
    }
}

void FrmRadiator::setFactorFromTable()
{
    if (const auto factor = tools::OutputFactor(cmbtype[5]->currentText(), kind()))
        m_factor = *factor;
}

void FrmRadiator::Prepare()
{
    setRows({});
    optSteam[0]->setChecked(true);
    optSteam[4]->setChecked(true);
    cmbtype[5]->clear();
    cmbtype[5]->addItems(tools::waterTemperatures());
    cmbtype[5]->setEnabled(true);
    optSteam[3]->setEnabled(true);
    typeInto(5, QStringLiteral("180"));
    setFactorFromTable();
    lbltype[0]->setText(QStringLiteral("Columns"));
    lbltype[1]->setText(QStringLiteral("Height"));
    lbltype[2]->setText(QStringLiteral("# of Sections"));
    cmbtype[1]->setEnabled(true);
    cmbtype[2]->setEnabled(true);
    setList(2, numbers(1, 20));
    cmbtype[2]->setEditText(QStringLiteral("1"));
    setList(3, numbers(1, 20));
    cmbtype[3]->setEditText(QStringLiteral("1"));
    showPicture(tools::kindLook(tools::EmitterKind::Column).picture);

    loadSystemList();
    const std::vector<tools::SystemEntry> systems = tools::JobSystems(m_state.dbLoadData);
    if (systems.empty())
        prompt().message(QStringLiteral("No System found"));

    cmbtype[4]->clear();
    if (m_state.dbNames.isOpen()) {
        for (const setup::NameEntry &e : setup::ReadNameList(m_state.dbNames, setup::kRoomList))
            cmbtype[4]->addItem(e.name);
    }
    if (cmbtype[4]->count() > 0)
        cmbtype[4]->setCurrentIndex(0);

    if (m_state.dbRadiator.isOpen()) {
        const QStringList counts = tools::RadiatorCatalogue(m_state.dbRadiator).firstValues(tools::EmitterKind::Column);
        if (!counts.isEmpty()) {
            cmbtype[0]->clear();
            cmbtype[0]->addItems(counts);
            typeInto(0, counts.first());
        }
    }
    CalcBTUH();
}

// Fills the system chooser with the open job's systems (each entry keeps its
// node id) and shows the first with its stored list; false when there is none.
void FrmRadiator::loadSystemList()
{
    const std::vector<tools::SystemEntry> systems = tools::JobSystems(m_state.dbLoadData);
    cmbtype[6]->clear();
    for (const tools::SystemEntry &s : systems)
        cmbtype[6]->addItem(s.name, s.node);
    if (systems.empty()) {
        fpttext[3]->clear();
        setRows({});
        CalcTotalBTUH();
        return;
    }
    cmbtype[6]->setCurrentIndex(0);
    fpttext[3]->setText(QString::number(systems.front().node));
    setRows(tools::LoadRadiatorList(m_state.dbLoadData, systems.front().node));
    CalcTotalBTUH();
}

void FrmRadiator::RefreshSystems(bool quiet)
{
    if (tools::JobSystems(m_state.dbLoadData).empty()) {
        cmbtype[6]->clear();
        if (!quiet) {
            prompt().message(QStringLiteral("No System found"));
            return;
        }
    }
    loadSystemList();
    CalcBTUH();
}

void FrmRadiator::systemPicked(int index)
{
    setRows({});
    const QVariant node = cmbtype[6]->itemData(index);
    const bool exists = node.isValid() && tools::SystemExists(m_state.dbLoadData, node.toInt());
    if (!exists) {
        fpttext[3]->clear();
        prompt().message(QStringLiteral("No System found"));
    } else {
        fpttext[3]->setText(QString::number(node.toInt()));
        setRows(tools::LoadRadiatorList(m_state.dbLoadData, node.toInt()));
    }
    CalcTotalBTUH();
    CalcBTUH();
}

void FrmRadiator::chooseSteam()
{
    optSteam[3]->setChecked(true);
    typeInto(5, QStringLiteral("Steam"));
    m_factor = 240;
    cmbtype[5]->setEnabled(false);
}

void FrmRadiator::chooseWater()
{
    optSteam[4]->setChecked(true);
    typeInto(5, QStringLiteral("180"));
    setFactorFromTable();
    CalcBTUH();
    if (kind() == tools::EmitterKind::FinBase)
        fpttext[0]->clear();
    cmbtype[5]->setEnabled(true);
}

void FrmRadiator::chooseKind(int option)
{
    optSteam[option]->setChecked(true);
    const tools::EmitterKind k = kind();
    const tools::KindLook &look = tools::kindLook(k);
    if (k == tools::EmitterKind::FinBase) {
        chooseWater();
        optSteam[3]->setEnabled(false);
    } else {
        optSteam[3]->setEnabled(true);
        chooseSteam();
    }
    showPicture(look.picture);
    cmbtype[3]->setEditText(QStringLiteral("1"));
    if (k == tools::EmitterKind::CastBase || k == tools::EmitterKind::FinBase) {
        lbltype[0]->setText(look.label0);
        cmbtype[1]->setEnabled(false);
        cmbtype[2]->setEnabled(false);
        cmbtype[0]->clear();
        typeInto(0, QStringLiteral("1"));
        setList(0, numbers(1, 30));
        if (k == tools::EmitterKind::FinBase)
            setFactorFromTable();
        CalcBTUH();
        return;
    }
    cmbtype[1]->setEnabled(true);
    cmbtype[2]->setEnabled(true);
    lbltype[0]->setText(look.label0);
    lbltype[1]->setText(look.label1);
    lbltype[2]->setText(look.label2);
    const QStringList values = m_state.dbRadiator.isOpen()
                                   ? tools::RadiatorCatalogue(m_state.dbRadiator).firstValues(k)
                                   : QStringList();
    if (!values.isEmpty()) {
        cmbtype[0]->clear();
        typeInto(0, values.first());
        setList(0, values);
    }
    CalcBTUH();
}

void FrmRadiator::boxTyped(int box)
{
    switch (box) {
    case 0:
        firstDimension(true);
        break;
    case 1:
        secondDimension();
        break;
    case 5:
        setFactorFromTable();
        CalcBTUH();
        break;
    default: // 2, 3, 4, 6
        CalcBTUH();
        break;
    }
}

void FrmRadiator::boxPicked(int box)
{
    switch (box) {
    case 0:
        firstDimension(false);
        break;
    case 6:
        systemPicked(cmbtype[6]->currentIndex());
        break;
    default:
        boxTyped(box);
        break;
    }
}

void FrmRadiator::firstDimension(bool typed)
{
    const tools::EmitterKind k = kind();
    const QString first = cmbtype[0]->currentText();
    if (k == tools::EmitterKind::CastBase) {
        fpttext[0]->setText(NumberText(tools::CastBaseEdr(Val(first))));
    } else if (k == tools::EmitterKind::FinBase) {
        fpttext[0]->clear();
    } else if (m_state.dbRadiator.isOpen()) {
        const tools::RadiatorCatalogue cat(m_state.dbRadiator);
        if (k == tools::EmitterKind::Wall) {
            const QStringList widths = cat.wallWidths(first);
            if (!widths.isEmpty()) {
                cmbtype[1]->clear();
                cmbtype[1]->setEditText(widths.first());
                setList(1, widths);
                const auto thick = cat.wallThicknesses(first, widths.first());
                if (!thick.empty()) {
                    QStringList list;
                    for (const auto &t : thick)
                        list << t.value;
                    cmbtype[2]->clear();
                    cmbtype[2]->addItems(list);
                    cmbtype[2]->setEditText(thick.front().value);
                    fpttext[0]->setText(thick.front().sqFt);
                }
            }
        } else {
            const auto heights = cat.heights(k, first);
            if (!heights.empty()) {
                QStringList list;
                for (const auto &h : heights)
                    list << h.value;
                cmbtype[1]->clear();
                cmbtype[1]->setEditText(heights.front().value);
                secondDimension();
                fpttext[0]->setText(heights.front().sqFt);
                setList(1, list);
            }
            if (typed) {
                setList(2, numbers(1, 20));
                cmbtype[2]->setEditText(QStringLiteral("1"));
            }
        }
    }
    CalcBTUH();
}

void FrmRadiator::secondDimension()
{
    const tools::EmitterKind k = kind();
    if (m_state.dbRadiator.isOpen()) {
        const tools::RadiatorCatalogue cat(m_state.dbRadiator);
        std::optional<QString> sq;
        if (k == tools::EmitterKind::Column || k == tools::EmitterKind::Tube)
            sq = cat.sqFt(k, cmbtype[0]->currentText(), cmbtype[1]->currentText());
        else if (k == tools::EmitterKind::Wall)
            sq = cat.wallSqFt(cmbtype[0]->currentText(), cmbtype[1]->currentText(), cmbtype[2]->currentText());
        if (sq)
            fpttext[0]->setText(*sq);
    }
    CalcBTUH();
}

void FrmRadiator::CalcBTUH()
{
    tools::EmitterInputs in;
    in.kind = kind();
    in.steam = optSteam[3]->isChecked();
    in.box0 = cmbtype[0]->currentText();
    in.box1 = cmbtype[1]->currentText();
    in.box2 = cmbtype[2]->currentText();
    in.edr = fpttext[0]->text();
    in.factor = m_factor;
    fpttext[1]->setText(NumberText(tools::CalcBTUH(in)));
}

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

void FrmRadiator::CalcTotalBTUH()
{
    fpttext[2]->setText(tools::RadiatorTotal(rows()));
}

void FrmRadiator::storeAndExport()
{
    bool ok = false;
    const int node = fpttext[3]->text().toInt(&ok);
    if (ok)
        tools::StoreRadiatorList(m_state.dbLoadData, node, rows(), fpttext[2]->text());
    WriteData();
}

void FrmRadiator::WriteData()
{
    tools::WriteRadiatorExport(m_state.dbLoadData, m_state.dataPath(QStringLiteral("sendradfile.txt")),
                               m_job.jobNumber());
}

void FrmRadiator::AddRadiator()
{
    if (optSteam[0]->isChecked() || optSteam[1]->isChecked() || optSteam[2]->isChecked() || optSteam[5]->isChecked()
        || optSteam[6]->isChecked()) {
        tools::RadiatorEntry e;
        e.kind = kind();
        e.room = cmbtype[4]->currentText();
        e.quantity = cmbtype[3]->currentText();
        e.box0 = cmbtype[0]->currentText();
        e.box1 = cmbtype[1]->currentText();
        e.box2 = cmbtype[2]->currentText();
        e.edr = fpttext[0]->text();
        e.btuh = fpttext[1]->text();
        std::vector<tools::RadiatorRow> list = rows();
        list.push_back(tools::BuildRadiatorRow(e));
        setRows(list);
    }
    CalcTotalBTUH();
    storeAndExport();
}

void FrmRadiator::RemoveSelected()
{
    const QList<QTableWidgetSelectionRange> selection = vsIL->selectedRanges();
    if (vsIL->rowCount() > 0 && !selection.isEmpty()) {
        vsIL->removeRow(selection.first().topRow());
        CalcTotalBTUH();
    } else if (vsIL->rowCount() > 0) {
        prompt().message(QStringLiteral("Please select the desired row to delete."));
    }
    storeAndExport();
}

tools::RadiatorPrintInputs FrmRadiator::printInputs() const
{
    tools::RadiatorPrintInputs in;
    if (fillPrintInputs)
        fillPrintInputs(in);
    in.systemName = cmbtype[6]->currentText();
    in.total = fpttext[2]->text();
    in.rows = rows();
    return in;
}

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
