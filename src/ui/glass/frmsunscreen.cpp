/*
 * Builds a modal grid of multiplier buttons with one "No Sun Screen" button below it, and sends
 * each click to one handler. The handler writes the button's caption into the field passed to the
 * constructor and then closes the dialog, so a caption is both what the user reads and the value
 * delivered. The picker stores nothing itself. It only borrows the field, which has to stay alive
 * while the dialog is open.
 */
#include "ui/glass/frmsunscreen.h"

#include "controls/calcfield/calcdouble.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace corvane {

namespace {

// Multipliers of the solar gain through a louvred sun screen: rows by the
// sun's profile angle, columns by colour, width/spacing ratio and slats per inch.
constexpr std::array<const char *, 16> kMultipliers{"0.23", "0.33", "0.51", "0.59", "0.06", "0.23", "0.42", "0.50",
                                                    "0.04", "0.21", "0.31", "0.38", "0.04", "0.20", "0.18", "0.30"};
constexpr std::array<const char *, 4> kAngles{"10", "20", "30", "40-50"};
constexpr std::array<const char *, 4> kKinds{"Black\nW/S = 1.15\n23 Slats/Inch", "Light\nW/S = 1.15\n23 Slats/Inch",
                                             "Dark\nW/S = 0.85\n17 Slats/Inch", "Light\nW/S = 0.85\n17 Slats/Inch"};

} // namespace

FrmSunScreen::FrmSunScreen(quenta::calcDouble *target, QWidget *parent)
    : QDialog(parent)
    , m_target(target)
{
    setObjectName(QStringLiteral("frmSunScreen"));
    setWindowTitle(QStringLiteral("Corvane - Sun Screens"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Angle"), this), 0, 0, Qt::AlignCenter);
    for (int c = 0; c < 4; ++c) {
        auto *head = new QLabel(QString::fromLatin1(kKinds[c]), this);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, c + 1);
    }
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(QString::fromLatin1(kAngles[r]), this), r + 1, 0, Qt::AlignCenter);
        for (int c = 0; c < 4; ++c) {
            // Row by row index into the table: row 2 (angle 30) and column 1 give 2 * 4 + 1 = 9,
            // the button "0.21".
            const int i = r * 4 + c;
            vaBtn1[i] = new QPushButton(QString::fromLatin1(kMultipliers[i]), this);
            grid->addWidget(vaBtn1[i], r + 1, c + 1);
        }
    }
    vaBtn1[kNoScreenButton] = new QPushButton(kNoSunScreen, this);
    grid->addWidget(vaBtn1[kNoScreenButton], 5, 0, 1, 5);
    for (int i = 0; i < int(vaBtn1.size()); ++i) {
        vaBtn1[i]->setObjectName(QStringLiteral("vaBtn1_%1").arg(i));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // a multiplier.
        vaBtn1[i]->setAutoDefault(false);
        connect(vaBtn1[i], &QPushButton::clicked, this, [this, i] { vaBtn1_Click(i); });
    }
}

void FrmSunScreen::vaBtn1_Click(int index)
{
    if (index < 0 || index >= int(vaBtn1.size()))
        return;
    const QString caption = vaBtn1[index]->text();
    if (m_target)
        m_target->setText(caption == kNoSunScreen ? QStringLiteral("1") : caption);
    // Closing comes after the write, so the field already holds the new value when exec() returns.
    accept();
}

} // namespace corvane
