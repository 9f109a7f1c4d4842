// The report generator dialog on a small job: its lists and boxes, the
// room geometry warnings, Check All / Uncheck All, and report runs (PDF
// rendered in place of the preview).
#include "ui/reports/frmreports.h"

#include "calc/design/jobdesign.h"
#include "calc/rollup/breakdown.h"
#include "calc/rollup/rollupfixture.h"
#include "job/jobservices.h"
#include "reports/frame/mainreport.h"
#include "support/testpaths.h"
#include "ui/reports/pdftext.h"
#include "ui/reports/reportrenderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {

class CountingLoads : public LoadRollUp {
public:
    void RecalcAllSystems() override { calls << QStringLiteral("recalc"); }
    void RollUpLoads(int systemNode) override { calls << QString::number(systemNode); }
    RecalcOutcome RecalcAndRollUp(int systemNode, bool) override
    {
        calls << QStringLiteral("recalc and roll up %1").arg(systemNode);
        return {};
    }
    QStringList calls;
};

// A system load report stand-in: counts itself and writes its system's
// export line, as the system load reports do.
class StubSystemReport : public Report {
public:
    explicit StubSystemReport(ReportContext &context)
        : Report(QStringLiteral("arSystemReport"))
        , m_context(context)
    {
    }

protected:
    void reportStart() override
    {
        ++m_context.systemReportCount;
        detail.addLabel(QStringLiteral("lbl"), 0, 0, 6000, 270, QStringLiteral("System report of ") + RptNode);
        m_context.leadExport->AppendLeadRow(RptNode.toInt(), {RptNode, "1", "2", "3", "4"});
    }

private:
    ReportContext &m_context;
};

class FrmReportsTest : public corvane::testing::RollUpFixture {
protected:
    void SetUp() override
    {
        RollUpFixture::SetUp();
        state().dbNames = folder.createDatabase("names.mdb");
        state().dbNames.execute(
            "CREATE TABLE room (name TEXT, AutoChkwall INTEGER, AutoChkfloor INTEGER, AutoChkceil INTEGER)");
        state().dbNames.execute("INSERT INTO room VALUES ('Whole House', 1, 1, 1)");
        RegisterFrameDesigners(registry);
        registry.add("arSystemReport", [](ReportContext &c) { return std::make_shared<StubSystemReport>(c); });
        BeginReportSession(context, design, state());
        context.versionMajor = 1;
        context.systemReportCount = 7;
    }

    std::unique_ptr<FrmReports> open()
    {
        FrmReports::Services services;
        services.loads = &loads;
        services.registry = &registry;
        services.preview = [this](Report &report, QWidget *) {
            ++previews;
            wasBlocked = !dialog->vaBtn1[FrmReports::ButtonPreview]->isEnabled()
                         && !dialog->vaBtn1[FrmReports::ButtonPrint]->isEnabled();
            dialog->vaBtn1_Click(FrmReports::ButtonPreview); // a second press while running does nothing
            lastPdf = dir.filePath(QStringLiteral("run%1.pdf").arg(previews));
            ASSERT_TRUE(RenderToPdf(report, lastPdf));
        };
        auto d = std::make_unique<FrmReports>(state(), context, services);
        dialog = d.get();
        d->Form_Load();
        return d;
    }

    static QStringList rows(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text() + (list->item(i)->isSelected() ? "*" : "");
        return out;
    }

    corvane::JobDesign design{state().dbMJ8Tables};
    DesignerRegistry registry;
    ReportContext context;
    CountingLoads loads;
    FrmReports *dialog = nullptr;
    int previews = 0;
    bool wasBlocked = false;
    QString lastPdf;
    QTemporaryDir dir;
};

const char *kTwoSystems = "0 | | load | Job |\n"
                          "2 | 0 | system | System 2 |\n"
                          "1 | 0 | system | System 1 |\n";

TEST_F(FrmReportsTest, ListsInOrderAndPlaceholdersWithTheirBoxes)
{
    loadJob(QString(kTwoSystems)
            + "3 | 1 | zone | Upstairs |\n"
              "4 | 3 | room | Bed |\n"
              "5 | 1 | room | Kitchen |\n");
    auto d = open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Corvane - Report Generator"));
    EXPECT_EQ(loads.calls, (QStringList{"recalc and roll up 0"}));
    EXPECT_EQ(context.systemReportCount, 0);
    EXPECT_EQ(rows(d->lstsys), (QStringList{"System 1*", "System 2*"}));
    EXPECT_EQ(rows(d->lstzones), (QStringList{"System 1, Upstairs*"}));
    EXPECT_EQ(rows(d->lstrooms), (QStringList{"System 1, Kitchen*", "System 1, Upstairs, Bed*"}));
    EXPECT_TRUE(d->lstzones->isEnabled());
    EXPECT_FALSE(d->Frame1->isVisibleTo(d.get()));

    // Opening boxes: 0 (disabled), 3, 4 and 11 checked.
    for (int i = 0; i < kBoxCount; ++i) {
        if (!d->chkReport[std::size_t(i)])
            continue;
        EXPECT_EQ(d->chkReport[std::size_t(i)]->isChecked(), i == 0 || i == 3 || i == 4 || i == 11) << i;
        EXPECT_EQ(d->chkReport[std::size_t(i)]->isEnabled(), i != 0) << i;
    }
    EXPECT_EQ(d->chkReport[6], nullptr);
    EXPECT_EQ(d->chkReport[8], nullptr);
    // CORVANE_DIALOG_SHOT=<file.png> saves the dialog as drawn.
    if (const QString shot = qEnvironmentVariable("CORVANE_DIALOG_SHOT"); !shot.isEmpty()) {
        d->show();
        QApplication::processEvents();
        d->grab().save(shot);
    }
}

TEST_F(FrmReportsTest, EmptyListsGetPlaceholdersAndCheckAllLeavesDisabledBoxesAlone)
{
    loadJob(kTwoSystems);
    auto d = open();
    EXPECT_EQ(rows(d->lstzones), (QStringList{"No zones found."}));
    EXPECT_EQ(rows(d->lstrooms), (QStringList{"No rooms found."}));
    EXPECT_FALSE(d->lstzones->isEnabled());
    EXPECT_FALSE(d->lstrooms->isEnabled());
    EXPECT_EQ(d->lstrooms->item(0)->data(Qt::UserRole).toInt(), -1);
    const std::vector<int> disabled = {1, 7, 9, 2, 5, 10};
    d->vaBtn2[FrmReports::ButtonCheckAll]->click(); // Check All
    for (int box : disabled) {
        EXPECT_FALSE(d->chkReport[std::size_t(box)]->isChecked()) << box;
        EXPECT_FALSE(d->chkReport[std::size_t(box)]->isEnabled()) << box;
    }
    for (int box : {3, 4, 11, 12, 13, 16, 17})
        EXPECT_TRUE(d->chkReport[std::size_t(box)]->isChecked()) << box;
    d->vaBtn2[FrmReports::ButtonUncheckAll]->click(); // Uncheck All
    EXPECT_TRUE(d->chkReport[kBoxSystemSummary]->isChecked());
    EXPECT_FALSE(d->chkReport[kBoxSystemSummary]->isEnabled());
    for (int box : {3, 4, 11, 12, 13, 16, 17})
        EXPECT_FALSE(d->chkReport[std::size_t(box)]->isChecked()) << box;
    EXPECT_TRUE(d->choice().zones.empty()); // placeholders never count

    // No systems at all.
    db().execute("DELETE FROM nodes WHERE Tag = 'system'");
    auto none = open();
    EXPECT_EQ(rows(none->lstsys), (QStringList{"No systems found."}));
    for (int box : {0, 3, 4}) {
        EXPECT_FALSE(none->chkReport[std::size_t(box)]->isChecked()) << box;
        EXPECT_FALSE(none->chkReport[std::size_t(box)]->isEnabled()) << box;
    }
}

TEST_F(FrmReportsTest, GeometryWarningsForRoomsDirectlyUnderASystem)
{
    loadJob(QString(kTwoSystems)
            + "3 | 1 | room | Whole House | Length=40; Width=30\n"
              "10 | 3 | wall | N | Direction=0; Length=40\n"
              "11 | 3 | wall | S | Direction=4; Length=40\n"
              "12 | 3 | wall | E | Direction=2; Length=30\n"
              "13 | 3 | wall | W | Direction=6; Length=28\n"
              "14 | 3 | floor | F | Length=40; Width=29.5; slab=0\n"
              "15 | 3 | ceiling | C | Length=40; Width=30\n"
              "4 | 2 | zone | Z |\n"
              "5 | 4 | room | Whole House |\n");
    auto d = open();
    const QString flag = " This is just a warning flag, calculations will be completed.";
    ASSERT_EQ(prompt.records().size(), 2u);
    EXPECT_EQ(prompt.records()[0].text, "Directional walls for Whole House in System 1 not equal lengths or not "
                                        "entered, please check your entries."
                                            + flag);
    EXPECT_EQ(prompt.records()[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompt.records()[1].text, "Floor area does not equal area of the Whole House." + flag);
    // The warned room is still listed and chosen.
    EXPECT_EQ(rows(d->lstrooms), (QStringList{"System 1, Whole House*", "System 2, Z, Whole House*"}));
}

TEST_F(FrmReportsTest, OctoberFlagsShowInTheirFrameAndCloseHidesThem)
{
    state().dbFlags = folder.createDatabase("flags.mdb");
    QFile schema(corvane::testing::sourceDir() + "/refdata/schema/flags.sql");
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    state().dbFlags.executeScript(QString::fromUtf8(schema.readAll()));
    state().dbFlags.execute("INSERT INTO Warnings (Flagdesc) VALUES ('October flags')");
    // A room with a large south window against its floor.
    loadJob(QString(kTwoSystems)
            + "3 | 1 | room | Kitchen | Length=10; Width=10\n"
              "10 | 3 | wall | S | Direction=4; seswallarea=100\n"
              "11 | 10 | window | W | seswindowarea=40\n");
    state().gOctoberFlag = false;
    auto off = open();
    EXPECT_FALSE(off->Frame1->isVisibleTo(off.get()));
    state().gOctoberFlag = true;
    auto d = open();
    d->show();
    ASSERT_GE(d->vf1->rowCount(), 2);
    EXPECT_TRUE(d->Frame1->isVisible());
    EXPECT_EQ(d->vf1->item(0, 0)->text(), QStringLiteral("October flags"));
    EXPECT_TRUE(d->vf1->item(1, 0)->text().startsWith("Fenestration area is "));
    // "Print" hands the rows to the printout.
    QStringList printed;
    QString path;
    {
        FrmReports::Services services;
        services.registry = &registry;
        services.printFlags = [&](const QStringList &rows, QWidget *) { printed = rows; };
        FrmReports again(state(), context, services);
        again.Form_Load();
        again.cmdFlag[FrmReports::FlagPrint]->click();
    }
    ASSERT_EQ(printed.size(), d->vf1->rowCount());
    EXPECT_EQ(printed[0], QStringLiteral("October flags"));
    // The printout: its document name, portrait, half-inch margins, and the
    // rows as text.
    QPrinter printer(QPrinter::HighResolution);
    SetupFlagsPrinter(printer);
    EXPECT_EQ(printer.docName(), QStringLiteral("October Flags"));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Inch), QMarginsF(0.5, 0.5, 0.5, 0.5));
    printer.setOutputFormat(QPrinter::PdfFormat);
    path = dir.filePath("flags.pdf");
    printer.setOutputFileName(path);
    PrintFlagRows(printed, printer);
    const QString text = corvane::testing::PdfPageTexts(path).join(' ');
    EXPECT_TRUE(text.contains("October flags"));
    EXPECT_TRUE(text.contains("Fenestration area is "));

    d->cmdFlag[FrmReports::FlagClose]->click();
    EXPECT_FALSE(d->Frame1->isVisible());
}

TEST_F(FrmReportsTest, TwoRunsWriteEachExportLineOnceAndBlockTheButtons)
{
    loadJob(kTwoSystems);
    auto d = open();
    d->vaBtn2[FrmReports::ButtonUncheckAll]->click(); // only the system summaries (box 0)
    d->vaBtn1[FrmReports::ButtonPreview]->click();
    d->vaBtn1[FrmReports::ButtonPreview]->click();
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(wasBlocked);
    EXPECT_TRUE(d->vaBtn1[FrmReports::ButtonPreview]->isEnabled());
    // The count goes on within one opening; the file holds one line a system.
    EXPECT_EQ(context.systemReportCount, 4);
    QFile file(context.leadExport->path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()), QStringLiteral("\"1\",\"1\",\"2\",\"3\",\"4\"\r\n"
                                                                  "\"2\",\"1\",\"2\",\"3\",\"4\"\r\n"));
    const QStringList pages = corvane::testing::PdfPageTexts(lastPdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("System report of 1"));
    EXPECT_TRUE(pages[1].contains("System report of 2"));
}

TEST_F(FrmReportsTest, NotesReportPrintsTheNotesWithTheHeaderBlock)
{
    loadJob(kTwoSystems);
    design.conditions.customerName = "Smith";
    design.conditions.jobNumber = "1234";
    design.conditions.notes = "Attic insulation to R-49.\nCustomer wants a quiet unit.";
    auto d = open();
    d->chkReport[kBoxNotes]->setChecked(true);
    d->vaBtn1[FrmReports::ButtonPreview]->click();
    const QStringList pages = corvane::testing::PdfPageTexts(lastPdf);
    // Two system reports, then the notes twice (two systems chosen).
    ASSERT_EQ(pages.size(), 4);
    for (int i = 2; i < 4; ++i) {
        EXPECT_TRUE(pages[i].contains("Notes"));
        EXPECT_TRUE(pages[i].contains("Attic insulation to R-49.")) << pages[i].toStdString();
        EXPECT_TRUE(pages[i].contains("Customer wants a quiet unit."));
        EXPECT_TRUE(pages[i].contains("Smith"));
        EXPECT_TRUE(pages[i].contains("1234"));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1").arg(i + 1)));
    }
    EXPECT_EQ(corvane::testing::PdfTitle(lastPdf), "Corvane Report - Job: 1234 - Customer: Smith");
}

TEST_F(FrmReportsTest, MoreThan256ReportsAreRefusedBeforeAnyIsMade)
{
    QString job = "0 | | load | Job |\n";
    for (int i = 1; i <= 65; ++i)
        job += QStringLiteral("%1 | 0 | system | S%2 |\n").arg(i).arg(i, 3, 10, QLatin1Char('0'));
    loadJob(job);
    auto d = open();
    prompt.clear();
    d->vaBtn1[FrmReports::ButtonPreview]->click(); // 4 kinds x 65 systems = 260
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(context.systemReportCount, 0);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].contains("260"));
    EXPECT_TRUE(d->vaBtn1[FrmReports::ButtonPreview]->isEnabled());
}

} // namespace
