// A shown drill-down list that gets one stored choice after another, as an
// editor's list does when the user opens one item after another: every level
// of the stored path shows its pick highlighted and in sight, and a level
// that shows the rows it needs already is not filled again.

#include "drilldowntesting.h"

#include "controls/drilldown/levellist.h"

#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::testing;

namespace {

// Three levels: a type, an insulation of 40 values and a finish; the record
// with ID 100 * type + insulation + finish.
FakeTable longTable()
{
    FakeTable table;
    table.columns = QStringList{"ID", "Type", "Insulation", "Finish"};
    table.types = {FieldType::Long, FieldType::Text, FieldType::Text, FieldType::Text};
    for (int type = 1; type <= 2; ++type)
        for (int insulation = 1; insulation <= 40; ++insulation)
            for (int finish = 0; finish < 2; ++finish)
                table.rows.append({QString::number(1000 * type + 10 * insulation + finish),
                                   QStringLiteral("Type %1").arg(type), QStringLiteral("R-%1").arg(insulation),
                                   finish ? QStringLiteral("Brick") : QStringLiteral("Siding")});
    return table;
}

class DrillReload : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeRowSource>();
        fake->addTable("walls", longTable());
        source = fake.get();
        control.setRowSource(std::move(fake));
        control.setMessenger(&messages);
        ASSERT_TRUE(control.setDatabase("reference.db"));
        ASSERT_TRUE(control.setTable("walls"));
        ASSERT_TRUE(control.setDd1list("Type|Insulation|Finish"));
        ASSERT_TRUE(control.setItemKeyField("ID"));
        control.resize(700, 200);
        control.show();
        QApplication::processEvents();
    }

    // Each level's pick is the path's value, highlighted alone and shown whole.
    void expectShown(const QStringList &path)
    {
        QApplication::processEvents();
        for (int level = 0; level < path.size(); ++level) {
            SCOPED_TRACE(level);
            const LevelList *list = control.iList(level);
            const int row = list->currentRowIndex();
            ASSERT_GE(row, 1);
            EXPECT_EQ(list->text(row), path[level]);
            EXPECT_FALSE(list->isHidden());
            const QModelIndexList selected = list->selectionModel()->selectedRows();
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(selected.first().row(), row - list->fixedRows());
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
        }
    }

    Tavrel control;
    RecordingMessenger messages;
    FakeRowSource *source = nullptr;
};

TEST_F(DrillReload, EveryLevelOfAStoredKeyShowsItsPick)
{
    const struct {
        const char *key;
        QStringList path;
    } choices[] = {
        {"1381", {"Type 1", "R-38", "Brick"}},
        {"2030", {"Type 2", "R-3", "Siding"}},
        {"1381", {"Type 1", "R-38", "Brick"}},
        {"1380", {"Type 1", "R-38", "Siding"}},
    };
    for (const auto &choice : choices) {
        SCOPED_TRACE(choice.key);
        ASSERT_TRUE(control.setItemSelected(QString::fromLatin1(choice.key)));
        EXPECT_EQ(control.ItemSelected().toString(), choice.key);
        EXPECT_EQ(control.SelPath(), choice.path.join('|'));
        expectShown(choice.path);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(DrillReload, EveryLevelOfAStoredPathShowsItsPick)
{
    const QStringList paths[] = {
        {"Type 1", "R-38", "Brick"},
        {"Type 2", "R-3", "Siding"},
        {"Type 1", "R-38", "Brick"},
    };
    for (const QStringList &path : paths) {
        SCOPED_TRACE(path.join('|').toStdString());
        ASSERT_TRUE(control.setSelPath(path.join('|')));
        EXPECT_EQ(control.SelPath(), path.join('|'));
        expectShown(path);
    }
}

// Opening an item whose path shares its levels with the one shown reads
// only what differs and fills no level that shows its rows already.
TEST_F(DrillReload, ALevelThatShowsItsRowsIsNotReadOrFilledAgain)
{
    ASSERT_TRUE(control.setItemSelected("1381"));
    const QTableWidgetItem *insulation = control.iList(1)->item(0, 0);
    const int queries = source->queries.size();
    ASSERT_TRUE(control.setItemSelected("1380"));
    EXPECT_EQ(control.iList(1)->item(0, 0), insulation);
    // The record's values and the final key: the levels' rows are on screen.
    EXPECT_LE(source->queries.size() - queries, 2);
    EXPECT_EQ(control.ItemSelected().toString(), "1380");
}

} // namespace
