// The information pane: its version line, the method tables its load fills,
// and a save that stores nothing.
#include "formfixture.h"

#include "calc/design/methodtablecache.h"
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

TEST(InformationPane, LoadingShowsTheVersionAndFillsTheMethodTablesOnce)
{
    FormFixture f;
    Database &mj8 = f.state().dbMJ8Tables;
    for (int hour = 8; hour <= 10; ++hour)
        mj8.execute("INSERT INTO AEDHTAdr (time, Low, medium, High) VALUES (?, 0, 1, 2)", {Value(hour)});
    mj8.execute("INSERT INTO ClgCLFHrly (Shade, time, N) VALUES (0, 8, 0.1), (-1, 8, 0.2), (NULL, 9, 0.3)");
    mj8.execute("INSERT INTO AEDTempGrainsOct (YrlyRange, OTA, OGA) VALUES (85, -5, 12)");

    FrmCompare pane;
    pane.Form_Load();
    EXPECT_EQ(pane.lblVersion->text(), "Version 1.0, revision 0");
    EXPECT_EQ(pane.lblEmail->text(), FrmCompare::kSupportEmail);
    MethodTableCache &cache = methodTables();
    ASSERT_TRUE(cache.loaded());
    EXPECT_EQ(cache.vsHTAdr.rowCount(), 3);
    EXPECT_EQ(cache.vsHTAdr.cell(0, "time"), "8");
    EXPECT_EQ(cache.vsHrCLFNoShade.rowCount(), 1); // a row without Shade lands in neither
    EXPECT_EQ(cache.vsHrCLFShade.rowCount(), 1);

    // Loading again (a second pane) keeps the cache as it is.
    mj8.execute("INSERT INTO AEDHTAdr (time, Low, medium, High) VALUES (11, 0, 1, 2)");
    FrmCompare second;
    second.Form_Load();
    EXPECT_EQ(methodTables().vsHTAdr.rowCount(), 3);

    pane.SaveNode(); // stores nothing
    EXPECT_EQ(f.state().dbLoadData.scalar("SELECT COUNT(*) FROM custdata").number(), 0);
}

TEST(InformationPane, AKeyTheToolbarHandlesDoesNotReachThePane)
{
    QStringList seen;
    setToolbarKeyHandler([&](int &key, Qt::KeyboardModifiers &, bool pressed) {
        seen << QStringLiteral("%1 %2").arg(key).arg(pressed ? "down" : "up");
        return key == Qt::Key_F5;
    });
    FrmCompare pane;
    QTest::keyClick(pane.lblTitle, Qt::Key_F5);
    QTest::keyClick(pane.lblTitle, Qt::Key_A);
    setToolbarKeyHandler({});
    EXPECT_EQ(seen, QStringList({QStringLiteral("%1 down").arg(int(Qt::Key_F5)),
                                 QStringLiteral("%1 up").arg(int(Qt::Key_F5)),
                                 QStringLiteral("%1 down").arg(int(Qt::Key_A)),
                                 QStringLiteral("%1 up").arg(int(Qt::Key_A))}));
}

} // namespace
