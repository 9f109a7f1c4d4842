#pragma once
// The batch change window: one construction, shading choice or NFRC rating
// set on every item of a kind of the open job at once. A view over
// tools::ApplyBatchChange.

#include "designtools/bulkchange.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace tavrel {
class Tavrel;
}
namespace quenta {
class calcDouble;
}

namespace corvane {

struct AppState;
class Job;
class ComponentLoads;

class FrmBatchChange : public QWidget {
    Q_OBJECT

public:
    FrmBatchChange(AppState &state, Job &job, ComponentLoads *loads, QWidget *parent = nullptr);

    QTabBar *TabStrip1 = nullptr;
    tavrel::Tavrel *dd = nullptr;
    QCheckBox *chkNFRC = nullptr;
    QGroupBox *frmNFRC = nullptr;
    enum Input { InputUValue, InputShgc, InputQ15, InputCount };
    std::array<quenta::calcDouble *, InputCount> fpdsinput{};
    QLabel *Label1 = nullptr;        // "NFRC Q15"
    QPushButton *btnClose = nullptr; // vaBtn1(0)
    QPushButton *btnApply = nullptr; // vaBtn1(2)

    tools::BatchTab selectedTab() const;
    // The choice Apply would write now.
    tools::BatchChoice currentChoice() const;
    void Apply();

private:
    void tabSetup();
    void nfrcChanged();
    void updateApply();
    void layoutList();

    AppState &m_state;
    Job &m_job;
    ComponentLoads *m_loads;
    int m_group = 0;
};

} // namespace corvane
