#include "job/treelook.h"

#include "job/itemkind.h"

namespace corvane {

TreeLook LookForTag(const QString &tag)
{
    const ItemKind kind = kindOfTag(tag);
    if (kind == ItemKind::Load || kind == ItemKind::Block || kind == ItemKind::Cfm)
        return {QStringLiteral("House"), false, std::nullopt};
    if (kind == ItemKind::System)
        return {QStringLiteral("system"), true, kSystemColor};
    if (kind == ItemKind::Zone)
        return {QString(), true, kZoneColor};
    if (kind == ItemKind::Room)
        return {QStringLiteral("room"), true, std::nullopt};
    if (kind == ItemKind::Wall)
        return {QStringLiteral("Wall"), false, std::nullopt};
    if (kind == ItemKind::Window)
        return {QStringLiteral("Window"), false, std::nullopt};
    if (kind == ItemKind::Door)
        return {QStringLiteral("Door"), false, std::nullopt};
    if (kind == ItemKind::Ceiling)
        return {QStringLiteral("ceiling"), false, std::nullopt};
    if (kind == ItemKind::Skylight)
        return {QStringLiteral("Skylight"), false, std::nullopt};
    if (kind == ItemKind::Floor)
        return {QStringLiteral("floor"), false, std::nullopt};
    return {};
}

bool IsKnownItemTag(const QString &tag)
{
    // Every kind but the two fixed items, which are no rows of the job.
    const ItemKind kind = kindOfTag(tag);
    return kind != ItemKind::Unknown && kind != ItemKind::CustInfo && kind != ItemKind::Setup;
}

} // namespace corvane
