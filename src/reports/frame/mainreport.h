// The page frame of every document: the main report, whose page header
// (company, customer and job blocks) and page footer (version line and page
// number) frame every page, and the notes report, which prints the job's
// notes under the same frame. Other reports that print the frame themselves
// use AddFrameHeader/AddFrameFooter and FillFrame.
#pragma once

#include "reports/engine/report.h"
#include "reports/frame/reportcontext.h"

namespace corvane::reports {

// The page header's layout: lblcompany, lblcaddress, lblcphone (company),
// lblname, lbladdress, lblcity, lblphone (customer), the captions
// "Sales Consultant:", "Job#:", "Date:" with lbleng, lblproposal, lbldate,
// and the rule Line2; 2025 twips high.
void AddFrameHeader(Section &pageHeader);
// The page footer's layout: Label4 (version line) and lblPgNum; 450 twips.
void AddFrameFooter(Section &pageFooter);
// Fills the header block and the version line from the context.
void FillFrame(Report &report, const ReportContext &context);
// The frame's margins (360 twips on every side) and print width (11490).
void SetFramePage(Report &report);

// The company address line: address, " - ", city, ", ", state, " ", zip,
// joined as they are; the contact line: phone, " - ", e-mail.
QString CompanyAddressLine(const ReportHeaderInfo &header);
QString CompanyContactLine(const ReportHeaderInfo &header);
// The customer city line: city, then ", " and the state unless it is empty,
// then " " and the zip unless it is empty.
QString CustomerCityLine(const ReportHeaderInfo &header);

// arMainReport: the frame; its detail band receives the subreports.
class MainReport : public Report {
public:
    explicit MainReport(const ReportContext &context);

protected:
    void reportStart() override;
    void pageFooterBeforePrint(int page) override;

private:
    const ReportContext &m_context;
};

// arNoteReport: the heading "Notes", a rule and the job's notes, with the
// frame's header and footer when it prints alone.
class NotesReport : public Report {
public:
    explicit NotesReport(const ReportContext &context);

protected:
    void reportStart() override;
    void pageFooterBeforePrint(int page) override;

private:
    const ReportContext &m_context;
};

} // namespace corvane::reports
