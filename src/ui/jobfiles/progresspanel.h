#pragma once
// The progress panel of the backup and restore dialogs: a borderless panel
// over the whole dialog while a run goes on, with its fixed text, the phase,
// the count, the file being processed and the percentage bar, and a Cancel
// button where the run can be cancelled.

#include <QFrame>

#include <array>

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvane {

class ProgressPanel : public QFrame {
    Q_OBJECT
public:
    ProgressPanel(const QString &fixedText, bool cancellable, QWidget *dialog);

    // Covers the dialog and shows the panel / hides it.
    void begin();
    void end();
    void setPhase(const QString &text);
    void setFile(const QString &spec);
    void setCount(int total, int done, int percent);
    bool cancelRequested() const { return m_cancel; }

    // lblInProgress: the fixed text, the phase, the count and the file.
    enum Line { LineFixed, LinePhase, LineCount, LineFile, LineTotal };
    std::array<QLabel *, LineTotal> lblInProgress{};
    QProgressBar *pb = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_cancel = false;
};

} // namespace corvane
