// The report set of a generated house built and rendered to PDF, every
// report box ticked, every system and zone chosen and as many rooms as the
// report dialog takes in one document, at 25, 100 and 400 rooms. Beside it
// stand the job's recalculation and roll-up (the work the report dialog does
// before any report) and a painting floor: QPdfWriter painting, page by
// page, as many text items (of the same length), lines, rectangles, paths,
// pictures and clip changes as the report set paints. Each figure is the
// best of --repeat runs. The program fails when a report raises a message,
// when the document lacks a planned report or a page, and when the PDF was
// not written.

#include "calc/components/componentloads.h"
#include "calc/design/jobdesign.h"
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
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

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
    double floor = 0; // the painting floor of the same pages
};

// What one page paints, counted by the engine of a device that paints
// nothing.
struct PageCounts {
    int texts = 0;
    int characters = 0; // of every text item together
    int lines = 0;
    int rects = 0;
    int paths = 0; // paths, polygons and ellipses
    int images = 0;
    int clips = 0;
};

class CountingEngine : public QPaintEngine {
public:
    CountingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled))
            ++page.clips;
    }
    void drawTextItem(const QPointF &, const QTextItem &item) override
    {
        ++page.texts;
        page.characters += int(item.text().size());
    }
    void drawLines(const QLineF *, int count) override { page.lines += count; }
    void drawLines(const QLine *, int count) override { page.lines += count; }
    void drawRects(const QRectF *, int count) override { page.rects += count; }
    void drawRects(const QRect *, int count) override { page.rects += count; }
    void drawPath(const QPainterPath &) override { ++page.paths; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++page.paths; }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { ++page.paths; }
    void drawEllipse(const QRectF &) override { ++page.paths; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++page.images; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { ++page.images; }
    Type type() const override { return QPaintEngine::User; }

    PageCounts page;
};

// A page of the writer's size and resolution that paints nothing.
class CountingDevice : public QPaintDevice {
public:
    explicit CountingDevice(const QPdfWriter &writer)
        : m_writer(writer)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    CountingEngine &engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_writer.width();
        case PdmHeight: return m_writer.height();
        case PdmWidthMM: return m_writer.widthMM();
        case PdmHeightMM: return m_writer.heightMM();
        case PdmNumColors: return m_writer.colorCount();
        case PdmDepth: return m_writer.depth();
        case PdmDpiX: return m_writer.logicalDpiX();
        case PdmDpiY: return m_writer.logicalDpiY();
        case PdmPhysicalDpiX: return m_writer.physicalDpiX();
        case PdmPhysicalDpiY: return m_writer.physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    const QPdfWriter &m_writer;
    mutable CountingEngine m_engine;
};

// A writer of the report's paper at the renderer's resolution.
void SetUpWriter(QPdfWriter &writer, const Report &report)
{
    const PageSetup &page = report.page;
    writer.setResolution(600);
    writer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(page.paperWidth / 1440.0, page.paperHeight / 1440.0), QPageSize::Inch),
                    page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

// What each page of the document paints, laid out for the writer.
std::vector<PageCounts> CountPages(Report &document, QPdfWriter &writer)
{
    SetUpWriter(writer, document);
    ReportDocument laidOut(document, &writer);
    CountingDevice device(writer);
    std::vector<PageCounts> pages;
    for (int i = 0; i < laidOut.pageCount(); ++i) {
        device.engine().page = {};
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        laidOut.paintPage(i, painter);
        painter.end();
        pages.push_back(device.engine().page);
    }
    return pages;
}

// The floor: QPdfWriter painting the counted pages, each text item as long
// as the page's text items are on average, in the report's fonts' size.
void PaintFloor(const std::vector<PageCounts> &pages, const Report &report, const QString &path)
{
    QPdfWriter writer(path);
    SetUpWriter(writer, report);
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9);
    painter.setFont(font);
    const QString letters = QStringLiteral("Wall 12 North 0.071 123.4 456 Conditioned Area ").repeated(8);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PageCounts &page = pages[p];
        if (p > 0)
            writer.newPage();
        const QString text = letters.left(page.texts ? std::max(1, page.characters / page.texts) : 1);
        for (int i = 0; i < page.clips; ++i) {
            if (i % 2 == 0)
                painter.setClipRect(QRectF(100 + i % 50, 100, 4000, 5000));
            else
                painter.setClipping(false);
        }
        for (int i = 0; i < page.texts; ++i)
            painter.drawText(QPointF(300 + (i % 4) * 1200, 300 + (i / 4) % 60 * 100), text);
        for (int i = 0; i < page.lines; ++i)
            painter.drawLine(QLineF(300, 300 + i % 60 * 100, 5000, 300 + i % 60 * 100));
        for (int i = 0; i < page.rects; ++i)
            painter.drawRect(QRectF(300 + i % 10 * 400, 300 + i % 60 * 100, 300, 90));
        for (int i = 0; i < page.paths; ++i)
            painter.drawEllipse(QRectF(1000 + i % 20 * 100, 2000, 80, 80));
        for (int i = 0; i < page.images; ++i)
            painter.fillRect(QRectF(300, 4000, 1000, 1000), Qt::lightGray);
    }
}

// Writes the texts each page prints, page by page.
void DumpPages(Report &document, QPdfWriter &writer, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(ErrorNumber::PathNotFound, QStringLiteral("Cannot write %1.").arg(path));
    QTextStream out(&file);
    ReportDocument laidOut(document, &writer);
    for (int i = 0; i < laidOut.pageCount(); ++i) {
        out << "-- page " << i + 1 << '\n';
        for (const QString &text : laidOut.pageTexts(i))
            out << QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")) << '\n';
    }
}

// The choice of a user who ticks every box and chooses every system and
// zone and, in list order, as many rooms as the dialog takes in one
// document; the dialog refuses a bigger plan, so this is the biggest plan
// it runs.
ReportChoice DialogChoice(const ReportLists &lists)
{
    ReportChoice choice;
    choice.boxes.fill(true);
    for (const ReportListRow &row : lists.systems)
        choice.systems.push_back(row.node);
    for (const ReportListRow &row : lists.zones)
        choice.zones.push_back(row.node);
    for (const ReportListRow &row : lists.rooms)
        choice.rooms.push_back(row.node);
    while (!choice.rooms.empty() && PlanReports(choice).size() > std::size_t(kMaxSubreports))
        choice.rooms.pop_back();
    if (PlanReports(choice).size() > std::size_t(kMaxSubreports))
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The systems and zones alone make too many reports."));
    return choice;
}

Figures measure(int rooms, int repeat, const DesignerRegistry &registry, bench::QuietPrompt &prompt)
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
    prompt.check(QStringLiteral("The house at %1 rooms").arg(rooms));
    JobDesign design(state.dbMJ8Tables);
    bench::NapaDesignConditions(design.conditions);
    // The program's calculation services, glass steps included.
    const std::unique_ptr<CalcServices> calc = MakeCalcServices(state, design);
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
    BeginReportSession(context, design, state);
    const QString pdf = folder.filePath(QStringLiteral("reports.pdf"));
    std::shared_ptr<Report> document;
    // The dialog's lists, the plan and a new document (reports start once
    // per instance, so every run builds its own).
    std::size_t planned = 0;
    const auto build = [&] {
        const ReportLists lists = BuildReportLists(db, state.dbNames, {}, {});
        const std::vector<ReportSlot> plan = PlanReports(DialogChoice(lists));
        planned = plan.size();
        const auto assembled = AssembleDocument(plan, context, registry);
        if (!assembled)
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The plan was refused."));
        document = *assembled;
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
    prompt.check(QStringLiteral("The reports at %1 rooms").arg(rooms));
    if (std::size_t(f.reports) != planned)
        throw Error(ErrorNumber::DatabaseEngine,
                    QStringLiteral("The document holds %1 of %2 planned reports.").arg(f.reports).arg(planned));
    if (QFileInfo(pdf).size() == 0 || f.pages < std::max(1, f.reports))
        throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The document lacks pages."));
    {
        QPdfWriter writer(folder.filePath(QStringLiteral("layout.pdf")));
        const std::vector<PageCounts> pages = CountPages(*document, writer);
        if (int(pages.size()) != f.pages)
            throw Error(ErrorNumber::DatabaseEngine, QStringLiteral("The pages were counted differently."));
        const QString floorPdf = folder.filePath(QStringLiteral("floor.pdf"));
        f.floor = bench::best(repeat, [&] { PaintFloor(pages, *document, floorPdf); });
        // --dump FILE writes the texts of every page, one line each, page
        // by page, to FILE.<rooms>: to compare what two builds print.
        if (const QString dump = bench::OptionValue(QStringLiteral("--dump")); !dump.isEmpty())
            DumpPages(*document, writer, QStringLiteral("%1.%2").arg(dump).arg(rooms));
    }
    for (Database *handle : {&state.dbLoadData, &state.dbMJ8Tables, &state.dbInternalLoads, &state.dbNames,
                             &state.dbWeather, &state.dbWeatherCust, &state.dbData1})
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
        std::printf("The report set of the job to PDF, all boxes ticked; best of %d runs\n", repeat);
        std::printf("%5s %7s %5s | %12s | %9s %9s %9s %6s | %9s %8s %8s %6s\n", "rooms", "reports", "pages",
                    "recalc+r-u ms", "build ms", "render ms", "total ms", "ratio", "floor ms", "ms/page", "floor/p",
                    "x floor");
        // --rooms 100 (or 25,400) measures those sizes only.
        std::vector<int> sizes{25, 100, 400};
        if (const QString rooms = bench::OptionValue(QStringLiteral("--rooms")); !rooms.isEmpty()) {
            sizes.clear();
            for (const QString &size : rooms.split(QLatin1Char(',')))
                sizes.push_back(std::max(1, size.toInt()));
        }
        for (const int rooms : sizes) {
            const Figures f = measure(rooms, repeat, registry, quiet);
            std::printf("%5d %7d %5d | %12.3f | %9.3f %9.3f %9.3f %6.2f | %9.3f %8.3f %8.3f %6.2f\n", f.rooms,
                        f.reports, f.pages, f.recalcRollUp, f.build, f.total - f.build, f.total,
                        f.total / f.recalcRollUp, f.floor, f.total / f.pages, f.floor / f.pages, f.total / f.floor);
        }
        std::printf("(recalc+r-u: RecalcAllSystems with every item marked, then the roll-up of every system;\n"
                    " build: the dialog's lists, the plan and the document (every box, every system and zone,\n"
                    " as many rooms as one document takes); render: the reports' start events, layout and\n"
                    " the PDF; total: both, timed as one; ratio: total over recalc+r-u; floor: QPdfWriter\n"
                    " painting the same counts of text items, lines, rectangles, paths, pictures and clip\n"
                    " changes page by page; x floor: total over floor, the goal 3 or less)\n");
        quiet.check(QStringLiteral("The timed work"));
    } catch (const Error &e) {
        return bench::ReportFailure("corvane-bench-reports", e);
    }
    setPrompt(nullptr);
    return 0;
}
