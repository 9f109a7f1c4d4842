#pragma once
// The zone editor "Zone": the zone's name and a help text about zones. A zone
// has no inputs of its own and no loads of its own to compute. The form is a
// view over the zone's inputs (zoneinputs.h): it shows the stored name with
// the name box's signals blocked and stores the name through the job's door
// for item edits.

#include "calc/components/zoneinputs.h"
#include "ui/editors/editorprotocol.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTextBrowser;

namespace corvane {

class FrmZone : public QWidget, public EditorProtocol {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmZone");
    // The help file under the data folder.
    static inline const QString kHelpFile = QStringLiteral("\\rtf\\zoneinfo1.rtf");

    explicit FrmZone(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);

    // The help text, read once when the form is first used.
    void Form_Load();

    // ItemEditor
    QWidget *editorWidget() override { return this; }
    void LoadNode(const QString &nodeKey) override;
    void PopNames() override;
    // EditorForm
    void SaveNode() override;
    void startAfresh() override;
    // What the controls hold.
    components::ZoneInputs inputs() const;

    QLabel *Label2 = nullptr;
    QLabel *LabelName = nullptr;
    QComboBox *cmbName = nullptr;
    QLineEdit *txtID = nullptr;
    QTextBrowser *rtbzone = nullptr;

private:
    void cmbName_Change();
    bool m_loaded = false;
};

} // namespace corvane
