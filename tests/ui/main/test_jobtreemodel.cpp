// The tree view's model of the job tree: rows follow every add, removal,
// sort and reset of the tree, checked by Qt's model tester.

#include "ui/main/jobtreemodel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QSignalSpy>

#include <gtest/gtest.h>

using corvane::JobTree;
using corvane::JobTreeModel;

namespace {

class JobTreeModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tester = std::make_unique<QAbstractItemModelTester>(&model,
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        tree.add({}, "custinfo", "1. Customer Information", "custinfo");
        tree.add({}, "n0", "2. Corvane", "House");
        tree.add("n0", "n1", "System", "system");
        tree.setBold("n1", true);
        tree.setForeColor("n1", 0x0000FFu);
        tree.setTag("n1", "system");
        tree.add("n1", "n2", "Kitchen", "room");
        tree.add("n1", "n3", "Bath", "room");
    }

    int argc = 1;
    char arg0[8] = "test";
    char *argv[1] = {arg0};
    QApplication app{argc, argv};
    JobTree tree;
    JobTreeModel model{&tree};
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(JobTreeModelTest, RowsAndRolesFollowTheTree)
{
    EXPECT_EQ(model.rowCount(), 2);
    const QModelIndex system = model.indexForKey("n1");
    ASSERT_TRUE(system.isValid());
    EXPECT_EQ(system.parent(), model.indexForKey("n0"));
    EXPECT_EQ(model.rowCount(system), 2);
    EXPECT_EQ(system.data().toString(), "System");
    EXPECT_TRUE(system.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(system.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    EXPECT_EQ(system.data(JobTreeModel::TagRole).toString(), "system");
    EXPECT_EQ(system.data(JobTreeModel::ImageKeyRole).toString(), "system");
    EXPECT_EQ(model.keyForIndex(model.index(1, 0, system)), "n3");
    EXPECT_FALSE(model.indexForKey("absent").isValid());
}

TEST_F(JobTreeModelTest, AddRemoveSortAndResetKeepTheModelConsistent)
{
    const QPersistentModelIndex kitchen = model.indexForKey("n2");
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    tree.add("n1", "n4", "Den", "room");
    EXPECT_EQ(inserted.count(), 1);
    tree.sortChildren("n1");
    EXPECT_EQ(kitchen.row(), 2) << "persistent indexes follow a sort";
    EXPECT_EQ(kitchen.data().toString(), "Kitchen");
    tree.setText("n4", "Attic");
    EXPECT_EQ(changed.count(), 1);
    tree.remove("n1");
    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(kitchen.isValid());
    EXPECT_EQ(model.rowCount(model.indexForKey("n0")), 0);
    tree.clear();
    EXPECT_EQ(model.rowCount(), 0);
    tree.add({}, "setup", "Setup", "setup");
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(JobTreeModelTest, PicturesComeFromTheIconProvider)
{
    QStringList asked;
    model.setIconProvider([&](const QString &key) {
        asked << key;
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    });
    EXPECT_FALSE(model.indexForKey("n2").data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(asked.contains("room"));
}

TEST_F(JobTreeModelTest, ExpandingAnItemTellsTheView)
{
    QSignalSpy expanded(&model, &JobTreeModel::expandedChanged);
    tree.setExpanded("n1", true);
    ASSERT_EQ(expanded.count(), 1);
    EXPECT_EQ(expanded[0][0].value<QModelIndex>(), model.indexForKey("n1"));
    EXPECT_TRUE(expanded[0][1].toBool());
}
