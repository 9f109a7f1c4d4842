/*
 * Maps item kinds to their tag words and back by a linear search of one constant table, so both
 * directions agree by construction. A text or kind without an entry falls through to Unknown or to
 * an empty word.
 */
#include "job/itemkind.h"

#include <array>
#include <utility>

namespace corvane {

namespace {

// Unknown has no entry here, which makes it the fall-through result. The array size is part of the
// type, so a new kind needs the count raised as well.
constexpr std::array<std::pair<ItemKind, const char *>, 19> kTags{{
    {ItemKind::Load, "load"},   {ItemKind::System, "system"},    {ItemKind::Zone, "zone"},
    {ItemKind::Room, "room"},   {ItemKind::Wall, "wall"},        {ItemKind::Window, "window"},
    {ItemKind::Door, "door"},   {ItemKind::Ceiling, "ceiling"},  {ItemKind::Skylight, "skylight"},
    {ItemKind::Floor, "floor"}, {ItemKind::Infiltration, "inf"}, {ItemKind::Ventilation, "vent"},
    {ItemKind::Duct, "duct"},   {ItemKind::AirLoads, "ivd"},     {ItemKind::Summary, "summary"},
    {ItemKind::Block, "block"}, {ItemKind::Cfm, "cfm"},          {ItemKind::CustInfo, "custinfo"},
    {ItemKind::Setup, "setup"},
}};

// A template, so that both view types share one search without a conversion to QString.
template <class View>
ItemKind find(View tag, Qt::CaseSensitivity cs)
{
    for (const auto &[kind, word] : kTags)
        if (tag.compare(QLatin1String(word), cs) == 0)
            return kind;
    return ItemKind::Unknown;
}

} // namespace

ItemKind kindOfTag(QStringView tag, Qt::CaseSensitivity cs)
{
    return find(tag, cs);
}

ItemKind kindOfTag(QLatin1String tag, Qt::CaseSensitivity cs)
{
    return find(tag, cs);
}

QLatin1String tagOf(ItemKind kind)
{
    for (const auto &[k, word] : kTags)
        if (k == kind)
            return QLatin1String(word);
    return QLatin1String("");
}

bool IsComponentKind(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Wall:
    case ItemKind::Window:
    case ItemKind::Door:
    case ItemKind::Ceiling:
    case ItemKind::Skylight:
    case ItemKind::Floor: return true;
    default: return false;
    }
}

} // namespace corvane
