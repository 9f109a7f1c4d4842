#include "reports/generator/assembly.h"

#include "reports/frame/mainreport.h"

namespace corvane::reports {

namespace {

void addGroup(std::vector<ReportSlot> &out, const std::vector<int> &rows, const QString &designer, bool withNode)
{
    for (int node : rows)
        out.push_back({designer, withNode ? QString::number(node) : QString()});
}

QString summaryVariant(bool chart, bool equipment)
{
    if (chart && equipment)
        return QStringLiteral("arSystemReportall");
    if (chart)
        return QStringLiteral("arSystemReportchart");
    if (equipment)
        return QStringLiteral("arSystemReportmanS");
    return QStringLiteral("arSystemReport");
}

} // namespace

std::vector<ReportSlot> PlanReports(const ReportChoice &c)
{
    const auto &b = c.boxes;
    std::vector<ReportSlot> out;
    const QString aed = QStringLiteral("arAEDReport");
    const QString breakdown = QStringLiteral("arBreakDowns");
    if (b[kBoxSystemSummary])
        addGroup(out, c.systems, summaryVariant(b[kBoxSystemChart], b[kBoxSystemEquipment]), true);
    if (b[kBoxNotes])
        addGroup(out, c.systems, QStringLiteral("arNoteReport"), false);
    if (b[kBoxZoneSummary])
        addGroup(out, c.zones, summaryVariant(b[kBoxZoneChart], false), true);
    if (b[kBoxRoomSummary])
        addGroup(out, c.rooms, summaryVariant(b[kBoxRoomChart], false), true);
    if (b[kBoxSystemAED])
        addGroup(out, c.systems, aed, true);
    if (b[kBoxZoneAED])
        addGroup(out, c.zones, aed, true);
    if (b[kBoxRoomCurve])
        addGroup(out, c.rooms, aed, true);
    if (b[kBoxSystemBreakdown])
        addGroup(out, c.systems, breakdown, true);
    if (b[kBoxZoneBreakdown])
        addGroup(out, c.zones, breakdown, true);
    if (b[kBoxRoomBreakdown])
        addGroup(out, c.rooms, breakdown, true);
    if (b[kBoxSystemCFM])
        addGroup(out, c.systems, QStringLiteral("arCFMReport"), true);
    if (b[kBoxManualS])
        addGroup(out, c.systems, QStringLiteral("arSystemReportmanSexp"), true);
    return out;
}

QString TooManyReportsMessage(int count)
{
    return QStringLiteral("The reports chosen make %1 reports; one document holds at most %2. "
                          "Choose fewer items or report kinds and try again.")
        .arg(count)
        .arg(kMaxSubreports);
}

std::shared_ptr<Report> DesignerRegistry::create(const QString &designer, ReportContext &context) const
{
    const auto it = m_factories.constFind(designer);
    return it == m_factories.constEnd() ? nullptr : (*it)(context);
}

DesignerRegistry &designers()
{
    static DesignerRegistry registry;
    return registry;
}

void RegisterFrameDesigners(DesignerRegistry &registry)
{
    registry.add(QStringLiteral("arMainReport"), [](ReportContext &c) { return std::make_shared<MainReport>(c); });
    registry.add(QStringLiteral("arNoteReport"), [](ReportContext &c) { return std::make_shared<NotesReport>(c); });
}

std::optional<std::shared_ptr<Report>> AssembleDocument(const std::vector<ReportSlot> &plan, ReportContext &context,
                                                        const DesignerRegistry &registry)
{
    if (plan.size() > std::size_t(kMaxSubreports))
        return std::nullopt;
    std::shared_ptr<Report> main = registry.has(QStringLiteral("arMainReport"))
                                       ? registry.create(QStringLiteral("arMainReport"), context)
                                       : std::make_shared<MainReport>(context);
    std::vector<std::shared_ptr<Report>> reports;
    for (const ReportSlot &slot : plan) {
        std::shared_ptr<Report> report = registry.create(slot.designer, context);
        if (!report)
            continue;
        report->RptNode = slot.rptNode;
        reports.push_back(std::move(report));
    }
    int top = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SubreportControl &sub = main->detail.addSubreport(QStringLiteral("SubRp") + QString::number(i), 0, top,
                                                          main->printWidth, 10, reports[i]);
        sub.canGrow = true;
        sub.visible = true;
        top += sub.height + 50;
        if (i + 1 < reports.size())
            main->detail.addPageBreak(QStringLiteral("PageBreak") + QString::number(i), top);
    }
    return main;
}

} // namespace corvane::reports
