/*
 * Lays out the printout as labels and lines at fixed positions in twips. The header and footer
 * have fixed heights, while the detail band grows with the number of rows. One array of column
 * edges places both the cells and the vertical rules, so the two cannot drift apart.
 */
#include "designtools/radiatorreportlayout.h"

#include <cmath>

namespace corvane::tools {

using namespace reports;

namespace {
constexpr int kWidth = 11490;   // the printable width, twips
constexpr int kRowHeight = 300; // one grid row
constexpr int kGridTop = 480;

// The label is returned by reference so that a caller can go on styling it, as the heading cells
// do.
Label &text(Section &s, const QString &name, int left, int top, int width, int height, const QString &caption,
            double size = 10, bool bold = false, Align align = Align::Left)
{
    Label &l = s.addLabel(name, left, top, width, height, caption);
    l.font = Font{QStringLiteral("Arial"), size, bold};
    l.alignment = align;
    l.wordWrap = false;
    return l;
}
} // namespace

std::unique_ptr<Report> BuildRadiatorReport(const RadiatorPrintout &p)
{
    auto report = std::make_unique<Report>(QStringLiteral("arRadiator"));
    report->title = p.title;
    report->tag = p.title;
    report->printWidth = kWidth;
    // 375 + 11490 + 375 = 12240 twips, or 8.5 inches, so the width and the side margins have to
    // change together.
    report->page.leftMargin = 375;
    report->page.rightMargin = 375;
    report->page.topMargin = 720;
    report->page.bottomMargin = 720;

    Section &head = report->pageHeader;
    head.height = 2000;
    const int half = kWidth / 2;
    text(head, "lblcompany", 0, 0, half - 200, 420, p.company, 14, true);
    text(head, "lblcaddress", 0, 450, half - 200, 260, p.companyAddress);
    text(head, "lblcphone", 0, 720, half - 200, 260, p.companyPhone);
    const char *captions[] = {"Sales Consultant:", "Job#:", "Date:"};
    const char *captionNames[] = {"Label1", "Label2", "Label3"};
    const char *valueNames[] = {"lbleng", "lblproposal", "lbldate"};
    const QString values[] = {p.consultant, p.jobNumber, p.date};
    for (int i = 0; i < 3; ++i) {
        // The tops are 1100, 1380 and 1660, so the last label ends at 1920, inside the header's
        // 2000.
        const int top = 1100 + 280 * i;
        text(head, QLatin1String(captionNames[i]), 0, top, 1800, 260, QLatin1String(captions[i]), 10, true,
             Align::Right);
        text(head, QLatin1String(valueNames[i]), 1900, top, half - 2100, 260, values[i]);
    }
    text(head, "lblname", half, 0, half, 300, p.customer, 11, true);
    text(head, "lbladdress", half, 330, half, 260, p.address);
    text(head, "lblcity", half, 600, half, 260, p.cityLine);
    text(head, "lblphone", half, 870, half, 260, p.phone);

    Section &detail = report->detail;
    text(detail, "Label5", 0, 0, kWidth, 300, p.capacityLine, 11, true);
    detail.addLine("Line1", 0, 380, kWidth, 380);
    // The grid: columns at their fixed fractions of the width, every cell
    // centred; as tall as all its rows.
    std::array<int, 12> x{};
    // Each width is rounded and added to the edge before it: a first fraction of 0.22 gives 2527.8
    // and puts x[1] at 2528. The grid ends at x[11], which falls short of kWidth when the
    // fractions add up to less than 1.
    for (int c = 0; c < 11; ++c)
        x[c + 1] = x[c] + static_cast<int>(std::lround(p.columnFractions[c] * kWidth));
    const int rows = static_cast<int>(p.rows.size());
    const int bottom = kGridTop + rows * kRowHeight;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 11; ++c) {
            Label &cell = text(detail, QStringLiteral("msfreport_%1_%2").arg(r).arg(c), x[c] + 20,
                               kGridTop + r * kRowHeight + 40, x[c + 1] - x[c] - 40, kRowHeight - 60, p.rows[r][c], 9,
                               r == 0, Align::Center);
            if (r == 0)
                cell.backColor = kLightGrey;
        }
    }
    // One rule more than there are rows closes the grid: a heading and 5 entries need 7, the last
    // at 480 + 6 x 300 = 2280.
    for (int r = 0; r <= rows; ++r)
        detail.addLine(QStringLiteral("msfreport_h%1").arg(r), 0, kGridTop + r * kRowHeight, x[11],
                       kGridTop + r * kRowHeight);
    for (int c = 0; c <= 11; ++c)
        detail.addLine(QStringLiteral("msfreport_v%1").arg(c), x[c], kGridTop, x[c], bottom);
    detail.height = bottom + 120;

    Section &foot = report->pageFooter;
    foot.height = 360;
    text(foot, "Label4", 0, 60, kWidth, 260, p.versionLine, 8, false, Align::Center);
    return report;
}

} // namespace corvane::tools
