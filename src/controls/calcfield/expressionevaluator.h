#pragma once

// The expression evaluator the calculator works its chained operations out
// with: a collection of named expressions, each with a text that is compiled
// and then evaluated. The calculator only ever hands it texts made of numbers
// (with "." as the decimal point and an optional leading minus) and the four
// operators + - * /.

#include <QString>

namespace quenta {

class ExpressionEvaluator {
public:
    virtual ~ExpressionEvaluator() = default;

    // Adds an expression; returns its index in the collection.
    virtual int addExpression(const QString& name, const QString& text, const QString& remark) = 0;
    virtual int expressionCount() const = 0;
    virtual QString text(int index) const = 0;
    virtual void setText(int index, const QString& text) = 0;
    // Checks the text and prepares it for evaluation; false with a message when
    // the text is not a valid expression.
    virtual bool compile(int index, QString* error) = 0;
    // Evaluates the compiled text. False with a message when it cannot be
    // worked out; a division by zero yields a non-finite value, not a failure.
    virtual bool evaluate(int index, double* value, QString* error) = 0;
};

} // namespace quenta
