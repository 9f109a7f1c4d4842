// The information pane: its version line, a load that checks the method
// tables without filling the calculation's cache, and a save that stores
// nothing.
#include "formfixture.h"

#include "calc/design/jobdesign.h"
#include "data/errors.h"
#include "ui/editors/frmcompare.h"
#include "ui/editors/toolbarkeys.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

TEST(InformationPane, TheVersionLineNamesMajorMinorAndRevision)
{
    EXPECT_EQ(FrmCompare::versionLine(17, 5, 5), "Version 17.5, revision 5");
    EXPECT_EQ(FrmCompare::programVersionLine(), "Version 1.0, revision 0");
}

TEST(InformationPane, LoadingShowsTheVersionAndLeavesTheMethodTablesToTheCalculation)
{
    FormFixture f;
    Database &mj8 = f.state().dbMJ8Tables;
    // A single row makes the later fill visible as a row count of 1.
    mj8.execute("INSERT INTO AEDHTAdr (time, Low, medium, High) VALUES (8, 0, 1, 2)");
    JobDesign design(mj8); // the calculation's cache, read on its first use

    FrmCompare pane;
    pane.Form_Load();
    EXPECT_EQ(pane.lblVersion->text(), "Version 1.0, revision 0");
    EXPECT_EQ(pane.lblEmail->text(), FrmCompare::kSupportEmail);
    // tablesAsRead() looks at the cache without filling it, while tables() below fills it.
    // Swapping the two would make this check meaningless.
    EXPECT_FALSE(design.tablesAsRead().loaded());

    // The calculation's first use fills the cache from the method-table file.
    EXPECT_EQ(design.tables().vsHTAdr.rowCount(), 1);

    pane.SaveNode(); // stores nothing
    EXPECT_EQ(f.state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata").number(), 0);
}

TEST(InformationPane, AMissingMethodTableFailsTheLoadAndLeavesTheCacheEmpty)
{
    FormFixture f;
    // One absent table is enough to fail the load, even with the others in place.
    f.state().dbMJ8Tables.execute("DROP TABLE AEDTempGrainsOct");
    const JobDesign design(f.state().dbMJ8Tables);
    FrmCompare pane;
    EXPECT_THROW(pane.Form_Load(), Error);
    // The version line is shown even though the load threw.
    EXPECT_EQ(pane.lblVersion->text(), "Version 1.0, revision 0");
    EXPECT_FALSE(design.tablesAsRead().loaded());
    EXPECT_TRUE(design.tablesAsRead().vsHTAdr.empty());
}

TEST(InformationPane, AKeyTheToolbarHandlesDoesNotReachThePane)
{
    QStringList seen;
    // The handler stays installed beyond this scope and refers to the local list, so it has to be
    // removed before the test ends.
    setToolbarKeyHandler([&](int &key, Qt::KeyboardModifiers &, bool pressed) {
        seen << QStringLiteral("%1 %2").arg(key).arg(pressed ? "down" : "up");
        // Returning true marks the key as handled. F5 is taken here, and A is passed on.
        return key == Qt::Key_F5;
    });
    FrmCompare pane;
    QTest::keyClick(pane.lblTitle, Qt::Key_F5);
    QTest::keyClick(pane.lblTitle, Qt::Key_A);
    setToolbarKeyHandler({});
    // A key click is a press and a release, so two clicks give four entries, and the handler sees
    // the keys it does not take as well.
    EXPECT_EQ(seen,
              QStringList({QStringLiteral("%1 down").arg(int(Qt::Key_F5)), QStringLiteral("%1 up").arg(int(Qt::Key_F5)),
                           QStringLiteral("%1 down").arg(int(Qt::Key_A)),
                           QStringLiteral("%1 up").arg(int(Qt::Key_A))}));
}

} // namespace
