#pragma once
// An editor whose load step can be run again while the program runs: the door,
// window and skylight editors caption their size presets in the job's current
// dimension unit there, so the job information form re-runs it when the unit
// changes. The form finds them by name in the editor registry and asks for
// this interface; an editor that is absent or does not offer it is skipped.

namespace corvane {

class ReloadableEditor {
public:
    virtual ~ReloadableEditor() = default;
    // The form's load step (Form_Load), run again.
    virtual void Form_Load() = 0;
};

} // namespace corvane
