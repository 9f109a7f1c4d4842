#pragma once
// The file dialogs of the job-file forms, through one seam: the program shows
// Qt's file dialogs, a test answers with a path of its own.

#include <QString>

#include <functional>

class QWidget;

namespace corvane {

struct FileRequest {
    bool save = false;
    QString title;
    QString folder;   // where the dialog starts
    QString filter;   // Qt's form: "Backup Files (*.pxk);;All Files (*)"
    QString proposed; // the file name it proposes
};

// Answers the chosen path, or "" when the user cancelled.
using FileChooser = std::function<QString(QWidget *parent, const FileRequest &request)>;

// The chooser in use; setFileChooser({}) puts Qt's dialogs back.
QString chooseFile(QWidget *parent, const FileRequest &request);
void setFileChooser(FileChooser chooser);

} // namespace corvane
