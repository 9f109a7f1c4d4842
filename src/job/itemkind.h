#pragma once
// The kinds of item a job holds and the tag words that name them in the Tag
// column of `nodes` and in the job tree. A tag names its kind exactly, in
// lower case as stored; any other text is no kind (Unknown).

#include <QLatin1String>
#include <QStringView>

namespace corvane {

enum class ItemKind {
    Unknown,      // "" or any text that names no kind
    Load,         // "load": the job root (tree key "n0")
    System,       // "system"
    Zone,         // "zone"
    Room,         // "room"
    Wall,         // "wall"
    Window,       // "window"
    Door,         // "door"
    Ceiling,      // "ceiling"
    Skylight,     // "skylight"
    Floor,        // "floor"
    Infiltration, // "inf": a system's infiltration item
    Ventilation,  // "vent": a system's ventilation item
    Duct,         // "duct": a system's duct item
    AirLoads,     // "ivd": a system's air-load record
    Summary,      // "summary": an information pane of older files,
    Block,        // "block": shown like the job root
    Cfm,          // "cfm"
    CustInfo,     // "custinfo": the fixed item of the job information
    Setup,        // "setup": the fixed item of the settings
};

// The kind a tag word names; Unknown for any other text. The few readers
// that have always taken a tag in any letter case pass Qt::CaseInsensitive.
ItemKind kindOfTag(QStringView tag, Qt::CaseSensitivity cs = Qt::CaseSensitive);
ItemKind kindOfTag(QLatin1String tag, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The tag word of a kind; "" for Unknown.
QLatin1String tagOf(ItemKind kind);

// True for the components of a room: wall, window, door, ceiling, skylight
// and floor.
bool IsComponentKind(ItemKind kind);

} // namespace corvane
