#pragma once
// Quick-size presets: a group of buttons, each holding one stored size (or a
// pair of sizes) that one click copies into the editor's size fields, and a
// toggle "Cust." that opens a frame in which the user types the sizes;
// closing it ("Close") stores every preset of the group in the settings
// table (form, option "sizebuttons" or "rrbuttons", index "0".."n-1",
// value1 and for pairs value2) and relabels the buttons.
//
// One class serves the five groups of the door, floor, ceiling (two) and
// wall editors; they differ only in their PresetGroupParams. The host editor
// places the buttons, the toggle and the frame in its layout and says how a
// value reaches its fields (setTargetWriter); its fields' own change handling
// stores and recalculates.

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvane {

struct AppState;

struct PresetGroupParams {
    QString formName;      // "frmDoor", "frmFloor", "frmCeiling", "frmWall", "frmWindow", "frmSkylight"
    QString option;        // "sizebuttons", "rrbuttons" or "overbuttons"
    int count = 0;         // presets
    bool pair = false;     // two values per preset (value1 and value2)
    int toggleIndex = 0;   // the toggle's index in the button array
    bool feet = false;     // door: stored in feet, shown in the job's unit
    QString frameTitle;    // caption of the customise frame
    QStringList headings;  // the frame's column headings, one per column
    int rowsPerColumn = 5; // frame rows before the next column of fields
    // Single groups: the target field (0 or 1) of preset i.
    std::function<int(int)> targetOf;
    // Sizes in feet: an empty panel field is stored empty (a preset that
    // holds nothing) instead of as 0 (the skylight).
    bool emptyStaysEmpty = false;
    // Presets that give their own caption instead of the stored value while
    // room dimensions are offered (the wall's presets 19 and 20).
    std::set<int> roomDimensionPresets;

    static PresetGroupParams doorSizes();
    static PresetGroupParams ceilingRiseRun();
    static PresetGroupParams ceilingSizes();
    static PresetGroupParams floorSizes();
    static PresetGroupParams wallSizes();
    // The window's sizes and overhangs and the skylight's sizes: nine pairs
    // in feet, shown in the job's unit.
    static PresetGroupParams windowSizes();
    static PresetGroupParams windowOverhangs();
    static PresetGroupParams skylightSizes();
};

class PresetGroup : public QObject {
    Q_OBJECT
public:
    static inline const QString kCustomise = QStringLiteral("Cust.");
    static inline const QString kClose = QStringLiteral("Close");
    static inline const QColor kPresetColor{0, 255, 255};
    static inline const QColor kToggleColor{255, 255, 0};
    static inline const QColor kCloseColor{192, 0, 0};

    // Creates the buttons, the toggle and the (hidden) frame as children of
    // host, with their design captions ("2x2" or "0").
    PresetGroup(AppState &state, PresetGroupParams params, QWidget *host);

    const PresetGroupParams &params() const { return m_params; }
    // Button i (0..count-1) and the toggle.
    const std::vector<QPushButton *> &buttons() const { return m_buttons; }
    QPushButton *toggle() const { return m_toggle; }
    QGroupBox *frame() const { return m_frame; }
    // The frame fields of preset i: the first value and, for pairs, the second.
    QLineEdit *firstField(int i) const { return m_first.at(i); }
    QLineEdit *secondField(int i) const { return m_pair ? m_second.at(i) : nullptr; }

    // Writes one value (as text) into the editor's target field 0 or 1.
    void setTargetWriter(std::function<void(int target, const QString &text)> writer) { m_write = std::move(writer); }
    // Runs after every preset click in normal mode, with or without a row.
    void setAfterPresetClick(std::function<void()> after) { m_after = std::move(after); }
    // Whether room dimensions are offered on the room-dimension presets.
    void setRoomDimensionsOffered(std::function<bool()> offered) { m_roomDims = std::move(offered); }

    // Captions every preset that has a stored row (the editor's load step).
    void Form_Load();
    // The click of the button with that index in the group's array: a
    // preset, the toggle, or (any other index) nothing.
    void click(int index);
    bool customising() const;
    // Whether the customise frame is open (also while the form is hidden).
    bool frameOpen() const;
    // A caption set by the editor (the wall's room width and length).
    void setCaption(int i, const QString &caption);

private:
    struct Stored {
        QString value1;
        QString value2;
    };
    std::optional<Stored> lookUp(int i) const;
    QString shown(const QString &stored) const; // a stored value as the user sees it
    void presetClick(int i);
    void openFrame();
    void closeFrame();
    void paint(QPushButton *button, const QColor &color);

    AppState &m_state;
    PresetGroupParams m_params;
    bool m_pair;
    std::vector<QPushButton *> m_buttons;
    QPushButton *m_toggle = nullptr;
    QGroupBox *m_frame = nullptr;
    QLabel *m_unitLabel = nullptr;
    std::vector<QLineEdit *> m_first;
    std::vector<QLineEdit *> m_second;
    std::function<void(int, const QString &)> m_write;
    std::function<void()> m_after;
    std::function<bool()> m_roomDims;
};

} // namespace corvane
