// The wall editor driven offscreen: areas, completeness, the partition box and
// its scenarios, the direction buttons and the quick entry of a room's walls.
#include "aedgraphprobe.h"
#include "envelopefixture.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/levellist.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/numbers.h"
#include "ui/editors/frmwall.h"
#include "ui/editors/presetgroup.h"
#include "support/editcounter.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QTest>
#include <QTextBrowser>

namespace corvane::testing {
namespace {

class WallEditor : public EnvelopeFixture {
protected:
    void SetUp() override
    {
        wallType = constructionId("walls");
        add(10, 3, "wall",
            {{"Type", wallType}, {"Length", 10.333}, {"Height", 8.0}, {"Direction", 0}, {"Name", "Wall A"}});
        add(11, 10, "window",
            {{"Width", 3.0},
             {"Height", 4.0},
             {"overwidth", 0.0},
             {"overheight", 0.0},
             {"shade", 0.0},
             {"Angle", 0.0},
             {"UValue", 0.5}});
        makeTree();
        form = std::make_unique<FrmWall>(state(), services());
        editors.registerForm(form.get());
        window.open = [this](const QString &key) { openIn(*form, key); };
    }

    static void type(quenta::calcDouble *field, const QString &text)
    {
        QLineEdit *edit = field->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QString wallType;
    std::unique_ptr<FrmWall> form;
};

TEST_F(WallEditor, ShowsGrossAndNetAreaAndStoresTheRoundedNetArea)
{
    form->LoadNode("n10");
    EXPECT_EQ(form->fpDS2[FrmWall::kGrossArea]->text(), "82.664");
    EXPECT_EQ(form->fpDS2[FrmWall::kNetArea]->text(), "70.664");
    EXPECT_DOUBLE_EQ(number(10, "seswallarea"), 10.333 * 8);
    EXPECT_DOUBLE_EQ(number(10, "netarea"), 70.66);
    EXPECT_FALSE(form->lbltype->text().isEmpty());
    EXPECT_NE(form->lbltype->text(), "Nothing selected.");
    EXPECT_GT(Val(form->fpdsinput[FrmWall::kHeatingU]->text()), 0) << "the construction's U-value";
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_TRUE(marks.back());

    type(form->fpDS3[FrmWall::kLength], "12");
    EXPECT_EQ(form->fpDS2[FrmWall::kGrossArea]->text(), "96");
    EXPECT_EQ(form->fpDS2[FrmWall::kNetArea]->text(), "84");
    EXPECT_DOUBLE_EQ(number(10, "Length"), 12);
    EXPECT_DOUBLE_EQ(number(10, "netarea"), 84);
    EXPECT_GT(number(10, "HeatLoad"), 0) << "recomputed as typed";
}

// The wall's "AED Graph" command shows the hourly glass load of its windows.
TEST_F(WallEditor, AedGraphShowsTheHourlyGlassLoadOfItsWindows)
{
    EXPECT_FALSE(PressAedGraph(*form).has_value()) << "no wall shown yet: no graph";
    form->LoadNode("n10");
    for (int hour = 8; hour <= 20; ++hour)
        db().execute(QStringLiteral("UPDATE nodes SET aed%1 = ? WHERE Node = 11").arg(hour), {hour * 10.0});
    const auto seen = PressAedGraph(*form);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->caption, "AED Graph");
    ASSERT_EQ(seen->hourly.size(), 13u);
    EXPECT_DOUBLE_EQ(seen->hourly.front(), 80);
    EXPECT_DOUBLE_EQ(seen->hourly.back(), 200);
}

TEST_F(WallEditor, ANegativeSizeIsRefusedAsItIsTyped)
{
    form->LoadNode("n10");
    type(form->fpDS3[FrmWall::kLength], "-5");
    type(form->fpDS3[FrmWall::kHeight], "-8");
    EXPECT_DOUBLE_EQ(number(10, "Length"), 5) << "the minus sign is refused, the digits taken";
    EXPECT_DOUBLE_EQ(number(10, "Height"), 8);
    EXPECT_GE(number(10, "HeatLoad"), 0);
}

TEST_F(WallEditor, IncompleteWithoutConstructionLengthHeightDirectionOrRoomForItsOpenings)
{
    struct Case {
        const char *column;
        Value value;
    };
    const Case cases[] = {{"Type", Value()}, {"Length", 0.0}, {"Height", 0.0}, {"Direction", Value()}};
    for (const Case &c : cases) {
        db().execute(
            QStringLiteral("UPDATE nodes SET Type = ?, Length = 10.333, Height = 8, Direction = 0 WHERE Node = 10"),
            {wallType});
        db().execute(QStringLiteral("UPDATE nodes SET %1 = ? WHERE Node = 10").arg(QLatin1String(c.column)), {c.value});
        form->dd->setItemSelected(QString()); // a previous wall's pick is not carried over by a stored wall
        form->LoadNode("n10");
        ASSERT_FALSE(marks.isEmpty());
        EXPECT_FALSE(marks.back()) << c.column;
    }
    // Openings larger than the wall: shown negative, stored 0, incomplete.
    db().execute("UPDATE nodes SET Type = ?, Length = 5, Height = 8, Direction = 0 WHERE Node = 10", {wallType});
    db().execute("UPDATE nodes SET Width = 6, Height = 7 WHERE Node = 11");
    form->LoadNode("n10");
    EXPECT_EQ(form->fpDS2[FrmWall::kNetArea]->text(), "-2");
    EXPECT_DOUBLE_EQ(number(10, "netarea"), 0);
    EXPECT_FALSE(marks.back());
    EXPECT_TRUE(form->fpDS2[FrmWall::kNetArea]->toolTip().contains("larger than the wall"));
}

TEST_F(WallEditor, PartitionBoxAndScenariosFillAndStoreBothDifferences)
{
    // The job: winter 30 / 70, summer 95 / 75, Napa (daily range M).
    form->LoadNode("n10");
    EXPECT_FALSE(form->chkPart->isChecked());
    EXPECT_FALSE(form->ChkGarage[FrmWall::kGarage1]->isEnabled());
    form->chkPart->click();
    EXPECT_EQ(form->fpDS3[FrmWall::kCoolingTD]->Text(), "20");
    EXPECT_EQ(form->fpDS3[FrmWall::kHeatingTD]->Text(), "40");
    EXPECT_DOUBLE_EQ(number(10, "partstd"), 20);
    EXPECT_DOUBLE_EQ(number(10, "partwtd"), 40);

    struct Case {
        int box;
        int summer, winter;
    };
    for (const Case &c : {Case{0, 37, 40}, Case{1, 26, 35}, Case{2, 42, 40}, Case{3, 29, 40}}) {
        form->ChkGarage[c.box]->click();
        EXPECT_EQ(form->fpDS3[FrmWall::kCoolingTD]->Text(), QString::number(c.summer)) << c.box;
        EXPECT_EQ(form->fpDS3[FrmWall::kHeatingTD]->Text(), QString::number(c.winter)) << c.box;
        EXPECT_DOUBLE_EQ(number(10, "partstd"), c.summer) << c.box;
        EXPECT_DOUBLE_EQ(number(10, "partwtd"), c.winter) << c.box;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(form->ChkGarage[i]->isChecked(), i == c.box);
            EXPECT_EQ(get(10, QStringLiteral("garage%1").arg(i)).toBool(), i == c.box) << c.box << " " << i;
        }
    }
    // Unticking the only scenario makes the wall an ordinary wall again.
    form->ChkGarage[FrmWall::kSunroom2]->click();
    EXPECT_FALSE(form->chkPart->isChecked());
    EXPECT_EQ(form->fpDS3[FrmWall::kCoolingTD]->Text(), "0");
    EXPECT_FALSE(form->fpDS3[FrmWall::kCoolingTD]->isEnabled());
    EXPECT_DOUBLE_EQ(number(10, "partstd"), -999);
    EXPECT_DOUBLE_EQ(number(10, "partwtd"), -999);
    EXPECT_FALSE(get(10, "garage3").toBool());
}

TEST_F(WallEditor, ScenarioWithoutWeatherCityAsksForTheCityAndStoresNothing)
{
    db().execute("UPDATE custdata SET BinCity = '', BinState = '' WHERE job = 'working'");
    form->LoadNode("n10");
    form->chkPart->click();
    const double storedSummer = number(10, "partstd");
    form->ChkGarage[FrmWall::kGarage1]->click();
    EXPECT_FALSE(form->ChkGarage[FrmWall::kGarage1]->isChecked());
    EXPECT_DOUBLE_EQ(number(10, "partstd"), storedSummer) << "never -75";
    EXPECT_FALSE(get(10, "garage0").toBool());
    ASSERT_FALSE(comp.prompt().messages().isEmpty());
    EXPECT_TRUE(comp.prompt().messages().back().contains("weather city"));
}

TEST_F(WallEditor, LoadedPartitionShowsItsStoredValuesAndOneSetValueIsNoPartition)
{
    db().execute("UPDATE nodes SET partstd = 12, partwtd = 33, garage1 = -1 WHERE Node = 10");
    form->LoadNode("n10");
    EXPECT_TRUE(form->chkPart->isChecked());
    EXPECT_TRUE(form->ChkGarage[FrmWall::kGarage2]->isChecked());
    EXPECT_EQ(form->fpDS3[FrmWall::kCoolingTD]->Text(), "12") << "never recomputed from the scenario";
    EXPECT_EQ(form->fpDS3[FrmWall::kHeatingTD]->Text(), "33");
    db().execute("UPDATE nodes SET partstd = 12, partwtd = -999, garage1 = 0 WHERE Node = 10");
    form->LoadNode("n10");
    EXPECT_FALSE(form->chkPart->isChecked());
    EXPECT_DOUBLE_EQ(number(10, "partstd"), -999) << "stored back as an ordinary wall";
}

TEST_F(WallEditor, DirectionButtonColoursPrefixesStoresRecalculatesAndReleasesTheLock)
{
    setPrefix(2, "East");
    setPrefix(4, "South");
    form->LoadNode("n10");
    state().gPendingInput = {true, "You must set the wall direction."};
    loads.calls.clear();
    form->vaBtn1[FrmWall::kEast]->click();
    EXPECT_EQ(form->SelectedDirection(), 2);
    EXPECT_TRUE(form->vaBtn1[FrmWall::kEast]->styleSheet().contains("255,255,0"));
    EXPECT_TRUE(form->vaBtn1[FrmWall::kNorth]->styleSheet().contains("0,255,255"));
    EXPECT_FALSE(form->vaBtn1[FrmWall::kNorth]->isChecked());
    EXPECT_EQ(form->lblPrefix->text(), "East");
    EXPECT_EQ(job->tree().text("n10"), "East Wall A");
    EXPECT_EQ(number(10, "Direction"), 2);
    EXPECT_EQ(get(10, "nameprefix").text(), "East");
    EXPECT_TRUE(loads.calls.contains("RecalcWallGlass n10"));
    EXPECT_TRUE(loads.calls.contains("CalcNodeLoad n10"));
    EXPECT_FALSE(state().gPendingInput.Active);

    // A direction without a prefix row clears the prefix.
    form->vaBtn1[FrmWall::kSouthWest]->click();
    EXPECT_EQ(form->lblPrefix->text(), "");
    EXPECT_EQ(get(10, "nameprefix").text(), "");
    EXPECT_EQ(job->tree().text("n10"), "Wall A");

    // A click is the user's edit whatever else runs: stored, the windows and
    // the wall recomputed, the lock released.
    state().gPendingInput = {true, "You must set the wall direction."};
    state().gTreeBusy = true;
    loads.calls.clear();
    form->vaBtn1[FrmWall::kSouth]->click();
    state().gTreeBusy = false;
    EXPECT_EQ(number(10, "Direction"), 4);
    EXPECT_EQ(loads.calls, (QStringList{"RecalcWallGlass n10", "CalcNodeLoad n10"}));
    EXPECT_FALSE(state().gPendingInput.Active);
}

TEST_F(WallEditor, LoadingAStoredDirectionPressesItsButtonWithoutAnExtraStore)
{
    db().execute("UPDATE nodes SET Direction = 2 WHERE Node = 10");
    setPrefix(2, "East");
    form->LoadNode("n10");
    EXPECT_TRUE(form->vaBtn1[FrmWall::kEast]->isChecked());
    EXPECT_EQ(form->lblPrefix->text(), "East");
    EXPECT_TRUE(loads.calls.contains("RecalcWallGlass n10"));
    // An existing wall without direction: none down, no prefix, incomplete.
    db().execute("UPDATE nodes SET Direction = NULL WHERE Node = 10");
    form->LoadNode("n10");
    EXPECT_EQ(form->SelectedDirection(), 8);
    EXPECT_EQ(form->lblPrefix->text(), "");
    EXPECT_FALSE(marks.back());
}

TEST_F(WallEditor, NewWallKeepsThePreviousConstructionAndLengthAndTakesTheRoomsHeight)
{
    form->LoadNode("n10");
    add(12, 3, "wall", {{"unsaved", true}, {"Height", 9.0}, {"tmpWidth", 12.0}, {"tmpLength", 20.0}});
    makeTree();
    form->LoadNode("n12");
    EXPECT_EQ(form->SelectedDirection(), 8);
    EXPECT_EQ(form->fpDS3[FrmWall::kHeight]->Text(), "9");
    EXPECT_EQ(form->vaBtn2->buttons()[FrmWall::kRoomWidthPreset]->text(), "12");
    EXPECT_EQ(form->vaBtn2->buttons()[FrmWall::kRoomLengthPreset]->text(), "20");
    EXPECT_EQ(get(12, "Type").text(), wallType) << "stored by the first showing";
    EXPECT_DOUBLE_EQ(number(12, "Length"), 10.333);
    EXPECT_FALSE(get(12, "unsaved").toBool());
}

TEST_F(WallEditor, QuickEntryAddsTheOtherThreeWallsAfterTheCheckGate)
{
    db().execute("UPDATE nodes SET Width = 12, Length = 20, Height = 8 WHERE Node = 3");
    db().execute("UPDATE nodes SET Length = 12, tmpWidth = 12, tmpLength = 20 WHERE Node = 10");
    makeTree();
    job->tree().select("n10");
    form->LoadNode("n10");
    form->vaBtn2->setCaption(FrmWall::kRoomWidthPreset, "12");
    form->vaBtn2->setCaption(FrmWall::kRoomLengthPreset, "20");

    bool incomplete = true;
    form->setCheckGate([&] { return incomplete; });
    form->vaBtn3->click();
    EXPECT_EQ(job->tree().childCount("n3"), 1) << "the gate found incomplete items";
    EXPECT_TRUE(state().gCheckAutoRun);

    incomplete = false;
    form->vaBtn3->click();
    EXPECT_FALSE(state().gCheckAutoRun);
    std::vector<std::pair<int, double>> walls;
    Recordset rs = db().openRecordset(
        "SELECT Direction, Length FROM nodes WHERE job = 'working' AND Tag = 'wall' AND Node <> 10 ORDER BY Node");
    for (; !rs.eof(); rs.moveNext())
        walls.emplace_back(int(rs.field("Direction").number()), rs.field("Length").number());
    const std::vector<std::pair<int, double>> expected{{2, 20}, {4, 12}, {6, 20}};
    EXPECT_EQ(walls, expected);
    EXPECT_DOUBLE_EQ(number(10, "Length"), 12) << "the first wall keeps its length";
}

TEST_F(WallEditor, QuickEntryWithoutDirectionAsksForIt)
{
    db().execute("UPDATE nodes SET Direction = NULL WHERE Node = 10");
    form->LoadNode("n10");
    form->vaBtn3->click();
    EXPECT_EQ(comp.prompt().messages(), QStringList{"Please enter wall direction"});
}

} // namespace
} // namespace corvane::testing

namespace corvane::testing {
namespace {

TEST_F(WallEditor, NumberSelectionListsTheNumbersInNumericOrder)
{
    form->Form_Load();
    form->LoadNode("n10");
    form->dd->lType(1)->click();
    tavrel::LevelList *numbers = form->dd->iList(0);
    QList<int> shown;
    for (int row = 0; row < numbers->rows(); ++row) {
        bool isNumber = false;
        const int number = numbers->text(row).toInt(&isNumber);
        if (isNumber)
            shown << number;
    }
    ASSERT_GT(shown.size(), 3);
    QList<int> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shown, sorted);
}

// Each keystroke in the length, a click of a direction and a tick of the
// shading are one write of the wall's inputs and one calculation call (the
// direction adds its windows, a shading tick the construction's look-up).
TEST_F(WallEditor, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    EditCounter counter(loads, db());
    EditorServices counted = services();
    counted.loads = &counter;
    FrmWall wall(state(), counted);
    editors.registerForm(&wall);
    openIn(wall, "n10");
    const double before = number(10, "HeatLoad");

    counter.reset();
    QLineEdit *length = wall.fpDS3[FrmWall::kLength]->findChild<QLineEdit *>();
    length->selectAll();
    QTest::keyClicks(length, "2");
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();
    counter.reset();
    QTest::keyClicks(length, "5");
    QTest::keyClick(length, Qt::Key_Tab);
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();
    EXPECT_DOUBLE_EQ(number(10, "Length"), 25);
    EXPECT_DOUBLE_EQ(number(10, "netarea"), 25 * 8 - 12);
    EXPECT_GT(number(10, "HeatLoad"), before);
    EXPECT_EQ(wall.fpDS2[FrmWall::kGrossArea]->text(), "200");
    EXPECT_EQ(wall.fpDS2[FrmWall::kNetArea]->text(), "188");

    counter.reset();
    wall.vaBtn1[FrmWall::kEast]->click();
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calls, (QStringList{"RecalcWallGlass n10", "CalcNodeLoad n10"}));

    counter.reset();
    wall.chkShade->click();
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calls, (QStringList{"GetDBData n10", "CalcNodeLoad n10"}));
    EXPECT_DOUBLE_EQ(number(10, "shade"), 1);
}

TEST_F(WallEditor, ShowingAStoredWallWritesNothing)
{
    openIn(*form, "n10"); // the first opening stores what the editor shows and its factors
    const QString stored = comp.jobSnapshot();
    QStringList changes;
    db().setStatementObserver([&](const QString &sql) {
        for (const char *verb : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
            if (sql.trimmed().startsWith(QLatin1String(verb), Qt::CaseInsensitive))
                changes << sql;
    });
    openIn(*form, "n10");
    db().setStatementObserver({});
    EXPECT_TRUE(changes.isEmpty()) << changes.join("\n").toStdString();
    EXPECT_EQ(comp.jobSnapshot(), stored);
    // A change still stores.
    type(form->fpDS3[0], "12");
    EXPECT_DOUBLE_EQ(number(10, "Length"), 12);
}

TEST_F(WallEditor, HelpPanelShowsTheShippedWallHelp)
{
    EXPECT_FALSE(form->Frame4->isVisibleTo(form.get()));
    form->vaHelp[FrmWall::kShowHelp]->click();
    EXPECT_TRUE(form->Frame4->isVisibleTo(form.get()));
    EXPECT_TRUE(form->rtbnote->toPlainText().contains("Partition wall")) << form->rtbnote->toPlainText().toStdString();
    form->vaHelp[FrmWall::kCloseHelp]->click();
    EXPECT_FALSE(form->Frame4->isVisibleTo(form.get()));
}

} // namespace
} // namespace corvane::testing
