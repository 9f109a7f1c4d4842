#pragma once
// The start-up screen: product name, version, "Loading..." and a progress bar
// that the main window advances while it loads its forms. A key press does not
// close it.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace corvane {

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget *parent = nullptr);

    QLabel *lblProductName;
    QLabel *lblVersion;
    QLabel *Label1;
    QLabel *lblcompany;
    QProgressBar *pb; // 0 to 12

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace corvane
