#pragma once
// The printed radiator list of one system: what each field of the printout
// shows, gathered from the radiator window, the job information and the
// company record at the moment of printing. Rendering is the report's.

#include "designtools/radiator.h"

#include <QString>

#include <array>
#include <vector>

namespace corvane::tools {

struct RadiatorPrintInputs {
    // Company: name, address, city, state, zip, phone, e-mail.
    QString company, companyAddress, companyCity, companyState, companyZip, companyPhone, companyEmail;
    // Customer: name, first address line, city, state, zip, home phone, job
    // number, sales consultant, date as the job form shows it.
    QString customer, address, city, state, zip, phone, jobNumber, consultant, date;
    QString systemName;
    QString total;
    std::vector<RadiatorRow> rows;
    int major = 0, minor = 0, revision = 0;
};

struct RadiatorPrintout {
    QString title;
    QString company, companyAddress, companyPhone;
    QString customer, address, cityLine, phone;
    QString consultant, jobNumber, date;
    QString capacityLine;
    std::vector<RadiatorRow> rows;            // heading row first
    std::array<double, 11> columnFractions{}; // of the grid's width
    QString versionLine;
};

RadiatorPrintout BuildRadiatorPrintout(const RadiatorPrintInputs &in);

} // namespace corvane::tools
