// The glass calculation's fixture (an installed data folder, the component
// calculation with the glass steps) with the settings and name-list databases
// open, a house with a south wall (3) and a ceiling (4) in room 2, and the
// editors' services pointed at it. Helpers drive the drill-down lists as a
// user does: one level list after the other.
#pragma once

#include "calc/components/glassfixture.h"
#include "job/job.h"
#include "support/editcounter.h"
#include "ui/editors/editorprotocol.h"

#include <QString>

#include <memory>
#include <optional>

namespace quenta {
class calcDouble;
}
namespace tavrel {
class Tavrel;
}

namespace corvane::testing {

// The component calculation, counting the item recalculations asked of it
// (a base for calculations a test replaces).
class CountingLoads : public ComponentLoads {
public:
    explicit CountingLoads(ComponentLoads &inner)
        : m_inner(inner)
    {
    }
    int calcNodeLoads = 0;
    ConstructionFactors GetDBData(const QString &id) override { return m_inner.GetDBData(id); }
    void CalcNodeLoad(const QString &id) override
    {
        ++calcNodeLoads;
        m_inner.CalcNodeLoad(id);
    }
    void CalcWallLoad(const QString &key) override { m_inner.CalcWallLoad(key); }
    double SumAboveGradeWallArea(int id) override { return m_inner.SumAboveGradeWallArea(id); }
    void RecalcAllSystems() override { m_inner.RecalcAllSystems(); }
    void RecalcTree(int id) override { m_inner.RecalcTree(id); }
    void RecalcWallGlass(const QString &key) override { m_inner.RecalcWallGlass(key); }
    void RecalcRoomGlass(const QString &key) override { m_inner.RecalcRoomGlass(key); }
    void RecalcNodeHeatLoad(const QString &key) override { m_inner.RecalcNodeHeatLoad(key); }
    double LookupGrains(const QString &location, const QString &key) override
    {
        return m_inner.LookupGrains(location, key);
    }
    JobRows *jobRows() override { return m_inner.jobRows(); }

private:
    ComponentLoads &m_inner;
};

// Types text into the number field over its selected value, as a user
// replaces a value; an empty text deletes the value.
void type(quenta::calcDouble *field, const QString &text);

class GlassFormFixture : public GlassFixture {
public:
    GlassFormFixture();
    ~GlassFormFixture();

    // The editors' services: the job over the fixture's rows (its tree holds
    // no items: an edit keeps the row's place), the counted calculation.
    EditorServices services();
    // The latest completeness the editor marked on the read-outs.
    std::optional<bool> complete;
    // The item recalculations (CalcNodeLoad calls) the editors asked for.
    int recalculations() const;
    // The writes of the items' inputs and the calculation calls the editors
    // made, counted since its last reset.
    EditCounter &counter();
    Job &job() { return *m_job; }

    // Picks the values of the path, level by level ("|"-separated).
    static void pick(tavrel::Tavrel &list, const QString &path);
    // A stored preset row of the settings table.
    void addPreset(const QString &form, const QString &option, int index, const QString &v1, const QString &v2);
    QString presetValue(const QString &form, const QString &option, int index, const QString &column);

private:
    std::unique_ptr<EditCounter> m_counter;
    std::unique_ptr<Job> m_job;
};

} // namespace corvane::testing
