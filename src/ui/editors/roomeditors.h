#pragma once
// The zone and room editors of the program, created together and registered
// in the editor registry, through which the main window's dispatch finds them
// (as ItemEditor) and the job stores the active one (as EditorForm). Each
// form leaves the registry when it is destroyed.

#include "ui/editors/editorprotocol.h"

class QWidget;

namespace corvane {

class EditorRegistry;
class FrmRoom;
class FrmZone;

struct RoomEditors {
    FrmZone *zone = nullptr;
    FrmRoom *room = nullptr;
};

// Creates both editors, hidden, as children of parent (the caller owns them
// when parent is null) and registers them in editors.
RoomEditors registerRoomEditors(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                QWidget *parent = nullptr);

} // namespace corvane
