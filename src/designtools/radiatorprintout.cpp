/*
 * Turns the gathered inputs into the finished texts of the printout, so that the report only has
 * to place strings. The headings become the first of its rows, and the report relies on that
 * position to tell them from the entries.
 */
#include "designtools/radiatorprintout.h"

#include "data/helpers.h"

namespace corvane::tools {

RadiatorPrintout BuildRadiatorPrintout(const RadiatorPrintInputs &in)
{
    RadiatorPrintout p;
    p.title = QStringLiteral("Corvane Report");
    if (!in.jobNumber.isEmpty())
        p.title += QStringLiteral(" - Job: ") + in.jobNumber;
    if (!in.customer.isEmpty())
        p.title += QStringLiteral(" - Customer: ") + in.customer;

    p.company = in.company;
    p.companyAddress = in.companyAddress + QStringLiteral(" - ") + in.companyCity + QStringLiteral(", ")
                       + in.companyState + QLatin1Char(' ') + in.companyZip;
    p.companyPhone = in.companyPhone + QStringLiteral(" - ") + in.companyEmail;

    p.customer = in.customer;
    p.address = in.address;
    // The separator is joined to the state or zip first and compared with the bare separator, so
    // an empty part leaves no stray comma or space.
    p.cityLine = in.city + BlankIfEqual(QStringLiteral(", ") + in.state, QStringLiteral(", "))
                 + BlankIfEqual(QLatin1Char(' ') + in.zip, QStringLiteral(" "));
    p.phone = in.phone;
    p.consultant = in.consultant;
    p.jobNumber = in.jobNumber;
    p.date = in.date;

    p.capacityLine = QStringLiteral("Estimated Radiator Capacities for ") + in.systemName + QStringLiteral(" = ")
                     + in.total + QStringLiteral(" BTUH");
    RadiatorRow heading;
    for (int c = 0; c < 11; ++c)
        heading[c] = radiatorHeadings().at(c);
    p.rows.push_back(heading);
    p.rows.insert(p.rows.end(), in.rows.begin(), in.rows.end());
    p.columnFractions = {0, 0.05, 0.07, 0.11, 0.11, 0.05, 0.05, 0.06, 0.05, 0.14, 0.08};
    // The first column gets 0.11 + 0.11 = 0.22; all eleven then add up to 0.99, just under the
    // full width.
    p.columnFractions[0] = p.columnFractions[3] + p.columnFractions[4];
    p.versionLine =
        QStringLiteral("Pellix Corvane Report Version %1.%2.%3").arg(in.major).arg(in.minor).arg(in.revision);
    return p;
}

} // namespace corvane::tools
