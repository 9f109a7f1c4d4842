#pragma once
// The number fields and preset buttons of the window and skylight editors.

#include "controls/calcfield/calcdouble.h"
#include "data/numbers.h"
#include "ui/editors/constructionform.h"
#include "ui/editors/presetgroup.h"

#include <QGridLayout>
#include <QPushButton>

#include <QString>
#include <QWidget>

#include <optional>

namespace corvane {

// An editable number field "name_index", a little narrower than the
// construction editors' fields.
inline quenta::calcDouble *GlassNumberField(QWidget *parent, const QString &name, int index)
{
    quenta::calcDouble *field = MakeInputField(parent, QStringLiteral("%1_%2").arg(name).arg(index), index);
    field->setMinimumWidth(80);
    return field;
}

// A number field's text as a number; empty text gives none (stored Null).
inline std::optional<double> GlassNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return Val(text);
}

// A number as a field shows it; none shows an empty field.
inline QString GlassNumberText(const std::optional<double> &value)
{
    return value ? NumberText(*value) : QString();
}

// A nine-button preset group's buttons, five to a row, with its toggle
// closing the second row.
inline QGridLayout *PresetButtonGrid(PresetGroup *group)
{
    auto *grid = new QGridLayout;
    for (int i = 0; i < 9; ++i)
        grid->addWidget(group->buttons()[i], i / 5, i % 5);
    grid->addWidget(group->toggle(), 1, 4);
    return grid;
}

} // namespace corvane
