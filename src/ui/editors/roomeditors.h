#pragma once
// The zone and room editors of the program, created together and registered
// in the editor registry, through which the main window's dispatch finds them
// (as ItemEditor) and the job stores the active one (as EditorForm).

#include "ui/editors/editorprotocol.h"

#include <memory>

namespace corvane {

class EditorRegistry;
class FrmRoom;
class FrmZone;

struct RoomEditors {
    RoomEditors();
    ~RoomEditors();
    RoomEditors(RoomEditors &&) noexcept;
    RoomEditors &operator=(RoomEditors &&) noexcept;

    std::unique_ptr<FrmZone> zone;
    std::unique_ptr<FrmRoom> room;
};

// Creates both editors with the services and registers them in editors.
RoomEditors registerRoomEditors(AppState &state, const EditorServices &services, EditorRegistry &editors);

} // namespace corvane
