// The envelope editors over the installed reference tables: the component
// fixture's job (system 1, conditioned room 3) with its settings and name
// lists open, a job whose tree holds the rows, and the services an editor
// form is given, recording what the read-outs and the check list see.
#pragma once

#include "calc/components/componentfixture.h"
#include "job/editorregistry.h"
#include "job/job.h"
#include "ui/editors/editorprotocol.h"

#include <QStringList>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace corvane::testing {

// Opens an item in its editor as the main window does (LoadNode, PopNames).
class EditorWindow : public JobWindow {
public:
    void NodeClick(const QString &key) override
    {
        clicks << key;
        if (open)
            open(key);
    }
    void showJobForm() override {}
    void showFirstTab() override {}
    void reloadForms() override {}
    void setBusyCursor(bool) override {}
    void unloadAllForms() override {}
    QStringList clicks;
    std::function<void(const QString &)> open;
};

// The real component loads, with a record of the calls an editor makes.
class RecordingLoads : public ComponentLoads {
public:
    explicit RecordingLoads(ComponentLoads &real)
        : m_real(real)
    {
    }
    ConstructionFactors GetDBData(const QString &id) override
    {
        calls << QStringLiteral("GetDBData ") + id;
        return m_real.GetDBData(id);
    }
    void CalcNodeLoad(const QString &id) override
    {
        calls << QStringLiteral("CalcNodeLoad ") + id;
        m_real.CalcNodeLoad(id);
    }
    void CalcWallLoad(const QString &wall) override { m_real.CalcWallLoad(wall); }
    double SumAboveGradeWallArea(int id) override { return m_real.SumAboveGradeWallArea(id); }
    void RecalcAllSystems() override { m_real.RecalcAllSystems(); }
    void RecalcTree(int id) override { m_real.RecalcTree(id); }
    void RecalcWallGlass(const QString &wall) override
    {
        calls << QStringLiteral("RecalcWallGlass ") + wall;
        m_real.RecalcWallGlass(wall);
    }
    void RecalcRoomGlass(const QString &room) override { m_real.RecalcRoomGlass(room); }
    void RecalcNodeHeatLoad(const QString &inf) override { m_real.RecalcNodeHeatLoad(inf); }
    double LookupGrains(const QString &location, const QString &key) override
    {
        return m_real.LookupGrains(location, key);
    }
    JobRows *jobRows() override { return m_real.jobRows(); }
    QStringList calls;

private:
    ComponentLoads &m_real;
};

class EnvelopeFixture : public ::testing::Test {
protected:
    EnvelopeFixture();
    ~EnvelopeFixture() override;

    AppState &state() { return comp.state(); }
    Database &db() { return state().dbLoadData; }
    // A working row under parent (saved, no partition) plus values.
    void add(int id, int parent, const QString &tag, Columns values = {}) { comp.add(id, parent, tag, values); }
    Value get(int id, const QString &column) { return comp.get(id, column); }
    double number(int id, const QString &column) { return comp.number(id, column); }
    // Rebuilds the job tree from the working rows.
    void makeTree();
    // The first ID of a reference table matching the condition ("1" when none is given).
    QString constructionId(const QString &table, const QString &where = QStringLiteral("1"));
    // A wall name prefix of the settings.
    void setPrefix(int direction, const QString &prefix);

    EditorServices services();
    // Opens the item in the editor as the main window does: LoadNode and
    // PopNames with the loading flag held.
    void openIn(EditorProtocol &editor, const QString &key);

    ComponentFixture comp;
    RecordingLoads loads{comp.loads()};
    EditorRegistry editors;
    EditorWindow window;
    std::unique_ptr<Job> job;
    QList<bool> marks; // CheckValid's read-out colouring, true = complete
    int checkRefreshes = 0;
};

} // namespace corvane::testing
