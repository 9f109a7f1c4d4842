#include "reports/frame/reportcontext.h"

#include "calc/design/jobdesign.h"
#include "calc/rollup/breakdown.h"
#include "data/appstate.h"
#include "data/helpers.h"
#include "data/setup/company.h"
#include "reports/frame/subtreereads.h"

namespace corvane::reports {

ReportContext &reportContext()
{
    static ReportContext context;
    return context;
}

ReportHeaderInfo ReadReportHeader(const DesignConditions &job, AppState &state)
{
    ReportHeaderInfo h;
    if (state.dbSettings.isOpen()) {
        if (const auto company = setup::ReadCompany(state.dbSettings)) {
            const setup::CompanyFields &c = *company;
            h.companyName = c[0];
            h.companyAddress = c[1];
            h.companyCity = c[2];
            h.companyState = c[3];
            h.companyZip = c[4];
            h.companyPhone = c[5];
            h.companyEmail = c[7];
        }
    }
    h.customerName = job.customerName;
    h.customerAddress = job.address1;
    h.customerCity = job.customerCity;
    h.customerState = job.customerState;
    h.customerZip = job.zip;
    h.customerPhone = job.homePhone;
    h.jobNumber = job.jobNumber;
    h.salesConsultant = job.salesConsultant;
    h.jobDate = job.jobDate.isValid() ? job.jobDate.toString(QStringLiteral("M/d/yyyy")) : QString();
    h.notes = job.notes;
    return h;
}

void BeginReportSession(ReportContext &context, JobDesign &design, AppState &state)
{
    context.systemReportCount = 0;
    context.leadExport = std::make_shared<LeadExport>(state.dataPath(QStringLiteral("sendleadfile.txt")));
    context.header = ReadReportHeader(design.conditions, state);
    context.subtrees = std::make_shared<SubtreeReads>(state.dbLoadData);
    context.state = &state;
    context.design = &design;
}

QString ReportTag(const QString &jobNumber, const QString &customerName)
{
    const QString jobPrefix = QStringLiteral(" - Job: ");
    const QString customerPrefix = QStringLiteral(" - Customer: ");
    return QStringLiteral("Corvane Report") + BlankIfEqual(jobPrefix + jobNumber, jobPrefix)
           + BlankIfEqual(customerPrefix + customerName, customerPrefix);
}

QString ReportTag(const ReportHeaderInfo &header)
{
    return ReportTag(header.jobNumber, header.customerName);
}

QString VersionLine(int major, int minor, int revision)
{
    return QStringLiteral("Pellix Corvane Report Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString VersionLine(const ReportContext &context)
{
    return VersionLine(context.versionMajor, context.versionMinor, context.versionRevision);
}

} // namespace corvane::reports
