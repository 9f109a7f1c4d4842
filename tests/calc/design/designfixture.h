// A small open job for the design lookups: a data folder with the job,
// weather, user-weather and method-table databases holding just the rows a
// test needs.
#pragma once

#include "calc/design/jobdesign.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include "data/database.h"

#include <QString>

namespace corvane::testing {

class DesignFixture {
public:
    DesignFixture();

    AppState &state() { return m_folder.state(); }
    DesignConditions &conditions() { return m_design.conditions; }
    // The job's design; its method tables are read from the folder's
    // method-table database on first use.
    JobDesign &design() { return m_design; }
    MethodTableCache &tables() { return m_design.tables(); }
    ScriptedPrompt &prompt() { return m_prompt; }

    // Adds a built-in city (MJ8 true) or a user city.
    void addCity(const QString &state, const QString &city, double elevation, double latitude, const QString &range,
                 double grains45 = 0, double grains50 = 0, double grains55 = 0);
    void addUserCity(const QString &state, const QString &city, const QString &range);
    // The working custdata row naming the job's city and temperatures, stored
    // as the job form stores it.
    void setJobCity(const QString &state, const QString &city, const QString &winterOutdoor = "10",
                    const QString &summerOutdoor = "90", double winterIndoor = 70, double summerIndoor = 75);
    // A working node row.
    void addNode(int id, int parent, const QString &tag, const QString &type = QString());
    // An input of a working node row, written through JobRows.
    void setNodeValue(int id, const QString &column, const Value &value);

private:
    TempDataFolder m_folder;
    JobDesign m_design{m_folder.state().dbMJ8Tables};
    ScriptedPrompt m_prompt;
};

} // namespace corvane::testing
