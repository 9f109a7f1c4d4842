#pragma once

// The store in which a hosting form keeps a control's settings: one value per
// key. Keys are matched without regard to case ("aligntexth" finds
// "AlignTextH").

#include <QList>
#include <QString>
#include <QVariant>

namespace quenta {

class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // The value stored under key, or defaultValue when the key is missing.
    virtual QVariant readProperty(const QString& key, const QVariant& defaultValue) const = 0;
    // Stores value under key. The caller leaves out values equal to their
    // default; defaultValue is passed for stores that want to know it.
    virtual void writeProperty(const QString& key, const QVariant& value, const QVariant& defaultValue) = 0;
};

// A property bag held in memory, keeping the keys as written and their order.
class MemoryPropertyBag : public PropertyBag {
public:
    QVariant readProperty(const QString& key, const QVariant& defaultValue) const override;
    void writeProperty(const QString& key, const QVariant& value, const QVariant& defaultValue) override;

    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    QStringList keys() const;
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    int indexOf(const QString& key) const;

    QList<QPair<QString, QVariant>> m_entries;
};

} // namespace quenta
