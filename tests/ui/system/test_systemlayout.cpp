// The system editor fits the main window's editor area on a 1366 x 768 screen
// (beside the job tree, under the menu and tool bars): no tab page needs a
// horizontal scroll bar, with the expanded Manual S worksheet and the
// equipment search open too, and the pipe drill-down has room for its lists.
// With CORVANE_SHOT_DIR set the test also writes each page's picture there.
#include "controls/drilldown/tavrel.h"
#include "job/nodekey.h"
#include "support/jobsession.h"
#include "ui/system/equipmentsearch.h"
#include "ui/system/equipmentselection.h"
#include "ui/system/frmsystem.h"
#include "ui/system/systempipegrid.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

constexpr QSize kEditorArea{1040, 600};

class NoReadouts : public ItemLoadReadouts {
public:
    void setItemLoad(int, const QString &) override {}
    QString itemLoad(int) const override { return {}; }
    void setInputsComplete(bool) override {}
};

void shoot(QWidget &form, const QString &name)
{
    const QString dir = qEnvironmentVariable("CORVANE_SHOT_DIR");
    if (!dir.isEmpty())
        form.grab().save(QDir(dir).filePath(name + ".png"));
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The page on screen needs no horizontal scroll bar: its content is no wider
// than the area it scrolls in.
void expectNoHorizontalScroll(FrmSystem &form, const char *what)
{
    auto *area = qobject_cast<QScrollArea *>(form.SSTab1->currentWidget());
    ASSERT_NE(area, nullptr) << what;
    settle();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << what;
    EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width()) << what;
}

TEST(SystemEditorLayout, EveryPageFitsTheEditorAreaWithoutAHorizontalScrollBar)
{
    JobSession s;
    ASSERT_TRUE(s.opened());
    NoReadouts readouts;
    FrmSystem form(s.job(), s.conditions(), &readouts);
    form.resize(kEditorArea);
    form.show();
    const QString system = s.childTagged(kJobRootKey, "system");
    s.rows().write(system.mid(1).toInt(),
                   {{"totalcoolsens", 23000.0}, {"totalcoollat", 6000.0}, {"TotalHeat", 40000.0}});
    form.LoadNode(system);
    form.PopNames();

    const char *pages[] = {"System Parameters", "Misc. Internal Loads", "Equipment Selection"};
    for (int i = 0; i < 3; ++i) {
        form.SSTab1->setCurrentIndex(i);
        expectNoHorizontalScroll(form, pages[i]);
        shoot(form, QStringLiteral("frmSystem-%1").arg(i));
    }
    form.SSTab1->setCurrentIndex(1);
    settle();
    EXPECT_GE(form.pipes->dd2->width(), 400) << "the pipe drill-down shows its lists side by side";

    form.SSTab1->setCurrentIndex(2);
    form.equipment->vbtmanS[EquipmentSelection::ExpandedManS]->click();
    settle();
    ASSERT_FALSE(form.equipment->FrameManS->isHidden());
    expectNoHorizontalScroll(form, "Manual S expanded");
    shoot(form, QStringLiteral("frmSystem-mans"));
    form.equipment->vbtmanS[EquipmentSelection::SelectEquipment]->click();
    settle();
    ASSERT_FALSE(form.equipment->search->isHidden());
    expectNoHorizontalScroll(form, "Manual S and equipment search");
    shoot(form, QStringLiteral("frmSystem-search"));
}

} // namespace
