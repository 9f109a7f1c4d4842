// The object names the forms' layouts give their widgets, by which the tests
// and the form code find them: "name(index)" for an element of a control
// array.
#pragma once

#include <QString>

namespace corvane {

inline QString element(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

template <class W>
W *named(W *widget, const QString &objectName)
{
    widget->setObjectName(objectName);
    return widget;
}

template <class W>
W *named(W *widget, const char *objectName)
{
    return named(widget, QString::fromLatin1(objectName));
}

} // namespace corvane
