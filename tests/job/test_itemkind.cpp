#include "job/itemkind.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

namespace corvane {
// A failing comparison names the kind by its tag word.
void PrintTo(ItemKind kind, std::ostream *os)
{
    *os << (kind == ItemKind::Unknown ? "(unknown)" : tagOf(kind).data());
}
} // namespace corvane

using namespace corvane;

// Every kind is named by exactly one tag word and read back from it.
TEST(ItemKind, EveryKindReadsBackFromItsTag)
{
    const struct {
        ItemKind kind;
        const char *tag;
    } cases[] = {
        {ItemKind::Load, "load"},   {ItemKind::System, "system"},    {ItemKind::Zone, "zone"},
        {ItemKind::Room, "room"},   {ItemKind::Wall, "wall"},        {ItemKind::Window, "window"},
        {ItemKind::Door, "door"},   {ItemKind::Ceiling, "ceiling"},  {ItemKind::Skylight, "skylight"},
        {ItemKind::Floor, "floor"}, {ItemKind::Infiltration, "inf"}, {ItemKind::Ventilation, "vent"},
        {ItemKind::Duct, "duct"},   {ItemKind::AirLoads, "ivd"},     {ItemKind::Summary, "summary"},
        {ItemKind::Block, "block"}, {ItemKind::Cfm, "cfm"},          {ItemKind::CustInfo, "custinfo"},
        {ItemKind::Setup, "setup"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(tagOf(c.kind), QLatin1String(c.tag));
        EXPECT_EQ(kindOfTag(QString::fromLatin1(c.tag)), c.kind);
        EXPECT_EQ(kindOfTag(QLatin1String(c.tag)), c.kind);
    }
    EXPECT_EQ(tagOf(ItemKind::Unknown), QLatin1String(""));
}

// Tags are compared exactly unless the reader asks for any letter case; a
// word that is no tag, or a tag with more to it, is no kind.
TEST(ItemKind, OnlyTheTagWordItselfNamesAKind)
{
    EXPECT_EQ(kindOfTag(QStringLiteral("Wall")), ItemKind::Unknown);
    EXPECT_EQ(kindOfTag(QStringLiteral("Wall"), Qt::CaseInsensitive), ItemKind::Wall);
    EXPECT_EQ(kindOfTag(QStringLiteral("walls")), ItemKind::Unknown);
    EXPECT_EQ(kindOfTag(QStringLiteral(" wall")), ItemKind::Unknown);
    EXPECT_EQ(kindOfTag(QStringLiteral("infiltration")), ItemKind::Unknown);
    EXPECT_EQ(kindOfTag(QString()), ItemKind::Unknown);
}

TEST(ItemKind, TheComponentsOfARoom)
{
    for (ItemKind kind :
         {ItemKind::Wall, ItemKind::Window, ItemKind::Door, ItemKind::Ceiling, ItemKind::Skylight, ItemKind::Floor})
        EXPECT_TRUE(IsComponentKind(kind)) << tagOf(kind).data();
    for (ItemKind kind : {ItemKind::Unknown, ItemKind::Load, ItemKind::System, ItemKind::Zone, ItemKind::Room,
                          ItemKind::Infiltration, ItemKind::Ventilation, ItemKind::Duct, ItemKind::AirLoads})
        EXPECT_FALSE(IsComponentKind(kind)) << tagOf(kind).data();
}
