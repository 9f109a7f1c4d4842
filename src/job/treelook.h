#pragma once
// How a tree item looks by its tag: picture key, bold text and text colour.
// Every operation that creates tree items (adding, pasting, loading) uses it.

#include <QString>

#include <optional>

namespace corvane {

struct TreeLook {
    QString imageKey; // key of the tree's picture list; "" = none
    bool bold = false;
    std::optional<quint32> foreColor; // 0xRRGGBB; empty = default colour
};

inline constexpr quint32 kSystemColor = 0x0000FF; // blue
inline constexpr quint32 kZoneColor = 0xFF0000;   // red

// The look of an item of that tag ("system", "room", ...). Unknown tags and
// the air-load items look plain without a picture; "block" and "cfm", kinds
// of older jobs, show the job picture.
TreeLook LookForTag(const QString &tag);

// True for the kind words an item row of a job can carry: the job root
// "load", "system", "zone", "room", the components, the air-load items
// "inf", "vent", "duct" and "ivd", and "summary", "block" and "cfm" of older
// jobs.
bool IsKnownItemTag(const QString &tag);

} // namespace corvane
