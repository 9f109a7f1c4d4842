// A fresh data folder with an open job for the air-load calculations: the
// design-lookup databases and job tables of the design fixture and the
// shipped infiltration and duct method tables.
// Jobs are written as text, one item a line:
//   system 1 0
//   inf 2 1
//   room 3 1 Type="Conditioned Area" Length=30 Width=40 Height=8 Direction=1
// (tag, id, parent id, then column=value pairs; quoted values keep blanks).
#pragma once

#include "calc/airloads/airdesign.h"
#include "calc/airloads/airloadrecord.h"
#include "calc/design/designfixture.h"

#include "data/database.h"
#include "job/jobservices.h"
#include "job/nodekey.h"

#include <QString>

#include <map>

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
    // The job, weather and method-table databases and the job's design.
    AirDesignSources sources() { return {jobDb(), state().dbWeather, mj8(), design()}; }
    JobDesign &design() { return m_design.design(); }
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
    // Every column of the working job's air-load settings row of the "inf"
    // item, by its name in lower case (empty without a row).
    std::map<QString, Value> settingsRow(int inf);

private:
    DesignFixture m_design;
};

// The record of the "inf" item 2 of system 1 whose every input differs from
// a new system's: the blower-door method with a single-point test, the code
// and ERV/HRV ventilation in use (60 + 40 CFM), duct systems chosen for runs
// 1 and 2, run 2 measured in the cooled-not-heated space, run 3 in
// conditioned space and runs 1 and 4 sharing the system's ducts 60 / 40.
AirLoadRecord EditedAirLoadRecord(Database &mj8);

// Records the ventilation airflow the humidification load would read.
class HumidificationSpy : public ComponentLoads {
public:
    explicit HumidificationSpy(AirLoadsFixture &f)
        : m_f(f)
    {
    }
    void RecalcNodeHeatLoad(const QString &infKey) override
    {
        airflows << m_f.stored("nodes", NodeIdOf(infKey), "htgventcfm").number();
    }
    ConstructionFactors GetDBData(const QString &) override { return {}; }
    void CalcNodeLoad(const QString &) override {}
    void CalcWallLoad(const QString &) override {}
    double SumAboveGradeWallArea(int) override { return 0; }
    void RecalcAllSystems() override {}
    void RecalcTree(int) override {}
    void RecalcWallGlass(const QString &) override {}
    void RecalcRoomGlass(const QString &) override {}
    double LookupGrains(const QString &, const QString &) override { return 0; }

    QList<double> airflows;

private:
    AirLoadsFixture &m_f;
};

} // namespace corvane::testing
