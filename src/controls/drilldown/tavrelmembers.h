// The programming interface of Tavrel as hosts bind to it: every member of
// the default interface in its fixed order with its dispatch identifier and
// the help string designers show, and the events with theirs. The numbers
// must never change; hosts reach the members by these names.
#pragma once

#include <array>
#include <cstdint>

namespace tavrel {

struct MemberInfo {
    const char *name;
    std::uint32_t dispatchId;
    const char *helpString; // empty: the member has none of its own
};

inline constexpr std::array<MemberInfo, 36> InterfaceMembers{{
    {"BackColor", 0x6803001B, "Returns/sets the background color used to display text and graphics in an object."},
    {"ForeColor", 0x6803001A, "Returns/sets the foreground color used to display text and graphics in an object."},
    {"Enabled", 0x68030019,
     "Returns/sets a value that determines whether an object can respond to user-generated events."},
    {"BackStyle", 0x68030018, "Indicates whether a Label or the background of a Shape is transparent or opaque."},
    {"BorderStyle", 0x68030017, "Returns/sets the border style for an object."},
    {"Refresh", 0x6003001C, "Forces a complete repaint of a object."},
    {"Table", 0x68030016, "Sets the table in the MJ8 database file to drill down through."},
    {"ShowRecent", 0x68030015, "Enable/disable recent functionality in the control."},
    {"ShowFavorites", 0x68030014, "Enable/disable favorites functionality in the control."},
    {"DDIndex", 0x68030013, "Sets which drill down method is selected."},
    {"DD1Name", 0x68030012, "The caption for the option button for the first drill down method."},
    {"dd1list", 0x68030011, "A list of field names to drill down by. Up to ten are allowed. Use | to separate."},
    {"DD2Name", 0x68030010, "The caption for the option button for the second drill down method."},
    {"DD2List", 0x6803000F, "A list of field names to drill down by. Up to ten are allowed. Use | to separate."},
    {"SelectionTree", 0x6803000E, "This property returns the path of selected items; each is separated with a pipe."},
    {"ItemKeyField", 0x6803000D, "The value of this field is passed to the ItemSelected event."},
    {"TableExists", 0x60030030, ""},
    {"QueryExists", 0x60030031, ""},
    {"ItemSelected", 0x6803000C, ""},
    {"Reset", 0x60030032, "Clear the selected item."},
    {"Database", 0x6803000B, "Filename for the Database to open."},
    {"FillWidth", 0x6803000A, "If selected, listboxes will fill the width of the control."},
    {"HelpText", 0x68030009, "Text to display before selection begins. Only visible is FillWidth is false."},
    {"FontRadioButtons", 0x68030008, ""},
    {"FontButtons", 0x68030007, ""},
    {"FontHelpText", 0x68030006, ""},
    {"Font", 0xFFFFFE00, ""},
    {"SelPath", 0x68030005, ""},
    {"HideIfOnlyOne", 0x68030004, "Hide a drilldown box if there is only one option"},
    {"OpenDB", 0x60030033, ""},
    {"CloseDB", 0x60030034, ""},
    {"Pause", 0x68030003, ""},
    {"HideOptionButtons", 0x68030002, ""},
    {"SetInIDE", 0x60030035, ""},
    {"OrderBy", 0x68030001,
     "This sets the order by clause for the given items. It should be passed in a pair, like this: "
     "\"Fieldname-sortclause|Fieldname2-sortclause2\""},
    {"DatabasePW", 0x68030000, ""},
}};

// Events of the event interface; the dispatch identifier is the position.
inline constexpr std::array<MemberInfo, 11> InterfaceEvents{{
    {"Paint", 1, ""},
    {"ItemSelChange", 2, ""},
    {"Click", 3, ""},
    {"DblClick", 4, ""},
    {"KeyDown", 5, ""},
    {"KeyPress", 6, ""},
    {"KeyUp", 7, ""},
    {"MouseDown", 8, ""},
    {"MouseMove", 9, ""},
    {"MouseUp", 10, ""},
    {"Resize", 11, ""},
}};

} // namespace tavrel
