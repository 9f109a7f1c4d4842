#pragma once
// What the window and skylight editors share: the form base (the editor
// protocol, the form's name and title), the start of their layout (the key
// box txtID, the name row with the name box cmbName and the "NFRC Rated
// Fenestration" box chkNFRC, the construction's description lbltype), the
// name list and the tree item that follows the name box.

#include "ui/editors/editorprotocol.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace corvane {

class GlassForm : public QWidget, public EditorProtocol {
    Q_OBJECT
public:
    // ItemEditor
    QWidget *editorWidget() override { return this; }
    void PopNames() override;

    QLineEdit *txtID = nullptr;
    QComboBox *cmbName = nullptr;
    QCheckBox *chkNFRC = nullptr;
    QLabel *lbltype = nullptr;

protected:
    GlassForm(AppState &state, EditorServices services, const QString &formName, const QString &tag,
              const QString &title, QWidget *parent);
    ~GlassForm() override;

    // The form's outer layout with txtID and the name row (name box and
    // chkNFRC) in it; the caller adds to the returned row before it adds
    // lbltype through addTypeLabel.
    struct LayoutStart {
        QVBoxLayout *outer = nullptr;
        QHBoxLayout *top = nullptr;
    };
    LayoutStart beginLayout();
    // The construction's description under the name row.
    void addTypeLabel(QVBoxLayout *outer, const QString &text = QString());
    // After the layout: the form's keys, txtID and the name box's handler.
    void finishSetUp();
    // Back to no item: the key box and an empty name list and name.
    void showNoItem();
    // Stores the item through the job's door (storeItem). A calculation that
    // fails on a value (other than a missing input, which the door keeps
    // already) keeps the inputs the user entered: the failure is reported
    // under the form's trap after the store, and nothing typed is lost.
    std::optional<NodeRow> storeKeepingInputs(ItemEdit edit);
};

} // namespace corvane
