// Shared helpers of the drill-down tests: the QApplication, the construction
// rows both fixtures hold, a messenger that records boxes, and an event log.
#pragma once

#include "controls/drilldown/messenger.h"
#include "controls/drilldown/tavrel.h"
#include "fakerowsource.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <utility>

namespace tavrel::testing {

// One row of the three-level construction table "constructions":
// drilled by "Type|Insulation|Finish" (ordered by insnum) or "Number|Type".
struct ConstructionRow {
    int id;
    QString type;
    QString insulation;
    int insnum;
    QString finish;
    QString number;
    int vented; // Yes/No: -1 or 0
};

const QList<ConstructionRow> &constructionRows();
FakeTable fakeConstructionTable();

class RecordingMessenger : public Messenger {
public:
    void message(MessageIcon icon, const QString &text) override { messages.append({icon, text}); }
    QStringList texts() const;
    QList<std::pair<MessageIcon, QString>> messages;
};

// Every ItemSelChange key, in order.
class EventLog {
public:
    explicit EventLog(Tavrel &control);
    QStringList keys;
    QString last() const { return keys.isEmpty() ? QStringLiteral("<none>") : keys.last(); }
    void clear() { keys.clear(); }
};

// Picks `text` in level list `level` as the user's keyboard does.
void pick(Tavrel &control, int level, const QString &text);
// The item texts of a level list (its header left out).
QStringList items(const LevelList *list);

} // namespace tavrel::testing
