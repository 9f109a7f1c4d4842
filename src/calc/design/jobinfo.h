// The open job's information record, its row of `custdata`, and the design
// conditions it gives: what a new job starts with, what a loaded job reads
// from its row, and the store back into the row. The job information editor
// runs these when it loads and stores and shows the result; a session without
// a display has JobInfoSession run them whenever the job changes.
//
// Weather state and city names are chosen as the editor's lists choose them:
// a state selects its first city, a city fills the outdoor temperatures,
// the daily range and the three display lines from the weather table.
#pragma once

#include "calc/design/designconditions.h"
#include "data/appstate.h"
#include "job/jobservices.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace corvane {

class Job;

// Shown when a stored state or city is no longer in the weather table.
inline const QString kWeatherUpdatedMessage =
    QStringLiteral("Weather Bin data has been updated per ACCA, please select new data for your default values.");

// The indoor relative humidity choices, in list order.
const QStringList &HumidityChoices();

// A design temperature (0 winter outdoor, 1 summer outdoor, 2 winter indoor,
// 3 summer indoor) from stored text; empty text leaves it, other non-numbers give NaN.
void SetDesignTemperature(DesignConditions &dc, int index, const QString &text);

// The values of the weather city dc.binState / dc.binCity: the two outdoor
// temperatures, the daily range and the display lines. False, and nothing
// changes, when the weather table has no such city.
bool ApplyWeatherCity(Database &weather, DesignConditions &dc);

// A choice from the state list: the listed state that matches (without
// regard to case) and its first city with its values. False, and nothing
// changes, when the list does not hold it.
bool ChooseWeatherState(Database &weather, DesignConditions &dc, const QString &state);
// A choice from the city list of dc.binState; false when it does not hold it.
bool ChooseWeatherCity(Database &weather, DesignConditions &dc, const QString &city);

// What a new job starts with: today's date, empty customer fields and job
// number, the standard indoor conditions (70 F, 75 F, 50%), the first state
// and city of the weather table, then the saved defaults (city, indoor
// conditions, outdoor temperatures) and the default unit (state.gMeasure).
// A default city the table no longer holds shows kWeatherUpdatedMessage.
// An empty weather table empties the state and city and keeps the values.
void StartNewJobInfo(AppState &state, DesignConditions &dc);

// The working row of custdata into dc (all but the job number, which the job
// load sets) and its unit into state.gMeasure; a row without a humidity takes
// the indoor conditions of the saved defaults. False, and nothing changes,
// when the job has no working row yet.
bool LoadJobInfo(AppState &state, DesignConditions &dc);

// Writes dc and state.gMeasure into the working row of custdata (added when
// there is none) and, when the city, a design temperature or the humidity
// changed from a stored value, marks every system for recalculation, in one
// transaction. Throws on database failures (nothing is written then).
void StoreJobInfo(AppState &state, const DesignConditions &dc);

// Keeps the design conditions in step with a job that no editor shows: a new
// job starts from the defaults, a loaded or resumed job reads its row. Also
// holds the job number (the job's JobInfoFields). Failures are reported
// through ReportError; the session goes on.
class JobInfoSession : public QObject, public JobInfoFields {
    Q_OBJECT
public:
    JobInfoSession(AppState &state, DesignConditions &dc, Job &job, QObject *parent = nullptr);

    QString jobNumber() const override { return m_dc.jobNumber; }
    void setJobNumber(const QString &jobNumber) override { m_dc.jobNumber = jobNumber; }
    void focusJobNumber() override {}

    // Stores the design conditions into the job's row, as the editor's store does.
    void store();

private:
    AppState &m_state;
    DesignConditions &m_dc;
};

} // namespace corvane
