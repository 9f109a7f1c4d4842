// What every report of one run reads besides the job rows: the header block
// (company, customer and job fields), the program's version, the count of
// system load reports started since the report dialog opened, the program's
// state (databases, data folder, options) and the open job's design
// conditions and method tables.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace corvane {
struct AppState;
struct DesignConditions;
class JobDesign;
class LeadExport;
} // namespace corvane

namespace corvane::reports {

class SubtreeReads;

struct ReportHeaderInfo {
    // The contractor's company record.
    QString companyName, companyAddress, companyCity, companyState, companyZip, companyPhone, companyEmail;
    // The job information.
    QString customerName, customerAddress, customerCity, customerState, customerZip, customerPhone;
    QString jobNumber, salesConsultant, jobDate;
    QString notes;
};

struct ReportContext {
    ReportHeaderInfo header;
    int versionMajor = 0;
    int versionMinor = 0;
    int versionRevision = 0;
    // The system load reports started since the report dialog last opened;
    // the first of them starts the load export file anew.
    std::int16_t systemReportCount = 0;
    // The load export file of this session: each system load report of a
    // system adds or replaces its system's line (LeadExport::AppendLeadRow),
    // so a second run in the same session writes no line twice.
    std::shared_ptr<LeadExport> leadExport;
    // The parts of the job this session's reports have read, while the job
    // is unchanged.
    std::shared_ptr<SubtreeReads> subtrees;
    AppState *state = nullptr;
    JobDesign *design = nullptr;
};

// Starts a report session (the report dialog's opening, the main window's
// system report command): the count of system load reports back to 0, a
// new load export file in the data folder, the header block read afresh
// (ReadReportHeader), no part of the job read yet, and the state and the
// job's design remembered.
void BeginReportSession(ReportContext &context, JobDesign &design, AppState &state);

// The one context of the program's report runs.
ReportContext &reportContext();

// The header block as it stands now: the job information of the open job
// and the first row of the settings' company table (empty fields when there
// is none). The job date prints as M/d/yyyy, as the job form shows it.
ReportHeaderInfo ReadReportHeader(const DesignConditions &job, AppState &state);

// "Corvane Report", then " - Job: " and the job number, then " - Customer: "
// and the customer name; a part is left out when its value is empty.
QString ReportTag(const QString &jobNumber, const QString &customerName);
QString ReportTag(const ReportHeaderInfo &header);
// "Pellix Corvane Report Version 3.0.12".
QString VersionLine(int major, int minor, int revision);
QString VersionLine(const ReportContext &context);

} // namespace corvane::reports
