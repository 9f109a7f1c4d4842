// The floor editor driven offscreen: the slab face and its perimeter from the
// room's walls, the copy of the room's dimensions, the automatic copy of a new
// floor, a pick of no construction, partitions and completeness.
#include "envelopefixture.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/numbers.h"
#include "support/editcounter.h"
#include "ui/editors/frmfloor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace corvane::testing {
namespace {

// Sets up one room with a 10 by 10 floor and three walls, and a floor form wired to the same job.
// The tests act on the form through its fields, buttons and handlers, then compare what it shows
// with the columns stored for node 30 and with the completeness mark last reported in marks. The
// floor's own size, the room's size and the walls' total are three different sets of figures, so
// an expected number tells which source it came from.
class FloorEditor : public EnvelopeFixture {
protected:
    void SetUp() override
    {
        // The two constructions differ in usefvalue: zero gives the ordinary face with length and
        // width, nonzero the slab face with a perimeter.
        floorType = constructionId("floors", "usefvalue = 0");
        slabType = constructionId("floors", "usefvalue <> 0");
        // The room is 14 by 12 against the floor's 10 by 10, so a copy from the room shows as 14,
        // 12 and an area of 168 instead of 100.
        db().execute("UPDATE nodes SET Length = 14, Width = 12 WHERE Node = 3");
        add(30, 3, "floor",
            {{"Type", floorType}, {"Length", 10.0}, {"Width", 10.0}, {"Name", "Floor A"}, {"floortype", ""}});
        // The walls' lengths add up to 10.5 + 12 + 8 = 30.5, the perimeter expected on a slab. The
        // half foot also shows up a sum cut to whole numbers.
        add(31, 3, "wall", {{"Length", 10.5}});
        add(32, 3, "wall", {{"Length", 12.0}});
        add(33, 3, "wall", {{"Length", 8.0}});
        // The tree is made after the rows are added, and the form after the tree, so the floor and
        // walls are in place before a test loads n30.
        makeTree();
        form = std::make_unique<FrmFloor>(state(), services());
        editors.registerForm(form.get());
        // Requests to open a node go to this form. The new-floor test relies on it: it calls
        // AddFloor and then reads the new key from the form without opening the node itself.
        window.open = [this](const QString &key) { openIn(*form, key); };
    }

    QString floorType;
    QString slabType;
    std::unique_ptr<FrmFloor> form;
};

TEST_F(FloorEditor, CopyOnAnOrdinaryFloorTakesTheRoomsLengthAndWidth)
{
    form->LoadNode("n30");
    EXPECT_EQ(form->Label8->text(), "Htg U-Value");
    EXPECT_EQ(form->fpDS2[FrmFloor::kRoomLength]->text(), "14") << "the room's length";
    // The row starts with an empty floortype; loading it is enough to store the default, before
    // any edit.
    EXPECT_EQ(get(30, "floortype").text(), "Passive");
    form->vaBtn->click();
    EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "14");
    EXPECT_EQ(form->fpDS3[FrmFloor::kWidth]->Text(), "12");
    EXPECT_EQ(form->fpDS2[FrmFloor::kGrossArea]->text(), "168");
    EXPECT_DOUBLE_EQ(number(30, "Length"), 14);
    EXPECT_DOUBLE_EQ(number(30, "Width"), 12);
    EXPECT_GT(number(30, "HeatLoad"), 0);
}

TEST_F(FloorEditor, SlabConstructionTurnsTheFaceAndCopiesThePerimeterFromTheWalls)
{
    ASSERT_FALSE(slabType.isEmpty());
    // The width is zeroed along with the change of construction, so the completeness check further
    // down passes only if a slab is accepted without a width.
    db().execute("UPDATE nodes SET Type = ?, Width = 0 WHERE Node = 30", {slabType});
    form->LoadNode("n30");
    EXPECT_TRUE(form->chkSlab->isChecked());
    EXPECT_EQ(form->Label8->text(), "Htg F-Value");
    EXPECT_EQ(form->Label1[FrmFloor::kLengthCaption]->text(), "Exposed Perimeter");
    EXPECT_TRUE(form->fpDS3[FrmFloor::kWidth]->isHidden());
    EXPECT_TRUE(form->fpDS2[FrmFloor::kGrossArea]->isHidden());
    EXPECT_FALSE(form->fpDS2[FrmFloor::kPerimeter]->isHidden());
    EXPECT_EQ(form->vaBtn->text(), "Copy Perimeter from Room");
    EXPECT_DOUBLE_EQ(number(30, "slab"), 1);
    EXPECT_TRUE(marks.back()) << "a slab floor needs no width";
    form->vaBtn->click();
    // 10.5 + 12 + 8 from the three walls; neither the room's 14 nor the floor's 10 is used.
    EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "30.5");
    EXPECT_DOUBLE_EQ(number(30, "Length"), 30.5);
    // A room without walls leaves the perimeter as it was.
    db().execute("DELETE FROM nodes WHERE Tag = 'wall'");
    form->vaBtn->click();
    EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "30.5");
}

// Length is the exposed perimeter on a slab and the floor's length on any
// other floor: a pick that turns the face fills the fields from the room as
// the new face's copy button does, and a pick that keeps the face keeps them.
TEST_F(FloorEditor, APickThatTurnsTheFaceFillsTheSizesFromTheRoom)
{
    const QString otherFloorType = constructionId("floors",
                                                  QStringLiteral("usefvalue = 0 AND ID <> %1").arg(floorType));
    // An empty key would make the last pick a pick of no construction, and the kept length would
    // then prove nothing.
    ASSERT_FALSE(otherFloorType.isEmpty());
    const auto pick = [&](const QString &key) {
        form->dd->setItemSelected(key);
        // The handler gets the key read back from the control, so selection and handler agree on
        // the construction picked.
        form->dd_ItemSelChange(form->dd->ItemSelected().toString());
    };
    form->LoadNode("n30");
    pick(slabType);
    EXPECT_TRUE(form->chkSlab->isChecked());
    EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "30.5") << "the walls' lengths";
    EXPECT_DOUBLE_EQ(number(30, "Length"), 30.5);

    pick(floorType);
    EXPECT_FALSE(form->chkSlab->isChecked());
    // Back on the ordinary face the length is the room's 14: the 30.5 of the slab is dropped, and
    // the 10 the floor had at first does not return.
    EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "14");
    EXPECT_EQ(form->fpDS3[FrmFloor::kWidth]->Text(), "12");
    EXPECT_EQ(form->fpDS2[FrmFloor::kGrossArea]->text(), "168");
    EXPECT_DOUBLE_EQ(number(30, "Length"), 14);
    EXPECT_DOUBLE_EQ(number(30, "Width"), 12);

    // Another ordinary floor keeps the sizes typed.
    QLineEdit *length = form->fpDS3[FrmFloor::kLength]->findChild<QLineEdit *>();
    // With the old text selected, the key replaces it; otherwise 9 would be added to the 14. As 9
    // matches neither the room nor the perimeter, a refill by the next pick would show.
    length->selectAll();
    QTest::keyClicks(length, "9");
    pick(otherFloorType);
    EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "9");
    EXPECT_DOUBLE_EQ(number(30, "Length"), 9);
}

TEST_F(FloorEditor, NoConstructionClearsOnlyTheFactorsAndKeepsTheDimensions)
{
    form->LoadNode("n30");
    for (const char *key : {"IDText", ""}) {
        // The handler is called directly, first with a heading's key and then with an empty one.
        // The form is not loaded again in between, so the second pass runs on factors already
        // cleared.
        form->dd_ItemSelChange(QString::fromLatin1(key));
        EXPECT_EQ(form->lbltype->text(), "Nothing selected.") << key;
        EXPECT_EQ(form->fpdsinput[FrmFloor::kHeatingFactor]->text(), "") << key;
        EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "10") << key;
        EXPECT_EQ(form->fpDS3[FrmFloor::kWidth]->Text(), "10") << key;
        EXPECT_DOUBLE_EQ(number(30, "Length"), 10) << key;
        EXPECT_DOUBLE_EQ(number(30, "Width"), 10) << key;
    }
}

// A floor left without a construction (another first-level entry picked, or
// no record at all) stores no loads and no heating multiplier.
TEST_F(FloorEditor, AFloorWithoutConstructionStoresZeroLoads)
{
    for (const char *key : {"", "0"}) {
        // The construction is put back for each key, and the two assertions below require nonzero
        // figures first, so the zeros checked later come from the pick.
        db().execute("UPDATE nodes SET Type = ? WHERE Node = 30", {floorType});
        form->LoadNode("n30");
        ASSERT_GT(number(30, "HeatLoad"), 0) << key;
        ASSERT_GT(number(30, "HTGHTM"), 0) << key;
        form->dd->setItemSelected(QString::fromLatin1(key));
        form->dd_ItemSelChange(form->dd->ItemSelected().toString());
        EXPECT_DOUBLE_EQ(number(30, "HeatLoad"), 0) << key;
        EXPECT_DOUBLE_EQ(number(30, "CoolLoadSens"), 0) << key;
        EXPECT_DOUBLE_EQ(number(30, "HTGHTM"), 0) << key;
        EXPECT_FALSE(marks.back()) << key;
    }
    // Neither pick may raise a message to the user; if one does, its text is printed with the
    // failure.
    EXPECT_TRUE(comp.prompt().messages().isEmpty()) << qPrintable(comp.prompt().messages().join(QLatin1Char(10)));
}

TEST_F(FloorEditor, NewFloorCopiesFromItsRoomOnceAndClearsItsMark)
{
    struct Case {
        const char *name;
        bool construction; // a construction is chosen on the form when the floor is added
    };
    // The copy of the room's size must not depend on a construction being selected, so the second
    // case sets the selection to "0" before adding.
    for (const Case &c : {Case{"with construction", true}, Case{"without construction", false}}) {
        if (c.construction)
            form->LoadNode("n30");
        else
            form->dd->setItemSelected(QStringLiteral("0"));
        // The room is selected before the floor is added, and its 14 by 12 are the sizes expected
        // on the new floor.
        job->tree().select("n3");
        job->AddFloor();
        const QString key = form->itemKey();
        // If the form still showed n30, the checks and the update below would run on the fixture's
        // floor, so the test stops here.
        ASSERT_NE(key, "n30") << c.name;
        // A key is the letter n followed by the node number; dropping the first character leaves
        // the number used in the queries.
        const int id = key.mid(1).toInt();
        EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "14") << c.name;
        EXPECT_EQ(form->fpDS3[FrmFloor::kWidth]->Text(), "12") << c.name;
        EXPECT_DOUBLE_EQ(number(id, "Length"), 14) << c.name;
        // With the autoadd mark cleared, opening the floor again is an ordinary load: the 9
        // written below stays and is not replaced by the room's 14.
        EXPECT_FALSE(get(id, "autoadd").toBool()) << c.name;
        EXPECT_FALSE(get(id, "unsaved").toBool()) << c.name;
        // Edited later, the floor keeps its own size when shown again.
        db().execute("UPDATE nodes SET Length = 9 WHERE Node = ?", {id});
        openIn(*form, key);
        EXPECT_EQ(form->fpDS3[FrmFloor::kLength]->Text(), "9") << c.name;
    }
}

TEST_F(FloorEditor, PartitionTickFillsTheOrdinaryDifferencesAndUntickStoresNoPartition)
{
    form->LoadNode("n30");
    form->chkPart->click();
    EXPECT_EQ(form->fpDS3[FrmFloor::kCoolingTD]->Text(), "20");
    EXPECT_EQ(form->fpDS3[FrmFloor::kHeatingTD]->Text(), "40");
    EXPECT_DOUBLE_EQ(number(30, "partstd"), 20);
    EXPECT_DOUBLE_EQ(number(30, "partwtd"), 40);
    form->chkPart->click();
    EXPECT_EQ(form->fpDS3[FrmFloor::kCoolingTD]->Text(), "0");
    EXPECT_FALSE(form->fpDS3[FrmFloor::kHeatingTD]->isEnabled());
    // The field shows 0, but the row holds -999 for no partition, which keeps it distinct from a
    // partition with a difference of 0.
    EXPECT_DOUBLE_EQ(number(30, "partstd"), -999);
    EXPECT_DOUBLE_EQ(number(30, "partwtd"), -999);
}

TEST_F(FloorEditor, OrdinaryFloorNeedsConstructionLengthAndWidth)
{
    struct Case {
        const char *column;
        Value value;
    };
    for (const Case &c : {Case{"Length", 0.0}, Case{"Width", 0.0}}) {
        // Both sizes are restored before one is zeroed, so each pass lacks a single dimension and
        // the mark can be traced to it.
        db().execute("UPDATE nodes SET Length = 10, Width = 10 WHERE Node = 30");
        // A column name cannot be bound as a parameter, so it is put into the text; the value is
        // bound.
        db().execute(QStringLiteral("UPDATE nodes SET %1 = ? WHERE Node = 30").arg(QLatin1String(c.column)), {c.value});
        form->LoadNode("n30");
        EXPECT_FALSE(marks.back()) << c.column;
    }
    // Both sizes are valid here, which leaves the missing construction as the reason for the
    // incomplete mark.
    db().execute("UPDATE nodes SET Length = 10, Width = 10, Type = NULL WHERE Node = 30");
    form->LoadNode("n30");
    EXPECT_FALSE(marks.back()) << "no construction";
}

// A keystroke in the length is one write of the floor's inputs and one
// calculation call; so is a copy of the room's dimensions into both fields.
TEST_F(FloorEditor, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    // The counter is declared before the form that uses it, so it is destroyed after the form. The
    // fixture's own form was built with the uncounted services, hence a second form here.
    EditCounter counter(loads, db());
    EditorServices counted = services();
    counted.loads = &counter;
    FrmFloor floor(state(), counted);
    editors.registerForm(&floor);
    openIn(floor, "n30");
    const double before = number(30, "HeatLoad");

    // Opening the floor can write and calculate too, so the counts start again after it.
    counter.reset();
    QLineEdit *length = floor.fpDS3[FrmFloor::kLength]->findChild<QLineEdit *>();
    length->selectAll();
    // A single digit is a single keystroke, so exactly one write is due. The area becomes 5 x 10 =
    // 50, half of what it was, and the heating load must fall with it.
    QTest::keyClicks(length, "5");
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calls, QStringList{"CalcNodeLoad n30"});
    EXPECT_DOUBLE_EQ(number(30, "Length"), 5);
    EXPECT_LT(number(30, "HeatLoad"), before);
    EXPECT_EQ(floor.fpDS2[FrmFloor::kGrossArea]->text(), "50");

    counter.reset();
    // The copy changes both fields, length from 5 to 14 and width from 10 to 12; storing after
    // each field would give two writes and two calculations.
    floor.vaBtn->click();
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();
    EXPECT_DOUBLE_EQ(number(30, "Width"), 12);
}

} // namespace
} // namespace corvane::testing
