#pragma once

// Expression evaluator backed by muparser. Numbers are read with "." as the
// decimal point whatever the process locale.

#include "expressionevaluator.h"

#include <memory>
#include <vector>

namespace quenta {

class MuParserEvaluator : public ExpressionEvaluator {
public:
    MuParserEvaluator();
    ~MuParserEvaluator() override;

    int addExpression(const QString& name, const QString& text, const QString& remark) override;
    int expressionCount() const override;
    QString text(int index) const override;
    void setText(int index, const QString& text) override;
    bool compile(int index, QString* error) override;
    bool evaluate(int index, double* value, QString* error) override;

private:
    struct Expression;
    Expression* at(int index) const;

    std::vector<std::unique_ptr<Expression>> m_expressions;
};

} // namespace quenta
