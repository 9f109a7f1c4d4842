// The saved-properties store of the control's container: named values, read
// with a default for an entry the store lacks. Names match without regard to
// case. MemoryPropertyBag keeps the entries in memory; a host that saves its
// forms copies them to and from its own storage.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavrel {

class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    virtual QVariant read(const QString &name, const QVariant &defaultValue) const = 0;
    // `defaultValue` tells the store the value a reader gets without the entry.
    virtual void write(const QString &name, const QVariant &value, const QVariant &defaultValue) = 0;
};

class MemoryPropertyBag : public PropertyBag {
public:
    QVariant read(const QString &name, const QVariant &defaultValue) const override
    {
        const auto it = m_entries.constFind(name.toLower());
        return it == m_entries.constEnd() ? defaultValue : it.value();
    }
    void write(const QString &name, const QVariant &value, const QVariant &) override
    {
        m_entries.insert(name.toLower(), value);
    }
    bool contains(const QString &name) const { return m_entries.contains(name.toLower()); }
    QStringList names() const { return m_entries.keys(); }

private:
    QMap<QString, QVariant> m_entries;
};

} // namespace tavrel
