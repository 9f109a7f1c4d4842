// The input check list an editor's store refreshes looks again only at what
// changed; typed field by field into the wall and door editors, after every
// store its findings are those of a full check.
#include "envelopefixture.h"

#include "calc/rollup/inputcheck.h"
#include "controls/calcfield/calcdouble.h"
#include "controls/drilldown/tavrel.h"
#include "job/jobrows.h"
#include "ui/editors/frmdoor.h"
#include "ui/editors/frmwall.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace corvane::testing {
namespace {

using Pairs = std::vector<std::pair<int, QString>>;

Pairs pairs(const std::vector<InputFinding> &findings)
{
    Pairs out;
    for (const InputFinding &f : findings)
        out.emplace_back(f.node, f.message);
    return out;
}

class CheckedEdits : public EnvelopeFixture {
protected:
    void SetUp() override
    {
        add(10, 3, "wall", {{"Name", "Wall A"}});
        add(11, 10, "door", {{"Name", "Door"}, {"Width", 3.0}, {"Height", 6.8}});
        add(12, 3, "wall", {{"Type", constructionId("walls")}, {"Length", 10.0}, {"Height", 8.0}, {"Direction", 2}});
        makeTree();
        EditorServices s = services();
        s.refreshChecks = [this] {
            ++stores;
            const Pairs kept = pairs(check.checkChanged(true));
            EXPECT_EQ(kept, pairs(JobInputCheck(db()).check(true))) << "store " << stores;
            EXPECT_EQ(kept, pairs(InputCheck(JobRows(db()), true))) << "store " << stores;
            last = kept;
        };
        wall = std::make_unique<FrmWall>(state(), s);
        door = std::make_unique<FrmDoor>(state(), s);
        editors.registerForm(wall.get());
        editors.registerForm(door.get());
        check.checkChanged(true);
    }

    static void type(quenta::calcDouble *field, const QString &text)
    {
        QLineEdit *edit = field->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    JobInputCheck check{db()};
    Pairs last;
    int stores = 0;
    std::unique_ptr<FrmWall> wall;
    std::unique_ptr<FrmDoor> door;
};

TEST_F(CheckedEdits, EveryStoreOfTheEditorsGivesTheFullChecksFindings)
{
    openIn(*wall, "n10");
    wall->dd->setItemSelected(constructionId("walls"));
    type(wall->fpDS3[0], "12");
    type(wall->fpDS3[1], "8");
    wall->vaBtn1[4]->click();
    type(wall->fpDS3[0], "0");
    type(wall->fpDS3[0], "14");

    openIn(*door, "n11");
    door->dd->setItemSelected(constructionId("doors"));
    type(door->fpDS3[0], "3");
    type(door->fpDS3[1], "6.8");
    type(door->fpDS3[1], "0");

    openIn(*wall, "n12");
    type(wall->fpDS3[1], "0");

    EXPECT_GT(stores, 10);
    const Pairs expected{{1, "System Blower CFM is 0"},
                         {3, "no length specified, no width specified, no height specified"},
                         {11, "no height specified"},
                         {12, "no height specified"}};
    EXPECT_EQ(last, expected);
}

} // namespace
} // namespace corvane::testing
