#include "ui/jobfiles/filechoice.h"

#include <QDir>
#include <QFileDialog>

namespace corvane {

namespace {

FileChooser &installed()
{
    static FileChooser chooser;
    return chooser;
}

} // namespace

QString chooseFile(QWidget *parent, const FileRequest &request)
{
    if (installed())
        return installed()(parent, request);
    const QString start = QDir(request.folder).filePath(request.proposed);
    return request.save ? QFileDialog::getSaveFileName(parent, request.title, start, request.filter)
                        : QFileDialog::getOpenFileName(parent, request.title, start, request.filter);
}

void setFileChooser(FileChooser chooser)
{
    installed() = std::move(chooser);
}

} // namespace corvane
