// The Utilities menu's design tools in the running program: each command is
// enabled and opens its window beside the main window; the batch change and
// the rotation act on the job the main window shows.
#include "app/startup.h"

#include "appfixture.h"
#include "data/appstate.h"
#include "data/database.h"
#include "job/job.h"
#include "support/scriptedprompt.h"
#include "ui/main/firstrunsetting.h"
#include "ui/main/frmmain.h"
#include "ui/designtools/frmbatchchange.h"
#include "ui/designtools/frmmisc.h"
#include "ui/designtools/frmradiator.h"
#include "ui/designtools/frmrotate.h"

#include <QAction>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace corvane;
namespace ct = corvane::testing;

namespace {

// Returns the first visible top-level window of type T, or null. Hidden windows are passed over,
// so a form that was closed but kept counts as not open until its command shows it again.
template <class T>
T *openWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<T *>(top); form && form->isVisible())
            return form;
    return nullptr;
}

class DesignTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stored before Main runs, so the setting is already in place when the program starts.
        storeNoShowDatabaseDialog();
        StartupOptions o;
        o.endProcess = [] {};
        Main(o);
        QApplication::processEvents();
        ASSERT_TRUE(mainWindowLoaded());
        w = mainWindow();
        // Messages from the start are dropped, so a test sees only the prompts it causes itself.
        m_folder.prompt.clear();
    }
    void TearDown() override
    {
        // The window goes while m_folder, and with it the application state, still exists; members
        // are destroyed only after TearDown.
        destroyMainWindow();
        QApplication::processEvents();
    }
    // A failed ASSERT here leaves only this helper, not the calling test, so callers check for the
    // window themselves afterwards.
    void trigger(const char *name)
    {
        QAction *action = w->tool(QLatin1String(name));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
        QApplication::processEvents();
    }
    AppState &state() { return m_folder.state(); }
    ct::AppDataFolder m_folder;
    FrmMain *w = nullptr;
};

TEST_F(DesignTools, UtilitiesCommandsOpenTheirWindows)
{
    trigger("mnuUtilBatch");
    FrmBatchChange *batch = openWindow<FrmBatchChange>();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->windowTitle(), "Corvane - Batch Item Change");
    trigger("mnuUtilitiesRotate");
    FrmRotate *rotate = openWindow<FrmRotate>();
    ASSERT_NE(rotate, nullptr);
    EXPECT_TRUE(rotate->windowFlags() & Qt::WindowStaysOnTopHint);
    trigger("mnuDuctTools");
    FrmMisc *misc = openWindow<FrmMisc>();
    ASSERT_NE(misc, nullptr);
    // Closing and triggering again must give back the same pointer, which shows that the form is
    // reused and not built a second time.
    misc->btnClose->click();
    trigger("mnuDuctTools"); // the same window again
    EXPECT_EQ(openWindow<FrmMisc>(), misc);
    trigger("mnuradTools");
    FrmRadiator *radiator = openWindow<FrmRadiator>();
    ASSERT_NE(radiator, nullptr);
    EXPECT_FALSE(radiator->fpttext[FrmRadiator::TextSystemId]->text().isEmpty()); // the new job's system
    radiator->close();                                                            // hidden, kept
    trigger("mnuradTools");
    EXPECT_EQ(openWindow<FrmRadiator>(), radiator);
}

TEST_F(DesignTools, RotationFromTheMenuTurnsTheJobShown)
{
    Job &job = *w->job();
    // The first child of n0 is the system the room is added under; value(0) gives an empty key
    // instead of failing if there is none.
    const QString system = job.tree().children(QStringLiteral("n0")).value(0);
    job.tree().select(system);
    job.AddRoom();
    // Pending input is reset after each add, so nothing left over from it reaches the next step.
    state().gPendingInput = {};
    // The test relies on the add leaving the new item selected: that is how it learns the key, and
    // the wall is then added with the room selected.
    const QString room = job.tree().selectedKey();
    job.tree().select(room);
    job.AddWall(0, 10);
    state().gPendingInput = {};
    const QString wall = job.tree().selectedKey();
    trigger("mnuUtilitiesRotate");
    FrmRotate *rotate = openWindow<FrmRotate>();
    ASSERT_NE(rotate, nullptr);
    // The answer has to be queued before the click, because click() runs the handler, and any
    // question it asks, before it returns.
    m_folder.prompt.answer(PromptAnswer::Yes);
    rotate->btnApply->click();
    // The node number is the key without its first character, as n0 would give 0. The value is
    // read from the working job's row in the database, not from the form.
    EXPECT_EQ(state()
                  .dbLoadData
                  .scalar("SELECT Direction FROM nodes WHERE job = 'working' AND Node = ?", {wall.mid(1).toInt()})
                  .integer(),
              1);
    // The wall was selected before the rotation, so this also shows that applying it moves the
    // selection to another item.
    EXPECT_EQ(job.tree().selectedKey(), "custinfo");
    rotate->close();
}

} // namespace
