#pragma once
// A plain reader of Windows-style INI files ("[Section]" lines and
// "key=value" lines), read the way the Windows profile functions read them:
// section and key names match without regard to case, the first section and
// the first key of a name win, blanks around names and values are dropped, a
// value enclosed in matching quotes loses them, lines starting with ";" are
// comments. Values are taken as they stand: commas, backslashes and "#"
// carry no meaning.

#include <QHash>
#include <QString>

#include <optional>

namespace corvane {

class IniFile {
public:
    // The file at path; nullopt when it does not exist or cannot be read.
    // Text is read as UTF-8, or as Latin-1 when it is not valid UTF-8.
    static std::optional<IniFile> read(const QString &path);
    // The same reading from text already in memory.
    static IniFile parse(const QString &text);

    bool hasSection(const QString &section) const;
    // The value of key in section; "" when either is missing.
    QString value(const QString &section, const QString &key) const;

private:
    // Section name (lower case) -> key (lower case) -> value.
    QHash<QString, QHash<QString, QString>> m_sections;
};

} // namespace corvane
