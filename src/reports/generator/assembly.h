// The report assembly: which reports a choice in the report dialog asks
// for, in which order and in which variant (a pure function), the designer
// registry through which each report family makes its reports, and the
// document: a new main report with one growing subreport per report and a
// page break between each two.
//
// Report families register their designers by name once at start-up, e.g.
//   designers().add(QStringLiteral("arSystemReport"),
//                   [](ReportContext &c) { return std::make_shared<SystemReport>(c); });
#pragma once

#include "reports/engine/report.h"
#include "reports/frame/reportcontext.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::reports {

// The report dialog's check boxes by index (chkReport).
enum ReportBox {
    kBoxSystemSummary = 0,
    kBoxZoneSummary = 1,
    kBoxRoomSummary = 2,
    kBoxSystemAED = 3,
    kBoxSystemBreakdown = 4,
    kBoxRoomBreakdown = 5,
    kBoxZoneAED = 7,
    kBoxZoneBreakdown = 9,
    kBoxRoomCurve = 10,
    kBoxSystemCFM = 11,
    kBoxSystemChart = 12,
    kBoxSystemEquipment = 13,
    kBoxZoneChart = 14,
    kBoxRoomChart = 15,
    kBoxManualS = 16,
    kBoxNotes = 17,
    kBoxCount = 18
};

struct ReportChoice {
    std::array<bool, kBoxCount> boxes{};
    // The node ids of the selected rows of each list, in list order.
    std::vector<int> systems;
    std::vector<int> zones;
    std::vector<int> rooms;
};

struct ReportSlot {
    QString designer; // "arSystemReport", "arNoteReport", ...
    QString rptNode;  // decimal node id; empty for the notes report
    bool operator==(const ReportSlot &) const = default;
};

inline constexpr int kMaxSubreports = 256;

// The reports of a choice in document order: kind by kind, within a kind in
// list order.
std::vector<ReportSlot> PlanReports(const ReportChoice &choice);

// The message shown instead of building a document of more than
// kMaxSubreports reports.
QString TooManyReportsMessage(int count);

using DesignerFactory = std::function<std::shared_ptr<Report>(ReportContext &)>;

class DesignerRegistry {
public:
    void add(const QString &designer, DesignerFactory factory) { m_factories.insert(designer, std::move(factory)); }
    bool has(const QString &designer) const { return m_factories.contains(designer); }
    // A new instance, nullptr for a designer nobody registered.
    std::shared_ptr<Report> create(const QString &designer, ReportContext &context) const;

private:
    QHash<QString, DesignerFactory> m_factories;
};

// The program's registry; the frame registers "arMainReport" and
// "arNoteReport" (RegisterFrameDesigners).
DesignerRegistry &designers();
void RegisterFrameDesigners(DesignerRegistry &registry);

// A new main report with the planned reports as subreports "SubRp0",
// "SubRp1", ... at the running top (10 twips high, growing, each 50 twips
// below the last), a page break at the top of each but the first. Reports
// whose designer is not registered are left out. nullopt (and nothing
// created) when there are more than kMaxSubreports reports planned.
std::optional<std::shared_ptr<Report>> AssembleDocument(const std::vector<ReportSlot> &plan, ReportContext &context,
                                                        const DesignerRegistry &registry);

} // namespace corvane::reports
