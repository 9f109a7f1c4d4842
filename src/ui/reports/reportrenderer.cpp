#include "ui/reports/reportrenderer.h"

#include "ui/reports/chartpainter.h"
#include "data/errors.h"

#include "reports/engine/report.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <queue>

namespace corvane::reports {

// One control placed in the document's flow. origin maps the control's
// twips (within its band) to device units: device = origin + twips * dpi /
// 1440, with y in the flow (the document as one long strip).
struct ReportDocument::Item {
    const Control *control = nullptr;
    QPointF origin;
    double top = 0;    // flow y of the control's top
    double height = 0; // device units, after growing
    // The part of a label shown on one page when it runs over pages.
    double cutTop = 0;
    double cutHeight = -1; // -1: whole
    double placedY = 0;    // y within the page body
    bool pageBreak = false;
};

struct ReportDocument::Page {
    std::vector<Item> items;
};

namespace {

QColor toColor(Rgb value)
{
    return QColor::fromRgb((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

QFont toFont(const Font &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

int textFlags(const Label &label)
{
    int flags = Qt::AlignTop;
    switch (label.alignment) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    }
    if (label.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Transparent: return Qt::NoPen;
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::DashDotDot: return Qt::DashDotDotLine;
    case LineStyle::Solid: break;
    }
    return Qt::SolidLine;
}

double deviceDpi(QPaintDevice *device)
{
    return device ? device->logicalDpiY() : 96.0;
}

bool sameFont(const Font &a, const Font &b)
{
    return a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline
           && a.family == b.family;
}

} // namespace

// The fonts of a document, each made and measured once per device
// resolution (a report set prints tens of thousands of labels in a handful
// of fonts), with the ink bounds of the captions printed in them.
struct ReportDocument::Fonts {
    struct Entry {
        Font font;
        int dpiX = 0; // 0: no device
        int dpiY = 0;
        QFont qfont;
        QFontMetricsF metrics;
        // A caption's advance and its ink's bounds from its baseline's left
        // end, by caption (captions repeat a lot: headings, units, zeros).
        struct Measure {
            double advance = 0;
            QRectF ink;
        };
        QHash<QString, Measure> captions;

        const Measure &measure(const QString &text)
        {
            auto found = captions.constFind(text);
            if (found == captions.cend())
                found = captions.insert(text, {metrics.horizontalAdvance(text), metrics.tightBoundingRect(text)});
            return *found;
        }
    };

    Entry &get(const Font &font, QPaintDevice *device)
    {
        const int dpiX = device ? device->logicalDpiX() : 0;
        const int dpiY = device ? device->logicalDpiY() : 0;
        if (m_last && m_last->dpiX == dpiX && m_last->dpiY == dpiY && sameFont(m_last->font, font))
            return *m_last;
        for (const auto &entry : m_entries)
            if (entry->dpiX == dpiX && entry->dpiY == dpiY && sameFont(entry->font, font))
                return *(m_last = entry.get());
        // Made for the device, so that the painter takes it as it is instead
        // of copying it for the device's resolution on every label.
        const QFont made = device ? QFont(toFont(font), device) : toFont(font);
        m_entries.push_back(std::make_unique<Entry>(Entry{font, dpiX, dpiY, made, QFontMetricsF(made, device), {}}));
        return *(m_last = m_entries.back().get());
    }

private:
    std::vector<std::unique_ptr<Entry>> m_entries;
    Entry *m_last = nullptr;
};

namespace {

// Lays out the detail band of one report, and of its subreports within it.
class Flow {
public:
    Flow(QPaintDevice *device, double dpi, ReportDocument::Fonts &fonts, std::vector<ReportDocument::Item> &items)
        : m_device(device)
        , m_dpi(dpi)
        , m_fonts(fonts)
        , m_items(items)
    {
    }

    double dev(double twips) const { return TwipsToDevice(twips, m_dpi); }

    // Lays out report's detail band with its top left corner at x0, y0;
    // returns the band's height in device units.
    double layout(Report &report, double x0, double y0, int depth)
    {
        report.start();
        if (!report.detail.visible)
            return 0;
        report.formatDetail();
        std::vector<const Control *> controls;
        for (const auto &c : report.detail.controls())
            if (c->visible)
                controls.push_back(c.get());
        std::stable_sort(controls.begin(), controls.end(),
                         [](const Control *a, const Control *b) { return a->top < b->top; });
        // Growths waiting to apply, by the original bottom edge (twips) of the
        // control that grew: they push what starts at or below that edge.
        using Growth = std::pair<int, double>;
        std::priority_queue<Growth, std::vector<Growth>, std::greater<>> pending;
        double shift = 0;
        double totalGrowth = 0;
        double bottom = 0;
        for (const Control *c : controls) {
            while (!pending.empty() && pending.top().first <= c->top) {
                shift += pending.top().second;
                pending.pop();
            }
            ReportDocument::Item item;
            item.control = c;
            item.origin = QPointF(x0, y0 + shift);
            item.top = y0 + shift + dev(c->top);
            item.height = dev(c->height);
            double grown = item.height;
            switch (c->kind()) {
            case Control::Kind::PageBreak:
                item.pageBreak = true;
                item.height = 0;
                m_items.push_back(item);
                continue;
            case Control::Kind::Label: {
                const auto *label = static_cast<const Label *>(c);
                if (label->canGrow)
                    grown = std::max(grown, labelHeight(*label));
                break;
            }
            case Control::Kind::Subreport: {
                const auto *sub = static_cast<const SubreportControl *>(c);
                if (!sub->report || depth > 16)
                    continue;
                // The child's bands are laid out in place; the control itself
                // paints nothing.
                const double childHeight = layout(*sub->report, x0 + dev(c->left), item.top, depth + 1);
                if (sub->canGrow)
                    grown = std::max(grown, childHeight);
                bottom = std::max(bottom, item.top + grown - y0);
                if (grown > item.height) {
                    pending.emplace(c->top + c->height, grown - item.height);
                    totalGrowth += grown - item.height;
                }
                continue;
            }
            default: break;
            }
            if (grown > item.height) {
                pending.emplace(c->top + c->height, grown - item.height);
                totalGrowth += grown - item.height;
                item.height = grown;
            }
            bottom = std::max(bottom, item.top + item.height - y0);
            m_items.push_back(item);
        }
        return std::max(dev(report.detail.height) + totalGrowth, bottom);
    }

    double labelHeight(const Label &label) const
    {
        const QFontMetricsF &metrics = m_fonts.get(label.font, m_device).metrics;
        const QRectF box(0, 0, dev(label.width), 1e9);
        return metrics.boundingRect(box, textFlags(label), label.caption).height();
    }

private:
    QPaintDevice *m_device;
    double m_dpi;
    ReportDocument::Fonts &m_fonts;
    std::vector<ReportDocument::Item> &m_items;
};

} // namespace

ReportDocument::ReportDocument(Report &report, QPaintDevice *metricsDevice)
    : m_report(report)
    , m_device(metricsDevice)
    , m_dpi(deviceDpi(metricsDevice))
    , m_fonts(std::make_unique<Fonts>())
    , m_charts(std::make_unique<ChartPainter>())
{
    std::vector<Item> items;
    Flow flow(m_device, m_dpi, *m_fonts, items);
    flow.layout(report, TwipsToDevice(report.page.leftMargin, m_dpi), 0, 0);

    const PageSetup &page = report.page;
    const double bodyHeight = std::max(TwipsToDevice(page.paperHeight - page.topMargin - page.bottomMargin
                                                         - report.pageHeader.height - report.pageFooter.height,
                                                     m_dpi),
                                       TwipsToDevice(720, m_dpi));
    const double eps = 0.01;
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        if (a.top != b.top)
            return a.top < b.top;
        return a.pageBreak && !b.pageBreak;
    });

    m_pages.emplace_back();
    double pageStart = 0;
    auto newPage = [&](double start) {
        m_pages.emplace_back();
        pageStart = start;
    };
    auto place = [&](Item item) {
        item.placedY = std::max(0.0, item.top - pageStart);
        m_pages.back().items.push_back(item);
    };
    std::size_t i = 0;
    while (i < items.size()) {
        if (items[i].pageBreak) {
            if (!m_pages.back().items.empty())
                newPage(items[i].top);
            else
                pageStart = items[i].top;
            ++i;
            continue;
        }
        std::size_t end = i;
        double groupBottom = 0;
        while (end < items.size() && !items[end].pageBreak && std::abs(items[end].top - items[i].top) < eps) {
            groupBottom = std::max(groupBottom, items[end].top + items[end].height);
            ++end;
        }
        if (groupBottom - pageStart > bodyHeight + eps && items[i].top - pageStart > eps
            && !m_pages.back().items.empty())
            newPage(items[i].top);
        std::vector<Item> oversized;
        for (std::size_t k = i; k < end; ++k) {
            const Item &item = items[k];
            const bool fits = item.top - pageStart + item.height <= bodyHeight + eps;
            if (!fits && item.control->kind() == Control::Kind::Label)
                oversized.push_back(item);
            else
                place(item);
        }
        // A label taller than the rest of the page runs on over the next
        // pages, cut between its text lines.
        for (const Item &item : oversized) {
            const auto *label = static_cast<const Label *>(item.control);
            const double line = std::max(1.0, m_fonts->get(label->font, m_device).metrics.lineSpacing());
            double done = 0;
            double room = bodyHeight - std::max(0.0, item.top - pageStart);
            while (done < item.height - eps) {
                double cut = std::floor(room / line) * line;
                if (cut <= 0)
                    cut = room;
                Item piece = item;
                piece.cutTop = done;
                piece.cutHeight = std::min(cut, item.height - done);
                piece.placedY = std::max(0.0, item.top + done - pageStart);
                m_pages.back().items.push_back(piece);
                done += piece.cutHeight;
                if (done < item.height - eps) {
                    newPage(item.top + done);
                    room = bodyHeight;
                }
            }
        }
        i = end;
    }
    m_report.setPageCount(int(m_pages.size()));
}

ReportDocument::~ReportDocument() = default;

int ReportDocument::pageCount() const
{
    return int(m_pages.size());
}

namespace {

using Fonts = ReportDocument::Fonts;

// Where drawText puts a caption that prints in one line at the top of box
// (the left end of its baseline), when all its ink lies inside the box, so
// that clipping it to the box would cut nothing. Captions it cannot tell
// for sure (several lines, too wide, underlined, with trailing blanks) have
// none.
std::optional<QPointF> unclippedOrigin(Fonts::Entry &font, const Label &label, const QRectF &box)
{
    const QString &text = label.caption;
    if (text.isEmpty() || label.font.underline || text.back().isSpace() || text.contains(QLatin1Char('\n')))
        return std::nullopt;
    const Fonts::Entry::Measure &measure = font.measure(text);
    const double advance = measure.advance;
    if (advance >= box.width())
        return std::nullopt;
    double x = box.left();
    if (label.alignment == Align::Right)
        x = box.right() - advance;
    else if (label.alignment == Align::Center)
        x = box.left() + (box.width() - advance) / 2;
    const QPointF origin(x, box.top() + font.metrics.ascent());
    if (!box.contains(measure.ink.translated(origin)))
        return std::nullopt;
    return origin;
}

// Paints one control with its band origin at origin (device units). A
// label sets the painter's font and pen and leaves them so; a chart starts
// from baseFont.
void paintControl(QPainter &p, Fonts &fonts, ChartPainter &charts, const QFont &baseFont, const Control &c,
                  QPointF origin, double dpi, double height, double cutTop, double cutHeight)
{
    auto dev = [dpi](double twips) { return TwipsToDevice(twips, dpi); };
    const QRectF box(origin.x() + dev(c.left), origin.y() + dev(c.top), dev(c.width), height);
    switch (c.kind()) {
    case Control::Kind::Label: {
        const auto &label = static_cast<const Label &>(c);
        Fonts::Entry &entry = fonts.get(label.font, p.device());
        // A one-line text wider than its box prints smaller rather than
        // over its neighbours (or cut at the box's edge).
        std::optional<QFont> smaller;
        if (!label.wordWrap && !label.caption.isEmpty()) {
            const double wide = entry.measure(label.caption).advance;
            if (wide > box.width() && box.width() > 0) {
                smaller = entry.qfont;
                smaller->setPointSizeF(smaller->pointSizeF() * std::max(0.5, box.width() / wide * 0.98));
            }
        }
        if (label.backColor && cutHeight < 0)
            p.fillRect(box, toColor(*label.backColor));
        if (label.caption.isEmpty())
            break;
        const std::optional<QPointF> at = cutHeight < 0 && !smaller ? unclippedOrigin(entry, label, box) : std::nullopt;
        if (at) {
            // Nothing to cut: no clip, no layout, and nothing to restore.
            if (!(p.font() == entry.qfont))
                p.setFont(entry.qfont);
            p.setPen(toColor(label.foreColor));
            p.drawText(*at, label.caption);
            break;
        }
        p.save();
        QRectF clip = box;
        if (cutHeight >= 0)
            clip = QRectF(box.x(), box.y() + cutTop, box.width(), cutHeight);
        // The shown part moves to the top of its place on the page.
        p.translate(0, -cutTop);
        if (label.backColor && cutHeight >= 0)
            p.fillRect(clip, toColor(*label.backColor));
        p.setClipRect(clip.adjusted(-1, 0, 1, 0));
        p.setFont(smaller ? *smaller : entry.qfont);
        p.setPen(toColor(label.foreColor));
        p.drawText(box, textFlags(label) | Qt::TextDontClip, label.caption);
        p.restore();
        break;
    }
    case Control::Kind::Line: {
        const auto &line = static_cast<const Line &>(c);
        if (line.style == LineStyle::Transparent)
            break;
        QPen pen(toColor(line.color));
        pen.setStyle(penStyle(line.style));
        pen.setWidthF(std::max(1.0, line.weight * dpi / 96.0));
        p.setPen(pen);
        p.drawLine(QPointF(origin.x() + dev(line.x1), origin.y() + dev(line.y1)),
                   QPointF(origin.x() + dev(line.x2), origin.y() + dev(line.y2)));
        break;
    }
    case Control::Kind::Shape: {
        const auto &shape = static_cast<const Shape &>(c);
        QPen pen(toColor(shape.lineColor));
        pen.setStyle(penStyle(shape.lineStyle));
        pen.setWidthF(std::max(1.0, dpi / 96.0));
        p.setPen(pen);
        p.setBrush(shape.backColor ? QBrush(toColor(*shape.backColor)) : QBrush(Qt::NoBrush));
        if (shape.style == Shape::Style::Ellipse)
            p.drawEllipse(box);
        else if (shape.style == Shape::Style::RoundRect)
            p.drawRoundedRect(box, dev(120), dev(120));
        else
            p.drawRect(box);
        p.setBrush(Qt::NoBrush);
        break;
    }
    case Control::Kind::Picture: {
        const auto &picture = static_cast<const Picture &>(c);
        QImage image;
        if (!picture.data.isEmpty())
            image.loadFromData(picture.data);
        else if (!picture.filePath.isEmpty())
            image.load(picture.filePath);
        if (image.isNull())
            break;
        QRectF target = box;
        if (picture.keepAspect) {
            const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            target = QRectF(box.topLeft(), size);
        }
        p.drawImage(target, image);
        break;
    }
    case Control::Kind::Chart:
        p.setFont(baseFont);
        charts.paint(static_cast<const ChartHost &>(c).chart, p, box, dpi);
        break;
    case Control::Kind::Subreport:
    case Control::Kind::PageBreak: break;
    }
}

void paintBand(QPainter &p, Fonts &fonts, ChartPainter &charts, const QFont &baseFont, const Section &section,
               QPointF origin, double dpi)
{
    if (!section.visible)
        return;
    for (const auto &c : section.controls())
        if (c->visible)
            paintControl(p, fonts, charts, baseFont, *c, origin, dpi, TwipsToDevice(c->height, dpi), 0, -1);
}

} // namespace

void ReportDocument::paintPage(int index, QPainter &painter)
{
    if (index < 0 || index >= pageCount())
        return;
    const PageSetup &page = m_report.page;
    auto dev = [this](double twips) { return TwipsToDevice(twips, m_dpi); };
    const int number = index + 1;
    const QPointF headerOrigin(dev(page.leftMargin), dev(page.topMargin));
    // Labels leave their font on the painter; the page ends with the font
    // it started with.
    const QFont baseFont = painter.font();
    m_report.beforePageHeader(number);
    paintBand(painter, *m_fonts, *m_charts, baseFont, m_report.pageHeader, headerOrigin, m_dpi);
    const double bodyTop = dev(page.topMargin + m_report.pageHeader.height);
    for (const Item &item : m_pages[std::size_t(index)].items) {
        const QPointF origin(item.origin.x(), item.origin.y() - item.top + bodyTop + item.placedY);
        paintControl(painter, *m_fonts, *m_charts, baseFont, *item.control, origin, m_dpi, item.height, item.cutTop,
                     item.cutHeight);
    }
    m_report.beforePageFooter(number);
    paintBand(painter, *m_fonts, *m_charts, baseFont, m_report.pageFooter,
              QPointF(dev(page.leftMargin), dev(page.paperHeight - page.bottomMargin - m_report.pageFooter.height)),
              m_dpi);
    painter.setFont(baseFont);
}

QStringList ReportDocument::pageTexts(int index)
{
    QStringList texts;
    if (index < 0 || index >= pageCount())
        return texts;
    const int number = index + 1;
    m_report.beforePageHeader(number);
    for (const auto &c : m_report.pageHeader.controls())
        if (c->visible && c->kind() == Control::Kind::Label)
            texts << static_cast<const Label &>(*c).caption;
    for (const Item &item : m_pages[std::size_t(index)].items)
        if (item.control->kind() == Control::Kind::Label)
            texts << static_cast<const Label &>(*item.control).caption;
    m_report.beforePageFooter(number);
    for (const auto &c : m_report.pageFooter.controls())
        if (c->visible && c->kind() == Control::Kind::Label)
            texts << static_cast<const Label &>(*c).caption;
    return texts;
}

namespace {

QPageLayout pageLayout(const Report &report)
{
    const PageSetup &page = report.page;
    const QPageSize size(QSizeF(page.paperWidth / 1440.0, page.paperHeight / 1440.0), QPageSize::Inch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

int renderOn(Report &report, QPagedPaintDevice &device, QPainter &painter)
{
    // The reports start while the document is laid out: an input missing
    // in several of them is named in one message at the end.
    MissingInputBatch missing;
    ReportDocument doc(report, &device);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        doc.paintPage(i, painter);
    }
    return doc.pageCount();
}

} // namespace

int RenderReport(Report &report, QPagedPaintDevice &device)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    return renderOn(report, device, painter);
}

bool RenderToPdf(Report &report, const QString &path, QString *error)
{
    // The start event sets the title, so the report starts before the
    // writer takes the title.
    report.start();
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(pageLayout(report));
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Corvane"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" cannot be written.").arg(path);
        return false;
    }
    renderOn(report, writer, painter);
    painter.end();
    return true;
}

void SetupPrinter(const Report &report, QPrinter &printer)
{
    printer.setPageLayout(pageLayout(report));
    // The painter starts at the paper's corner; the report keeps its own
    // margins.
    printer.setFullPage(true);
    // The print dialog offers the document name as the file name of a print
    // to file: one that every common file system takes.
    printer.setDocName(reports::ReportFileName(report.title));
}

bool PrintReport(Report &report, QWidget *parent)
{
    report.start();
    QPrinter printer(QPrinter::HighResolution);
    SetupPrinter(report, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(report.title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrintChosen(report, printer);
    return true;
}

int PrintChosen(Report &report, QPrinter &printer)
{
    // The file name is chosen: the print job, and the PDF a print to file
    // writes, carry the report's own title again.
    printer.setDocName(report.title);
    return RenderReport(report, printer);
}

std::unique_ptr<QPrintPreviewDialog> MakePreviewDialog(Report &report, QPrinter &printer, QWidget *parent)
{
    report.start();
    SetupPrinter(report, printer);
    auto preview = std::make_unique<QPrintPreviewDialog>(&printer, parent);
    preview->setWindowTitle(report.title);
    QObject::connect(preview.get(), &QPrintPreviewDialog::paintRequested, preview.get(),
                     [&report](QPrinter *target) { RenderReport(report, *target); });
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        preview->resize(area.width() * 9 / 10, area.height() * 9 / 10);
    }
    return preview;
}

void PreviewReport(Report &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    auto preview = MakePreviewDialog(report, printer, parent);
    preview->exec();
}

QImage RenderPageImage(Report &report, int index, double dpi)
{
    report.start();
    const PageSetup &page = report.page;
    QImage image(int(std::lround(TwipsToDevice(page.paperWidth, dpi))),
                 int(std::lround(TwipsToDevice(page.paperHeight, dpi))), QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ReportDocument doc(report, &image);
    doc.paintPage(index, painter);
    return image;
}

} // namespace corvane::reports
