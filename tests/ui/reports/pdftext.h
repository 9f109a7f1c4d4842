// Reading back what a report printed: the text of a PDF by pdftotext, page
// by page, and its document title by pdfinfo (poppler-utils).
#pragma once

#include <QString>
#include <QStringList>

namespace corvane::testing {

// The text of each page of the PDF (layout kept), empty on failure.
QStringList PdfPageTexts(const QString &pdfPath);
// The PDF's Title entry, empty when there is none.
QString PdfTitle(const QString &pdfPath);

} // namespace corvane::testing
