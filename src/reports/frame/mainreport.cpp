#include "reports/frame/mainreport.h"

namespace corvane::reports {

namespace {

void addStatic(Section &s, const char *name, int left, int top, int width, int height, const char *caption = "")
{
    s.addLabel(QLatin1String(name), left, top, width, height, QLatin1String(caption));
}

void setText(Report &report, const char *name, const QString &text)
{
    if (Label *label = report.label(QLatin1String(name)))
        label->caption = text;
}

void setPageNumber(Report &report, int page)
{
    setText(report, "lblPgNum", QStringLiteral("Page ") + QString::number(page));
}

} // namespace

void AddFrameHeader(Section &h)
{
    h.height = 2025;
    addStatic(h, "lblcompany", 360, 90, 6120, 360);
    h.label(QStringLiteral("lblcompany"))->font.pointSize = 14;
    h.label(QStringLiteral("lblcompany"))->font.bold = true;
    addStatic(h, "lblcaddress", 360, 450, 6120, 270);
    addStatic(h, "lblcphone", 360, 720, 6120, 270);
    addStatic(h, "lblname", 7200, 180, 4140, 270);
    addStatic(h, "lbladdress", 7200, 450, 4140, 270);
    addStatic(h, "lblcity", 7200, 720, 4140, 270);
    addStatic(h, "lblphone", 7200, 990, 4140, 270);
    addStatic(h, "Label1", 1170, 1080, 1890, 270, "Sales Consultant:");
    addStatic(h, "lbleng", 3240, 1080, 2430, 270);
    addStatic(h, "Label2", 1620, 1350, 1440, 270, "Job#:");
    addStatic(h, "lblproposal", 3240, 1350, 2430, 270);
    addStatic(h, "Label3", 2070, 1620, 990, 270, "Date:");
    addStatic(h, "lbldate", 3240, 1620, 1260, 270);
    // The captions' boxes end where their values begin, less a gap.
    for (const char *caption : {"Label1", "Label2", "Label3"}) {
        Label *label = h.label(QLatin1String(caption));
        label->alignment = Align::Right;
        label->font.bold = true;
    }
    h.addLine(QStringLiteral("Line2"), 90, 1980, 11430, 1980);
}

void AddFrameFooter(Section &f)
{
    f.height = 450;
    addStatic(f, "Label4", 90, 90, 4770, 270);
    addStatic(f, "lblPgNum", 10260, 90, 1170, 270);
    f.label(QStringLiteral("Label4"))->font.pointSize = 8;
    f.label(QStringLiteral("lblPgNum"))->alignment = Align::Right;
}

QString CompanyAddressLine(const ReportHeaderInfo &h)
{
    return h.companyAddress + QStringLiteral(" - ") + h.companyCity + QStringLiteral(", ") + h.companyState
           + QLatin1Char(' ') + h.companyZip;
}

QString CompanyContactLine(const ReportHeaderInfo &h)
{
    return h.companyPhone + QStringLiteral(" - ") + h.companyEmail;
}

QString CustomerCityLine(const ReportHeaderInfo &h)
{
    QString line = h.customerCity;
    if (!h.customerState.isEmpty())
        line += QStringLiteral(", ") + h.customerState;
    if (!h.customerZip.isEmpty())
        line += QLatin1Char(' ') + h.customerZip;
    return line;
}

void FillFrame(Report &report, const ReportContext &context)
{
    const ReportHeaderInfo &h = context.header;
    setText(report, "lblcompany", h.companyName);
    setText(report, "lblcaddress", CompanyAddressLine(h));
    setText(report, "lblcphone", CompanyContactLine(h));
    setText(report, "lblproposal", h.jobNumber);
    setText(report, "lblname", h.customerName);
    setText(report, "lbladdress", h.customerAddress);
    setText(report, "lblcity", CustomerCityLine(h));
    setText(report, "lblphone", h.customerPhone);
    setText(report, "lbleng", h.salesConsultant);
    setText(report, "lbldate", h.jobDate);
    setText(report, "Label4", VersionLine(context));
}

void SetFramePage(Report &report)
{
    report.printWidth = 11490;
    report.page.leftMargin = report.page.rightMargin = 360;
    report.page.topMargin = report.page.bottomMargin = 360;
}

MainReport::MainReport(const ReportContext &context)
    : Report(QStringLiteral("arMainReport"))
    , m_context(context)
{
    SetFramePage(*this);
    AddFrameHeader(pageHeader);
    AddFrameFooter(pageFooter);
}

void MainReport::reportStart()
{
    tag = title = ReportTag(m_context.header);
    FillFrame(*this, m_context);
}

void MainReport::pageFooterBeforePrint(int page)
{
    setPageNumber(*this, page);
}

NotesReport::NotesReport(const ReportContext &context)
    : Report(QStringLiteral("arNoteReport"))
    , m_context(context)
{
    SetFramePage(*this);
    AddFrameHeader(pageHeader);
    AddFrameFooter(pageFooter);
    detail.height = 4845;
    Label &heading = detail.addLabel(QStringLiteral("lblNotes"), 0, 90, 11340, 360, QStringLiteral("Notes"));
    heading.font.pointSize = 14.5;
    heading.font.bold = true;
    detail.addLine(QStringLiteral("Line3"), 0, 540, 11340, 540);
    Label &notes = detail.addLabel(QStringLiteral("Label5"), 0, 810, 11340, 3870);
    notes.font.pointSize = 10;
    notes.font.bold = true;
    // Long notes continue over the following pages rather than being cut.
    notes.canGrow = true;
}

void NotesReport::reportStart()
{
    setText(*this, "Label5", m_context.header.notes);
    tag = title = ReportTag(m_context.header);
    FillFrame(*this, m_context);
}

void NotesReport::pageFooterBeforePrint(int page)
{
    setPageNumber(*this, page);
}

} // namespace corvane::reports
