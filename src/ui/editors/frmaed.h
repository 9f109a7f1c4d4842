#pragma once
// The AED graph window "AED Graph": the hourly glass load of a part of the
// job from 8 to 20 h with its daytime average ("DAL") and the 1.3 and 1.5
// limits as three flat lines. The room, wall and window editors open it for
// their item. What it draws is the roll-up's AED graph (calc/rollup/aed.h),
// the same figures the AED curve report prints.

#include "calc/rollup/aed.h"

#include <QDialog>

#include <array>

class QChart;
class QLineSeries;
class QPushButton;
class QWidget;

namespace corvane {

class Database;
class EditorProtocol;

class FrmAED : public QDialog {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("AED Graph");
    static constexpr int kFirstHour = kFirstAedHour;
    static constexpr int kLastHour = kLastAedHour;

    explicit FrmAED(Database &jobDb, QWidget *parent = nullptr);

    // Adds the hour columns aed8 ... aed20 of every window and skylight at or
    // below the item (key with or without "n") into hours.
    void AddAED(AedHours &hours, const QString &nodeKey);
    // Gathers the item's hours afresh and draws them; the window stays hidden.
    void CalcAEDGraph(const QString &nodeKey, bool fenestrationCurve);
    // Draws the hours and shows the window modally until the user closes it.
    void ShowAEDGraph(const AedHours &hours);
    // Draws the hours; fenestrationCurve names the hourly series
    // "Hourly Fenestration Load Curve" instead of "AED Curve".
    void UpdateAEDGraph(const AedHours &hours, bool fenestrationCurve);

    QChart *chart() const { return m_chart; }
    // The four series: the hourly curve, "DAL", "1.3", "1.5".
    std::array<QLineSeries *, 4> series() const { return m_series; }

private:
    void draw(const AedGraph &graph);

    Database &m_db;
    QChart *m_chart = nullptr;
    std::array<QLineSeries *, 4> m_series{};
};

// Gathers the glass hours at or below the item (key "n" and its id) and shows
// them in a graph window of its own until the user closes it.
void ShowItemAEDGraph(Database &jobDb, const QString &nodeKey, QWidget *parent);

// The "AED Graph" command of the room, wall and window editors: a button
// that shows the graph of the item the editor holds (nothing while it holds
// none); a failure is reported under the editor's form name.
QPushButton *MakeAEDGraphButton(EditorProtocol &editor, Database &jobDb, QWidget *parent);

} // namespace corvane
