// A data folder installed from the build's database files (the shipped method
// tables, humidity table and weather cities), an open job in Napa, CA (daily
// range M, elevation 33 ft) and a builder for the job's rows.
#pragma once

#include "calc/components/componentloads.h"
#include "calc/design/designconditions.h"
#include "calc/design/jobdesign.h"
#include "job/jobservices.h"
#include "support/scriptedprompt.h"
#include "support/tempdatafolder.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <utility>

namespace corvane::testing {

// Records what the calculation shows.
class RecordingReadouts : public LoadReadouts {
public:
    void showLoads(const QString &heating, const QString &sensible, const QString &latent) override
    {
        shown << heating + QLatin1Char('/') + sensible + QLatin1Char('/') + latent;
    }
    void setBusyCursor(bool busy) override { cursor << (busy ? QStringLiteral("busy") : QStringLiteral("idle")); }
    QStringList shown;
    QStringList cursor;
};

using Columns = std::initializer_list<std::pair<const char *, Value>>;

class ComponentFixture {
public:
    // Design: winter 30 F outdoor / 70 F indoor (HTD 40), summer 95 / 75 (CTD 20).
    ComponentFixture();
    ~ComponentFixture();

    AppState &state() { return m_folder.state(); }
    DesignConditions &design() { return m_design.conditions; }
    JobDesign &jobDesign() { return m_design; }
    ScriptedPrompt &prompt() { return m_prompt; }
    components::ComponentLoadsService &loads();
    RecordingReadouts readouts;

    // A row of the open job: saved, unmarked, not a partition, plus values.
    void add(int id, int parent, const QString &tag, Columns values = {});
    void set(int id, const QString &column, const Value &value);
    Value get(int id, const QString &column);
    double number(int id, const QString &column) { return get(id, column).number(); }

    // The job: system 1 (its infiltration item 2) with conditioned room 3.
    void addHouse();
    // Lines of error.log ("" when there is none).
    QStringList errorLog() const;
    // Every column of every row of the open job, as text.
    QString jobSnapshot();

private:
    TempDataFolder m_folder;
    JobDesign m_design{m_folder.state().dbMJ8Tables};
    ScriptedPrompt m_prompt;
    std::unique_ptr<components::ComponentLoadsService> m_loads;
};

} // namespace corvane::testing
