#pragma once
// The infiltration, ventilation and duct editor "frmInfVentDuct": one
// system's air-load item on three faces (infiltration, ventilation, ducts),
// whichever of the system's "inf", "vent" or "duct" items was clicked. The
// form hosts the three faces and runs the commands. The faces are views over
// the item's inputs and results: each face reads its widgets into the inputs
// when the user changes one, the form stores them through the job's door for
// item edits (one write of the inputs, one air-load calculation) and the
// faces show the results that come back. The form computes nothing itself.
//
// Control names and array indexes follow the form's design (the named
// indexes are in airloadcontrols.h), so that the handlers read as the rules
// they carry out.

#include "calc/airloads/airdesign.h"
#include "calc/airloads/airloadinputs.h"
#include "job/itemkind.h"
#include "ui/airloads/ductface.h"
#include "ui/airloads/infiltrationface.h"
#include "ui/airloads/ventilationface.h"
#include "ui/editors/editorprotocol.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPrinter;

namespace corvane {

class RollUp;

class FrmInfVentDuct : public QWidget, public EditorProtocol {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmInfVentDuct");
    static inline const QString kHelpText = InfiltrationFace::kHelpText;
    static inline const QString kPercentTooHigh = DuctFace::kPercentTooHigh;
    static inline const QString kSerRange = VentilationFace::kSerRange;
    static inline const QString kPrintDocument = InfiltrationFace::kPrintDocument;

    explicit FrmInfVentDuct(AppState &state, EditorServices services = {}, QWidget *parent = nullptr);
    ~FrmInfVentDuct() override;

    // The roll-up the duct preview runs (none: the preview shows 0 loads).
    void setRollUp(RollUp *rollUp) { m_rollUp = rollUp; }

    // The lists from the method tables and the drill-downs' set-up.
    void Form_Load();

    // ItemEditor
    QWidget *editorWidget() override { return this; }
    void LoadNode(const QString &nodeKey) override;
    void refreshLists() override;
    void showFace(const QString &tag) override;
    // EditorForm
    void SaveNode() override;
    // The air-load item has no required input: the read-outs get their
    // normal colour.
    void CheckValid() override;
    // The design state, showing no item; the lists are filled again at the
    // next load (a new job starts the form afresh).
    void startAfresh() override;

    // The load; false when it failed (reported), after which the form
    // stores nothing until an item loads again.
    bool loadNode(QString &nodeKey);
    const AirLoadInputs &inputs() const { return m_inputs; }
    const AirLoadResults &results() const { return m_results; }

    // Commands: 3 "Preview", 4/7/8/9 "Estimate", 5 "Print Screen".
    void vaBtn1_Click(int index);
    // Prints the component-leakage grid (see InfiltrationFace).
    bool printLeakageGrid(QPrinter &printer, bool showDialog = true);

    QLabel *title = nullptr; // Label2_0
    QLineEdit *txtID = nullptr;
    InfiltrationFace *infiltration = nullptr; // frameInf
    VentilationFace *ventilation = nullptr;   // frameVent
    DuctFace *ducts = nullptr;                // frameDuct

private:
    void connectFaces();
    // The job's databases and the design the editor's services hold.
    AirDesignSources designSources();
    void showResults();
    void showItemLoads();
    // After a user edit: the inputs stored and the item recomputed, unless
    // no item is shown (or it is being removed, or its load failed).
    void store();
    void previewDucts();
    void estimateDuctAreas();

    AirLoadInputs m_inputs;
    AirLoadResults m_results;
    int m_systemId = 0;
    RollUp *m_rollUp = nullptr;
    bool m_formLoaded = false;
    bool m_loadFailed = false;
    ItemKind m_face = ItemKind::Infiltration;
};

class EditorRegistry;

// Creates the air-load editor, hidden, as a child of parent (the caller owns
// it when parent is null), and registers it in editors until it is destroyed.
FrmInfVentDuct *registerAirLoadEditor(AppState &state, const EditorServices &services, EditorRegistry &editors,
                                      RollUp *rollUp, QWidget *parent = nullptr);

} // namespace corvane
