/*
 * Stacks word-wrapped labels in a column when the pane is built, which needs no data, and leaves
 * the version line blank until Form_Load fills it. Form_Load then reads the method tables from the
 * application state, so it must run once that database can be read. The version text is set before
 * the tables are read, so the pane shows it even when the read throws.
 */
#include "ui/editors/frmcompare.h"

#include "calc/design/methodtablecache.h"
#include "data/appstate.h"
#include "data/prompt.h"
#include "ui/common/programinfo.h"
#include "ui/editors/toolbarkeys.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

FrmCompare::FrmCompare(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(formName());
    setWindowTitle(kProgramTitle);
    auto *layout = new QVBoxLayout(this);
    // Labels appear in the order of these calls, since each call appends to the layout. The
    // returned pointer goes into a public member, and `this` as parent gives the pane ownership of
    // the label.
    const auto line = [&](const char *name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(label);
        return label;
    };
    lblPublisher = line("lblPublisher", kPublisher);
    lblTitle = line("lblTitle", kProgramTitle);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() * 3);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = line("lblVersion", QString());
    lblSupport = line("lblSupport", QStringLiteral("For technical support:"));
    lblEmail = line("lblEmail", kSupportEmail);
    QFont bold = lblEmail->font();
    bold.setBold(true);
    lblEmail->setFont(bold);
    lblPhone = line("lblPhone", kSupportPhone);
    lblUpdates = line("lblUpdates",
                      QStringLiteral("Please check often for updates to %1: the update command of the Help menu "
                                     "tells you whether a newer version is available.")
                          .arg(kProgramTitle));
    lblSuggestions =
        line("lblSuggestions",
             QStringLiteral("We welcome your suggestions and comments. Please send them to %1.").arg(kSupportEmail));
    layout->addStretch();
    forwardKeysToToolbar(this);
}

void FrmCompare::Form_Load()
{
    lblVersion->setText(programVersionLine());
    // The method tables are read once here so that a damaged method-table
    // file is reported at start-up, into a cache of this step's own that is
    // then dropped: the calculation's cache fills itself on its first use.
    MethodTableCache().load(appState().dbMJ8Tables);
}

QString FrmCompare::versionLine(int major, int minor, int revision)
{
    // Each arg() fills the lowest-numbered marker left, so the calls must keep this order: 2, 5
    // and 7 give "Version 2.5, revision 7".
    return QStringLiteral("Version %1.%2, revision %3").arg(major).arg(minor).arg(revision);
}

QString FrmCompare::programVersionLine()
{
    const ProgramVersion version = programVersion();
    return versionLine(version.major, version.minor, version.revision);
}

} // namespace corvane
