// Every report of a generated house built and rendered to PDF with every
// report box ticked and every row chosen, at 25, 100 and 400 rooms, beside
// the job's recalculation and roll-up measured in the same run (the work
// the report dialog does before any report). Each figure is the best of
// --repeat runs; the program checks that the document holds every report
// and that the PDF was written.

#include "calc/components/componentloads.h"
#include "calc/design/methodtablecache.h"
#include "calc/rollup/airloadrecalc.h"
#include "calc/rollup/rollup.h"
#include "calc/rollup/rollupservice.h"
#include "job/nodekey.h"
#include "data/appstate.h"
#include "data/schema/installationsettings.h"
#include "data/schema/installer.h"
#include "job/recalcflags.h"
#include "reports/designers.h"
#include "reports/generator/assembly.h"
#include "reports/generator/reportlists.h"
#include "ui/reports/reportrenderer.h"

#include "benchsupport.h"
#include "generatedhouse.h"
#include "calc/equipment/calcservices.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace corvane;
using namespace corvane::reports;

namespace {

struct Figures {
    int rooms = 0;
    int reports = 0;
    int pages = 0;
    double recalcRollUp = 0;
    double build = 0; // lists, plan and document
    double total = 0; // that, the reports' start, layout and PDF
};

Figures measure(int rooms, int repeat, const DesignerRegistry &registry)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("No temporary folder."));
    AppState &state = bench::OpenInstalledFolder(folder.path());
    Database &db = state.dbLoadData;
    {
        Transaction transaction(db);
        bench::InsertGeneratedHouse(db, rooms);
        bench::InsertNapaCustomer(db);
        transaction.commit();
    }
    bench::StoreGeneratedRoomGains(db);
    DesignConditions &dc = bench::NapaDesignConditions();
    // The program's calculation services, glass steps included.
    const std::unique_ptr<CalcServices> calc = MakeCalcServices(state, dc, methodTables());
    RollUpService &service = *calc->loads;

    Figures f;
    f.rooms = rooms;
    f.recalcRollUp = bench::best(
        repeat, [&] { MarkAllSystemsRecalc(db); }, [&] { RecalcAndRollUp(service); });
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM nodes WHERE job = ? AND Tag = 'room' AND TotalHeat > 0"),
                  {kWorkingJob})
            .number()
        != rooms)
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The roll-up left rooms without totals."));

    ReportContext context;
    BeginReportSession(context, dc, state);
    const QString pdf = folder.filePath(QStringLiteral("reports.pdf"));
    std::shared_ptr<Report> document;
    // The dialog's lists, the plan and a new document (reports start once
    // per instance, so every run builds its own).
    const auto build = [&] {
        const ReportLists lists = BuildReportLists(db, state.dbNames, {}, {});
        ReportChoice choice;
        choice.boxes.fill(true);
        for (const ReportListRow &row : lists.systems)
            choice.systems.push_back(row.node);
        for (const ReportListRow &row : lists.zones)
            choice.zones.push_back(row.node);
        for (const ReportListRow &row : lists.rooms)
            choice.rooms.push_back(row.node);
        // One document holds at most 256 reports; a bigger choice is
        // refused by the dialog, so the bench times the first 256.
        std::vector<ReportSlot> plan = PlanReports(choice);
        if (plan.size() > std::size_t(kMaxSubreports))
            plan.resize(kMaxSubreports);
        document = *AssembleDocument(plan, context, registry);
    };
    const auto render = [&] {
        QString error;
        if (!RenderToPdf(*document, pdf, &error))
            throw Error(ErrorNumber::PathNotFound, error);
    };
    f.build = bench::best(repeat, build);
    f.total = bench::best(repeat, [&] {
        build();
        render();
    });
    int placed = 0;
    for (const auto &control : document->detail.controls())
        placed += control->kind() == Control::Kind::Subreport;
    f.reports = placed;
    f.pages = document->pageCount();
    if (QFileInfo(pdf).size() == 0 || f.pages < std::max(1, f.reports))
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The document lacks pages."));
    for (Database *handle :
         {&state.dbLoadData, &state.dbMJ8Tables, &state.dbInternalLoads, &state.dbNames, &state.dbWeather})
        handle->close();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    bench::OffscreenByDefault();
    QApplication app(argc, argv);
    const int repeat = bench::RepeatOption(QStringLiteral("Times building and rendering every report."));
    bench::QuietPrompt quiet;
    setPrompt(&quiet);
    DesignerRegistry registry;
    RegisterReportDesigners(registry);
    try {
        std::printf("Every report of the job to PDF, all boxes ticked; best of %d runs\n", repeat);
        std::printf("%5s %7s %5s | %12s | %9s %9s %9s %6s %9s\n", "rooms", "reports", "pages", "recalc+r-u ms",
                    "build ms", "render ms", "total ms", "ratio", "ms/room");
        for (const int rooms : {25, 100, 400}) {
            const Figures f = measure(rooms, repeat, registry);
            std::printf("%5d %7d %5d | %12.3f | %9.3f %9.3f %9.3f %6.2f %9.4f\n", f.rooms, f.reports, f.pages,
                        f.recalcRollUp, f.build, f.total - f.build, f.total, f.total / f.recalcRollUp,
                        f.total / f.rooms);
        }
        std::printf("(recalc+r-u: RecalcAllSystems with every item marked, then the roll-up of every system;\n"
                    " build: the dialog's lists, the plan and the document of at most 256 reports;\n"
                    " render: the reports' start events, layout and the PDF; total: both, timed as one;\n"
                    " ratio: total over recalc+r-u)\n");
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-reports", e);
    }
    setPrompt(nullptr);
    return 0;
}
