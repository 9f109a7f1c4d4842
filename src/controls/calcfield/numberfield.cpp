/*
 * Joins a line edit and a drop-down button into a number entry field whose format, limits and
 * looks come from a table of settings. Key and mouse events reach an event filter first, which
 * raises the host's signals and then tests a typed character or a paste against the validator
 * before the edit takes it. When editing ends, the whole number is read: it is kept, moved to the
 * nearer limit, or replaced by the last accepted text. The accepted text, the flag for a finished
 * entry and the flag for a shown refusal carry the state between these steps.
 */
#include "numberfield.h"

#include "numbertext.h"
#include "olecolor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace quenta {

namespace {

// Typing accepts what can become a number in the field's format and stays
// within the limit it grows toward (MaxValue for a positive number, MinValue
// for a negative one): a key past that limit is refused, so a number beyond
// the field's range is never typed. The grouping of separators, and a number
// short of a limit above zero (or below it), are checked when the entry is
// finished. Blanks
// and line breaks around the whole text (a number pasted from a spreadsheet
// cell) are dropped.
class NumberValidator : public QValidator {
public:
    NumberValidator(const NumberField* field, QObject* parent)
        : QValidator(parent)
        , m_field(field)
    {
    }

    // Answers Invalid or Acceptable and no Intermediate. QLineEdit holds back editingFinished
    // while its text is not acceptable, so an unfinished "-" or an empty text must pass here for
    // finishEditing to get its turn.
    State validate(QString& input, int& position) const override
    {
        const QString trimmed = input.trimmed();
        if (trimmed.size() != input.size()) {
            int leading = 0;
            while (leading < input.size() && input.at(leading).isSpace())
                ++leading;
            input = trimmed;
            // The cursor moves back by the blanks removed before it and is clamped for those
            // removed after it: " 12 " with the cursor at 4 becomes "12" with 4 - 1 = 3 clamped to
            // 2.
            position = std::clamp(position - leading, 0, static_cast<int>(input.size()));
        }
        const QChar point = decimalPointOf();
        const bool separators = m_field->setting(FieldSetting::UseSeparator).toBool();
        const QString separatorText = m_field->setting(FieldSetting::Separator).toString();
        const QChar separator = separatorText.isEmpty() ? QLatin1Char(',') : separatorText.front();
        const int places = m_field->setting(FieldSetting::DecimalPlaces).toInt();
        // A MinValue of zero or more rules out the minus sign. An unreadable MinValue counts as -1
        // and so permits it.
        const bool negativeAllowed = !(minimum() >= 0);
        // -1 until the decimal point is met, then the number of digits after it. With two places
        // "12.50" ends at 2 and passes, while "12.505" ends at 3 and is refused.
        int decimals = -1;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            // isDigit also accepts the digits of other scripts; the bound of 128 keeps only 0 to
            // 9.
            if (c.isDigit() && c.unicode() < 128) {
                if (decimals >= 0)
                    ++decimals;
            } else if (c == QLatin1Char('-') && i == 0 && negativeAllowed) {
            } else if (c == point && decimals < 0 && places != 0) {
                decimals = 0;
            } else if (separators && c == separator && decimals < 0) {
            } else {
                return Invalid;
            }
        }
        if (places > 0 && decimals > places)
            return Invalid;
        // The separators go before the point is turned into ".", so a field that groups with "."
        // and has "," as its point reads "1.234,5" as 1234.5.
        QString plain = input;
        if (separators)
            plain.remove(separator);
        plain.replace(point, QLatin1Char('.'));
        bool isNumber = false;
        const double value = plain.toDouble(&isNumber);
        if (isNumber || std::isinf(value)) {
            // A limit refuses keys only if more digits lead away from it. With MaxValue 100, "101"
            // is refused at once; with MaxValue -5, "-1" has to pass because it may still become
            // "-12".
            const double maximumValue = limitOf(FieldSetting::MaxValue, 9e9);
            const double minimumValue = limitOf(FieldSetting::MinValue, -9e9);
            if (!std::isfinite(value) || (value > maximumValue && maximumValue >= 0)
                || (value < minimumValue && minimumValue <= 0))
                return Invalid;
        }
        return Acceptable;
    }

private:
    QChar decimalPointOf() const
    {
        const QString text = m_field->setting(FieldSetting::DecimalPoint).toString();
        return text.isEmpty() ? QLatin1Char('.') : text.front();
    }
    double minimum() const
    {
        double value = 0;
        return readNumber(m_field->setting(FieldSetting::MinValue).toString(), &value) ? value : -1;
    }
    double limitOf(FieldSetting setting, double fallback) const
    {
        double value = 0;
        return readNumber(m_field->setting(setting).toString(), &value) ? value : fallback;
    }

    const NumberField* m_field;
};

// The values add up, so Shift with Ctrl gives 3. The Meta key is not reported.
short shiftState(Qt::KeyboardModifiers modifiers)
{
    short state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

// Takes a set of buttons because a mouse move can have several held: left and right together give
// 3. Buttons other than these three add nothing.
short mouseButtonCode(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// The platform-independent key code hosts test (the virtual-key numbering:
// letters and digits are their upper-case character codes).
short keyCodeOf(int key)
{
    // Qt numbers these keys by their character codes, so the value passes through unchanged.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<short>(key);
    // The function keys run on from 112, which makes F4 112 + 3 = 115.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<short>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    // The mask keeps the result within the positive range of a short.
    default: return static_cast<short>(key & 0x7FFF);
    }
}

// Expects bare digits without sign or fraction, as the places are counted from the right end.
// "1234567" gets a separator before index 1 (6 digits left) and index 4 (3 left), giving
// "1,234,567"; the test i > 0 keeps "123" from starting with one.
QString groupThousands(const QString& digits, QChar separator)
{
    QString result;
    const int length = static_cast<int>(digits.size());
    for (int i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            result += separator;
        result += digits.at(i);
    }
    return result;
}

} // namespace

NumberField::NumberField(QWidget* parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("fpDSEdit"));
    m_edit->setFrame(true);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("fpDSButton"));
    m_button->setArrowType(Qt::DownArrow);
    // A click on the button leaves the focus in the edit, so it does not end the entry under way.
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);

    // The table is filled before the validator is attached and the colours are applied, because
    // both read their settings from it.
    for (const FieldSettingInfo& info : fieldSettings())
        m_settings[static_cast<int>(info.setting)] = info.defaultValue();
    // The control's own layout uses Arial 9.75 pt for the field.
    QFont layoutFont(QStringLiteral("Arial"));
    layoutFont.setPointSizeF(9.75);
    m_settings[static_cast<int>(FieldSetting::Font)] = QVariant::fromValue(layoutFont);
    m_edit->setFont(layoutFont);
    m_edit->setText(QStringLiteral("0"));
    m_validator = new NumberValidator(this, m_edit);
    m_edit->setValidator(m_validator);
    m_edit->installEventFilter(this);
    applyColours();

    // textChanged also reports text set by the program, so changed is emitted for that too.
    // textEdited below is limited to edits by the user, which is why the refusal colour is reset
    // there.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { emit changed(); });
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        // The first edit after an entry was finished starts a new one.
        if (m_entryFinished) {
            m_entryFinished = false;
            clearRefusal();
        }
    });
    connect(m_edit, &QLineEdit::editingFinished, this, &NumberField::finishEditing);
    connect(m_button, &QToolButton::clicked, this, [this] { emit buttonClicked(); });
}

NumberField::~NumberField() = default;

// The text lives in the edit and is read from there, so it includes an entry that is still being
// typed.
QVariant NumberField::setting(FieldSetting setting) const
{
    switch (setting) {
    case FieldSetting::Text: return m_edit->text();
    default: return m_settings[static_cast<int>(setting)];
    }
}

// Values are checked first, then stored, then applied. A refused value therefore leaves the table
// and the widgets untouched, and the apply functions already find the new value in the table. Text
// returns early because it is kept in the edit instead.
bool NumberField::setSetting(FieldSetting setting, const QVariant& value, QString* error)
{
    const auto refuse = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    double number = 0;
    switch (setting) {
    case FieldSetting::Text:
        if (!readFieldNumber(value.toString(), &number))
            return refuse(QStringLiteral("\"%1\" is not a number. Enter digits with \"%2\" as "
                                         "the decimal point.")
                              .arg(value.toString(), QString(decimalPoint())));
        m_edit->setText(value.toString());
        // Read back from the edit, so a later refused entry restores exactly what was shown.
        m_acceptedText = m_edit->text();
        m_entryFinished = true;
        clearRefusal();
        return true;
    case FieldSetting::MinValue:
    case FieldSetting::MaxValue:
        // The limits are read without the field's own point and separator, so changing those
        // settings does not alter what a stored limit means.
        if (!readNumber(value.toString(), &number))
            return refuse(QStringLiteral("The limit \"%1\" is not a number. Write it with \".\" "
                                         "as the decimal point.")
                              .arg(value.toString()));
        break;
    case FieldSetting::DecimalPlaces:
        // -1 stands for no fixed number of places; formatForField then leaves the length to
        // formatNumber.
        if (value.toInt() < -1 || value.toInt() > 15)
            return refuse(QStringLiteral("%1 decimal places is outside -1 to 15.").arg(value.toInt()));
        break;
    default: break;
    }
    m_settings[static_cast<int>(setting)] = value;

    switch (setting) {
    case FieldSetting::BackColor:
    case FieldSetting::ForeColor: applyColours(); break;
    case FieldSetting::Font: m_edit->setFont(value.value<QFont>()); break;
    case FieldSetting::Enabled:
        m_edit->setEnabled(value.toBool());
        m_button->setEnabled(value.toBool());
        break;
    case FieldSetting::ToolTipText: m_edit->setToolTip(value.toString()); break;
    case FieldSetting::AlignTextH: applyAlignment(); break;
    case FieldSetting::ButtonHide:
    case FieldSetting::ButtonAlign: layoutChildren(); break;
    case FieldSetting::MousePointer:
    case FieldSetting::MouseIcon: applyCursor(); break;
    default: break;
    }
    return true;
}

QString NumberField::text() const
{
    return m_edit->text();
}

// Just the first character of the setting counts, and an empty setting means ".".
QChar NumberField::decimalPoint() const
{
    const QString text = m_settings[static_cast<int>(FieldSetting::DecimalPoint)].toString();
    return text.isEmpty() ? QLatin1Char('.') : text.front();
}

QChar NumberField::separator() const
{
    const QString text = m_settings[static_cast<int>(FieldSetting::Separator)].toString();
    return text.isEmpty() ? QLatin1Char(',') : text.front();
}

bool NumberField::useSeparator() const
{
    return m_settings[static_cast<int>(FieldSetting::UseSeparator)].toBool();
}

bool NumberField::readFieldNumber(const QString& text, double* value) const
{
    return readNumber(text, decimalPoint(), separator(), useSeparator(), value);
}

// Text that cannot be read, such as a lone "-" during typing, counts as zero.
double NumberField::numericValue() const
{
    double value = 0;
    return readFieldNumber(m_edit->text(), &value) ? value : 0;
}

// Gives the number with "." as its point and no grouping. A field already in that format returns
// its text as typed, so "1.50" keeps its last zero; otherwise the number is read and written out
// again. Unreadable text gives "0".
QString NumberField::canonicalText() const
{
    double value = 0;
    if (!readFieldNumber(m_edit->text(), &value))
        return QStringLiteral("0");
    double plain = 0;
    if (decimalPoint() == QLatin1Char('.') && !useSeparator() && readNumber(m_edit->text(), &plain))
        return m_edit->text().trimmed();
    return formatNumber(value);
}

// An unreadable limit yields the caller's fallback, so the comparisons have a number to work with
// either way.
double NumberField::limit(FieldSetting setting, double fallback) const
{
    double value = 0;
    return readNumber(m_settings[static_cast<int>(setting)].toString(), &value) ? value : fallback;
}

// Works on text with "." as the point, which the test for zero and the split into whole and
// fraction both need. With two places -0.004 becomes "-0.00" and then "0.00"; with "," as
// separator and "." as point, 1234567.891 becomes "1,234,567.89".
QString NumberField::formatForField(double value) const
{
    const int places = m_settings[static_cast<int>(FieldSetting::DecimalPlaces)].toInt();
    QString text = places >= 0 ? QString::number(value, 'f', places) : formatNumber(value);
    // A small negative value rounded to zero shows no minus ("-0.00").
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0)
        text.remove(0, 1);
    // Exponent notation is not grouped: "1e+20" would turn into "1e,+20".
    if (useSeparator() && !text.contains(QLatin1Char('e'))) {
        const bool negative = text.startsWith(QLatin1Char('-'));
        QString digits = negative ? text.mid(1) : text;
        const int point = static_cast<int>(digits.indexOf(QLatin1Char('.')));
        const QString whole = point < 0 ? digits : digits.left(point);
        const QString fraction = point < 0 ? QString() : digits.mid(point);
        text = (negative ? QStringLiteral("-") : QString()) + groupThousands(whole, separator()) + fraction;
    }
    if (decimalPoint() != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimalPoint());
    return text;
}

// Shows a number moved into the limits and makes it the accepted text. With MaxValue 100, an entry
// of 250 becomes 100 and is shown as refused. If MinValue lies above MaxValue, the second step
// decides and the result is MinValue.
void NumberField::commitUserNumber(double value)
{
    const double minimum = limit(FieldSetting::MinValue, -9e9);
    const double maximum = limit(FieldSetting::MaxValue, 9e9);
    // Must be worked out before the clamping, after which the value no longer tells whether it was
    // moved.
    const bool moved = value > maximum || value < minimum;
    if (value > maximum)
        value = maximum;
    if (value < minimum)
        value = minimum;
    m_edit->setText(formatForField(value));
    m_acceptedText = m_edit->text();
    m_entryFinished = true;
    if (moved)
        refuseEntry();
    else
        clearRefusal();
}

// Runs when the edit reports the end of an entry and settles it in one of four ways: empty,
// unreadable, beyond a limit, or good. A good number stays as typed and is not padded to
// DecimalPlaces.
void NumberField::finishEditing()
{
    // A refusal during the entry stays shown on the finished number.
    m_entryFinished = true;
    const QString text = m_edit->text().trimmed();
    if (text.isEmpty()) {
        // With AllowNull the field stays blank, and the blank becomes the accepted text that a
        // later refusal restores.
        if (!m_settings[static_cast<int>(FieldSetting::AllowNull)].toBool())
            m_edit->setText(formatForField(0));
        m_acceptedText = m_edit->text();
        return;
    }
    double value = 0;
    bool tooLarge = false;
    if (!readNumber(text, decimalPoint(), separator(), useSeparator(), &value, &tooLarge)) {
        if (tooLarge) {
            // Beyond any number: the limit of its sign.
            commitUserNumber(value);
            return;
        }
        // No number (a lone "-", a stray separator as in "12,5"): the entry
        // is refused and the field shows its number again.
        m_edit->setText(m_acceptedText);
        refuseEntry();
        return;
    }
    const double minimum = limit(FieldSetting::MinValue, -9e9);
    const double maximum = limit(FieldSetting::MaxValue, 9e9);
    // This is where a number short of its limit is caught: with MinValue 10, a lone "5" passes
    // every key check and is raised to 10 here.
    if (value < minimum || value > maximum) {
        commitUserNumber(value);
        return;
    }
    m_acceptedText = m_edit->text();
}

// Signals the refusal but leaves the text alone; callers that need other text set it beforehand.
void NumberField::refuseEntry()
{
    QApplication::beep();
    m_showsRefusal = true;
    applyColours();
}

// With the entry marked as under way, the next accepted key does not clear the colour. After a
// refused "x", typing "7" leaves it showing until this entry is finished and a new one is begun.
void NumberField::refuseKey()
{
    // The refused key belongs to the entry under way, also as its first key.
    m_entryFinished = false;
    refuseEntry();
}

void NumberField::clearRefusal()
{
    if (!m_showsRefusal)
        return;
    m_showsRefusal = false;
    applyColours();
}

// Builds the text the edit would hold after the insertion and asks the validator about it. A
// selection is replaced: in "123" with the "2" selected, "." gives "1.3". The validator may change
// its arguments, so it gets local copies.
bool NumberField::takesInsertion(const QString& inserted) const
{
    QString candidate = m_edit->text();
    const int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    const int length = m_edit->hasSelectedText() ? m_edit->selectionLength() : 0;
    candidate.replace(start, length, inserted);
    int position = start + static_cast<int>(inserted.size());
    return m_validator->validate(candidate, position) != QValidator::Invalid;
}

void NumberField::pasteText(const QString& clipboard)
{
    if (clipboard.isEmpty())
        return;
    // A cell copied from a spreadsheet ends in a line break.
    const QString number = clipboard.trimmed();
    // The paste is taken whole or not at all, so one unfit character refuses everything. A
    // clipboard of blanks alone is refused as well, whereas one without text was ignored above.
    if (number.isEmpty() || !takesInsertion(number)) {
        refuseKey();
        return;
    }
    m_edit->insert(number);
}

void NumberField::showContextMenu(const QPoint& globalPosition)
{
    // The field's own menu, with its paste going through pasteText.
    QMenu* menu = m_edit->createStandardContextMenu();
    // The action is also looked for by QLineEdit's own translated caption. Only the start is
    // compared, since the action's text can have the shortcut appended.
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String("edit-paste") && !action->text().startsWith(pasteCaption))
            continue;
        // Drops the edit's built-in paste, which would otherwise insert the text a second time and
        // without the check.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    // The caller owns a menu from createStandardContextMenu. popup returns at once, so the menu
    // has to outlive this function and delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

bool NumberField::opensCalculator(const QKeyEvent* key) const
{
    // Other modifier bits are masked out, such as the keypad bit that arrow keys carry on some
    // platforms and that would defeat the exact comparison.
    const Qt::KeyboardModifiers modifiers = key->modifiers()
                                            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier
                                               | Qt::MetaModifier);
    const bool opening = (key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
                         || (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
    return opening && !m_button->isHidden() && m_button->isEnabled();
}

// Called whenever a colour setting or the refusal flag changes. The refusal replaces only the
// background, so a BackColor set meanwhile is stored and appears once the refusal is cleared.
void NumberField::applyColours()
{
    QPalette palette = m_edit->palette();
    // Colours are resolved against the application's palette, not the edit's, which already
    // carries the colours set here earlier.
    const QPalette base = QApplication::palette(m_edit);
    palette.setColor(QPalette::Base,
                     m_showsRefusal
                         ? errorBackground()
                         : oleColorToColor(m_settings[static_cast<int>(FieldSetting::BackColor)].toUInt(), base));
    palette.setColor(QPalette::Text,
                     oleColorToColor(m_settings[static_cast<int>(FieldSetting::ForeColor)].toUInt(), base));
    m_edit->setPalette(palette);
}

void NumberField::applyAlignment()
{
    switch (m_settings[static_cast<int>(FieldSetting::AlignTextH)].toInt()) {
    case 1: m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case 2: m_edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    default: m_edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
}

// Called for a change of either setting, so the host may set pointer and picture in any order.
// Until both are in place the ordinary cursor is shown.
void NumberField::applyCursor()
{
    // 99 is the custom pointer: the MouseIcon picture.
    const QPixmap icon = m_settings[static_cast<int>(FieldSetting::MouseIcon)].value<QPixmap>();
    if (m_settings[static_cast<int>(FieldSetting::MousePointer)].toInt() == 99 && !icon.isNull())
        m_edit->setCursor(QCursor(icon));
    else
        m_edit->unsetCursor();
}

void NumberField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void NumberField::layoutChildren()
{
    const bool hidden = m_settings[static_cast<int>(FieldSetting::ButtonHide)].toBool();
    // The button is square where there is room: at 120 by 24 it is min(24, max(16, 40)) = 24 wide
    // and the edit gets 96. At 30 by 24 it is min(24, max(16, 10)) = 16. A hidden button leaves
    // the full width to the edit.
    const int buttonWidth = hidden ? 0 : qMin(height(), qMax(16, width() / 3));
    m_button->setVisible(!hidden);
    const bool left = m_settings[static_cast<int>(FieldSetting::ButtonAlign)].toInt() == 1;
    if (left) {
        m_button->setGeometry(0, 0, buttonWidth, height());
        m_edit->setGeometry(buttonWidth, 0, width() - buttonWidth, height());
    } else {
        m_edit->setGeometry(0, 0, width() - buttonWidth, height());
        m_button->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
    }
}

bool NumberField::eventFilter(QObject* watched, QEvent* event)
{
    // While filterKey sends a replaced character, the event has to reach the edit directly;
    // without this test it would raise the key signals again.
    if (watched != m_edit || m_resending)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return filterKey(event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return filterMouse(event);
    case QEvent::ContextMenu: showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos()); return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

// Returning true keeps the event from the edit. A press raises keyDown, then keyPressed if it
// carries one character, and the field's own checks follow, so they judge the character the host
// left in place. A handler cancels the key by setting the code to zero.
bool NumberField::filterKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    short keyCode = keyCodeOf(key->key());
    short shift = shiftState(key->modifiers());
    if (event->type() == QEvent::KeyRelease) {
        emit keyUp(keyCode, shift);
        return keyCode == 0;
    }
    emit keyDown(keyCode, shift);
    if (keyCode == 0)
        return true;
    if (opensCalculator(key)) {
        emit buttonClicked();
        return true;
    }
    const bool paste = key->matches(QKeySequence::Paste);
    const QString typed = key->text();
    // Arrows, Home and similar keys carry no character and go on to the edit without keyPressed. A
    // paste key may also arrive without one, as Shift+Insert does, so pasting is handled both here
    // and after keyPressed.
    if (typed.size() != 1) {
        if (paste)
            pasteText(QGuiApplication::clipboard()->text());
        return paste;
    }
    short keyAscii = static_cast<short>(typed.front().unicode());
    const short original = keyAscii;
    emit keyPressed(keyAscii);
    if (keyAscii == 0)
        return true;
    if (paste) {
        pasteText(QGuiApplication::clipboard()->text());
        return true;
    }
    // A character the field would insert (with Ctrl, Alt or Meta it inserts
    // none) that it cannot take is refused where the user sees it.
    const QChar character(static_cast<ushort>(keyAscii));
    // Control characters such as Backspace (8), Return (13) and Delete (127) insert nothing and
    // are left to the edit.
    const bool inserts = character.unicode() >= 32 && character.unicode() != 127
                         && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Blanks need a test of their own: the validator trims them at the ends, so "12 " would count
    // as "12" and pass.
    if (inserts && (character.isSpace() || !takesInsertion(QString(character)))) {
        refuseKey();
        return true;
    }
    if (keyAscii != original) {
        // The host replaced the character: the field takes the new one.
        QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(),
                           QString(QChar(static_cast<ushort>(keyAscii))));
        // sendEvent returns only after the edit has handled the event, so the flag covers just
        // this one delivery and the event can live on the stack.
        m_resending = true;
        QApplication::sendEvent(m_edit, &replaced);
        m_resending = false;
        return true;
    }
    return false;
}

// Only reports to the host and returns false throughout, so the edit still places its cursor and
// selects. Positions are shifted to the field's origin: with a button 24 wide on the left, x = 5
// in the edit is reported as 29.
bool NumberField::filterMouse(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A move event names no button of its own, so the buttons held down are reported for it.
    short button = mouseButtonCode(event->type() == QEvent::MouseMove ? mouse->buttons() : mouse->button());
    short shift = shiftState(mouse->modifiers());
    // The field's coordinates, from the field's own origin.
    const QPointF position = m_edit->mapTo(this, mouse->position().toPoint());
    float x = static_cast<float>(position.x());
    float y = static_cast<float>(position.y());
    switch (event->type()) {
    case QEvent::MouseButtonPress: emit mouseDown(button, shift, x, y); break;
    case QEvent::MouseMove: emit mouseMoved(button, shift, x, y); break;
    case QEvent::MouseButtonRelease:
        emit mouseUp(button, shift, x, y);
        // A press dragged out of the edit and released elsewhere raises mouseUp but no click.
        if (m_edit->rect().contains(mouse->position().toPoint())) {
            short clickButton = mouseButtonCode(mouse->button());
            emit clicked(clickButton);
        }
        break;
    // Qt sends this event in place of the second press, so no mouseDown goes with it; the release
    // that follows still raises mouseUp and clicked.
    case QEvent::MouseButtonDblClick: {
        short clickButton = mouseButtonCode(mouse->button());
        emit doubleClicked(clickButton);
        break;
    }
    default: break;
    }
    return false;
}

} // namespace quenta
