#pragma once
// The help texts of the data folder are rich-text (RTF) files; the editors
// show them as HTML converted once when the file is read. The converter
// knows the plain subset the help files use: paragraphs (\par), line breaks
// (\line), tabs, bold and italic (\b, \i and their 0 forms), groups, escaped
// characters (\\ \{ \} \'hh in Windows-1252, \uN) and skips the font, colour
// and style tables and every "\*" destination.

#include <QByteArray>
#include <QString>

namespace corvane {

QString RtfToHtml(const QByteArray &rtf);

// The help file of the data folder (a path relative to it, "\rtf\..."): its
// text as HTML; a short note naming the file when it cannot be read.
QString HelpFileHtml(const QString &dataFolderFile, const QString &absolutePath);

} // namespace corvane
