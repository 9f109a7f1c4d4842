#pragma once
// The input check window "CorvaCheck": one row per incomplete item found by
// the input check rules, a double-click takes the user to the item's editor.
//
// The window is loaded while it holds rows or is visible: a refresh creates
// it without showing it, and removes it again when the list is empty and the
// window hidden. Only the check command and the gates show it; once shown it
// stays above the other windows. The CorvaCheck object lives for the run and
// owns the window while it is loaded.

#include "job/jobservices.h"
#include "ui/common/inputchecklist.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTableWidget;

namespace corvane {

struct AppState;
class JobTree;

class FrmCorvaCheck : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("CorvaCheck (double click a row to load that item)");
    explicit FrmCorvaCheck(QWidget *parent = nullptr);
    QTableWidget *vsfg = nullptr;

signals:
    void rowActivated(const QString &key);
};

class CorvaCheck : public QObject, public InputCheckList {
    Q_OBJECT
public:
    static inline const QString kNoErrorsRow = QStringLiteral("No errors detected at this time!");

    // open: takes the user to an item (select, first tab, NodeClick).
    CorvaCheck(AppState &state, const JobTree &tree, std::function<void(const QString &key)> open,
               QObject *parent = nullptr);
    ~CorvaCheck() override;

    void setRules(InputCheckRules *rules) { m_rules = rules; }

    // The full refresh (the airflow rule unless a gate owns the list) as an
    // item's store ends: the rules look again at what changed since the last
    // refresh.
    void Generate(bool &found) override;
    // The same refresh, every item checked again (the check command).
    void GenerateAll(bool &found);
    // The gate refresh (no airflow rule, no no-error row); sets
    // gCheckFoundErrors to found.
    void AutoGenerate(bool &found);
    QString GenNodeTitle(const QString &key) const;

    // Shows the window modeless, above every other window.
    void showOnTop();
    // The window while it is loaded; nullptr when unloaded.
    FrmCorvaCheck *window() const { return m_window; }
    bool loaded() const { return m_window != nullptr; }
    // The double-click of a row (row index of the grid).
    void vsfg_DblClick(int row);

private:
    void refresh(bool gate, bool everyItem, bool &found);
    void unload();

    AppState &m_state;
    const JobTree &m_tree;
    std::function<void(const QString &)> m_open;
    InputCheckRules *m_rules = nullptr;
    QPointer<FrmCorvaCheck> m_window;
    // The rows (key, text) the list shows since its last rebuild: a refresh
    // that finds the same rows leaves the list as it stands.
    QStringList m_shownRows;
};

} // namespace corvane
