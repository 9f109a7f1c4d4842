// Duct sizing of the room airflow report: for the sizing airflow of one row,
// a supply and a return duct from the contractor's duct schedules (table
// `sizing` of duct.mdb), their velocities checked against the velocity
// limits of the settings, and for a room the number of runouts.
//
// Areas are square inches, velocities feet per minute, airflow CFM; round
// areas use 3.14159. Widths, heights, diameters and velocities are 16-bit
// whole numbers: a value past 32767 is an overflow error. A target velocity
// or an airflow per run of 0 is a division by zero, raised as an error that
// ends the report.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace corvane::reports {

enum class DuctClass {
    Main,  // a system or zone row: one duct carrying the sizing airflow
    Runout // a room row: runouts of the airflow per run each
};

// One row of table `sizing`; the sizes are inches, empty values read 0.
struct DuctSchedule {
    QString shape;                                               // ductshape: "Rect." or "Round" (compared exactly)
    QString typeNumber;                                          // typenumber: "even" keeps even sizes only
    double startHeight = 0, maxHeight = 0, heightStep = 0;       // starthi, maxhi, inchi
    double startWidth = 0, maxWidth = 0, widthStep = 0;          // startwi, maxwi, incwi
    double startDiameter = 0, maxDiameter = 0, diameterStep = 0; // startdia, maxdia, incdia
};

// Where the sizing reads its schedules and velocity limits.
class DuctSizingSource {
public:
    virtual ~DuctSizingSource() = default;
    // The schedule of that name; nullopt when duct.mdb has none.
    virtual std::optional<DuctSchedule> schedule(const QString &name) = 0;
    // The velocity limit stored under that settings option ("MinSaMainVel" ...),
    // read as a number; nullopt when the settings row is missing.
    virtual std::optional<double> velocityLimit(const QString &option) = 0;
};

// The duct sizing settings by entry number (the settings editor's list, as
// text): 1, 2, 7, 8 target velocities, 13..16 schedule names, 21 airflow per run.
using DuctSizingSettings = std::array<QString, 25>;

struct DuctResult {
    QString size; // "22 x 8", "18", "2-6\" Runs"; empty when nothing was sized
    int velocity = 0;
};

struct RowDucts {
    DuctResult supply;
    DuctResult ret;
};

// The texts of the messages a missing schedule shows.
QString ScheduleNotFoundMessage(const QString &name);
extern const QString kNoMatchingScheduleMessage;

// Sizes the supply, then the return duct of a row whose sizing airflow is at
// least 1 CFM. A schedule that duct.mdb lacks is named once per sizer (one
// sizer serves one report run) and that duct stays unsized.
class DuctSizer {
public:
    DuctSizer(const DuctSizingSettings &settings, DuctSizingSource &source);

    RowDucts SizeRowDucts(DuctClass ductClass, int sizingCfm);

private:
    enum class Task { SupplyMain, SupplyRunout, ReturnMain, ReturnRunout };
    DuctResult sizeTask(Task task, int sizingCfm);
    std::optional<DuctSchedule> findSchedule(const QString &name);

    const DuctSizingSettings &m_settings;
    DuctSizingSource &m_source;
    QStringList m_reported; // schedules already named as missing
};

} // namespace corvane::reports
