/*
 * Holds a list of formulas, each with a muparser instance of its own, and addresses them by their
 * position in the list. A formula is added with its text, compiled, and then evaluated as often as
 * needed; giving it a new text makes another compile necessary before the next evaluation. Errors
 * that muparser throws are caught here and handed back as false with a message, which the caller
 * can decline by passing a null error pointer.
 */
#include "muparserevaluator.h"

#include <muParser.h>

namespace quenta {

struct MuParserEvaluator::Expression {
    QString name;
    QString text;
    QString remark;
    mu::Parser parser;
    bool compiled = false;
};

MuParserEvaluator::MuParserEvaluator() = default;
MuParserEvaluator::~MuParserEvaluator() = default;

// Nothing is parsed here, so a malformed text is first reported by compile. No method removes or
// reorders entries, so the returned index stays valid for the evaluator's lifetime.
int MuParserEvaluator::addExpression(const QString& name, const QString& text, const QString& remark)
{
    auto expression = std::make_unique<Expression>();
    expression->name = name;
    expression->text = text;
    expression->remark = remark;
    // Fixed separators: the texts are built in the C number format.
    expression->parser.SetDecSep('.');
    expression->parser.SetArgSep(',');
    expression->parser.SetThousandsSep(0);
    m_expressions.push_back(std::move(expression));
    return static_cast<int>(m_expressions.size()) - 1;
}

int MuParserEvaluator::expressionCount() const
{
    return static_cast<int>(m_expressions.size());
}

// The pointer is borrowed from the list. Null for an index out of range makes text return an empty
// string and setText do nothing.
MuParserEvaluator::Expression* MuParserEvaluator::at(int index) const
{
    if (index < 0 || index >= expressionCount())
        return nullptr;
    return m_expressions[static_cast<size_t>(index)].get();
}

QString MuParserEvaluator::text(int index) const
{
    const Expression* expression = at(index);
    return expression ? expression->text : QString();
}

void MuParserEvaluator::setText(int index, const QString& text)
{
    if (Expression* expression = at(index)) {
        expression->text = text;
        expression->compiled = false;
    }
}

bool MuParserEvaluator::compile(int index, QString* error)
{
    Expression* expression = at(index);
    if (!expression) {
        if (error)
            *error = QStringLiteral("No expression %1.").arg(index);
        return false;
    }
    // Cleared before parsing, so a failed compile cannot leave an earlier success standing for
    // evaluate to run on.
    expression->compiled = false;
    try {
        expression->parser.SetExpr(expression->text.toStdString());
        // muparser parses on first evaluation; doing it here reports syntax
        // errors from compile as the caller expects.
        expression->parser.Eval();
    } catch (const mu::Parser::exception_type& failure) {
        if (error)
            *error = QString::fromStdString(failure.GetMsg());
        return false;
    }
    // muparser reads "a,b" as two results; a number written with a decimal
    // comma ("12,5") must not quietly evaluate to 5.
    if (expression->parser.GetNumResults() != 1) {
        if (error)
            *error = QStringLiteral("The expression gives more than one value; write numbers "
                                    "with \".\" as the decimal point.");
        return false;
    }
    expression->compiled = true;
    return true;
}

// *value is written only on success; a failure leaves the caller's number as it was.
bool MuParserEvaluator::evaluate(int index, double* value, QString* error)
{
    Expression* expression = at(index);
    if (!expression || !expression->compiled) {
        if (error)
            *error = QStringLiteral("The expression is not compiled.");
        return false;
    }
    try {
        *value = expression->parser.Eval();
    } catch (const mu::Parser::exception_type& failure) {
        if (error)
            *error = QString::fromStdString(failure.GetMsg());
        return false;
    }
    return true;
}

} // namespace quenta
