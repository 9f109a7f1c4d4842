// The door editor driven offscreen: sizes in inches stored in feet, the size
// suffix of the name, a change of the job's unit, completeness and a new door.
#include "envelopefixture.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/numbers.h"
#include "job/flagscope.h"
#include "support/editcounter.h"
#include "ui/editors/frmdoor.h"
#include "ui/editors/presetgroup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace corvane::testing {
namespace {

class DoorEditor : public EnvelopeFixture {
protected:
    void SetUp() override
    {
        doorType = constructionId("doors");
        add(10, 3, "wall", {{"Type", constructionId("walls")}, {"Length", 20.0}, {"Height", 8.0}, {"Direction", 0}});
        add(40, 10, "door", {{"Type", doorType}, {"Width", 3.0}, {"Height", 6.67}, {"Name", "Front Door"}});
        makeTree();
        form = std::make_unique<FrmDoor>(state(), services());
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

    QString doorType;
    std::unique_ptr<FrmDoor> form;
};

TEST_F(DoorEditor, InchModeShowsInchesAndStoresFeet)
{
    state().gMeasure = MeasureUnit::Inches;
    form->Form_Load();
    form->LoadNode("n40");
    EXPECT_EQ(form->fpDS3[0]->Text(), "36");
    EXPECT_EQ(form->fpDS3[1]->Text(), "80");
    EXPECT_EQ(form->lblUnit[0]->text(), "in");
    EXPECT_EQ(form->cmbName->currentText(), "Front Door-36x80");
    EXPECT_EQ(job->tree().text("n40"), "Front Door-36x80");
    EXPECT_DOUBLE_EQ(number(40, "Width"), 3);
    EXPECT_DOUBLE_EQ(number(40, "Height"), 6.67);
    EXPECT_EQ(get(40, "Name").text(), "Front Door-36x80");
    EXPECT_NE(form->lblType->text(), "Nothing selected.");
    EXPECT_GT(number(40, "CoolLoadSens"), 0);
    EXPECT_EQ(form->fpdsinput[2]->text(), NumberText(RoundHalfUp(number(40, "CoolLoadSens") / (3 * 6.67), 2)));
    type(form->fpDS3[0], "30");
    EXPECT_DOUBLE_EQ(number(40, "Width"), 2.5);
    EXPECT_EQ(get(40, "Name").text(), "Front Door-30x80");
}

TEST_F(DoorEditor, ViewingInInchesNeverChangesTheStoredSize)
{
    db().execute("UPDATE nodes SET Height = 6.666 WHERE Node = 40");
    state().gMeasure = MeasureUnit::Inches;
    form->LoadNode("n40");
    EXPECT_EQ(form->fpDS3[1]->Text(), "80");
    EXPECT_DOUBLE_EQ(number(40, "Height"), 6.666);
    form->SaveNode();
    EXPECT_DOUBLE_EQ(number(40, "Height"), 6.666);
}

TEST_F(DoorEditor, UnitChangeShowsTheSameSizesInTheNewUnit)
{
    form->LoadNode("n40");
    EXPECT_EQ(form->fpDS3[0]->Text(), "3");
    EXPECT_EQ(form->fpDS3[1]->Text(), "6.67");
    {
        const FlagScope busy(state().gTreeBusy, true);
        state().gMeasure = MeasureUnit::Inches;
        form->Form_Load();
    }
    EXPECT_EQ(form->fpDS3[0]->Text(), "36");
    EXPECT_EQ(form->fpDS3[1]->Text(), "80");
    EXPECT_EQ(form->lblUnit[1]->text(), "in");
    form->SaveNode();
    EXPECT_DOUBLE_EQ(number(40, "Width"), 3);
    EXPECT_DOUBLE_EQ(number(40, "Height"), 6.67);
}

TEST_F(DoorEditor, NameSizePartIsReplacedFromTheFirstDash)
{
    state().gMeasure = MeasureUnit::Inches;
    form->LoadNode("n40");
    struct Case {
        const char *name, *expected;
    };
    for (const Case &c : {Case{"Front Door", "Front Door-36x80"}, Case{"Front Door-30x80", "Front Door-36x80"},
                          Case{"Door-A-30x80", "Door-36x80"}, Case{"", "-36x80"}}) {
        form->cmbName->setEditText(QString::fromUtf8(c.name));
        form->PopDoorSize();
        EXPECT_EQ(form->cmbName->currentText(), QString::fromUtf8(c.expected)) << c.name;
    }
    state().gWindowSizeInName = false;
    form->cmbName->setEditText("Back Door");
    form->SaveNode();
    EXPECT_EQ(get(40, "Name").text(), "Back Door");
}

TEST_F(DoorEditor, TypedSizeReplacesTheSizePartAtEveryKeystroke)
{
    state().gMeasure = MeasureUnit::Feet;
    state().gWindowSizeInName = true;
    form->Form_Load();
    form->LoadNode("n40");
    type(form->fpDS3[0], "3");
    type(form->fpDS3[1], "6.67"); // "6", "6.", "6.6", "6.67", one keystroke each
    EXPECT_EQ(form->cmbName->currentText(), "Front Door-3x6.67");
    EXPECT_EQ(job->tree().text("n40"), "Front Door-3x6.67");
    form->SaveNode();
    EXPECT_EQ(get(40, "Name").text(), "Front Door-3x6.67");
}

TEST_F(DoorEditor, IncompleteWithoutHeightUntilItIsEntered)
{
    db().execute("UPDATE nodes SET Height = 0 WHERE Node = 40");
    form->LoadNode("n40");
    EXPECT_FALSE(marks.back());
    type(form->fpDS3[1], "6.67");
    EXPECT_TRUE(marks.back());
    EXPECT_DOUBLE_EQ(number(40, "Height"), 6.67);
}

TEST_F(DoorEditor, NewDoorTakesTheSizeAndConstructionShownLast)
{
    form->LoadNode("n40");
    add(41, 10, "door", {{"unsaved", true}, {"Name", "Door"}});
    makeTree();
    openIn(*form, "n41");
    EXPECT_DOUBLE_EQ(number(41, "Width"), 3);
    EXPECT_DOUBLE_EQ(number(41, "Height"), 6.67);
    EXPECT_EQ(get(41, "Type").text(), doorType);
    EXPECT_FALSE(get(41, "unsaved").toBool());
    // A pick of the favourites' heading clears the factors.
    form->dd_ItemSelChange("IDText");
    EXPECT_EQ(form->lblType->text(), "Nothing selected.");
    EXPECT_EQ(form->fpdsinput[0]->text(), "");
}

bool modifies(const QString &sql)
{
    for (const char *verb : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
        if (sql.trimmed().startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    return false;
}

// Opening a door stored as the editor shows it writes nothing; one keystroke
// reads each row it needs once and finds the door's owners in the job tree.
TEST_F(DoorEditor, ShowingAStoredDoorWritesNothingAndAKeystrokeReadsEachRowOnce)
{
    openIn(*form, "n40"); // the first opening stores the name with its size and the factors
    const QString stored = comp.jobSnapshot();
    QStringList statements;
    db().setStatementObserver([&](const QString &sql) { statements << sql; });
    openIn(*form, "n40");
    db().setStatementObserver({});
    EXPECT_EQ(std::count_if(statements.begin(), statements.end(), modifies), 0) << statements.join("\n").toStdString();
    EXPECT_EQ(comp.jobSnapshot(), stored);

    statements.clear();
    db().setStatementObserver([&](const QString &sql) { statements << sql; });
    type(form->fpDS3[FrmDoor::kWidth], "4");
    db().setStatementObserver({});
    const QString all = statements.join("\n");
    EXPECT_DOUBLE_EQ(number(40, "Width"), 4);
    // The door's inputs, the wall's loads and the door's loads.
    EXPECT_EQ(std::count_if(statements.begin(), statements.end(), modifies), 3) << all.toStdString();
    EXPECT_EQ(statements.filter("SELECT Tag, Parent").size(), 0) << all.toStdString();
    // The door, its wall, room and system, each read once.
    EXPECT_LE(statements.filter("SELECT * FROM nodes WHERE job = ? AND Node = ?").size(), 4) << all.toStdString();
    EXPECT_LE(statements.size(), 14) << all.toStdString();
}

} // namespace
} // namespace corvane::testing

namespace corvane::testing {
namespace {

TEST_F(DoorEditor, StartingAfreshShowsNoItemAndStoresNothing)
{
    form->LoadNode("n40");
    const QString before = comp.jobSnapshot();
    form->startAfresh();
    EXPECT_EQ(form->itemKey(), "Text1");
    EXPECT_EQ(form->fpDS3[0]->Text(), "0");
    EXPECT_EQ(form->lblType->text(), "Nothing selected.");
    form->SaveNode();
    EXPECT_EQ(comp.jobSnapshot(), before);
}

// Each keystroke in a size and each pick of a construction is one write of
// the door's inputs and one calculation call (the calculation stores the
// door's and its wall's loads itself).
TEST_F(DoorEditor, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    EditCounter counter(loads, db());
    EditorServices counted = services();
    counted.loads = &counter;
    FrmDoor door(state(), counted);
    editors.registerForm(&door);
    openIn(door, "n40");
    const double before = number(40, "CoolLoadSens");

    counter.reset();
    QLineEdit *width = door.fpDS3[FrmDoor::kWidth]->findChild<QLineEdit *>();
    width->selectAll();
    QTest::keyClicks(width, "4");
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();
    EXPECT_DOUBLE_EQ(number(40, "Width"), 4);
    EXPECT_GT(number(40, "CoolLoadSens"), before);
    // The shown cooling HTM is the load over the area to two decimals; the
    // check is only worth something when the figure's second decimal shows.
    const double htm = number(40, "CoolLoadSens") / (4 * 6.67);
    ASSERT_NE(NumberText(RoundHalfUp(htm, 2)), NumberText(RoundHalfUp(htm, 1)))
        << "the fixture's door cannot tell one decimal from two: " << htm;
    EXPECT_EQ(door.fpdsinput[FrmDoor::kShownHtm]->text(), NumberText(RoundHalfUp(htm, 2)));

    // A size preset writes both sizes: one store.
    counter.reset();
    state().dbSettings.execute("INSERT INTO settings (form, option, \"index\", value1, value2) "
                               "VALUES ('frmDoor', 'sizebuttons', '0', '3', '6.67')");
    door.vaBtn1->click(0);
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1);
    EXPECT_DOUBLE_EQ(number(40, "Width"), 3);
    EXPECT_DOUBLE_EQ(number(40, "Height"), 6.67);

    // The same preset again changes neither size: nothing is stored.
    counter.reset();
    door.vaBtn1->click(0);
    EXPECT_EQ(counter.inputUpdates, 0);
    EXPECT_EQ(counter.calculations, 0);

    // Another construction picked.
    const QString other = constructionId("doors", QStringLiteral("ID <> %1").arg(doorType));
    {
        const QSignalBlocker quiet(door.dd);
        door.dd->setItemSelected(other);
    }
    counter.reset();
    door.dd_ItemSelChange(other);
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 2) << "the construction's look-up, then the load: "
                                       << counter.calls.join(", ").toStdString();
}

} // namespace
} // namespace corvane::testing
