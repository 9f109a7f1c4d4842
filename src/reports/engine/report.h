// The banded report engine: the document model.
//
// A report is a designer object with three bands: the page header, the
// detail band and the page footer. Each band holds controls placed in twips
// (1440 to the inch) relative to the band's top left corner: labels, lines,
// shapes, pictures, chart hosts, subreports and page breaks. The painting
// half lives in ui/reports/reportrenderer.h; this half needs Qt Core only,
// so a report's texts, visibility and colours can be built and tested
// without a display.
//
// How to build a report
// ---------------------
//   class NotesReport : public Report {
//   public:
//       NotesReport() : Report(QStringLiteral("arNoteReport")) {
//           pageHeader.height = 2025;                      // band heights
//           detail.height = 4845;
//           Label &title = detail.addLabel("lblNotes", 0, 90, 11340, 360, "Notes");
//           title.font = Font{"Arial", 14.5, true};        // font, alignment,
//           title.alignment = Align::Left;                 // colour (0xRRGGBB),
//           title.foreColor = rgb(0, 0, 255);              // word wrap, canGrow
//           detail.addLine("Line3", 0, 540, 11340, 540);   // lines; style Dot is dotted
//           detail.addPicture("img", 0, 0, 1440, 1260).filePath = path;
//           detail.addChart("chart1", 630, 13320, 10440, 4230).chart.type = ChartSpec::Type::Pie;
//           detail.addPageBreak("pb1", 12330);             // fixed page break
//       }
//   protected:
//       void reportStart() override {                      // the report-start event:
//           detail.label("lblNotes")->caption = ...;       // fill labels, add rows at
//           detail.addLabel(...);                          // run time (the band grows
//       }                                                  // to hold its lowest control)
//       void detailFormat() override { ... }               // before the detail band is laid out
//       void pageFooterBeforePrint(int page) override {    // before each page footer prints
//           pageFooter.label("lblPgNum")->caption = "Page " + QString::number(page);
//       }
//   };
// Events can also be given as std::function members (onReportStart, ...)
// instead of overrides. Labels keep their design captions unless a step
// changes them. A control is found again by name with Section::find/label or
// Report::find.
//
// Subreports: section.addSubreport(name, left, top, width, height, child)
// places another report in a band; with canGrow it grows to its child's
// length and pushes the controls below it down. A child prints its detail
// band only; the top-level report's page header and footer frame every
// page, and pageNumber() counts the pages of the whole document.
//
// Output (ui/reports/reportrenderer.h): RenderToPdf(report, path),
// PrintReport(report, parent) with the print dialog, PreviewReport(report,
// parent) modal, or ReportDocument for rendering single pages. The report's
// title becomes the PDF's title and the print job's name.
//
// Numbers go into captions through NumberText (data/numbers.h), which
// prints "." as the decimal point whatever the locale, and are read back
// from a caption with Val, so a later step that reads an earlier label
// computes right.
//
// For the program's reports see also reports/frame/mainreport.h (the page
// frame: header block, version line, "Page n"; AddFrameHeader/FillFrame),
// reports/frame/reportcontext.h (what a run reads: header fields, version,
// the system report count, the load export file) and
// reports/generator/assembly.h (the designer registry a report family
// registers with, in reports/designers.cpp).
//
// Report start runs once per report object (start()); an exception thrown
// by it is reported with the designer's name and "ReportStart()" unless debug
// mode is on, and the report is rendered with the labels filled so far.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace corvane::reports {

inline constexpr int kTwipsPerInch = 1440;

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;
constexpr Rgb rgb(int r, int g, int b)
{
    return (Rgb(r & 0xff) << 16) | (Rgb(g & 0xff) << 8) | Rgb(b & 0xff);
}
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kWhite = 0xffffff;
inline constexpr Rgb kLightGrey = 0xc0c0c0;

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The engine's alignment values: 0 left, 1 right, 2 centre.
enum class Align { Left = 0, Right = 1, Center = 2 };
// The engine's line styles: 3 is dotted.
enum class LineStyle { Transparent = 0, Solid = 1, Dash = 2, Dot = 3, DashDot = 4, DashDotDot = 5 };

class Report;

class Control {
public:
    enum class Kind { Label, Line, Shape, Picture, Chart, Subreport, PageBreak };
    virtual ~Control() = default;
    Kind kind() const { return m_kind; }

    QString name;
    // Position and size in twips within the band.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;

protected:
    explicit Control(Kind kind)
        : m_kind(kind)
    {
    }

private:
    Kind m_kind;
};

class Label final : public Control {
public:
    Label()
        : Control(Kind::Label)
    {
    }
    QString caption;
    Font font;
    Align alignment = Align::Left;
    Rgb foreColor = kBlack;
    std::optional<Rgb> backColor; // transparent when empty
    bool wordWrap = true;
    // Grows downwards to hold its wrapped text (and pushes what lies below
    // it down); otherwise the text is clipped to the box.
    bool canGrow = false;
};

class Line final : public Control {
public:
    Line()
        : Control(Kind::Line)
    {
    }
    // The end points in twips; also sets the box (left/top/width/height).
    void setPoints(int x1, int y1, int x2, int y2);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    LineStyle style = LineStyle::Solid;
    double weight = 1; // in pixels of a 96-dpi screen
    Rgb color = kBlack;
};

class Shape final : public Control {
public:
    enum class Style { Rectangle, RoundRect, Ellipse };
    Shape()
        : Control(Kind::Shape)
    {
    }
    Style style = Style::Rectangle;
    LineStyle lineStyle = LineStyle::Solid;
    Rgb lineColor = kBlack;
    std::optional<Rgb> backColor;
};

class Picture final : public Control {
public:
    Picture()
        : Control(Kind::Picture)
    {
    }
    // The image: the bytes when set, otherwise the file; an image that
    // cannot be read leaves the box empty.
    QString filePath;
    QByteArray data;
    bool keepAspect = true;
};

// What a chart host shows: a pie (one slice per value) or an XY line chart.
struct ChartSpec {
    enum class Type { None, Pie, XYLine };
    struct Slice {
        QString label; // legend text
        double value = 0;
        std::optional<Rgb> color; // the chart's own colour when empty
    };
    struct Series {
        QString name;
        std::vector<std::pair<double, double>> points;
        std::optional<Rgb> color;
        LineStyle style = LineStyle::Solid;
        double width = 2;
    };
    struct Axis {
        QString title;
        std::optional<double> min;
        std::optional<double> max;
        int tickCount = 0;   // 0: the chart's choice
        QString labelFormat; // printf-style, such as "%d"; empty: the chart's choice
    };
    Type type = Type::None;
    QString title;
    bool titleVisible = false;
    bool legendVisible = true;
    enum class LegendAt { Right, Bottom, Top, Left } legendAt = LegendAt::Right;
    // Pie: the caption of the pie, its slices and their labels.
    QString pieCaption;
    std::vector<Slice> slices;
    bool sliceLabelsOutside = true;
    bool slicePercentLabels = true; // whole percent, "0%"
    double sliceLabelPointSize = 10;
    // XY line chart.
    std::vector<Series> series;
    Axis xAxis;
    Axis yAxis;
};

class ChartHost final : public Control {
public:
    ChartHost()
        : Control(Kind::Chart)
    {
    }
    ChartSpec chart;
};

class SubreportControl final : public Control {
public:
    SubreportControl()
        : Control(Kind::Subreport)
    {
    }
    std::shared_ptr<Report> report;
    bool canGrow = true;
};

// Everything below its top starts on a new page.
class PageBreak final : public Control {
public:
    PageBreak()
        : Control(Kind::PageBreak)
    {
    }
};

class Section {
public:
    explicit Section(QString sectionName)
        : name(std::move(sectionName))
    {
    }
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    QString name;
    int height = 0; // twips; the detail band grows to hold its lowest control
    bool visible = true;

    Label &addLabel(const QString &name, int left, int top, int width, int height, const QString &caption = {});
    Line &addLine(const QString &name, int x1, int y1, int x2, int y2);
    Shape &addShape(const QString &name, int left, int top, int width, int height);
    Picture &addPicture(const QString &name, int left, int top, int width, int height);
    ChartHost &addChart(const QString &name, int left, int top, int width, int height);
    SubreportControl &addSubreport(const QString &name, int left, int top, int width, int height,
                                   std::shared_ptr<Report> child);
    PageBreak &addPageBreak(const QString &name, int top);
    // Adds a control by the engine's class name ("DDActiveReports.Label",
    // ".Line", ".Shape", ".Image", ".Subreport", ".PageBreak", ".Chart");
    // nullptr for a name the engine does not know.
    Control *addControl(const QString &className, const QString &name);

    // The control of that name, nullptr when there is none (the last one
    // added wins when names repeat).
    Control *find(const QString &name) const;
    Label *label(const QString &name) const;
    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }
    // The lowest bottom edge of the visible controls, in twips.
    int contentBottom() const;

private:
    template <class T>
    T &add(const QString &name);
    std::vector<std::unique_ptr<Control>> m_controls;
    QHash<QString, Control *> m_byName;
};

// Paper and margins in twips; US Letter portrait by default.
struct PageSetup {
    int paperWidth = 12240;
    int paperHeight = 15840;
    int leftMargin = 1440;
    int rightMargin = 1440;
    int topMargin = 1440;
    int bottomMargin = 1440;
    bool landscape = false;
};

class Report {
public:
    explicit Report(QString designerName);
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // The designer's name ("arMainReport"), used when a start event fails.
    const QString &designerName() const { return m_designerName; }

    QString tag;
    QString title; // the PDF title and print job name
    // The report node: the decimal node id of the system, zone or room the
    // report describes (empty for reports without one).
    QString RptNode;
    int printWidth = 11490; // twips
    PageSetup page;
    Section pageHeader{QStringLiteral("PageHeader")};
    Section detail{QStringLiteral("Detail")};
    Section pageFooter{QStringLiteral("PageFooter")};

    // Events, run when the report has no override of the matching function.
    std::function<void(Report &)> onReportStart;
    std::function<void(Report &)> onDetailFormat;
    std::function<void(Report &, int page)> onPageHeaderBeforePrint;
    std::function<void(Report &, int page)> onPageFooterBeforePrint;

    // The control of that name in any band (page header, detail, footer).
    Control *find(const QString &name) const;
    Label *label(const QString &name) const;

    // Runs the report-start event once (later calls do nothing). Unless
    // debug mode is on, a failure is reported with the designer's name and
    // "ReportStart()" and the report keeps what was filled so far.
    void start();
    bool started() const { return m_started; }
    // The detail band's format event (once per layout of the report).
    void formatDetail();
    // The page events, run by the renderer with the document's page number.
    void beforePageHeader(int page);
    void beforePageFooter(int page);
    // The page number of the page being printed (0 outside printing).
    int pageNumber() const { return m_pageNumber; }
    // The pages of the last layout.
    int pageCount() const { return m_pageCount; }
    void setPageCount(int pages) { m_pageCount = pages; }

protected:
    virtual void reportStart();
    virtual void detailFormat();
    virtual void pageHeaderBeforePrint(int page);
    virtual void pageFooterBeforePrint(int page);

private:
    QString m_designerName;
    bool m_started = false;
    int m_pageNumber = 0;
    int m_pageCount = 0;
};

// The file name a report is offered under (without extension): its title
// without the characters some common file system refuses (/ \ : * ? " < >
// |, control characters), runs of blanks made one, no dot or blank at its
// ends, at most 120 characters; "Corvane Report" when nothing is left. The
// title itself stays as it is.
QString ReportFileName(const QString &title);

// Twips to device units at a device resolution (dots per inch): the one
// conversion of the engine.
inline double TwipsToDevice(double twips, double dpi)
{
    return twips * dpi / kTwipsPerInch;
}

} // namespace corvane::reports
