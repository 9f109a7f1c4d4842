#include "ui/editors/frmblock.h"

#include "controls/calcfield/calcdouble.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/setup/namelists.h"
#include "job/job.h"
#include "job/quickentry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

const QString kFormName = QStringLiteral("frmblock");

constexpr int widthIndex(int row)
{
    return FrmBlock::widthField(row);
}
constexpr int lengthIndex(int row)
{
    return FrmBlock::lengthField(row);
}
constexpr int heightIndex(int row)
{
    return FrmBlock::heightField(row);
}
constexpr int areaIndex(int row)
{
    return FrmBlock::areaField(row);
}
constexpr int kTotalIndex = FrmBlock::kTotalArea;

} // namespace

FrmBlock::FrmBlock(AppState &state, Job &job, RoomEntry &roomEditor, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_state(state)
    , m_job(job)
    , m_room(roomEditor)
{
    setObjectName(kFormName);
    setWindowTitle(kCaption);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    const QStringList headings{
        QStringLiteral("Heigth"), QStringLiteral("Width"), QString(), QStringLiteral("Length"), QString(),
        QStringLiteral("Sq. Ft.")};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(new QLabel(headings[c], this), 0, c, Qt::AlignHCenter);
    for (int i = 0; i < 15; ++i) {
        cD1[i] = new quenta::calcDouble(this);
        cD1[i]->setObjectName(QStringLiteral("cD1_%1").arg(i));
        cD1[i]->setIndex(i);
        cD1[i]->setMinimumWidth(80);
        cD1[i]->setMinimumHeight(cD1[i]->sizeHint().height());
        connect(cD1[i], &quenta::calcDouble::Change, this, [this](int index) { cD1_Change(index); });
    }
    for (int r = 0; r < 5; ++r) {
        const int line = r + 1;
        fpdroom[areaIndex(r)] = new QLineEdit(this);
        cmbName[r] = new QComboBox(this);
        cmbName[r]->setObjectName(QStringLiteral("cmbName_%1").arg(r));
        cmbName[r]->setEditable(true);
        cmbName[r]->setInsertPolicy(QComboBox::NoInsert);
        cmbName[r]->setMinimumWidth(180);
        grid->addWidget(cD1[heightIndex(r)], line, 0);
        grid->addWidget(cD1[widthIndex(r)], line, 1);
        grid->addWidget(new QLabel(QStringLiteral("X"), this), line, 2);
        grid->addWidget(cD1[lengthIndex(r)], line, 3);
        grid->addWidget(new QLabel(QStringLiteral("="), this), line, 4);
        grid->addWidget(fpdroom[areaIndex(r)], line, 5);
        grid->addWidget(cmbName[r], line, 6);
    }
    fpdroom[kTotalIndex] = new QLineEdit(this);
    for (int i = 0; i < 21; ++i) {
        if (!fpdroom[i])
            continue;
        fpdroom[i]->setObjectName(QStringLiteral("fpdroom_%1").arg(i));
        fpdroom[i]->setReadOnly(true);
        fpdroom[i]->setAlignment(Qt::AlignRight);
        fpdroom[i]->setMinimumWidth(80);
    }
    grid->addWidget(new QLabel(QStringLiteral("Total"), this), 6, 4, Qt::AlignRight);
    grid->addWidget(fpdroom[kTotalIndex], 6, 5);
    grid->setColumnStretch(6, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    vaBtn1 = new QPushButton(kCaption, this);
    vaBtn1->setObjectName(QStringLiteral("vaBtn1"));
    vaBtn2 = new QPushButton(QStringLiteral("Close"), this);
    vaBtn2->setObjectName(QStringLiteral("vaBtn2"));
    buttons->addWidget(vaBtn1);
    buttons->addWidget(vaBtn2);
    outer->addLayout(buttons);
    connect(vaBtn1, &QPushButton::clicked, this, [this] { vaBtn1_Click(); });
    connect(vaBtn2, &QPushButton::clicked, this, [this] { close(); });
    Form_Load();
}

void FrmBlock::Form_Load()
{
    TrapVoid(kFormName, QStringLiteral("Form_Load()"), [&] {
        const QStringList names = setup::NameListNames(m_state.dbNames, QStringLiteral("Room"));
        for (QComboBox *box : cmbName) {
            box->clear();
            box->addItems(names);
            box->setEditText(names.isEmpty() ? QString() : names.first());
        }
    });
}

void FrmBlock::cD1_Change(int index)
{
    if (index == heightIndex(0)) {
        for (int r = 1; r < 5; ++r)
            cD1[heightIndex(r)]->setText(cD1[index]->Text());
    }
    std::array<double, 5> widths{};
    std::array<double, 5> lengths{};
    for (int r = 0; r < 5; ++r) {
        widths[r] = cD1[widthIndex(r)]->DoubleValue();
        lengths[r] = cD1[lengthIndex(r)]->DoubleValue();
    }
    const BlockAreas areas = BlockRoomAreas(widths, lengths);
    for (int r = 0; r < 5; ++r)
        fpdroom[areaIndex(r)]->setText(NumberText(areas.rows[r]));
    fpdroom[kTotalIndex]->setText(NumberText(areas.total));
}

void FrmBlock::vaBtn1_Click()
{
    std::array<BlockRoomRow, 5> rows;
    for (int r = 0; r < 5; ++r)
        rows[r] = {cD1[heightIndex(r)]->Text(), cD1[widthIndex(r)]->Text(), cD1[lengthIndex(r)]->Text(),
                   cmbName[r]->currentText()};
    TrapVoid(kFormName, QStringLiteral("vaBtn1_Click()"), [&] { AddRoomsFromBlock(m_job, m_room, rows); });
    close();
}

} // namespace corvane
