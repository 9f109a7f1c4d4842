#pragma once
// The input check list as the item editors see it: every item editor's store
// ends by refreshing it (the refresh never shows the window). The main window
// installs the check window's list; without one the refresh does nothing.

namespace corvane {

class InputCheckList {
public:
    virtual ~InputCheckList() = default;
    // The full refresh; found is true when the window stays loaded.
    virtual void Generate(bool &found) = 0;
};

void setInputCheckList(InputCheckList *list);
InputCheckList *inputCheckList();
// The refresh an editor's store ends with; does nothing without a list.
void RefreshInputCheck();

} // namespace corvane
