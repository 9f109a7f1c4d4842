// The key-addressed job tree: unique keys, last-child adds, subtree removal,
// navigation, display fields and the one-shot sort.

#include "job/jobtree.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using corvane::JobTree;

namespace {

// custinfo, n0 { n1 { n2, n3 }, n4 }, setup
void buildSample(JobTree &tree)
{
    // A parent must be in the tree before its children, so the order of these adds matters. A
    // failing ASSERT returns from this helper only; the calling test carries on with a partial
    // tree.
    ASSERT_TRUE(tree.add({}, "custinfo", "1. Customer Information", "custinfo"));
    ASSERT_TRUE(tree.add({}, "n0", "2. Corvane", "House"));
    ASSERT_TRUE(tree.add("n0", "n1", "System"));
    ASSERT_TRUE(tree.add("n1", "n2", "Kitchen"));
    ASSERT_TRUE(tree.add("n1", "n3", "Bath"));
    ASSERT_TRUE(tree.add("n0", "n4", "Second"));
    ASSERT_TRUE(tree.add({}, "setup", "Setup", "setup"));
}

} // namespace

TEST(JobTree, AddsAsLastChildAndRefusesDuplicateOrOrphanKeys)
{
    JobTree tree;
    buildSample(tree);
    EXPECT_EQ(tree.roots(), QStringList({"custinfo", "n0", "setup"}));
    EXPECT_EQ(tree.children("n1"), QStringList({"n2", "n3"}));
    EXPECT_EQ(tree.count(), 7);

    // n2 already hangs below n1, not n0, so a key is unique across the whole tree and not just
    // among siblings.
    EXPECT_FALSE(tree.add("n0", "n2", "again")) << "keys are unique";
    EXPECT_FALSE(tree.add("n99", "n5", "orphan")) << "parent must exist";
    EXPECT_FALSE(tree.add({}, {}, "no key"));
    // A refused add must leave the existing item and the count as they were.
    EXPECT_EQ(tree.text("n2"), "Kitchen");
    EXPECT_EQ(tree.count(), 7);
}

TEST(JobTree, NavigatesParentChildSiblingAndRoot)
{
    JobTree tree;
    buildSample(tree);
    EXPECT_EQ(tree.parentKey("n2"), "n1");
    // An empty key stands for "no such item": the parent of a root, the child of a leaf, the
    // sibling after the last one.
    EXPECT_EQ(tree.parentKey("n0"), "");
    EXPECT_EQ(tree.firstChild("n1"), "n2");
    EXPECT_EQ(tree.firstChild("n2"), "");
    EXPECT_EQ(tree.nextSibling("n2"), "n3");
    EXPECT_EQ(tree.nextSibling("n3"), "");
    // Roots are siblings of one another, in the order they were added.
    EXPECT_EQ(tree.nextSibling("custinfo"), "n0");
    EXPECT_EQ(tree.rootOf("n3"), "n0");
    EXPECT_EQ(tree.childCount("n0"), 2);
    EXPECT_EQ(tree.childCount("absent"), 0);
    EXPECT_EQ(tree.find("absent"), nullptr);
    // Rows count from 0 among siblings, so n3, the second child of n1, is at row 1.
    EXPECT_EQ(tree.rowOf(tree.find("n3")), 1);
}

TEST(JobTree, RemovesWholeSubtreeAndClearsSelectionInside)
{
    JobTree tree;
    buildSample(tree);
    // Selecting before the spy is attached keeps this signal out of the count below. n3 lies
    // inside the subtree of n1, so removing n1 has to drop the selection.
    tree.select("n3");
    QSignalSpy selection(&tree, &JobTree::selectionChanged);
    EXPECT_TRUE(tree.remove("n1"));
    EXPECT_FALSE(tree.contains("n1"));
    EXPECT_FALSE(tree.contains("n2"));
    EXPECT_FALSE(tree.contains("n3"));
    EXPECT_EQ(tree.children("n0"), QStringList({"n4"}));
    EXPECT_EQ(tree.selectedKey(), "");
    // One signal for the whole removal, although three items go.
    EXPECT_EQ(selection.count(), 1);
    EXPECT_FALSE(tree.remove("n1"));
    // A removed key can be used again.
    EXPECT_TRUE(tree.add("n0", "n2", "Reused"));
}

TEST(JobTree, SortIsOneShotCaseInsensitiveAndStable)
{
    JobTree tree;
    ASSERT_TRUE(tree.add({}, "n0", "root"));
    // "den" and "Den" are equal when case is ignored, so a stable sort must leave them in this
    // order.
    const QStringList texts{"kitchen", "zzzzzzzzzzzz1", "Bath", "den", "Den", "zzzzzzzzzzzzzzBig"};
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(tree.add("n0", QStringLiteral("n%1").arg(i + 1), texts[i]));
    ASSERT_TRUE(tree.sortChildren("n0"));
    QStringList sorted;
    for (const QString &key : tree.children("n0"))
        sorted << tree.text(key);
    EXPECT_EQ(sorted, QStringList({"Bath", "den", "Den", "kitchen", "zzzzzzzzzzzz1", "zzzzzzzzzzzzzzBig"}));

    // "Attic" would sort before "Bath", so finding it last shows that the earlier sort has no
    // lasting effect.
    ASSERT_TRUE(tree.add("n0", "n9", "Attic"));
    EXPECT_EQ(tree.children("n0").last(), "n9") << "a later add is not kept in order";
    EXPECT_FALSE(tree.sortChildren("absent"));
}

TEST(JobTree, SortPutsAccentedNamesAmongTheirBaseLetters)
{
    // An accented first letter must not sort after every "z": a room named
    // "Ático" would stand behind a system's air-load items.
    JobTree tree;
    ASSERT_TRUE(tree.add({}, "n0", "root"));
    // "Ático" is added before "atico" and "Baño" before "Bano", so stability alone would leave the
    // accented names first. The expected result therefore needs the accent as a tie-breaker once
    // the base letters are equal.
    const QStringList texts{"zzzzzzzzzzzz1", "Éntry", "Baño", "Ático", "atico", "Bano", "Cocina"};
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(tree.add("n0", QStringLiteral("n%1").arg(i + 1), texts[i]));
    ASSERT_TRUE(tree.sortChildren("n0"));
    QStringList sorted;
    for (const QString &key : tree.children("n0"))
        sorted << tree.text(key);
    EXPECT_EQ(sorted, QStringList({"atico", "Ático", "Bano", "Baño", "Cocina", "Éntry", "zzzzzzzzzzzz1"}))
        << "names equal but for their accents: the plain one first";
}

TEST(JobTree, DisplayFieldsChangeWithOneSignalEach)
{
    JobTree tree;
    buildSample(tree);
    QSignalSpy changed(&tree, &JobTree::itemChanged);
    QSignalSpy expanded(&tree, &JobTree::expandedChanged);
    tree.setBold("n1", true);
    tree.setBold("n1", true); // no change, no signal
    tree.setForeColor("n1", 0x0000FFu);
    tree.setTag("n1", "system");
    tree.setExpanded("n1", true);
    tree.setText("absent", "x"); // ignored
    // The four are the first setBold, the colour, the tag and the expansion. Expanding an item
    // raises itemChanged as well as expandedChanged.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(expanded.count(), 1);
    EXPECT_TRUE(tree.bold("n1"));
    EXPECT_EQ(tree.foreColor("n1"), 0x0000FFu);
    EXPECT_EQ(tree.tag("n1"), "system");
    EXPECT_TRUE(tree.expanded("n1"));
    // A colour that was never set is told apart from the colour value 0.
    EXPECT_FALSE(tree.foreColor("n2").has_value());
}

TEST(JobTree, SelectingAnAbsentKeyClearsTheSelection)
{
    JobTree tree;
    buildSample(tree);
    tree.select("n2");
    EXPECT_EQ(tree.selectedKey(), "n2");
    tree.select("gone");
    EXPECT_EQ(tree.selectedKey(), "");
    // Something must be selected before clear(), or the empty selection checked afterwards would
    // prove nothing.
    tree.select("n4");
    tree.clear();
    EXPECT_EQ(tree.count(), 0);
    EXPECT_EQ(tree.selectedKey(), "");
}
