#include "propertybag.h"

namespace quenta {

int MemoryPropertyBag::indexOf(const QString& key) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant MemoryPropertyBag::readProperty(const QString& key, const QVariant& defaultValue) const
{
    const int index = indexOf(key);
    return index < 0 ? defaultValue : m_entries[index].second;
}

void MemoryPropertyBag::writeProperty(const QString& key, const QVariant& value, const QVariant& /*defaultValue*/)
{
    const int index = indexOf(key);
    if (index < 0)
        m_entries.append({key, value});
    else
        m_entries[index].second = value;
}

bool MemoryPropertyBag::contains(const QString& key) const
{
    return indexOf(key) >= 0;
}

QVariant MemoryPropertyBag::value(const QString& key) const
{
    return readProperty(key, QVariant());
}

QStringList MemoryPropertyBag::keys() const
{
    QStringList result;
    for (const auto& entry : m_entries)
        result.append(entry.first);
    return result;
}

} // namespace quenta
