#include "job/treelook.h"

#include <QSet>

namespace corvane {

TreeLook LookForTag(const QString &tag)
{
    if (tag == QLatin1String("load") || tag == QLatin1String("block") || tag == QLatin1String("cfm"))
        return {QStringLiteral("House"), false, std::nullopt};
    if (tag == QLatin1String("system"))
        return {QStringLiteral("system"), true, kSystemColor};
    if (tag == QLatin1String("zone"))
        return {QString(), true, kZoneColor};
    if (tag == QLatin1String("room"))
        return {QStringLiteral("room"), true, std::nullopt};
    if (tag == QLatin1String("wall"))
        return {QStringLiteral("Wall"), false, std::nullopt};
    if (tag == QLatin1String("window"))
        return {QStringLiteral("Window"), false, std::nullopt};
    if (tag == QLatin1String("door"))
        return {QStringLiteral("Door"), false, std::nullopt};
    if (tag == QLatin1String("ceiling"))
        return {QStringLiteral("ceiling"), false, std::nullopt};
    if (tag == QLatin1String("skylight"))
        return {QStringLiteral("Skylight"), false, std::nullopt};
    if (tag == QLatin1String("floor"))
        return {QStringLiteral("floor"), false, std::nullopt};
    return {};
}

bool IsKnownItemTag(const QString &tag)
{
    static const QSet<QString> tags{QStringLiteral("load"),  QStringLiteral("system"),  QStringLiteral("zone"),
                                    QStringLiteral("room"),  QStringLiteral("wall"),    QStringLiteral("window"),
                                    QStringLiteral("door"),  QStringLiteral("ceiling"), QStringLiteral("skylight"),
                                    QStringLiteral("floor"), QStringLiteral("inf"),     QStringLiteral("vent"),
                                    QStringLiteral("duct"),  QStringLiteral("ivd"),     QStringLiteral("summary"),
                                    QStringLiteral("block"), QStringLiteral("cfm")};
    return tags.contains(tag);
}

} // namespace corvane
