/*
 * Builds a group of size buttons with a customise frame, and the parameter sets that make it fit
 * each editor. In normal mode a click looks up the preset's row in the settings, converts it for
 * display and passes it to the host's writer; nothing is cached, so each click sees the stored
 * values. The toggle switches to customising, where the buttons only lead to their fields, and
 * closing the frame writes the whole group back. The toggle's caption and the frame's visibility
 * hold this mode, so both must change together.
 */
#include "ui/editors/presetgroup.h"

#include "data/appstate.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/setup/optionrows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

// --- The five groups -----------------------------------------------------------

namespace {

// Pairs need no targetOf, since their two values go to fields 0 and 1. With nine presets and the
// toggle at 11, indices 9 and 10 belong to no button and click() ignores them.
PresetGroupParams ninePairsInFeet(const QString &form, const QString &option, const QString &title,
                                  QStringList headings)
{
    PresetGroupParams s;
    s.formName = form;
    s.option = option;
    s.count = 9;
    s.pair = true;
    s.toggleIndex = 11;
    s.feet = true;
    s.frameTitle = title;
    s.headings = std::move(headings);
    return s;
}

// Ten single sizes in the form's unit, five for each of its two fields.
PresetGroupParams tenSizes(const QString &form, const QString &title, QStringList headings,
                           std::function<int(int)> targetOf)
{
    PresetGroupParams s;
    s.formName = form;
    s.option = QStringLiteral("sizebuttons");
    s.count = 10;
    s.toggleIndex = 11;
    s.frameTitle = title;
    s.headings = std::move(headings);
    s.targetOf = std::move(targetOf);
    return s;
}

} // namespace

PresetGroupParams PresetGroupParams::doorSizes()
{
    PresetGroupParams s = ninePairsInFeet(QStringLiteral("frmDoor"), QStringLiteral("sizebuttons"),
                                          QStringLiteral("Door Sizes"),
                                          {QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("W"),
                                           QStringLiteral("H")});
    return s;
}

PresetGroupParams PresetGroupParams::ceilingRiseRun()
{
    PresetGroupParams s;
    s.formName = QStringLiteral("frmCeiling");
    s.option = QStringLiteral("rrbuttons");
    s.count = 6;
    s.pair = true;
    s.toggleIndex = 11;
    s.frameTitle = QStringLiteral("Ceiling Rise and Run");
    s.headings = {QStringLiteral("Rise"), QStringLiteral("Run")};
    // Six rows keep the six pairs in one block, which is why two headings are enough.
    s.rowsPerColumn = 6;
    return s;
}

PresetGroupParams PresetGroupParams::ceilingSizes()
{
    return tenSizes(QStringLiteral("frmCeiling"), QStringLiteral("Ceiling Sizes"),
                    {QStringLiteral("L"), QStringLiteral("W")},
                    [](int i) { return i < 5 ? 0 : 1; }); // length, then width
}

PresetGroupParams PresetGroupParams::floorSizes()
{
    return tenSizes(QStringLiteral("frmFloor"), QStringLiteral("Floor Sizes"),
                    {QStringLiteral("W"), QStringLiteral("L")},
                    [](int i) { return i < 5 ? 1 : 0; }); // width (field 1), then length (field 0)
}

PresetGroupParams PresetGroupParams::wallSizes()
{
    PresetGroupParams s;
    s.formName = QStringLiteral("frmWall");
    s.option = QStringLiteral("sizebuttons");
    s.count = 20;
    s.toggleIndex = 21;
    s.frameTitle = QStringLiteral("Wall Sizes");
    s.headings = {QStringLiteral("H"), QStringLiteral("H"), QStringLiteral("L"), QStringLiteral("L")};
    s.targetOf = [](int i) { return i < 10 ? 1 : 0; }; // height (field 1), then length (field 0)
    // These are zero-based indices; the frame numbers the same presets 19 and 20. Both lie above
    // 9, so targetOf sends them to the length field.
    s.roomDimensionPresets = {18, 19};
    return s;
}

PresetGroupParams PresetGroupParams::windowSizes()
{
    return ninePairsInFeet(QStringLiteral("frmWindow"), QStringLiteral("sizebuttons"), QStringLiteral("Window Sizes"),
                           {QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("W"), QStringLiteral("H")});
}

PresetGroupParams PresetGroupParams::windowOverhangs()
{
    return ninePairsInFeet(QStringLiteral("frmWindow"), QStringLiteral("overbuttons"), QStringLiteral("Overhangs"),
                           {QStringLiteral("Width"), QStringLiteral("Dist."), QStringLiteral("Width"),
                            QStringLiteral("Dist.")});
}

PresetGroupParams PresetGroupParams::skylightSizes()
{
    PresetGroupParams p = ninePairsInFeet(QStringLiteral("frmSkylight"), QStringLiteral("sizebuttons"),
                                          QStringLiteral("Skylight Sizes"),
                                          {QStringLiteral("W"), QStringLiteral("L"), QStringLiteral("W"),
                                           QStringLiteral("L")});
    // closeFrame then stores a cleared field as empty text instead of converting it to a number,
    // and presetClick skips a preset with an empty value.
    p.emptyStaysEmpty = true;
    return p;
}

// --- The group -------------------------------------------------------------------

PresetGroup::PresetGroup(AppState &state, PresetGroupParams params, QWidget *host)
    : QObject(host)
    , m_state(state)
    , m_params(std::move(params))
    , m_pair(m_params.pair)
{
    const QString design = m_pair ? QStringLiteral("2x2") : QStringLiteral("0");
    for (int i = 0; i < m_params.count; ++i) {
        auto *button = new QPushButton(design, host);
        button->setObjectName(QStringLiteral("%1_%2_%3").arg(m_params.option).arg(m_params.formName).arg(i));
        paint(button, kPresetColor);
        // i is captured by value, so each button keeps its own index after the loop has moved on.
        connect(button, &QPushButton::clicked, this, [this, i] { click(i); });
        m_buttons.push_back(button);
    }
    m_toggle = new QPushButton(kCustomise, host);
    m_toggle->setObjectName(QStringLiteral("%1_%2_toggle").arg(m_params.option, m_params.formName));
    paint(m_toggle, kToggleColor);
    // The toggle shares click() with the presets, so a host that calls click() by index takes the
    // same path as the mouse.
    connect(m_toggle, &QPushButton::clicked, this, [this] { click(m_params.toggleIndex); });

    m_frame = new QGroupBox(m_params.frameTitle, host);
    m_frame->setObjectName(QStringLiteral("%1_%2_frame").arg(m_params.option, m_params.formName));
    auto *grid = new QGridLayout(m_frame);
    // Each block of rows: the row number, the field, and for pairs "x" and
    // the second field; one heading over each field column.
    const int blockWidth = m_pair ? 4 : 2;
    // Rounds up so that a part-filled block still gets its headings: nine presets in rows of five
    // give (9 + 4) / 5 = 2 blocks.
    const int blocks = (m_params.count + m_params.rowsPerColumn - 1) / m_params.rowsPerColumn;
    for (int b = 0; b < blocks; ++b) {
        const int base = b * blockWidth;
        const int perBlock = m_pair ? 2 : 1;
        // Fields sit in every second column, after the row number and around the "x". The first
        // field of a second block of pairs takes heading 2 in column 4 + 1 = 5. A missing heading
        // gives an empty label.
        for (int f = 0; f < perBlock; ++f)
            grid->addWidget(new QLabel(m_params.headings.value(b * perBlock + f), m_frame), 0, base + 1 + 2 * f,
                            Qt::AlignHCenter);
    }
    for (int i = 0; i < m_params.count; ++i) {
        // Preset 7 of a pair group with five rows falls in block 1, so base is 4 and row is 1 + 2
        // = 3; its label reads "8:" and its fields take columns 5 and 7.
        const int base = (i / m_params.rowsPerColumn) * blockWidth;
        const int row = 1 + i % m_params.rowsPerColumn;
        grid->addWidget(new QLabel(QStringLiteral("%1:").arg(i + 1), m_frame), row, base);
        auto *first = new QLineEdit(m_frame);
        first->setObjectName(QStringLiteral("fpDS1_%1").arg(i));
        first->setMaximumWidth(70);
        grid->addWidget(first, row, base + 1);
        m_first.push_back(first);
        if (m_pair) {
            grid->addWidget(new QLabel(QStringLiteral("x"), m_frame), row, base + 2);
            auto *second = new QLineEdit(m_frame);
            second->setObjectName(QStringLiteral("fpDS2_%1").arg(i));
            second->setMaximumWidth(70);
            grid->addWidget(second, row, base + 3);
            m_second.push_back(second);
        }
    }
    const QString unit = m_params.feet ? UnitLabel(m_state) : QStringLiteral("ft");
    m_unitLabel = new QLabel(QStringLiteral("Units are measured in ") + unit, m_frame);
    // Row 0 holds the headings and the presets end at row rowsPerColumn, so the unit line goes one
    // below, across all columns built so far.
    grid->addWidget(m_unitLabel, m_params.rowsPerColumn + 1, 0, 1, grid->columnCount());
    m_frame->setVisible(false);
}

void PresetGroup::paint(QPushButton *button, const QColor &color)
{
    // The dark close colour needs white text; the other colours take black.
    const QString text = color == kCloseColor ? QStringLiteral("white") : QStringLiteral("black");
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }").arg(color.name(), text));
    button->setProperty("backColor", color);
}

// A closed settings database and a missing row both give nullopt, so callers treat them alike.
// Rows are keyed by the zero-based index as text, not by the number shown in the frame.
std::optional<PresetGroup::Stored> PresetGroup::lookUp(int i) const
{
    Database &db = m_state.dbSettings;
    if (!db.isOpen())
        return std::nullopt;
    const auto row = setup::ReadSetting(db, m_params.formName, m_params.option, QString::number(i));
    if (!row)
        return std::nullopt;
    return Stored{row->value1.text(), row->value2.text()};
}

// Only groups marked as feet are converted to the job's unit; the others show their stored number
// unconverted. closeFrame does the reverse with ToFeet.
QString PresetGroup::shown(const QString &stored) const
{
    const double value = Val(stored);
    return NumberText(m_params.feet ? FromFeet(m_state, value) : value);
}

void PresetGroup::Form_Load()
{
    // The constructor took the unit as it was then; loading takes it afresh, together with the
    // captions converted to it.
    if (m_params.feet)
        m_unitLabel->setText(QStringLiteral("Units are measured in ") + UnitLabel(m_state));
    for (int i = 0; i < m_params.count; ++i) {
        const std::optional<Stored> row = lookUp(i);
        // A preset without a row keeps the caption it has, at first the design caption.
        if (!row)
            continue;
        // An empty pair reads as the panel left it ("x"), not as 0x0.
        const auto pairPart = [this](const QString &value) {
            return value.trimmed().isEmpty() ? QString() : shown(value);
        };
        m_buttons[i]->setText(m_pair ? pairPart(row->value1) + QStringLiteral("x") + pairPart(row->value2)
                                     : shown(row->value1));
    }
}

bool PresetGroup::frameOpen() const
{
    // isVisible() would be false whenever the host form is hidden, and a toggle click would then
    // open the frame again instead of closing and storing it.
    return !m_frame->isHidden();
}

bool PresetGroup::customising() const
{
    // The caption itself is the mode flag: openFrame and closeFrame set it, and any other text on
    // the toggle would end customising.
    return m_toggle->text() == kClose;
}

void PresetGroup::setCaption(int i, const QString &caption)
{
    if (i >= 0 && i < m_params.count)
        m_buttons[i]->setText(caption);
}

void PresetGroup::click(int index)
{
    // Must come before the range test, because the toggle's index lies beyond the last preset and
    // would be dropped there.
    if (index == m_params.toggleIndex) {
        if (frameOpen())
            closeFrame();
        else
            openFrame();
        return;
    }
    if (index < 0 || index >= m_params.count)
        return;
    if (customising()) {
        // While the frame is open a preset button only leads to its field; the host's fields stay
        // untouched and m_after does not run.
        m_first[index]->setFocus();
        return;
    }
    presetClick(index);
    if (m_after)
        m_after();
}

void PresetGroup::presetClick(int i)
{
    const std::optional<Stored> row = lookUp(i);
    if (!row || !m_write)
        return;
    // A preset left empty in the customise panel holds no size: its click
    // changes nothing (instead of setting 0).
    const auto empty = [](const QString &value) { return value.trimmed().isEmpty(); };
    // One empty half is enough to skip a pair, so the host never receives a width without its
    // height.
    if (empty(row->value1) || (m_pair && empty(row->value2)))
        return;
    if (m_pair) {
        // Field 0 is written before field 1, each through the host's writer and already in the
        // unit the user sees.
        m_write(0, shown(row->value1));
        m_write(1, shown(row->value2));
        return;
    }
    // Needs all three: a preset listed for room dimensions, a callback set by the host, and its
    // answer true. The caption put there by setCaption is then written as it stands, without
    // conversion; otherwise the stored value is used.
    const bool roomDims = m_params.roomDimensionPresets.count(i) && m_roomDims && m_roomDims();
    m_write(m_params.targetOf ? m_params.targetOf(i) : 0, roomDims ? m_buttons[i]->text() : shown(row->value1));
}

void PresetGroup::openFrame()
{
    m_frame->setVisible(true);
    m_frame->raise();
    paint(m_toggle, kCloseColor);
    m_toggle->setText(kClose);
    // Button "B1" now points to the frame row numbered "1:", as the size captions would not tell
    // which field belongs to which button.
    for (int i = 0; i < m_params.count; ++i)
        m_buttons[i]->setText(QStringLiteral("B%1").arg(i + 1));
    for (int i = 0; i < m_params.count; ++i) {
        const std::optional<Stored> row = lookUp(i);
        // Fields without a row keep what they held, which is nothing on the first opening.
        if (!row)
            continue;
        const auto fieldText = [this](const QString &value) {
            // Only pairs show an empty value as an empty field; a single preset goes through
            // shown() even when empty.
            return m_pair && value.trimmed().isEmpty() ? QString() : shown(value);
        };
        m_first[i]->setText(fieldText(row->value1));
        if (m_pair)
            m_second[i]->setText(fieldText(row->value2));
    }
}

void PresetGroup::closeFrame()
{
    m_frame->setVisible(false);
    m_frame->lower();
    paint(m_toggle, kToggleColor);
    m_toggle->setText(kCustomise);
    Database &db = m_state.dbSettings;
    if (!db.isOpen())
        return;
    // Reads a field back into its stored form, undoing the conversion openFrame made for display.
    const auto stored = [this](const QLineEdit *field) {
        // Sizes in feet are stored converted; the others as typed. An empty
        // field stays empty: the preset then holds nothing.
        if (m_params.feet && m_params.emptyStaysEmpty && field->text().trimmed().isEmpty())
            return QString();
        return m_params.feet ? NumberText(ToFeet(m_state, Val(field->text()))) : field->text();
    };
    // Spans the writes of the whole group, with the commit after the last one; a return added
    // inside the loop would skip it.
    Transaction transaction(db);
    for (int i = 0; i < m_params.count; ++i) {
        const QString index = QString::number(i);
        const QString value1 = stored(m_first[i]);
        // A single preset has no second field, as m_second stays empty, and the write below passes
        // nullopt for it.
        const QString value2 = m_pair ? stored(m_second[i]) : QString();
        // The first matching row is the preset; a missing one is added.
        setup::WriteSetting(db, m_params.formName, m_params.option, value1,
                            m_pair ? std::optional<Value>(value2) : std::nullopt, index);
        // The captions come from the typed text, which is already in the user's unit, so fields 3
        // and 6.8 read "3x6.8" without a trip through feet. This also replaces the "B1" captions
        // from openFrame.
        m_buttons[i]->setText(m_pair ? m_first[i]->text() + QStringLiteral("x") + m_second[i]->text()
                                     : NumberText(Val(m_first[i]->text())));
    }
    transaction.commit();
}

} // namespace corvane
