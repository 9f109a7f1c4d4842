// A fresh data folder with an open job for the air-load calculations: the
// design-lookup databases of the design fixture, the job tables of the
// air-load record and the shipped infiltration and duct method tables.
// Jobs are written as text, one item a line:
//   system 1 0
//   inf 2 1
//   room 3 1 Type="Conditioned Area" Length=30 Width=40 Height=8 Direction=1
// (tag, id, parent id, then column=value pairs; quoted values keep blanks).
#pragma once

#include "calc/design/designfixture.h"

#include "data/database.h"

#include <QString>

namespace corvane::testing {

class AirLoadsFixture {
public:
    // A city at 50 ft (altitude factor 1) with grains differences 30/40/50,
    // design temperatures 0 / 95 outdoor, 70 / 75 indoor and 50% humidity.
    AirLoadsFixture();

    AppState &state() { return m_design.state(); }
    Database &jobDb() { return state().dbLoadData; }
    Database &mj8() { return state().dbMJ8Tables; }
    DesignConditions &conditions() { return m_design.conditions(); }
    ScriptedPrompt &prompt() { return m_design.prompt(); }

    // Adds the items of a job text to the working job.
    void addJob(const QString &text);
    // Sets the job city's elevation (feet).
    void setElevation(double feet);
    // The design temperatures of the job (live conditions and stored row).
    void setTemperatures(double winterOutdoor, double summerOutdoor, double winterIndoor, double summerIndoor);

    // A value of the working job's row of table for node id.
    Value stored(const QString &table, int node, const QString &column);
    int rowCount(const QString &table, int node);

private:
    DesignFixture m_design;
};

} // namespace corvane::testing
