/*
 * Hooks the design tool windows to the main window's menu commands. A command makes its window on
 * first use, keeps it in a shared guarded pointer and brings that same window forward on later
 * calls. When the window is deleted the pointer turns null, so the next call makes a new one. The
 * job, state and design conditions are captured by reference and must outlive the commands.
 */
#include "app/designtools.h"

#include "calc/design/designconditions.h"
#include "data/appstate.h"
#include "reports/frame/reportcontext.h"
#include "ui/common/programinfo.h"
#include "ui/common/windowhelpers.h"
#include "ui/main/frmmain.h"
#include "ui/designtools/frmbatchchange.h"
#include "ui/designtools/frmmisc.h"
#include "ui/designtools/frmradiator.h"
#include "ui/designtools/frmrotate.h"
#include "ui/designtools/radiatorprinting.h"

#include <QPointer>

namespace corvane {

namespace {
void showBeside(QWidget *w)
{
    // show() does nothing for a window already visible, so a second call needs the raise and the
    // activation to bring it out from behind the others.
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

void wireDesignTools(FrmMain *window, Job &job, AppState &state, const DesignConditions &design, ComponentLoads *loads)
{
    // The lambda's copy of the shared pointer keeps the guarded pointer alive after this function
    // returns. A guarded pointer captured by value would be const inside the lambda and could not
    // be assigned.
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
            // With the form as context, the connection ends if the form is deleted first.
            QObject::connect(window, &QObject::destroyed, *misc, [misc] { delete misc->data(); });
        }
        showBeside(*misc);
    });
    auto radiator = std::make_shared<QPointer<FrmRadiator>>();
    window->setToolCommand(QStringLiteral("mnuradTools"), [=, &job, &state, &design] {
        if (!*radiator) {
            auto *form = new FrmRadiator(state, job, window);
            // Reads the header at each call, so later changes to the company or customer are
            // picked up.
            form->fillPrintInputs = [&state, &design](tools::RadiatorPrintInputs &in) {
                // The header block every report prints: the company record
                // and the open job's customer fields.
                const reports::ReportHeaderInfo h = reports::ReadReportHeader(design, state);
                in.company = h.companyName;
                in.companyAddress = h.companyAddress;
                in.companyCity = h.companyCity;
                in.companyState = h.companyState;
                in.companyZip = h.companyZip;
                in.companyPhone = h.companyPhone;
                in.companyEmail = h.companyEmail;
                in.customer = h.customerName;
                in.address = h.customerAddress;
                in.city = h.customerCity;
                in.state = h.customerState;
                in.zip = h.customerZip;
                in.phone = h.customerPhone;
                in.jobNumber = h.jobNumber;
                in.consultant = h.salesConsultant;
                in.date = h.jobDate;
                const ProgramVersion v = programVersion();
                in.major = v.major;
                in.minor = v.minor;
                in.revision = v.revision;
            };
            // The callback is stored in the form it captures, so a recreated form needs both
            // callbacks set again.
            form->printReport = [form](const tools::RadiatorPrintout &printout) {
                PrintRadiatorReport(printout, form);
            };
            *radiator = form;
        }
        showBeside(*radiator);
    });
}

} // namespace corvane
