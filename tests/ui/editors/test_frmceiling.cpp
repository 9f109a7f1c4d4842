// The ceiling editor driven offscreen: slope and net area, the copy of the
// room's dimensions, partitions with "Encapsulated Attic", and a new ceiling.
#include "envelopefixture.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "data/appstate.h"
#include "data/numbers.h"
#include "support/editcounter.h"
#include "ui/editors/frmceiling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace corvane::testing {
namespace {

class CeilingEditor : public EnvelopeFixture {
protected:
    void SetUp() override
    {
        ceilingType = constructionId("ceilings");
        // The room's dimensions are what the copy button and a new ceiling take: 14 x 12 = 168.
        db().execute("UPDATE nodes SET Length = 14, Width = 12 WHERE Node = 3");
        // A rise of 3 on a run of 4 stretches the flat area by sqrt(1 + (3/4)^2) = 1.25, so the
        // gross area is 20 x 10 x 1.25 = 250.
        add(20, 3, "ceiling",
            {{"Type", ceilingType},
             {"Length", 20.0},
             {"Width", 10.0},
             {"rise", 3.0},
             {"Run", 4.0},
             {"Name", "Ceiling A"}});
        add(21, 20, "skylight", {{"Width", 2.5}, {"Height", 5.0}});
        // The tree is built from the stored rows, so the ceiling and its skylight must be added
        // before this.
        makeTree();
        form = std::make_unique<FrmCeiling>(state(), services());
        editors.registerForm(form.get());
        // Items the job opens through the window's NodeClick land in this form, with the loading
        // flag held meanwhile.
        window.open = [this](const QString &key) { openIn(*form, key); };
    }

    // Selecting everything first makes the keys replace the old text. A failed assertion leaves
    // only this helper, and the calling test runs on.
    static void type(quenta::calcDouble *field, const QString &text)
    {
        QLineEdit *edit = field->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QString ceilingType;
    std::unique_ptr<FrmCeiling> form;
};

TEST_F(CeilingEditor, GrossAreaOnTheSlopeAndNetAreaLessSkylights)
{
    form->LoadNode("n20");
    EXPECT_EQ(form->fpDS5[FrmCeiling::kGrossArea]->text(), "250");
    EXPECT_EQ(form->fpDS5[FrmCeiling::kNetArea]->text(), "238") << "12.5 sq ft of skylight counts as 12";
    EXPECT_EQ(form->fpDS5[FrmCeiling::kShownLength]->text(), "20");
    EXPECT_NE(form->lbltype->text(), "Nothing selected.");
    EXPECT_TRUE(marks.back());
    // Without a rise the slope factor is 1, which leaves the flat 20 x 10 = 200.
    type(form->fpDS4[FrmCeiling::kRise], "0");
    EXPECT_EQ(form->fpDS5[FrmCeiling::kGrossArea]->text(), "200");
    // The typed value is in the row already, with no SaveNode call from the test.
    EXPECT_DOUBLE_EQ(number(20, "rise"), 0);
    // The effective cooling multiplier is the stored load per net square foot.
    const double expected = RoundHalfUp(number(20, "CoolLoadSens") / number(20, "netarea"), 2);
    form->LoadNode("n20");
    EXPECT_EQ(form->fpdsinput[FrmCeiling::kShownHtm]->text(), NumberText(expected));
    // Width 0: incomplete.
    type(form->fpDS4[FrmCeiling::kWidth], "0");
    EXPECT_FALSE(marks.back());
}

TEST_F(CeilingEditor, CopyFromTheRoomGivesItsLengthAndWidth)
{
    // A length and width of 1 differ from the room's, so the copy shows, and a rise of 0 keeps the
    // gross area at the plain 14 x 12 = 168.
    db().execute("UPDATE nodes SET rise = 0, Length = 1, Width = 1 WHERE Node = 20");
    form->LoadNode("n20");
    form->vaBtn->click();
    EXPECT_EQ(form->fpDS4[FrmCeiling::kLength]->Text(), "14");
    EXPECT_EQ(form->fpDS4[FrmCeiling::kWidth]->Text(), "12");
    EXPECT_EQ(form->fpDS5[FrmCeiling::kGrossArea]->text(), "168");
    EXPECT_DOUBLE_EQ(number(20, "Length"), 14);
    EXPECT_DOUBLE_EQ(number(20, "Width"), 12);
}

TEST_F(CeilingEditor, PartitionTicksFillsEncapsulatedAtticAndUntickStoresNoPartition)
{
    // Winter 30 / 70, summer 95 / 75.
    form->LoadNode("n20");
    EXPECT_FALSE(form->encapsulatedAttic->isEnabled());
    form->chkPart->click();
    EXPECT_TRUE(form->encapsulatedAttic->isEnabled());
    // The starting differences are plain outdoor against indoor: 95 - 75 = 20 for cooling and 70 -
    // 30 = 40 for heating.
    EXPECT_EQ(form->partFields[FrmCeiling::kCoolingTD]->Text(), "20");
    EXPECT_EQ(form->partFields[FrmCeiling::kHeatingTD]->Text(), "40");
    EXPECT_DOUBLE_EQ(number(20, "partstd"), 20);
    EXPECT_DOUBLE_EQ(number(20, "partwtd"), 40);
    form->encapsulatedAttic->click();
    EXPECT_EQ(form->partFields[FrmCeiling::kCoolingTD]->Text(), "4"); // 79 F space for a 95 F summer, less 75
    EXPECT_EQ(form->partFields[FrmCeiling::kHeatingTD]->Text(), "6"); // 70 less a 64 F space for a 30 F winter
    EXPECT_DOUBLE_EQ(number(20, "partstd"), 4);
    EXPECT_DOUBLE_EQ(number(20, "partwtd"), 6);
    // A stored partition loads as stored.
    form->LoadNode("n20");
    EXPECT_TRUE(form->chkPart->isChecked());
    EXPECT_EQ(form->partFields[FrmCeiling::kCoolingTD]->Text(), "4");
    form->chkPart->click();
    EXPECT_EQ(form->partFields[FrmCeiling::kCoolingTD]->Text(), "0");
    EXPECT_FALSE(form->partFields[FrmCeiling::kCoolingTD]->isEnabled());
    EXPECT_FALSE(form->encapsulatedAttic->isEnabled());
    // -999 is stored for "no partition". A 0 would read as a partition with no temperature
    // difference.
    EXPECT_DOUBLE_EQ(number(20, "partstd"), -999);
    EXPECT_DOUBLE_EQ(number(20, "partwtd"), -999);
}

TEST_F(CeilingEditor, NewCeilingIsNoPartitionAndKeepsTheConstructionShownBefore)
{
    form->LoadNode("n20");
    // The room is selected so that the new ceiling goes under it. The length of 14 checked below
    // is the room's, not the 20 of the ceiling shown before.
    job->tree().select("n3");
    job->AddCeiling();
    const QString key = form->itemKey();
    // If the form still showed the old ceiling, the checks below would read the wrong row.
    ASSERT_NE(key, "n20");
    // Keys are "n" followed by the node number, so dropping the first character gives the row's
    // id.
    const int id = key.mid(1).toInt();
    EXPECT_FALSE(form->chkPart->isChecked());
    EXPECT_DOUBLE_EQ(number(id, "partstd"), -999);
    EXPECT_DOUBLE_EQ(number(id, "partwtd"), -999);
    EXPECT_EQ(get(id, "Type").text(), ceilingType);
    EXPECT_DOUBLE_EQ(number(id, "Length"), 14);
    EXPECT_GT(number(id, "CoolLoadSens"), 0) << "an ordinary ceiling, not a zero partition";
}

TEST_F(CeilingEditor, NoConstructionPickEmptiesTheResultsAndStillStores)
{
    form->LoadNode("n20");
    checkRefreshes = 0;
    // Both the "IDText" key and an empty one count as picking no construction, and each pick
    // refreshes the check list once, hence 2 below.
    for (const char *key : {"IDText", ""}) {
        form->dd_ItemSelChange(QString::fromLatin1(key));
        EXPECT_EQ(form->lbltype->text(), "Nothing selected.") << key;
        EXPECT_EQ(form->fpdsinput[FrmCeiling::kHeatingU]->text(), "") << key;
        EXPECT_EQ(form->fpdsinput[FrmCeiling::kShownHtm]->text(), "") << key;
    }
    EXPECT_EQ(checkRefreshes, 2);
    // Before any ceiling was shown nothing is stored or refreshed.
    FrmCeiling fresh(state(), services());
    checkRefreshes = 0;
    fresh.SaveNode();
    EXPECT_EQ(checkRefreshes, 0);
}

// A keystroke in the width is one write of the ceiling's inputs and one
// calculation call; a copy of the room's dimensions is one of each too.
TEST_F(CeilingEditor, EachEditIsOneWriteOfTheInputsAndOneCalculation)
{
    // The counter sits between the form and the recording loads, so it has to be put into the
    // services before the form is built from them.
    EditCounter counter(loads, db());
    EditorServices counted = services();
    counted.loads = &counter;
    FrmCeiling ceiling(state(), counted);
    editors.registerForm(&ceiling);
    openIn(ceiling, "n20");
    const double before = number(20, "HeatLoad");

    // Opening the item may have counted calls of its own, and these must not be charged to the
    // keystroke.
    counter.reset();
    // One key replaces the 10, so exactly one edit is measured. The gross area becomes 20 x 2 x
    // 1.25 = 50, and less the 12 of skylight the net area is 38.
    type(ceiling.fpDS4[FrmCeiling::kWidth], "2");
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calls, QStringList{"CalcNodeLoad n20"});
    EXPECT_DOUBLE_EQ(number(20, "Width"), 2);
    EXPECT_LT(number(20, "HeatLoad"), before);
    EXPECT_EQ(ceiling.fpDS5[FrmCeiling::kGrossArea]->text(), "50");
    EXPECT_EQ(ceiling.fpDS5[FrmCeiling::kNetArea]->text(), "38");

    counter.reset();
    // Length and width both change here (20 to 14, 2 to 12), yet they must go out in one write and
    // one calculation, not one for each field.
    ceiling.vaBtn->click();
    EXPECT_EQ(counter.inputUpdates, 1);
    EXPECT_EQ(counter.calculations, 1) << counter.calls.join(", ").toStdString();
    EXPECT_DOUBLE_EQ(number(20, "Length"), 14);
    EXPECT_DOUBLE_EQ(number(20, "Width"), 12);
}

} // namespace
} // namespace corvane::testing
