// The open job's live design conditions and customer record: the values the
// job information editor shows, which every calculation and report reads.
// The core fills this object from the job's row of `custdata` when the job
// changes (calc/design/jobinfo.h) and stores it back; the editor shows it and
// updates it whenever its fields change. Calculations never read widgets.
#pragma once

#include <QDate>
#include <QString>

namespace corvane {

struct DesignConditions {
    // Design temperatures, degrees Fahrenheit (the editor's cD1(0)..cD1(3)).
    double winterOutdoor = 0;
    double summerOutdoor = 0;
    double winterIndoor = 0;
    double summerIndoor = 0;
    // The fields' texts as typed, stored into the job record as they stand.
    QString winterOutdoorText;
    QString summerOutdoorText;
    QString winterIndoorText;
    QString summerIndoorText;

    // Indoor relative humidity choice: "45%", "50%", "55%" (cmbRH).
    QString humidity;
    // Daily range class letter of the chosen city, case as stored (txtDR).
    QString dailyRange;

    // The chosen weather city (cmbbindata(1) state, cmbbindata(0) city).
    QString binState;
    QString binCity;
    // Display lines of the chosen city (lblBinData(0..2)): "5280 ft",
    // "39.8° N", "High".
    QString elevationLabel;
    QString latitudeLabel;
    QString dailyRangeLabel;

    QString customerName; // txtcust(0)
    QString jobNumber;    // txtcust(10): the number the job is saved under
    QDate jobDate;        // fpddate

    // The rest of the customer record: txtcust(1..8), (11) and the
    // installation notes txtcust(24).
    QString address1;
    QString address2;
    QString customerCity;
    QString customerState;
    QString zip;
    QString homePhone;
    QString workPhone;
    QString email;
    QString salesConsultant;
    QString notes;
};

} // namespace corvane
