/*
 * Builds the bands' controls and runs a report's events. The add functions of Section create a
 * control, index it by name and place it; find and label reach it again through that index. The
 * public event functions of Report do the bookkeeping, a run-once flag or the page number, and
 * then call a virtual function whose default runs the matching callback if one is set.
 */
#include "reports/engine/report.h"

#include "data/errors.h"
#include "data/helpers.h"

#include <algorithm>

namespace corvane::reports {

// The end points keep their direction, while the box is normalised for contentBottom: a line from
// (0, 540) to (11340, 540) gets top 540 and height 0. Setting x1 to y2 directly would leave the
// box stale.
void Line::setPoints(int ax1, int ay1, int ax2, int ay2)
{
    x1 = ax1;
    y1 = ay1;
    x2 = ax2;
    y2 = ay2;
    left = std::min(x1, x2);
    top = std::min(y1, y2);
    width = std::abs(x2 - x1);
    height = std::abs(y2 - y1);
}

// The section owns the control on the heap, so the returned reference and the pointer in the index
// stay valid when the vector grows. A repeated name replaces the index entry, but the earlier
// control remains in the band.
template <class T>
T &Section::add(const QString &controlName)
{
    auto control = std::make_unique<T>();
    control->name = controlName;
    T &ref = *control;
    m_controls.push_back(std::move(control));
    m_byName.insert(controlName, &ref);
    return ref;
}

namespace {
// Returns the concrete type it was given, so callers can go on to set fields that Control lacks.
template <class T>
T &place(T &control, int left, int top, int width, int height)
{
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    return control;
}
} // namespace

Label &Section::addLabel(const QString &controlName, int left, int top, int width, int height, const QString &caption)
{
    Label &label = place(add<Label>(controlName), left, top, width, height);
    label.caption = caption;
    return label;
}

Line &Section::addLine(const QString &controlName, int x1, int y1, int x2, int y2)
{
    Line &line = add<Line>(controlName);
    line.setPoints(x1, y1, x2, y2);
    return line;
}

Shape &Section::addShape(const QString &controlName, int left, int top, int width, int height)
{
    return place(add<Shape>(controlName), left, top, width, height);
}

Picture &Section::addPicture(const QString &controlName, int left, int top, int width, int height)
{
    return place(add<Picture>(controlName), left, top, width, height);
}

ChartHost &Section::addChart(const QString &controlName, int left, int top, int width, int height)
{
    return place(add<ChartHost>(controlName), left, top, width, height);
}

SubreportControl &Section::addSubreport(const QString &controlName, int left, int top, int width, int height,
                                        std::shared_ptr<Report> child)
{
    SubreportControl &sub = place(add<SubreportControl>(controlName), left, top, width, height);
    sub.report = std::move(child);
    return sub;
}

PageBreak &Section::addPageBreak(const QString &controlName, int top)
{
    // A break has no extent; its top alone marks where the page ends.
    return place(add<PageBreak>(controlName), 0, top, 0, 0);
}

Control *Section::addControl(const QString &className, const QString &controlName)
{
    // Takes what follows the last dot and ignores case, so "DDActiveReports.Label" and "label"
    // both make a Label. The new control has a zero box until the caller places it.
    const QString kind = className.section(QLatin1Char('.'), -1).toLower();
    if (kind == QLatin1String("label"))
        return &add<Label>(controlName);
    if (kind == QLatin1String("line"))
        return &add<Line>(controlName);
    if (kind == QLatin1String("shape"))
        return &add<Shape>(controlName);
    if (kind == QLatin1String("image") || kind == QLatin1String("picture"))
        return &add<Picture>(controlName);
    if (kind == QLatin1String("chart"))
        return &add<ChartHost>(controlName);
    if (kind == QLatin1String("subreport"))
        return &add<SubreportControl>(controlName);
    if (kind == QLatin1String("pagebreak"))
        return &add<PageBreak>(controlName);
    return nullptr;
}

Control *Section::find(const QString &controlName) const
{
    return m_byName.value(controlName, nullptr);
}

// The kind is checked before the cast, so a control of another type under that name gives nullptr,
// as a missing one does.
Label *Section::label(const QString &controlName) const
{
    Control *control = find(controlName);
    return control && control->kind() == Control::Kind::Label ? static_cast<Label *>(control) : nullptr;
}

// Uses the stored heights, without any growth of canGrow controls. Hidden controls take no room,
// and an empty band gives 0.
int Section::contentBottom() const
{
    int bottom = 0;
    for (const auto &control : m_controls)
        if (control->visible)
            bottom = std::max(bottom, control->top + control->height);
    return bottom;
}

Report::Report(QString designerName)
    : m_designerName(std::move(designerName))
{
}

Report::~Report() = default;

// Bands are searched in the order header, detail, footer, so a name used in several resolves to
// the first of them.
Control *Report::find(const QString &controlName) const
{
    for (const Section *section : {&pageHeader, &detail, &pageFooter})
        if (Control *control = section->find(controlName))
            return control;
    return nullptr;
}

Label *Report::label(const QString &controlName) const
{
    Control *control = find(controlName);
    return control && control->kind() == Control::Kind::Label ? static_cast<Label *>(control) : nullptr;
}

void Report::start()
{
    if (m_started)
        return;
    // Set before the event runs, so a start that fails or calls start() again is not repeated and
    // cannot add its rows twice.
    m_started = true;
    TrapVoid(m_designerName, QStringLiteral("ReportStart()"), [this] { reportStart(); });
}

void Report::formatDetail()
{
    detailFormat();
}

void Report::beforePageHeader(int page)
{
    // Stored before the event, so a handler can already read the page through pageNumber().
    m_pageNumber = page;
    pageHeaderBeforePrint(page);
}

void Report::beforePageFooter(int page)
{
    m_pageNumber = page;
    pageFooterBeforePrint(page);
}

void Report::reportStart()
{
    if (onReportStart)
        onReportStart(*this);
}

void Report::detailFormat()
{
    if (onDetailFormat)
        onDetailFormat(*this);
}

void Report::pageHeaderBeforePrint(int page)
{
    if (onPageHeaderBeforePrint)
        onPageHeaderBeforePrint(*this, page);
}

void Report::pageFooterBeforePrint(int page)
{
    if (onPageFooterBeforePrint)
        onPageFooterBeforePrint(*this, page);
}

QString ReportFileName(const QString &title)
{
    QString name = title;
    SanitizeFilename(name);
    // The cut at 120 characters can fall just after a blank, so the ends are trimmed after it, not
    // before.
    name = name.simplified().left(120);
    // Some systems refuse a name that ends in a dot or a blank.
    while (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back() == QLatin1Char(' ')))
        name.chop(1);
    // A loop, because removing a dot can bare a blank: ". Loads" becomes " Loads" and then
    // "Loads".
    while (!name.isEmpty() && (name.front() == QLatin1Char('.') || name.front() == QLatin1Char(' ')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("Corvane Report") : name;
}

} // namespace corvane::reports
