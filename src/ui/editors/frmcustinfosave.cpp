// Storing the job information form: the job's row of custdata, the saved
// defaults for new jobs, and the import of the customer block from the INI
// file another program leaves in the data folder.
#include "ui/editors/frmcustinfo.h"

#include "calc/design/designconditions.h"
#include "calc/design/jobinfo.h"
#include "controls/calcfield/calcdouble.h"
#include "data/appstate.h"
#include "data/errors.h"
#include "data/helpers.h"
#include "data/prompt.h"
#include "data/setup/defaultsrecord.h"
#include "job/nodekey.h"
#include "job/recalcflags.h"
#include "ui/editors/inifile.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace corvane {

namespace {

// The INI keys of the import and the field each fills.
const std::array<std::pair<const char *, int>, 11> kIniKeys = {{{"Proposal#", 10},
                                                                {"Name", 0},
                                                                {"Address", 1},
                                                                {"Address2", 2},
                                                                {"City", 3},
                                                                {"State", 4},
                                                                {"Zip", 5},
                                                                {"Home", 6},
                                                                {"Work", 7},
                                                                {"Email", 8},
                                                                {"SalesConsultant", 11}}};

} // namespace

void FrmCustInfo::SaveNode()
{
    Database &db = m_state.dbLoadData;
    // The calculator fields take number text of any length (a pasted
    // number); the job keeps the outdoor temperatures as text of limited
    // width. A longer one is refused with its field named, before anything
    // is written.
    const std::pair<Temperature, const char *> outdoor[] = {{WinterOutdoor, "winter"}, {SummerOutdoor, "summer"}};
    for (const auto &[index, season] : outdoor) {
        const QString column = QLatin1String(season) + QStringLiteral("outdoor");
        const QString text = cD1[index]->Text();
        const auto width = db.columnWidth(QStringLiteral("custdata"), column);
        if (width && text.size() > *width) {
            throw Error(ErrorNumber::FieldTooSmall,
                        QStringLiteral("The %1 outdoor design temperature \"%2\" has %3 characters; a job stores "
                                       "at most %4. Enter the temperature as a shorter number.")
                            .arg(QLatin1String(season), text.size() > 20 ? text.left(20) + QStringLiteral("...") : text)
                            .arg(text.size())
                            .arg(*width),
                        QStringLiteral("Corvane"));
        }
    }
    updateConditions();
    StoreJobInfo(m_state, m_conditions);
}

void FrmCustInfo::SaveAsDefault()
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("vbtnav_Click"), [this] {
        setup::StoreSiteDefaults(m_state.dbSettings, {cmbbindata[ListState]->currentText(),
                                                      cmbbindata[ListCity]->currentText(), cD1[WinterOutdoor]->Text(),
                                                      cD1[SummerOutdoor]->Text(), cD1[WinterIndoor]->DoubleValue(),
                                                      cD1[SummerIndoor]->DoubleValue(), cmbRH->currentText()});
    });
}

void FrmCustInfo::ImportConsultant()
{
    TrapVoid(EditorRegistry::kJobInfoForm, QStringLiteral("vbtnav_Click"), [this] {
        const QString path = m_state.dataPath(kIniFileName);
        const auto ini = IniFile::read(path);
        if (!ini) {
            prompt().message(QStringLiteral("The file \"%1\" was not found in the data folder (%2). Put the "
                                            "file there and press Import again.")
                                 .arg(kIniFileName, m_state.gDataFolder),
                             PromptIcon::Exclamation);
            return;
        }
        if (!ini->hasSection(kIniSection)) {
            prompt().message(QStringLiteral("The file \"%1\" has no [%2] section, so there is nothing to "
                                            "import. Check the file and press Import again.")
                                 .arg(path, kIniSection),
                             PromptIcon::Exclamation);
            return;
        }
        for (const auto &[key, field] : kIniKeys)
            txtcust[field]->setText(ini->value(kIniSection, QLatin1String(key)));
    });
}

} // namespace corvane
