/*
 * Turns typed characters and function keys into changes of the display text and of the expression
 * text held by the evaluator. Typed input enters through typeCharacter, which edits digits itself
 * and sends operators on to pressKey; keypad digits and the point key come back through
 * typeCharacter. Operators store the number on display in the pending text, and doCurrentOperation
 * evaluates that text and clears it. Computed answers reach the display through showResult, which
 * also sets or lifts the error state. Call beginOpening first for each field, and accept last.
 */
#include "calcengine.h"

#include "muparserevaluator.h"
#include "numbertext.h"

#include <cmath>

namespace quenta {

namespace {

const QString ErrorDivide = QStringLiteral("Error: cannot divide by 0");
const QString ErrorRange = QStringLiteral("Error: number too large");
const QString ErrorInvalid = QStringLiteral("Error: cannot work this out");

bool isOperator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/');
}

} // namespace

CalcEngine::CalcEngine()
    : CalcEngine(std::make_unique<MuParserEvaluator>())
{
}

// The evaluator must not be null, since it is used at once. The number addExpression returns is
// the handle for every later text, compile and evaluate call.
CalcEngine::CalcEngine(std::unique_ptr<ExpressionEvaluator> evaluator)
    : m_evaluator(std::move(evaluator))
{
    m_expression = m_evaluator->addExpression(QStringLiteral("Ex1"), QString(), QString());
    m_duct.fill(QStringLiteral("0"));
}

QString CalcEngine::pendingExpression() const
{
    return m_evaluator->text(m_expression);
}

void CalcEngine::setPending(const QString& text)
{
    m_evaluator->setText(m_expression, text);
}

void CalcEngine::beginOpening(const QString& fieldText)
{
    double value = 0;
    // A readable field text is shown as written apart from outer blanks, not reformatted. Because
    // m_newEntry is off, digits typed next extend it: "12" and then 3 gives "123".
    m_display = readNumber(fieldText, &value) ? fieldText.trimmed() : QStringLiteral("0");
    m_error = false;
    m_newEntry = false;
    m_enterPressed = false;
    m_operatorJustPressed = false;
    setPending(QString());
}

// Sets ok to false in the error state, so a message is never taken for a number; the return value
// is then 0.
double CalcEngine::displayValue(bool* ok) const
{
    double value = 0;
    *ok = !m_error && readNumber(m_display, &value);
    return *ok ? value : 0;
}

// An input that cannot be read counts as 0, so a half-filled duct page contributes no surface.
double CalcEngine::ductValue(DuctInput input) const
{
    double value = 0;
    return readNumber(m_duct[static_cast<int>(input)], &value) ? value : 0;
}

QString CalcEngine::ductText(DuctInput input) const
{
    return m_duct[static_cast<int>(input)];
}

void CalcEngine::setDuctText(DuctInput input, const QString& text)
{
    m_duct[static_cast<int>(input)] = text;
}

// The limit itself still passes: 9e28 is shown, anything larger in magnitude is an error. Infinity
// is reported as too large, NaN as unworkable.
void CalcEngine::showResult(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > AnswerLimit) {
        showError(std::isfinite(value) || std::isinf(value) ? ErrorRange : ErrorInvalid);
        return;
    }
    m_display = formatNumber(value);
    m_error = false;
}

void CalcEngine::showError(const QString& message)
{
    m_display = message;
    m_error = true;
}

TypedResult CalcEngine::typeCharacter(QChar character)
{
    // Enter must not reset the flag here, or the second Enter in a row could never be recognised.
    if (character != QLatin1Char('\r'))
        m_enterPressed = false;
    // isDigit also accepts digits of other scripts; the code limit keeps only 0 to 9.
    if (character.isDigit() && character.unicode() < 128) {
        typeDigit(character);
    } else if (isOperator(character)) {
        pressKey(character == QLatin1Char('+')   ? CalcKey::Add
                 : character == QLatin1Char('-') ? CalcKey::Subtract
                 : character == QLatin1Char('*') ? CalcKey::Multiply
                                                 : CalcKey::Divide);
    } else if (character == QLatin1Char('%')) {
        pressKey(CalcKey::Percent);
    } else if (character == QLatin1Char('=')) {
        pressKey(CalcKey::Equals);
    } else if (character == QLatin1Char('c')) {
        pressKey(CalcKey::Clear);
    } else if (character == QLatin1Char('.')) {
        typePoint();
    } else if (character == QLatin1Char('\r')) {
        // The first Enter calculates and sets the flag. The second calculates again, now on the
        // displayed answer alone because the pending text is empty, and then returns Accept.
        pressKey(CalcKey::Equals);
        if (m_enterPressed)
            return TypedResult::Accept;
        m_enterPressed = true;
    }
    // Every other character is swallowed.
    return TypedResult::Done;
}

// Going through typeCharacter makes a keypad digit cancel a pending Enter just as a typed one
// does. Numbers outside 0 to 9 are ignored.
void CalcEngine::pressDigit(int digit)
{
    if (digit >= 0 && digit <= 9)
        typeCharacter(QChar(QLatin1Char(static_cast<char>('0' + digit))));
}

void CalcEngine::typeDigit(QChar digit)
{
    // After an error or an operator the old display is dropped, so the digit starts a new number.
    if (m_error || m_newEntry) {
        m_display = QStringLiteral("0");
        m_error = false;
        m_newEntry = false;
    }
    // A lone zero is replaced rather than extended: "0" and 5 gives "5", "-0" and 5 gives "-5",
    // while "0." and 5 gives "0.5".
    QString next;
    if (m_display == QLatin1String("0"))
        next = digit;
    else if (m_display == QLatin1String("-0"))
        next = QLatin1Char('-') + digit;
    else
        next = m_display + digit;
    // The answer field refuses a number beyond its range.
    double value = 0;
    if (!readNumber(next, &value) || std::fabs(value) > AnswerLimit)
        return;
    m_display = next;
    m_operatorJustPressed = false;
}

void CalcEngine::typePoint()
{
    // After an operator, "%" or "1/x" the point starts the new number ("0."),
    // so that 12 + .5 is 12.5.
    if (m_error || m_newEntry) {
        m_display = QStringLiteral("0.");
        m_error = false;
        m_newEntry = false;
    } else if (m_display.isEmpty()) {
        m_display = QStringLiteral("0.");
    } else if (!m_display.contains(QLatin1Char('.')) && !m_display.contains(QLatin1Char('e'))) {
        m_display += QLatin1Char('.');
    }
    m_operatorJustPressed = false;
}

// Moves the number on display into the pending text, followed by the operator. The display keeps
// showing that number until the next digit replaces it. With 12 on display, "+" leaves "12+"
// pending.
void CalcEngine::operatorStep(QChar op)
{
    bool ok = false;
    const double value = displayValue(&ok);
    if (!ok && m_error)
        return; // nothing to operate on until the error is cleared
    const QString pending = pendingExpression();
    const QChar last = pending.isEmpty() ? QChar() : pending.back();
    // Replaces the trailing operator only if nothing happened since it was pressed: "12+" followed
    // by "*" becomes "12*". Recalling the memory clears m_operatorJustPressed, so a recalled
    // number is appended instead.
    if (isOperator(last) && m_newEntry && m_operatorJustPressed) {
        setPending(pending.left(pending.size() - 1) + op);
    } else {
        setPending(pending + formatNumber(ok ? value : 0) + op);
    }
    m_newEntry = true;
    m_operatorJustPressed = true;
}

void CalcEngine::doCurrentOperation()
{
    bool ok = false;
    const double value = displayValue(&ok);
    // The message stays on display and the unfinished calculation is dropped, which is how accept
    // comes to return false.
    if (m_error) {
        setPending(QString());
        return;
    }
    // With "12+" pending and 5 on display the evaluator gets "12+5" and 17 is shown. With nothing
    // pending it gets just the displayed number.
    const QString expression = pendingExpression() + formatNumber(ok ? value : 0);
    setPending(expression);
    QString message;
    double result = 0;
    if (!m_evaluator->compile(m_expression, &message) || !m_evaluator->evaluate(m_expression, &result, &message)) {
        showError(ErrorInvalid);
    } else if (std::isinf(result) || std::isnan(result)) {
        // The evaluator signals division by zero only through an infinite or NaN result, so the
        // message is chosen by whether the text contains a "/".
        showError(expression.contains(QLatin1Char('/')) ? ErrorDivide : ErrorInvalid);
    } else {
        showResult(result);
    }
    // Cleared after success and failure alike, so a following accept does not apply the same
    // operation twice.
    setPending(QString());
    m_operatorJustPressed = false;
}

// Adds a signed surface to the number on display without touching the pending text; removal passes
// a negative value. Does nothing in the error state.
void CalcEngine::ductStep(double surface)
{
    bool ok = false;
    const double value = displayValue(&ok);
    if (!ok)
        return;
    showResult(value + surface);
    m_operatorJustPressed = false;
}

void CalcEngine::pressKey(CalcKey key)
{
    bool ok = false;
    switch (key) {
    case CalcKey::MemoryClear:
        m_memory = 0;
        m_memoryIndicator = false;
        break;
    case CalcKey::MemoryRecall:
        // Goes through showResult, so recalling also lifts an error, and a memory sum beyond the
        // answer limit shows one.
        showResult(m_memory);
        m_operatorJustPressed = false;
        break;
    case CalcKey::MemoryAdd:
    case CalcKey::MemorySubtract: {
        const double value = displayValue(&ok);
        if (!ok)
            break;
        m_memory += key == CalcKey::MemoryAdd ? value : -value;
        // The indicator follows the value, not the key: adding 5 and then subtracting 5 turns it
        // off again.
        m_memoryIndicator = m_memory != 0;
        break;
    }
    // Resets the duct inputs along with the calculation, but leaves the memory register alone.
    case CalcKey::Clear:
        setPending(QString());
        m_display = QStringLiteral("0");
        m_error = false;
        m_operatorJustPressed = false;
        m_duct.fill(QStringLiteral("0"));
        break;
    // Empties only the display; the pending text survives, so in "12+5" the 5 can be retyped.
    case CalcKey::ClearEntry:
        m_display.clear();
        m_error = false;
        m_operatorJustPressed = false;
        break;
    case CalcKey::Add: operatorStep(QLatin1Char('+')); break;
    case CalcKey::Subtract: operatorStep(QLatin1Char('-')); break;
    case CalcKey::Multiply: operatorStep(QLatin1Char('*')); break;
    case CalcKey::Divide: operatorStep(QLatin1Char('/')); break;
    case CalcKey::Percent: {
        const double value = displayValue(&ok);
        if (!ok)
            break;
        // Plain division by 100, independent of the pending operand: 50 becomes 0.5. Setting
        // m_newEntry makes the next digit start a new number.
        showResult(value / 100);
        m_newEntry = true;
        m_operatorJustPressed = false;
        break;
    }
    case CalcKey::Reciprocal: {
        const double value = displayValue(&ok);
        // Zero is left on display unchanged instead of producing an error.
        if (!ok || value == 0)
            break;
        showResult(1 / value);
        m_newEntry = true;
        m_operatorJustPressed = false;
        break;
    }
    case CalcKey::Equals: doCurrentOperation(); break;
    case CalcKey::Point: typeCharacter(QLatin1Char('.')); break;
    case CalcKey::Sign: {
        const double value = displayValue(&ok);
        if (!ok)
            break;
        showResult(-value);
        m_operatorJustPressed = false;
        break;
    }
    case CalcKey::RectangularAdd:
    case CalcKey::RectangularRemove: {
        const double width = ductValue(DuctInput::Width);
        const double height = ductValue(DuctInput::Height);
        // The perimeter is in inches and the length in feet, so dividing by 12 gives square feet.
        // Width 12, height 6 and length 10 give 10 * 36 / 12 = 30.
        const double surface = ductValue(DuctInput::Length) * ((width + width) + (height + height)) / 12;
        ductStep(key == CalcKey::RectangularAdd ? surface : -surface);
        break;
    }
    case CalcKey::CircularAdd:
    case CalcKey::CircularRemove: {
        // Diameter in feet times pi is the circumference. Diameter 12 and length 10 give 10 * (1 *
        // 3.14159265) = 31.4159265.
        const double surface = ductValue(DuctInput::CircularLength) * (ductValue(DuctInput::Diameter) / 12 * DuctPi);
        ductStep(key == CalcKey::CircularAdd ? surface : -surface);
        break;
    }
    }
}

bool CalcEngine::accept()
{
    doCurrentOperation();
    return !m_error;
}

} // namespace quenta
