/*
 * Runs the drop-down calculator as a front end to m_engine: buttons and keystrokes become engine
 * calls, and refresh then copies the engine's display, error state, memory mark and duct texts
 * back into the widgets. Edits in the duct inputs reach the engine through their textChanged
 * signal. The event filter routes the answer field's keys and follows the focus of the duct
 * inputs, which decides where the duct digit keys type. A host calls prepare to set the layout and
 * then run, which blocks until the window is hidden.
 */
#include "calcwindow.h"

#include "numberfield.h"
#include "numbertext.h"
#include "olecolor.h"

#include <QApplication>
#include <QDoubleValidator>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace quenta {

namespace {

// The QPointer turns null by itself when the window is destroyed, so instance and existingInstance
// never hand out a dangling pointer.
QPointer<CalcWindow>& theWindow()
{
    static QPointer<CalcWindow> window;
    return window;
}

// The window lives until the application ends; it goes before the widgets'
// platform does.
void destroyWindow()
{
    // Deleting null does nothing, so this also holds when the window has already gone.
    delete theWindow().data();
}

// Key positions and sizes are in twips. The 480 step between columns and rows is a 435 key plus a
// gap of 45.
constexpr int KeySize = 435;
constexpr int KeyColumns[] = {60, 540, 1020, 1500, 1980, 2460};
constexpr int KeyRows[] = {0, 480, 960, 1440};
constexpr std::uint32_t ActiveDuctColour = 0xFFFF80; // red 128, green 255, blue 255

QPalette withBase(const QPalette& palette, const QColor& colour)
{
    QPalette result = palette;
    result.setColor(QPalette::Base, colour);
    return result;
}

} // namespace

// The window has no parent to own it, so the post routine registered here is what deletes it when
// the application object is torn down.
CalcWindow* CalcWindow::instance()
{
    if (!theWindow()) {
        theWindow() = new CalcWindow;
        qAddPostRoutine(destroyWindow);
    }
    return theWindow();
}

CalcWindow* CalcWindow::existingInstance()
{
    return theWindow();
}

// The order matters: prepare moves and shows frames that the build methods create, and refresh
// writes to the duct inputs, so both come after every widget exists.
CalcWindow::CalcWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmCalc"));
    setModal(true);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    m_answer = new QLineEdit(this);
    m_answer->setObjectName(QStringLiteral("fpAns"));
    // Read-only because the engine owns the text: keystrokes are caught by the event filter, and
    // the field only shows what refresh puts there.
    m_answer->setReadOnly(true);
    m_answer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_answer->setContextMenuPolicy(Qt::NoContextMenu);
    m_answer->setGeometry(px(60), px(60), px(2835), px(375));
    m_answer->installEventFilter(this);

    m_memoryIndicator = new QLabel(QStringLiteral("M"), this);
    m_memoryIndicator->setObjectName(QStringLiteral("fpMem"));
    m_memoryIndicator->setGeometry(px(120), px(90), px(255), px(315));
    // The indicator lies over the left part of the answer field, so mouse events are passed
    // through it.
    m_memoryIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_memoryIndicator->hide();

    const QString modeCaptions[] = {QStringLiteral("Regular"), QStringLiteral("Duct Sur. Area")};
    for (int i = 0; i < 2; ++i) {
        m_mode[i] = makeKey(this, QStringLiteral("vaMode_%1").arg(i), modeCaptions[i], i == 0 ? 60 : 1500, 480, 1395,
                            435);
        m_mode[i]->setCheckable(true);
        // Connected to clicked, not toggled: modeClicked calls setChecked itself, which emits
        // toggled but not clicked, so it does not trigger itself again.
        connect(m_mode[i], &QToolButton::clicked, this, [this, i] { modeClicked(i); });
    }

    buildKeypad();
    buildDuctPanel();

    m_frameOk = new QFrame(this);
    m_frameOk->setObjectName(QStringLiteral("frameOK"));
    m_frameOk->setGeometry(0, px(3360), px(2955), px(495));
    // The index in m_function is also the number that functionClicked casts to CalcKey, so a key
    // must sit at the index of its engine key.
    m_function[4] = makeKey(m_frameOk, QStringLiteral("vaFunc_4"), QStringLiteral("C"), 60, 0, KeySize, KeySize);
    m_function[5] = makeKey(m_frameOk, QStringLiteral("vaFunc_5"), QStringLiteral("CE"), 540, 0, KeySize, KeySize);
    m_okCancel[1] = makeKey(m_frameOk, QStringLiteral("vaBtn1_1"), QStringLiteral("Cancel"), 1020, 0, 915, KeySize);
    m_okCancel[0] = makeKey(m_frameOk, QStringLiteral("vaBtn1_0"), QStringLiteral("OK"), 1980, 0, 915, KeySize);
    for (int k : {4, 5})
        connect(m_function[k], &QToolButton::clicked, this, [this, k] { functionClicked(k); });
    connect(m_okCancel[0], &QToolButton::clicked, this, &CalcWindow::okClicked);
    connect(m_okCancel[1], &QToolButton::clicked, this, &QDialog::reject);

    prepare(false, false);
    refresh();
}

// Converts twips to whole pixels; at 96 dpi, 435 twips / 15 gives 29. Tops and heights go through
// it too, so the whole layout scales by the horizontal factor.
int CalcWindow::px(int twips) const
{
    return static_cast<int>(std::lround(twips / twipsPerPixelX()));
}

// There are 1440 twips to the inch, so 96 dpi gives 15 and 144 dpi gives 10. Without a screen, or
// with a dpi that is not positive, 96 is assumed, which keeps the divisor above zero.
double CalcWindow::twipsPerPixelX() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

double CalcWindow::twipsPerPixelY() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

// Left, top, width and height are twips relative to the parent, which also owns the key.
QToolButton* CalcWindow::makeKey(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                                 int width, int height)
{
    auto* key = new QToolButton(parent);
    key->setObjectName(name);
    key->setText(caption);
    // Keys leave the keyboard focus where it is (answer field or duct input).
    key->setFocusPolicy(Qt::NoFocus);
    key->setGeometry(px(left), px(top), px(width), px(height));
    return key;
}

void CalcWindow::buildKeypad()
{
    QFrame* pad = new QFrame(this);
    pad->setObjectName(QStringLiteral("frameCalc_0"));
    pad->setGeometry(0, px(1440), px(2955), px(1875));
    m_frameCalc[0] = pad;

    // Digits by row and column of the keypad.
    const int digitRow[] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
    // Both arrays are indexed by the digit itself: 5 has row 1 and column 2, so its key stands at
    // left 1020, top 480.
    const int digitColumn[] = {1, 1, 2, 3, 1, 2, 3, 1, 2, 3};
    for (int n = 0; n < 10; ++n) {
        m_digit[n] = makeKey(pad, QStringLiteral("vaNum_%1").arg(n), QString::number(n), KeyColumns[digitColumn[n]],
                             KeyRows[digitRow[n]], KeySize, KeySize);
        connect(m_digit[n], &QToolButton::clicked, this, [this, n] {
            // Focus moves to the answer first, so that a following CE clears the engine's entry
            // and not a duct input that had the focus before.
            m_answer->setFocus();
            m_engine.pressDigit(n);
            refresh();
        });
    }
    struct FunctionKey {
        int index;
        const char* caption;
        int column;
        int row;
        int height;
    };
    // Column and row index KeyColumns and KeyRows. The "=" key is 915 high (435 + 45 + 435), so it
    // fills rows 2 and 3 of the last column.
    const FunctionKey keys[] = {
        {0, "MC", 0, 0, KeySize},   {1, "MR", 0, 1, KeySize},   {2, "M+", 0, 2, KeySize}, {3, "M-", 0, 3, KeySize},
        {9, "/", 4, 0, KeySize},    {8, "*", 4, 1, KeySize},    {7, "-", 4, 2, KeySize},  {6, "+", 4, 3, KeySize},
        {10, "%", 5, 0, KeySize},   {11, "1/x", 5, 1, KeySize}, {12, "=", 5, 2, 915},     {13, ".", 2, 3, KeySize},
        {14, "+/-", 3, 3, KeySize},
    };
    for (const FunctionKey& key : keys) {
        m_function[key.index] = makeKey(pad, QStringLiteral("vaFunc_%1").arg(key.index), QString::fromUtf8(key.caption),
                                        KeyColumns[key.column], KeyRows[key.row], KeySize, key.height);
        // The lambda needs its own copy of the number, because the keys array is gone once this
        // method returns.
        const int index = key.index;
        connect(m_function[index], &QToolButton::clicked, this, [this, index] { functionClicked(index); });
    }
}

// The panel takes the same rectangle as the keypad, and its two pages share one rectangle inside
// it; modeClicked decides which of them shows.
void CalcWindow::buildDuctPanel()
{
    QFrame* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("frameCalc_1"));
    panel->setGeometry(0, px(1440), px(2955), px(1875));
    m_frameCalc[1] = panel;
    const QString captions[] = {QStringLiteral("Rectangular"), QStringLiteral("Circular")};
    for (int i = 2; i < 4; ++i) {
        m_mode[i] = makeKey(panel, QStringLiteral("vaMode_%1").arg(i), captions[i - 2], i == 2 ? 60 : 1500, 0, 1395,
                            435);
        m_mode[i]->setCheckable(true);
        connect(m_mode[i], &QToolButton::clicked, this, [this, i] { modeClicked(i); });
        auto* page = new QFrame(panel);
        page->setObjectName(QStringLiteral("frameCalc_%1").arg(i));
        page->setFrameShape(QFrame::StyledPanel);
        page->setGeometry(px(60), px(480), px(2835), px(1395));
        page->setAutoFillBackground(true);
        m_frameCalc[i] = page;
    }
    buildDuctPage(2, m_rectangular.data(), 3, m_rectangularDigit.data());
    buildDuctPage(3, m_circular.data(), 2, m_circularDigit.data());
}

// Fills one duct page: 2 is rectangular with three inputs, 3 is circular with two. The arrays
// passed in are the caller's members and must have room for inputCount inputs and ten digit keys.
void CalcWindow::buildDuctPage(int page, QLineEdit** inputs, int inputCount, QToolButton** digits)
{
    const bool circular = page == 3;
    QFrame* frame = m_frameCalc[page];
    const QString inputName = circular ? QStringLiteral("fpCDuct_%1") : QStringLiteral("fpDuct_%1");
    for (int i = 0; i < inputCount; ++i) {
        auto* input = new QLineEdit(QStringLiteral("0"), frame);
        input->setObjectName(inputName.arg(i));
        auto* validator = new QDoubleValidator(-9000000000.0, 9000000000.0, 15, input);
        // The inputs are read in the C format, which has no thousands
        // separator: "1,000" typed here would read as 0.
        QLocale format = QLocale::c();
        format.setNumberOptions(QLocale::RejectGroupSeparator);
        validator->setLocale(format);
        validator->setNotation(QDoubleValidator::StandardNotation);
        input->setValidator(validator);
        const int left = circular ? 120 : 240;
        const int top = circular ? (i == 0 ? 240 : 960) : 120 + 420 * i;
        input->setGeometry(px(left), px(top), px(495), px(375));
        input->installEventFilter(this);
        // The engine numbers the duct inputs in one run: 0 to 2 are the rectangular ones, 3 and 4
        // the circular ones. refresh uses the same offset of 3.
        const auto ductInput = static_cast<DuctInput>(circular ? 3 + i : i);
        // textChanged also fires for changes made by code, so clearing an input with CE or typing
        // with the digit keys reaches the engine the same way as the keyboard.
        connect(input, &QLineEdit::textChanged, this,
                [this, ductInput](const QString& text) { m_engine.setDuctText(ductInput, text); });
        inputs[i] = input;
    }
    struct Label {
        const char* text;
        int left;
        int top;
    };
    const Label rectangularLabels[] = {{"W", 0, 120},     {"H", 0, 540},     {"L", 0, 960},
                                       {"in.", 780, 120}, {"in.", 780, 540}, {"ft.", 780, 960}};
    const Label circularLabels[] = {{"Diameter", 60, 0}, {"Length", 60, 720}, {"in.", 660, 300}, {"ft.", 660, 1020}};
    const Label* labels = circular ? circularLabels : rectangularLabels;
    const int labelCount = circular ? 4 : 6;
    for (int i = 0; i < labelCount; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i].text), frame);
        label->setGeometry(px(labels[i].left), px(labels[i].top), px(circular ? 700 : 240), px(315));
    }
    const QString digitName = circular ? QStringLiteral("vaCDNum_%1") : QStringLiteral("vaDNum_%1");
    const int digitColumns[] = {1020, 1380, 1740};
    for (int n = 0; n < 10; ++n) {
        // Digits 1 to 9 fill three rows from the bottom up, with 0 below them: 5 gives column (5 -
        // 1) % 3 = 1, left 1380, and row (5 - 1) / 3 = 1, top 720 - 360 = 360.
        const int left = n == 0 ? digitColumns[0] : digitColumns[(n - 1) % 3];
        const int top = n == 0 ? 1080 : 720 - 360 * ((n - 1) / 3);
        digits[n] = makeKey(frame, digitName.arg(n), QString::number(n), left, top, 315, 315);
        // Digit keys start disabled; ductGotFocus enables them once an input of their page has the
        // focus.
        digits[n]->setEnabled(false);
        connect(digits[n], &QToolButton::clicked, this, [this, circular, n] { ductDigitClicked(circular, n); });
    }
    // The rectangular page uses keys 15 and 16, the circular page 17 and 18, so the engine can
    // tell from the key which page is meant.
    const int addKey = circular ? 17 : 15;
    m_function[addKey] = makeKey(frame, QStringLiteral("vaFunc_%1").arg(addKey), QStringLiteral("Add (+)"), 2100, 0,
                                 735, 675);
    m_function[addKey + 1] = makeKey(frame, QStringLiteral("vaFunc_%1").arg(addKey + 1), QStringLiteral("Del. (-)"),
                                     2100, 720, 735, 675);
    for (int k : {addKey, addKey + 1})
        connect(m_function[k], &QToolButton::clicked, this, [this, k] { functionClicked(k); });
}

// Without the duct panel the row of mode buttons is hidden, and everything below it moves up by
// 480 twips, which is also the difference between the two window heights.
void CalcWindow::prepare(bool showDuctCalc, bool showDuctCalcFirst)
{
    const int panelTop = showDuctCalc ? 960 : 480;
    for (int i = 0; i < 2; ++i)
        m_mode[i]->setVisible(showDuctCalc);
    m_frameCalc[0]->move(0, px(panelTop));
    m_frameCalc[1]->move(0, px(panelTop));
    // Must be set before modeClicked runs below, which reads it to decide whether the duct panel
    // may show.
    m_showDuctCalc = showDuctCalc;
    m_frameOk->move(0, px(showDuctCalc ? 2880 : 2400));
    m_heightTwips = showDuctCalc ? HeightWithDuctTwips : HeightTwips;
    setFixedSize(px(WidthTwips), px(m_heightTwips));

    // Without the duct panel front is 1 as well. modeClicked(1) then still keeps the keypad
    // visible, because m_showDuctCalc is false, and it puts the duct pages back to the rectangular
    // one.
    const int front = showDuctCalc && !showDuctCalcFirst ? 0 : 1;
    m_mode[front]->setChecked(true);
    m_mode[1 - front]->setChecked(false);
    modeClicked(front);
}

// Buttons 0 and 1 choose between keypad and duct panel, 2 and 3 between the two duct pages;
// flipping the lowest bit gives the partner within the pair.
void CalcWindow::modeClicked(int index)
{
    // Each pair of mode buttons works as one group.
    const int partner = index ^ 1;
    m_mode[index]->setChecked(true);
    m_mode[partner]->setChecked(false);
    m_frameCalc[index]->raise();
    if (index < 2) {
        // The panel behind is hidden too, so that Tab never reaches its
        // inputs; without the duct panel the keypad stays in front.
        const bool duct = index == 1 && m_showDuctCalc;
        m_frameCalc[1]->setVisible(duct);
        m_frameCalc[0]->setVisible(!duct);
    }
    // Opening the duct panel starts on the rectangular page. The recursion ends there, since index
    // 2 does not call on.
    if (index == 1)
        modeClicked(2);
    if (index >= 2) {
        // Only the page in front offers its inputs to the keyboard.
        m_frameCalc[index]->setVisible(true);
        m_frameCalc[partner]->setVisible(false);
    }
}

// Every function key goes straight to the engine except CE, which acts on whichever field has the
// focus: the engine's entry for the answer, or the text of a duct input.
void CalcWindow::functionClicked(int index)
{
    const auto key = static_cast<CalcKey>(index);
    if (key == CalcKey::ClearEntry) {
        // The window's focus child: the keys never take it.
        QWidget* focus = focusWidget();
        if (focus == m_answer) {
            m_engine.pressKey(CalcKey::ClearEntry);
        } else {
            for (QLineEdit* input : m_rectangular)
                if (focus == input)
                    input->clear();
            for (QLineEdit* input : m_circular)
                if (focus == input)
                    input->clear();
        }
    } else {
        m_engine.pressKey(key);
    }
    refresh();
}

// The index counts within its own page, so m_activeDuctField alone does not say which page is
// meant; the digit keys supply that through their circular flag.
void CalcWindow::ductGotFocus(bool circular, int index)
{
    auto& digits = circular ? m_circularDigit : m_rectangularDigit;
    for (QToolButton* digit : digits)
        digit->setEnabled(true);
    // Colours start from the application's palette, not the input's current one, so the highlight
    // of an earlier input is not carried over.
    const QPalette normal = QApplication::palette(m_answer);
    const auto paint = [&](QLineEdit* input, bool active) {
        input->setPalette(active ? withBase(normal, oleColorToColor(ActiveDuctColour, normal))
                                 : withBase(normal, oleColorToColor(OleSystemWindow, normal)));
    };
    if (circular)
        for (int i = 0; i < 2; ++i)
            paint(m_circular[i], i == index);
    else
        for (int i = 0; i < 3; ++i)
            paint(m_rectangular[i], i == index);
    m_activeDuctField = index;
}

// When the focus moves between two inputs, the old one loses it before the new one gains it, so
// ductGotFocus has the last word and the keys end up enabled.
void CalcWindow::ductLostFocus(bool circular)
{
    // The duct digit keys never take the focus, so losing it means the user
    // went elsewhere: the keys stop acting until a duct input has it again.
    auto& digits = circular ? m_circularDigit : m_rectangularDigit;
    for (QToolButton* digit : digits)
        digit->setEnabled(false);
    const QPalette normal = QApplication::palette(m_answer);
    const QPalette plain = withBase(normal, oleColorToColor(OleSystemWindow, normal));
    if (circular)
        for (QLineEdit* input : m_circular)
            input->setPalette(plain);
    else
        for (QLineEdit* input : m_rectangular)
            input->setPalette(plain);
    m_activeDuctField = NoDuctField;
}

void CalcWindow::ductDigitClicked(bool circular, int digit)
{
    if (m_activeDuctField == NoDuctField)
        return;
    // The remainder keeps the index inside the page's array of two or three inputs.
    QLineEdit* input = circular ? m_circular[static_cast<size_t>(m_activeDuctField) % 2]
                                : m_rectangular[static_cast<size_t>(m_activeDuctField) % 3];
    // With all of "12" selected, key 5 leaves "5". With only a part selected, insert replaces just
    // that part, and with no selection the digit goes in at the cursor.
    if (input->hasSelectedText() && input->selectedText().size() == input->text().size())
        input->clear();
    // The input keeps the focus while its digit keys are used.
    input->insert(QString::number(digit));
}

// The value written is read back from the engine's display, so the field receives the number the
// user sees. It is committed before accept hides the window, so run returns with the target
// already updated.
void CalcWindow::okClicked()
{
    if (!m_engine.accept()) {
        // The result is no number: the field keeps its value and the window
        // stays open for "C" or Cancel.
        refresh();
        return;
    }
    refresh();
    double value = 0;
    // m_target is null when run was given no field or the field has since been destroyed; the
    // window then closes without writing anything.
    if (m_target && readNumber(m_engine.display(), &value))
        m_target->commitUserNumber(value);
    accept();
}

void CalcWindow::refresh()
{
    m_answer->setText(m_engine.display());
    const QPalette normal = QApplication::palette(m_answer);
    // The normal palette is set again when there is no error, which removes the background left by
    // an earlier one.
    m_answer->setPalette(m_engine.hasError() ? withBase(normal, errorBackground()) : normal);
    m_memoryIndicator->setVisible(m_engine.memoryIndicatorVisible());
    for (int i = 0; i < 3; ++i) {
        const QString text = m_engine.ductText(static_cast<DuctInput>(i));
        // The text is set only when it differs, because setText would move the cursor and drop the
        // selection in an input the user is working in.
        if (m_rectangular[i]->text() != text)
            m_rectangular[i]->setText(text);
    }
    for (int i = 0; i < 2; ++i) {
        const QString text = m_engine.ductText(static_cast<DuctInput>(3 + i));
        if (m_circular[i]->text() != text)
            m_circular[i]->setText(text);
    }
}

// Uses the layout of the last prepare call. m_leftByTab is cleared first, so a result from an
// earlier opening cannot be mistaken for this one.
bool CalcWindow::run(NumberField* target, const QPoint& topLeft)
{
    m_target = target;
    m_leftByTab = 0;
    m_engine.beginOpening(target ? target->canonicalText() : QStringLiteral("0"));
    // A duct input may still count as active from the last opening. The index does not tell its
    // page, so both pages are reset.
    if (m_activeDuctField != NoDuctField) {
        ductLostFocus(false);
        ductLostFocus(true);
    }
    refresh();
    move(topLeft);
    return exec() == QDialog::Accepted;
}

void CalcWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window is reused, so without this an opening could start in the child that had the focus
    // last time.
    m_answer->setFocus();
}

void CalcWindow::keyPressEvent(QKeyEvent* event)
{
    // A key that reaches the window itself (no field has the focus, as while
    // the window is being activated) is the answer field's key: digits and
    // operators work, Enter works out and a second Enter takes the answer.
    // Escape and Tab keep their dialog meaning; a duct input's own keys stay
    // its own.
    const QWidget* focus = focusWidget();
    const bool ductInput = std::find(m_rectangular.begin(), m_rectangular.end(), focus) != m_rectangular.end()
                           || std::find(m_circular.begin(), m_circular.end(), focus) != m_circular.end();
    // Tried first, because Tab takes the answer when the duct page is off; with it on, Tab falls
    // through to the dialog.
    if (!ductInput && tabTakesAnswer(event))
        return;
    if (!ductInput && event->key() != Qt::Key_Escape && event->key() != Qt::Key_Tab
        && event->key() != Qt::Key_Backtab) {
        m_answer->setFocus();
        answerKeyPress(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CalcWindow::changeEvent(QEvent* event)
{
    // The test for a focus child below leaves a duct input's focus alone when the user switches to
    // another window and back.
    QDialog::changeEvent(event);
    // The answer field takes the keys as soon as the window is active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !focusWidget())
        m_answer->setFocus();
}

bool CalcWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A true result swallows the key before the line edit sees it; false lets Tab and Escape go on
    // to their usual handling.
    if (watched == m_answer && event->type() == QEvent::KeyPress)
        return answerKeyPress(event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int page = 0; page < 2; ++page) {
            const bool circular = page == 1;
            const int count = circular ? 2 : 3;
            for (int i = 0; i < count; ++i) {
                QLineEdit* input = circular ? m_circular[i] : m_rectangular[i];
                if (watched != input)
                    continue;
                if (event->type() == QEvent::FocusIn)
                    ductGotFocus(circular, i);
                else
                    ductLostFocus(circular);
            }
        }
    }
    // Focus events are only observed: they go on to the input, which still handles them itself.
    return QDialog::eventFilter(watched, event);
}

// Returns true for every Tab it handles, even when the answer is an error and the window stays
// open, so the focus does not wander off in that case.
bool CalcWindow::tabTakesAnswer(const QKeyEvent* key)
{
    // With the duct page shown, Tab goes on reaching the duct inputs.
    if (m_showDuctCalc || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
        return false;
    // The entry is worked out and taken as OK takes it: what is typed next
    // starts the next field's value instead of extending this one.
    const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    okClicked();
    // okClicked hides the window only on success, so visibility tells the outcome; after an error
    // m_leftByTab stays 0.
    if (!isVisible())
        m_leftByTab = backwards ? -1 : 1;
    return true;
}

// The event must be a key press, as the cast relies on it; both callers see to that. Returns true
// when the key has been used up.
bool CalcWindow::answerKeyPress(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    if (tabTakesAnswer(key))
        return true;
    // Tab moves between the answer and the duct inputs; Escape cancels.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return false;
    // Stays null for keys without a single character of text, such as Shift or the arrows. These
    // do not reach the engine but are still swallowed.
    QChar typed;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        typed = QLatin1Char('\r');
    else if (key->text().size() == 1)
        typed = key->text().front();
    if (!typed.isNull() && m_engine.typeCharacter(typed) == TypedResult::Accept) {
        okClicked();
        return true;
    }
    refresh();
    return true;
}

} // namespace quenta
