/*
 * Turns INI text into a two-level hash of lower-cased section and key names, which the lookups
 * search with lower-cased arguments. read() only decodes the bytes and hands the text to parse(),
 * which walks it line by line with a pointer to the section being filled.
 */
#include "ui/editors/inifile.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

namespace corvane {

namespace {

QString unquoted(const QString &value)
{
    // A lone quote is its own first and last character, so at least two are needed before
    // stripping; "" in quotes becomes empty.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

std::optional<IniFile> IniFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Latin-1 gives every byte a character, so this second decoding cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return parse(text);
}

IniFile IniFile::parse(const QString &text)
{
    IniFile ini;
    QHash<QString, QString> *current = nullptr; // keys of the section being read; null before any
    QString body = text;
    // trimmed() does not remove a byte order mark, and the first line would then not start with
    // "[".
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    for (const QString &raw : body.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // For "[Ab]" close is 3, so two characters from position 1 are taken; with no "]" the
            // length -1 takes the rest of the line.
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed().toLower();
            // A section that appears again keeps its first keys.
            current = ini.m_sections.contains(name) ? nullptr : &ini.m_sections[name];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines before the first section, lines under a repeated section and lines without
        // "=".
        if (!current || equals < 0)
            continue;
        // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c".
        const QString key = line.left(equals).trimmed().toLower();
        if (!current->contains(key))
            current->insert(key, unquoted(line.mid(equals + 1).trimmed()));
    }
    return ini;
}

bool IniFile::hasSection(const QString &section) const
{
    return m_sections.contains(section.toLower());
}

QString IniFile::value(const QString &section, const QString &key) const
{
    return m_sections.value(section.toLower()).value(key.toLower());
}

} // namespace corvane
