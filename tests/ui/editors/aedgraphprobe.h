#pragma once
// Presses an editor's "AED Graph" button and reads the graph window it shows
// modally: its caption and the hourly curve, then closes it.

#include "ui/editors/frmaed.h"

#include <QApplication>
#include <QLineSeries>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

namespace corvane::testing {

struct AedGraphSeen {
    QString caption;
    std::vector<double> hourly; // hours 8 to 20
};

inline std::optional<AedGraphSeen> PressAedGraph(QWidget &editor)
{
    auto *button = editor.findChild<QPushButton *>(QStringLiteral("cmdAED"));
    if (!button || button->text() != FrmAED::kCaption)
        return std::nullopt;
    std::optional<AedGraphSeen> seen;
    QTimer::singleShot(0, [&] {
        auto *graph = qobject_cast<FrmAED *>(QApplication::activeModalWidget());
        if (!graph)
            return;
        AedGraphSeen s;
        s.caption = graph->windowTitle();
        for (const QPointF &point : graph->series()[0]->points())
            s.hourly.push_back(point.y());
        seen = s;
        graph->reject();
    });
    button->click();
    return seen;
}

} // namespace corvane::testing
