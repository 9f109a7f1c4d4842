/*
 * Builds a tool window with two radio groups, direction and amount, and a table of what each of
 * the eight compass directions turns into. step() turns the two checked buttons into one rotation
 * step, and both the preview and Apply() take their step from it, so the table shows the turn that
 * Apply() hands to tools::RotateHouse. A click on an option goes through GuardEntry to preview(),
 * which only rewrites labels. The job is passed on for change in Apply() alone, after a Yes to the
 * question, with the controls disabled while it runs.
 */
#include "ui/designtools/frmrotate.h"

#include "data/prompt.h"
#include "job/job.h"
#include "designtools/bulkchange.h"
#include "ui/common/entryguard.h"
#include "ui/common/windowhelpers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

namespace {
const QString kForm = QStringLiteral("frmRotate");
}

FrmRotate::FrmRotate(Job &job, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_job(job)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Corvane - Rotate Items"));
    // Closing destroys the window, so a pointer kept to it elsewhere is dead after close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto *frame1 = new QGroupBox(QStringLiteral("Rotation Direction"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *dirLayout = new QVBoxLayout(frame1);
    auto *dirGroup = new QButtonGroup(this);
    // The captions follow the order of the Direction enum, because i picks the caption, the optDir
    // slot and the button id alike. The amounts below follow the Amount enum in the same way.
    const char *dirs[] = {"Clockwise", "Counterclockwise"};
    for (int i = 0; i < DirCount; ++i) {
        optDir[i] = new QRadioButton(QLatin1String(dirs[i]), frame1);
        optDir[i]->setObjectName(QStringLiteral("optDir%1").arg(i));
        dirGroup->addButton(optDir[i], i);
        dirLayout->addWidget(optDir[i]);
    }
    auto *frame2 = new QGroupBox(QStringLiteral("Rotation Amount"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *amountLayout = new QVBoxLayout(frame2);
    auto *amountGroup = new QButtonGroup(this);
    const char *amounts[] = {"45 Degrees", "90 Degrees", "135 Degrees", "180 Degrees"};
    for (int i = 0; i < AmountCount; ++i) {
        optAmount[i] = new QRadioButton(QLatin1String(amounts[i]), frame2);
        optAmount[i]->setObjectName(QStringLiteral("optAmount%1").arg(i));
        amountGroup->addButton(optAmount[i], i);
        amountLayout->addWidget(optAmount[i]);
    }
    // One button in each group has to be checked before preview() runs, or step() would pass on
    // -1. The groups are exclusive, so later clicks keep exactly one checked.
    optDir[DirClockwise]->setChecked(true);
    optAmount[Amount45]->setChecked(true);

    auto *previewBox = new QGroupBox(this);
    auto *grid = new QGridLayout(previewBox);
    // Row i belongs to direction code i. The two fixed labels share one numbering, so row 3 holds
    // Label3_6 and Label3_7 beside lblNewDir3.
    for (int i = 0; i < 8; ++i) {
        auto *from = new QLabel(tools::directionNames().at(i), previewBox);
        from->setObjectName(QStringLiteral("Label3_%1").arg(2 * i));
        auto *becomes = new QLabel(QStringLiteral("will become"), previewBox);
        becomes->setObjectName(QStringLiteral("Label3_%1").arg(2 * i + 1));
        lblNewDir[i] = new QLabel(previewBox);
        lblNewDir[i]->setObjectName(QStringLiteral("lblNewDir%1").arg(i));
        QFont bold = lblNewDir[i]->font();
        bold.setBold(true);
        lblNewDir[i]->setFont(bold);
        grid->addWidget(from, i, 0);
        grid->addWidget(becomes, i, 1);
        grid->addWidget(lblNewDir[i], i, 2);
    }

    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnApply->setObjectName(QStringLiteral("vaBtn1"));
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("vaBtn2"));

    auto *options = new QVBoxLayout;
    options->addWidget(frame1);
    options->addWidget(frame2);
    options->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(options);
    top->addWidget(previewBox, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Both groups share one handler, since each new direction depends on the amount and the
    // direction together.
    for (QButtonGroup *group : {dirGroup, amountGroup})
        connect(group, &QButtonGroup::idClicked, this,
                [this] { GuardEntry(kForm, QStringLiteral("opt_Click"), [&] { preview(); }); });
    connect(btnApply, &QPushButton::clicked, this,
            [this] { GuardEntry(kForm, QStringLiteral("vaBtn1_Click"), [&] { Apply(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // idClicked comes from clicks and not from setChecked, so the default choice needs this call
    // to fill the table.
    preview();
    resize(560, 420);
}

// Passes on the indexes of the checked buttons, with -1 for a group that has none checked. 90
// degrees counterclockwise, for example, gives RotationStep(1, 1).
int FrmRotate::step() const
{
    int amount = -1, dir = -1;
    for (int i = 0; i < AmountCount; ++i)
        if (optAmount[i]->isChecked())
            amount = i;
    for (int i = 0; i < DirCount; ++i)
        if (optDir[i]->isChecked())
            dir = i;
    return tools::RotationStep(amount, dir);
}

int FrmRotate::NewDirection(int oldCode) const
{
    return tools::NewDirection(oldCode, step());
}

void FrmRotate::preview()
{
    // The new code is used directly as an index into the direction names, so NewDirection() must
    // return a valid index for each code from 0 to 7.
    for (int i = 0; i < 8; ++i)
        lblNewDir[i]->setText(tools::directionNames().at(NewDirection(i)));
}

void FrmRotate::setRunning(bool running)
{
    btnApply->setEnabled(!running);
    btnClose->setEnabled(!running);
    for (QRadioButton *option : optDir)
        option->setEnabled(!running);
    for (QRadioButton *option : optAmount)
        option->setEnabled(!running);
}

void FrmRotate::Apply()
{
    if (prompt().question(QStringLiteral("Are you sure you want to rotate all items?"), PromptButtons::YesNo,
                          PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    // Both results are declared outside the block because they are read after it, once the
    // controls work again.
    tools::RotationReport report;
    bool released = true;
    {
        // Apply, Close and the options stay disabled until the rotation is
        // over, whatever way it ends.
        setRunning(true);
        // The destructor also runs when RotateHouse throws, so the window can't be left disabled.
        // BusyCursor is declared later and therefore ends first.
        struct Enable {
            FrmRotate *w;
            ~Enable() { w->setRunning(false); }
        } enable{this};
        BusyCursor busy;
        // Disabled radio buttons keep their checked state, so step() still reads the user's choice
        // here.
        report = tools::RotateHouse(m_job, step(), &released);
    }
    // Without any rows, or with released set to false, the method ends with no message of its own.
    if (!report.anyRows || !released)
        return;
    show();
    raise();
    prompt().message(tools::RotationMessage(m_job, report));
}

} // namespace corvane
