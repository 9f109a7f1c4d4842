// The room airflow report of one system: a row for the system, then its
// zones and rooms as they nest (names in text order, four blanks of indent
// per level), each with its calculated heating and cooling airflow (its own
// load over 1.1 x the supply temperature difference), its share of the
// system's blower airflow, and the supply and return ducts sized for the
// larger airflow of the row (marked "* "). Building the report stores each
// row's cooling share airflow in `DesignCfm`.
//
// Reads the roll-up totals (TotalHeat, totalcoolsens, totalcoollat,
// AEDExcursion) that the report generator brought up to date, the system's
// VAV flag, supply temperatures and blower airflow, and the indoor design
// temperatures of the job.
#pragma once

#include "reports/designers/ductsizing.h"
#include "reports/designers/reportnode.h"

#include <QString>

#include <vector>

namespace corvane {
class Database;
}

namespace corvane::reports {

class SubtreeReads;

inline constexpr double kSensibleHeatFactor = 1.1; // Btuh per CFM per degree F

struct AirflowRow {
    int node = 0;
    QString tag;
    QString name; // indent, then the item's name
    // Airflows as printed: whole CFM, the sizing airflow's cell with "* ".
    QString heatingCalculated;
    QString coolingCalculated;
    QString heatingShare;
    QString coolingShare;
    int sizingCfm = 0;
    RowDucts ducts;
};

struct AirflowReport {
    QString title; // the item's tree text followed by " CFM"
    std::vector<AirflowRow> rows;
};

struct AirflowInputs {
    int reportNode = 0;
    double winterIndoor = 0; // winter indoor design temperature, F
    double summerIndoor = 0; // summer indoor design temperature, F
    TreeTextOf treeText;
    // The run's reads of the job's parts; none: the system is read now.
    SubtreeReads *reads = nullptr;
};

// The cooling supply temperature difference by the sensible heat ratio of
// the loads: 17 above 0.85, 19 from 0.80 to 0.85, 21 below 0.80, 17 when
// there is no load.
int CoolingSupplyTDForRatio(double sensible, double latent);

// Fills out (emptied first) and stores DesignCfm of every row placed.
// Errors (a row without totals, a supply difference or share denominator of
// 0, a duct error) are thrown with the rows built before them left in out,
// as the printed report keeps them.
void BuildAirflowReport(Database &jobDb, const AirflowInputs &inputs, DuctSizer &sizer, AirflowReport &out);

// The VAV message of a system without zones.
extern const QString kVavWithoutZonesMessage;

} // namespace corvane::reports
