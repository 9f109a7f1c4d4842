#pragma once

// The drop-down calculator's key logic, without widgets: the number on
// display, the pending expression (kept as the text of the evaluator's one
// expression "Ex1"), the memory register and the duct surface-area inputs.
//
// Chained operators build the pending expression ("12+"); "=" appends the
// number on display and has the evaluator work the text out. A result that is
// not a finite number inside the answer's range puts the calculator into an
// error state: the display shows a message, and OK refuses to hand it on.

#include "expressionevaluator.h"

#include <QString>

#include <array>
#include <memory>

namespace quenta {

// The function keys by their index on the window.
enum class CalcKey {
    MemoryClear = 0,        // "MC"
    MemoryRecall = 1,       // "MR"
    MemoryAdd = 2,          // "M+"
    MemorySubtract = 3,     // "M-"
    Clear = 4,              // "C"
    ClearEntry = 5,         // "CE" on the answer field
    Add = 6,                // "+"
    Subtract = 7,           // "-"
    Multiply = 8,           // "*"
    Divide = 9,             // "/"
    Percent = 10,           // "%"
    Reciprocal = 11,        // "1/x"
    Equals = 12,            // "="
    Point = 13,             // "."
    Sign = 14,              // "+/-"
    RectangularAdd = 15,    // "Add (+)" on the "Rectangular" page
    RectangularRemove = 16, // "Del. (-)" on the "Rectangular" page
    CircularAdd = 17,       // "Add (+)" on the "Circular" page
    CircularRemove = 18,    // "Del. (-)" on the "Circular" page
};

// The duct inputs: width, height (in.) and length (ft) of a rectangular run,
// diameter (in.) and length (ft) of a circular one.
enum class DuctInput { Width = 0, Height, Length, Diameter, CircularLength };
inline constexpr int DuctInputCount = 5;

// What the window must do after a character typed in the answer field.
enum class TypedResult { Done, Accept };

class CalcEngine {
public:
    // Largest magnitude the answer field holds.
    static constexpr double AnswerLimit = 9e28;
    // The duct helpers use this value of pi as written.
    static constexpr double DuctPi = 3.14159265;

    CalcEngine();
    explicit CalcEngine(std::unique_ptr<ExpressionEvaluator> evaluator);

    // Starts an opening of the window on a field showing fieldText. The
    // pending expression and a pending Enter are dropped, so that a
    // calculation left on one field is never applied to another; the memory
    // and the duct inputs carry over.
    void beginOpening(const QString& fieldText);

    // A character typed in the answer field (Enter is '\r'). Accept means the
    // second Enter in a row: the window goes on as for OK.
    TypedResult typeCharacter(QChar character);
    // A digit key of the keypad (types the digit into the answer field).
    void pressDigit(int digit);
    void pressKey(CalcKey key);

    // OK: works out the pending expression with the number on display. False
    // when that ends in the error state; the field must then be left alone.
    bool accept();

    QString display() const { return m_display; }
    bool hasError() const { return m_error; }
    QString pendingExpression() const;
    double memory() const { return m_memory; }
    bool memoryIndicatorVisible() const { return m_memoryIndicator; }
    bool newEntry() const { return m_newEntry; }
    bool enterPressed() const { return m_enterPressed; }

    QString ductText(DuctInput input) const;
    void setDuctText(DuctInput input, const QString& text);

    ExpressionEvaluator& evaluator() { return *m_evaluator; }

private:
    void typeDigit(QChar digit);
    void typePoint();
    void operatorStep(QChar op);
    void doCurrentOperation();
    void ductStep(double surface);
    void showResult(double value);
    void showError(const QString& message);
    double displayValue(bool* ok) const;
    double ductValue(DuctInput input) const;
    void setPending(const QString& text);

    std::unique_ptr<ExpressionEvaluator> m_evaluator;
    int m_expression = 0;
    QString m_display = QStringLiteral("0");
    bool m_error = false;
    bool m_newEntry = false;
    bool m_enterPressed = false;
    // An operator was the last thing done: a second operator replaces it.
    bool m_operatorJustPressed = false;
    double m_memory = 0;
    bool m_memoryIndicator = false;
    std::array<QString, DuctInputCount> m_duct;
};

} // namespace quenta
