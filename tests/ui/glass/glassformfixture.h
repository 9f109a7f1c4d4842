// The glass calculation's fixture (an installed data folder, the component
// calculation with the glass steps) with the settings and name-list databases
// open, a house with a south wall (3) and a ceiling (4) in room 2, and the
// editors' services pointed at it. Helpers drive the drill-down lists as a
// user does: one level list after the other.
#pragma once

#include "calc/components/glassfixture.h"
#include "ui/editors/editorprotocol.h"

#include <QString>

#include <optional>

namespace tavrel {
class Tavrel;
}

namespace corvane::testing {

class GlassFormFixture : public GlassFixture {
public:
    GlassFormFixture();

    EditorServices services();
    // The latest completeness the editor marked on the read-outs.
    std::optional<bool> complete;
    // Recalculations that showed loads (an emptied read-out is not one).
    int recalculations() const;

    // Picks the values of the path, level by level ("|"-separated).
    static void pick(tavrel::Tavrel &list, const QString &path);
    // A stored preset row of the settings table.
    void addPreset(const QString &form, const QString &option, int index, const QString &v1, const QString &v2);
    QString presetValue(const QString &form, const QString &option, int index, const QString &column);
};

} // namespace corvane::testing
