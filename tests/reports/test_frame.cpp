// The page frame's texts: report tag, header block, version line, notes.
#include "reports/frame/mainreport.h"

#include "reports/engine/report.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

using namespace corvane::reports;

namespace {

// An empty part takes its caption and its " - " separator with it, so no tag in the table ends in
// a dangling dash. With both parts empty the fixed name stands alone.
TEST(ReportTag, LeavesOutEmptyParts)
{
    struct Case {
        const char *job, *customer, *tag;
    } cases[] = {
        {"1234", "Smith", "Corvane Report - Job: 1234 - Customer: Smith"},
        {"", "Smith", "Corvane Report - Customer: Smith"},
        {"1234", "", "Corvane Report - Job: 1234"},
        {"", "", "Corvane Report"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportTag(QString::fromUtf8(c.job), QString::fromUtf8(c.customer)), QString::fromUtf8(c.tag));
}

// The name a report is offered under as a file: the tag without what some
// common file system refuses, the tag itself unchanged.
TEST(ReportFileName, TakesOutWhatAFileSystemRefuses)
{
    // In the third row, taking out the backslash between two spaces would leave a double space,
    // which has to come out as one, and the final dot goes too. Dots and spaces are stripped from
    // both ends, as in "  ..Job: 7 ..". A title of which nothing remains falls back to "Corvane
    // Report". A tab is removed without a space in its place.
    struct Case {
        const char *title, *name;
    } cases[] = {
        {"Corvane Report - Job: J-2026-014 - Customer: Pat Doe", "Corvane Report - Job J-2026-014 - Customer Pat Doe"},
        {"Corvane Report", "Corvane Report"},
        {"Report - Customer: A/B \\ C*D?\"E\"<F>|G.", "Report - Customer AB CDEFG"},
        {"  ..Job: 7 ..", "Job 7"},
        {":::", "Corvane Report"},
        {"Tab\there", "Tabhere"},
    };
    for (const Case &c : cases) {
        const QString name = ReportFileName(QString::fromUtf8(c.title));
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.title;
        // Checks the refused characters apart from the table, so a mistyped expected name cannot
        // let one of them through.
        for (const QChar refused : QStringLiteral("/\\:*?\"<>|"))
            EXPECT_FALSE(name.contains(refused)) << c.title;
    }
    // The length is limited as well: 300 allowed characters come back as 120.
    EXPECT_EQ(ReportFileName(QString(300, QLatin1Char('x'))).size(), 120);
    // Ties the first row above to real input: its title is exactly what ReportTag builds, so a
    // change in the tag's wording shows up here too.
    EXPECT_EQ(ReportTag("J-2026-014", "Pat Doe"), "Corvane Report - Job: J-2026-014 - Customer: Pat Doe");
}

// The customer's state is left unset, and the expected text of lblcity depends on that. Filling it
// in changes the line that the test below compares.
ReportContext smithContext()
{
    ReportContext c;
    ReportHeaderInfo &h = c.header;
    h.companyName = "Acme Heating";
    h.companyAddress = "1 Main St";
    h.companyCity = "Dayton";
    h.companyState = "OH";
    h.companyZip = "45402";
    h.companyPhone = "555-0100";
    h.companyEmail = "info@acme.example";
    h.customerName = "Smith";
    h.customerAddress = "12 Oak Ave";
    h.customerCity = "Springfield";
    h.customerZip = "12345";
    h.customerPhone = "555-0199";
    h.jobNumber = "1234";
    h.salesConsultant = "Pat";
    h.jobDate = "12/27/2026";
    h.notes = "Line one\nLine two";
    c.versionMajor = 3;
    c.versionMinor = 0;
    c.versionRevision = 12;
    return c;
}

// A missing label gives a marker and not an empty text, because some checks expect an empty
// caption and would otherwise pass with the label gone.
QString text(const Report &r, const char *name)
{
    const Label *label = r.label(QLatin1String(name));
    return label ? label->caption : QStringLiteral("<missing>");
}

TEST(MainReport, StartFillsTagHeaderAndVersionLine)
{
    const ReportContext context = smithContext();
    MainReport report(context);
    // The title and the captions are filled from the context by start(), so they are compared only
    // after it.
    report.start();
    EXPECT_EQ(report.title, QStringLiteral("Corvane Report - Job: 1234 - Customer: Smith"));
    EXPECT_EQ(report.tag, report.title);
    EXPECT_EQ(text(report, "lblcompany"), QStringLiteral("Acme Heating"));
    EXPECT_EQ(text(report, "lblcaddress"), QStringLiteral("1 Main St - Dayton, OH 45402"));
    EXPECT_EQ(text(report, "lblcphone"), QStringLiteral("555-0100 - info@acme.example"));
    EXPECT_EQ(text(report, "lblname"), QStringLiteral("Smith"));
    EXPECT_EQ(text(report, "lbladdress"), QStringLiteral("12 Oak Ave"));
    EXPECT_EQ(text(report, "lblcity"), QStringLiteral("Springfield 12345")); // no state: no ", "
    EXPECT_EQ(text(report, "lblphone"), QStringLiteral("555-0199"));
    EXPECT_EQ(text(report, "lblproposal"), QStringLiteral("1234"));
    EXPECT_EQ(text(report, "lbleng"), QStringLiteral("Pat"));
    EXPECT_EQ(text(report, "lbldate"), QStringLiteral("12/27/2026"));
    EXPECT_EQ(text(report, "Label1"), QStringLiteral("Sales Consultant:"));
    EXPECT_EQ(text(report, "Label4"), QStringLiteral("Pellix Corvane Report Version 3.0.12"));
    // The page number is not part of start(): it comes with the call for a page's footer, here
    // page 7.
    report.beforePageFooter(7);
    EXPECT_EQ(text(report, "lblPgNum"), QStringLiteral("Page 7"));
    // The layout: the header and footer heights and the caption boxes that
    // end 3060 twips from the left edge.
    EXPECT_EQ(report.pageHeader.height, 2025);
    EXPECT_EQ(report.pageFooter.height, 450);
    // Left edge and width are compared as a sum, so the three boxes may differ in width as long as
    // their right edges line up.
    for (const char *name : {"Label1", "Label2", "Label3"}) {
        const Label *l = report.label(QLatin1String(name));
        EXPECT_EQ(l->left + l->width, 3060) << name;
    }
}

// Unlike the tag, the company lines keep their fixed separators. Empty address, city, state and
// zip leave " - ", then ", ", then one space, which together read " - ,  ".
TEST(MainReport, EmptyFieldsKeepTheSeparators)
{
    ReportContext context;
    MainReport report(context);
    report.start();
    EXPECT_EQ(report.title, QStringLiteral("Corvane Report"));
    EXPECT_EQ(text(report, "lblcaddress"), QStringLiteral(" - ,  "));
    EXPECT_EQ(text(report, "lblcphone"), QStringLiteral(" - "));
    // QString treats a null and an empty string as equal, so either passes here, while the marker
    // for a missing label does not.
    EXPECT_EQ(text(report, "lblproposal"), QString());
    EXPECT_EQ(text(report, "lblname"), QString());
}

TEST(NotesReport, PrintsTheNotesWithTheirLineBreaksUnderTheFrame)
{
    ReportContext context = smithContext();
    NotesReport report(context);
    report.start();
    EXPECT_EQ(report.designerName(), QStringLiteral("arNoteReport"));
    EXPECT_EQ(text(report, "lblNotes"), QStringLiteral("Notes"));
    EXPECT_EQ(text(report, "Label5"), QStringLiteral("Line one\nLine two"));
    // The frame's title, name and version line come out as they do for MainReport: the notes are
    // added under them and replace nothing.
    EXPECT_EQ(report.title, QStringLiteral("Corvane Report - Job: 1234 - Customer: Smith"));
    EXPECT_EQ(text(report, "lblname"), QStringLiteral("Smith"));
    EXPECT_EQ(text(report, "Label4"), QStringLiteral("Pellix Corvane Report Version 3.0.12"));
    EXPECT_EQ(report.detail.height, 4845);

    // The first report has been checked by now, so the context can be altered for a second one.
    // Clearing the notes empties Label5 but not the fixed heading in lblNotes, and the cleared job
    // number drops out of the title.
    context.header.notes.clear();
    context.header.jobNumber.clear();
    NotesReport empty(context);
    empty.start();
    EXPECT_EQ(text(empty, "Label5"), QString());
    EXPECT_EQ(text(empty, "lblNotes"), QStringLiteral("Notes"));
    EXPECT_EQ(empty.title, QStringLiteral("Corvane Report - Customer: Smith"));
}

} // namespace

#include "calc/design/jobdesign.h"
#include "calc/rollup/breakdown.h"
#include "support/tempdatafolder.h"

#include <QFile>

namespace {

// A new session (the dialog's opening, the system report command) starts the
// export file afresh: a file left by an earlier session is not appended to.
TEST(ReportSession, StartsTheCountAndTheExportFileAfresh)
{
    corvane::testing::TempDataFolder folder;
    QFile stale(folder.path("sendleadfile.txt"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("\"Old System\",\"1\",\"2\",\"3\",\"4\"\r\n");
    // Closing puts the old row on disk before the session begins, and lets the same QFile be
    // opened again for reading below.
    stale.close();
    corvane::JobDesign job(folder.state().dbMJ8Tables);
    job.conditions.jobNumber = "77";
    ReportContext context;
    // The count starts from something other than zero, or its reset would not show.
    context.systemReportCount = 12;
    BeginReportSession(context, job, folder.state());
    EXPECT_EQ(context.systemReportCount, 0);
    EXPECT_EQ(context.header.jobNumber, QStringLiteral("77"));
    EXPECT_EQ(context.design, &job); // the reports of the session read the job's design
    ASSERT_NE(context.leadExport, nullptr);
    context.leadExport->AppendLeadRow(3, {"System 1", "10", "20", "15", "5"});
    // The same row is handed over twice under the same number, yet the file must hold it once.
    context.leadExport->AppendLeadRow(3, {"System 1", "10", "20", "15", "5"});
    ASSERT_TRUE(stale.open(QIODevice::ReadOnly));
    // Comparing the whole file covers both rules at once: the old row is gone and the repeat was
    // not added. The file is read without text translation, so the \r\n is compared as it stands
    // on disk.
    EXPECT_EQ(QString::fromLatin1(stale.readAll()), QStringLiteral("\"System 1\",\"10\",\"20\",\"15\",\"5\"\r\n"));
}

} // namespace
