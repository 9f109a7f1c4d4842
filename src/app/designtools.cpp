#include "app/designtools.h"

#include "data/appstate.h"
#include "data/setup/company.h"
#include "ui/common/programinfo.h"
#include "ui/common/windowhelpers.h"
#include "ui/editors/frmcustinfo.h"
#include "ui/main/frmmain.h"
#include "ui/tools/frmbatchchange.h"
#include "ui/tools/frmmisc.h"
#include "ui/tools/frmradiator.h"
#include "ui/tools/frmrotate.h"
#include "ui/tools/radiatorreport.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

namespace corvane {

namespace {
void showBeside(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

void wireDesignTools(FrmMain *window, Job &job, AppState &state, ComponentLoads *loads, FrmCustInfo *custInfo)
{
    auto batch = std::make_shared<QPointer<FrmBatchChange>>();
    window->setToolCommand(QStringLiteral("mnuUtilBatch"), [=, &job, &state] {
        if (!*batch)
            *batch = new FrmBatchChange(state, job, loads, window);
        showBeside(*batch);
    });
    auto rotate = std::make_shared<QPointer<FrmRotate>>();
    window->setToolCommand(QStringLiteral("mnuUtilitiesRotate"), [=, &job] {
        if (!*rotate)
            *rotate = new FrmRotate(job, window);
        showBeside(*rotate);
        SetTopMost(*rotate, true);
    });
    auto misc = std::make_shared<QPointer<FrmMisc>>();
    window->setToolCommand(QStringLiteral("mnuDuctTools"), [=, &state] {
        if (!*misc) {
            // Without an owner; it goes with the main window and never keeps
            // the program running on its own.
            *misc = new FrmMisc(state);
            (*misc)->setAttribute(Qt::WA_QuitOnClose, false);
            QObject::connect(window, &QObject::destroyed, *misc, [misc] { delete misc->data(); });
        }
        showBeside(*misc);
    });
    auto radiator = std::make_shared<QPointer<FrmRadiator>>();
    window->setToolCommand(QStringLiteral("mnuradTools"), [=, &job, &state] {
        if (!*radiator) {
            auto *form = new FrmRadiator(state, job, window);
            form->fillPrintInputs = [&state, custInfo](tools::RadiatorPrintInputs &in) {
                if (const auto company = setup::ReadCompany(state.dbSettings)) {
                    const setup::CompanyFields &c = *company;
                    in.company = c[0];
                    in.companyAddress = c[1];
                    in.companyCity = c[2];
                    in.companyState = c[3];
                    in.companyZip = c[4];
                    in.companyPhone = c[5];
                    in.companyEmail = c[7];
                }
                if (custInfo) {
                    auto text = [custInfo](int i) { return custInfo->txtcust[i] ? custInfo->txtcust[i]->text() : QString(); };
                    in.customer = text(0);
                    in.address = text(1);
                    in.city = text(3);
                    in.state = text(4);
                    in.zip = text(5);
                    in.phone = text(6);
                    in.jobNumber = text(10);
                    in.consultant = text(11);
                    if (custInfo->fpddate)
                        in.date = custInfo->fpddate->text();
                }
                const ProgramVersion v = programVersion();
                in.major = v.major;
                in.minor = v.minor;
                in.revision = v.revision;
            };
            form->printReport = [form](const tools::RadiatorPrintout &printout) { PrintRadiatorReport(printout, form); };
            *radiator = form;
        }
        showBeside(*radiator);
    });
}

} // namespace corvane
