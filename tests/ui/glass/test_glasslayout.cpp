// The window and skylight editors fit the main window's editor area on a
// 1366 x 768 screen (beside the job tree, under the menu and tool bars):
// nothing is cut off and no two controls overlap. With CORVANE_SHOT_DIR set
// the test also writes each form's picture there.

#include "ui/glass/glassformfixture.h"

#include "ui/editors/presetgroup.h"
#include "ui/glass/frmskylight.h"
#include "ui/glass/frmwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::GlassFormFixture;

namespace {

// The editor area of a maximised main window on a 1366 x 768 screen.
constexpr QSize kEditorArea{1040, 600};

// The controls the user reads or works: labels, buttons and number fields,
// each whole and apart from its visible siblings.
void expectLaidOut(QWidget &form, const char *what)
{
    QList<QWidget *> leaves;
    for (QWidget *w : form.findChildren<QWidget *>()) {
        // The drill-down list places its own parts (the control's tests cover them).
        if (!w->isVisibleTo(&form) || w->objectName() == "txtID"
            || (w->parentWidget() && w->parentWidget()->inherits("tavrel::Tavrel")))
            continue;
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || w->inherits("quenta::calcDouble")
            || w->inherits("tavrel::Tavrel"))
            leaves << w;
    }
    ASSERT_FALSE(leaves.isEmpty());
    for (QWidget *w : leaves) {
        const QRect onForm(w->mapTo(&form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(form.rect().contains(onForm))
            << what << ": " << w->objectName().toStdString() << " " << w->metaObject()->className() << " cut off";
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && !label->text().isEmpty()) {
            EXPECT_GE(w->width(), label->sizeHint().width()) << what << ": label " << label->text().toStdString();
        }
    }
    for (int i = 0; i < leaves.size(); ++i)
        for (int j = i + 1; j < leaves.size(); ++j) {
            QWidget *a = leaves[i];
            QWidget *b = leaves[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra(a->mapTo(&form, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(&form, QPoint(0, 0)), b->size());
            EXPECT_FALSE(ra.intersects(rb))
                << what << ": " << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
}

void shoot(QWidget &form, const QString &name)
{
    const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
    if (!dir.isEmpty())
        form.grab().save(QDir(dir).filePath(name + ".png"));
}

TEST(GlassEditorLayout, FormsFitTheEditorArea)
{
    GlassFormFixture f;
    f.addItems(
        R"(10 3 window unsaved=0 Width=3 Height=5 isNFRC=0 Construction="Wood or Vinyl|Window|Clear|1 Pane|NA" shadedd="No Screen|Grass or Normal Ground|Blinds Closed|Blinds|Medium" shade=50)");
    f.addItems(
        R"(11 4 skylight unsaved=0 Direction=4 Width=2 Height=2 Angle=0 CurbHeight=4 isNFRC=0 skycurbconst="Wood Curb" skyhaslight=1 skylightconst="Plywood Shaft" skylightheight=2 DDIndex=0 Construction="Flat Glass|Clear|1 Pane|Wood or Vinyl Frame|Uninsulated Metal Curb" HTGuValue=0 CLGHTM=0)");

    FrmWindow window(f.state(), f.services());
    window.resize(kEditorArea);
    window.show();
    window.LoadNode("n10");
    QApplication::processEvents();
    EXPECT_LE(window.minimumSizeHint().width(), kEditorArea.width());
    EXPECT_LE(window.minimumSizeHint().height(), kEditorArea.height());
    expectLaidOut(window, "window");
    shoot(window, "frmWindow");
    window.chkNFRC->click();
    QApplication::processEvents();
    expectLaidOut(window, "window, NFRC");
    shoot(window, "frmWindow-nfrc");

    FrmSkylight skylight(f.state(), f.services());
    skylight.resize(kEditorArea);
    skylight.show();
    skylight.LoadNode("n11");
    QApplication::processEvents();
    EXPECT_LE(skylight.minimumSizeHint().width(), kEditorArea.width());
    EXPECT_LE(skylight.minimumSizeHint().height(), kEditorArea.height());
    expectLaidOut(skylight, "skylight");
    shoot(skylight, "frmSkylight");
    // The customise panel of the size presets opens beside the size fields
    // and still leaves every input in reach.
    skylight.vaBtn1_Click(skylight.sizePresets->params().toggleIndex);
    QApplication::processEvents();
    ASSERT_TRUE(skylight.sizePresets->frameOpen());
    EXPECT_LE(skylight.minimumSizeHint().width(), kEditorArea.width());
    EXPECT_LE(skylight.minimumSizeHint().height(), kEditorArea.height());
    expectLaidOut(skylight, "skylight, Cust.");
    shoot(skylight, "frmSkylight-cust");
}

} // namespace
