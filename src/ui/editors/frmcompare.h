#pragma once
// The information pane shown for the job root and the tags "summary", "block"
// and "cfm": the publisher, the product title, the version line and the
// support lines. Its load step also fills the method-table cache that the
// design and glass calculations read (calc/design/methodtablecache.h); the
// cache is never shown.

#include "job/jobservices.h"
#include "ui/common/programinfo.h"

#include <QWidget>

class QLabel;

namespace corvane {

class FrmCompare : public QWidget, public EditorForm {
    Q_OBJECT
public:
    static inline const QString kFormName = QStringLiteral("frmCompare");
    static inline const QString kPublisher = corvane::kPublisher;
    static inline const QString kSupportEmail = corvane::kSupportEmail;
    static inline const QString kSupportPhone =
        QStringLiteral("Telephone: 555-0100, Monday to Friday, 8:00 a.m. to 5:00 p.m. Central Time");

    explicit FrmCompare(QWidget *parent = nullptr);

    // Sets the version line and reads the method tables without keeping them.
    // A missing table or column, or an unreadable method-table database,
    // throws to the caller (the main window's start-up reports it).
    void Form_Load();

    // EditorForm: the pane shows no item and stores nothing.
    QString formName() const override { return kFormName; }
    QString itemKey() const override { return QString(); }
    void SaveNode() override {}

    // "Version <major>.<minor>, revision <revision>".
    static QString versionLine(int major, int minor, int revision);
    // The version line of this build.
    static QString programVersionLine();

    QLabel *lblPublisher = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblSupport = nullptr;
    QLabel *lblEmail = nullptr;
    QLabel *lblPhone = nullptr;
    QLabel *lblUpdates = nullptr;
    QLabel *lblSuggestions = nullptr;
};

} // namespace corvane
