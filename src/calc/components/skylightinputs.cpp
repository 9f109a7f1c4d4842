#include "calc/components/skylightinputs.h"

#include "calc/components/envelopeinputs.h"
#include "data/helpers.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"
#include "job/recalcflags.h"

namespace corvane {

namespace {

double number(const NodeRow &row, const char *column)
{
    return row.number(QLatin1String(column));
}

} // namespace

SkylightInputs SkylightInputsOf(const NodeRow &row)
{
    SkylightInputs sky;
    sky.name = row.name();
    if (IsUnsavedRow(row))
        return sky;
    sky.listOrder = int(number(row, nodecol::DDIndex));
    sky.construction = row.text(QLatin1String(nodecol::Type));
    sky.constructionPath = row.text(QLatin1String(nodecol::Construction));
    sky.width = number(row, nodecol::Width);
    sky.length = number(row, nodecol::Height);
    sky.angle = StoredNumber(row, nodecol::Angle);
    sky.nfrc = number(row, nodecol::isNFRC) != 0;
    sky.nfrcU = StoredNumber(row, nodecol::NFRCuvalue);
    sky.shgc = StoredNumber(row, nodecol::SHGC);
    sky.curbAreaKnown = Val(row.text(QLatin1String(nodecol::skyknownsa))) != 0;
    sky.hasShaft = Val(row.text(QLatin1String(nodecol::skyhaslight))) != 0;
    sky.curbConstruction = row.text(QLatin1String(nodecol::skycurbconst));
    sky.curbArea = number(row, nodecol::skycurbsa);
    sky.curbRValue = number(row, nodecol::skycurbrvalue);
    sky.shaftConstruction = row.text(QLatin1String(nodecol::skylightconst));
    sky.shaftHeight = StoredNumber(row, nodecol::skylightheight);
    sky.shaftRValue = number(row, nodecol::skylightrvalue);
    if (const std::optional<double> curb = StoredNumber(row, nodecol::CurbHeight))
        for (int height : kSkylightCurbHeights)
            if (int(*curb) == height)
                sky.curbHeight = height;
    // A direction outside North..Northwest (none stored yet) is none.
    if (const std::optional<double> direction = StoredNumber(row, nodecol::Direction);
        direction && int(*direction) >= 0 && int(*direction) <= 7)
        sky.direction = int(*direction);
    sky.heatingU = number(row, nodecol::HTGuValue);
    sky.coolingHtm = number(row, nodecol::CLGHTM);
    return sky;
}

ItemEdit EditOf(const SkylightInputs &sky, ComponentLoads *loads, bool lookUp)
{
    ItemEdit edit;
    edit.name = sky.name;
    edit.tag = QStringLiteral("skylight");
    edit.inputs = {
        {QLatin1String(nodecol::Type), sky.construction},
        {QLatin1String(nodecol::DDIndex), sky.listOrder},
        {QLatin1String(nodecol::Construction), sky.constructionPath},
        {QLatin1String(nodecol::Width), sky.width},
        {QLatin1String(nodecol::Height), sky.length},
        {QLatin1String(nodecol::Angle), sky.angle.value_or(0)},
        {QLatin1String(nodecol::NFRCuvalue), ValueOrNull(sky.nfrcU)},
        {QLatin1String(nodecol::SHGC), ValueOrNull(sky.shgc)},
        {QLatin1String(nodecol::isNFRC), sky.nfrc},
        {QLatin1String(nodecol::skyknownsa), sky.curbAreaKnown ? 1 : 0},
        {QLatin1String(nodecol::skyhaslight), sky.hasShaft ? 1 : 0},
        {QLatin1String(nodecol::skycurbconst), sky.curbConstruction},
        {QLatin1String(nodecol::skycurbsa), sky.curbArea},
        {QLatin1String(nodecol::skycurbrvalue), sky.curbRValue},
        {QLatin1String(nodecol::skylightconst), sky.shaftConstruction},
        {QLatin1String(nodecol::skylightheight), sky.shaftHeight.value_or(0)},
        {QLatin1String(nodecol::skylightrvalue), sky.shaftRValue},
    };
    // No height or direction chosen keeps the stored one.
    if (sky.curbHeight)
        edit.inputs.emplace_back(QLatin1String(nodecol::CurbHeight), *sky.curbHeight);
    if (sky.direction)
        edit.inputs.emplace_back(QLatin1String(nodecol::Direction), *sky.direction);
    edit.inputs.emplace_back(QLatin1String(nodecol::HTGuValue), sky.heatingU);
    edit.inputs.emplace_back(QLatin1String(nodecol::CLGHTM), sky.coolingHtm);
    edit.calculate = ConstructionCalculation(loads, lookUp);
    return edit;
}

ItemEdit StoreOnlyEditOf(const SkylightInputs &sky, const std::optional<NodeRow> &stored, Database &jobDb)
{
    ItemEdit edit = EditOf(sky, nullptr, false);
    const bool resized = stored
                         && (stored->isEmpty(QLatin1String(nodecol::Width))
                             || stored->isEmpty(QLatin1String(nodecol::Height))
                             || number(*stored, nodecol::Width) != sky.width
                             || number(*stored, nodecol::Height) != sky.length);
    edit.recalculate = resized;
    edit.calculate = [&jobDb](const QString &key) { MarkParentRecalc(jobDb, key); };
    return edit;
}

bool SkylightComplete(const SkylightInputs &sky)
{
    const bool sized = sky.width > 0 && sky.length > 0 && sky.angle.has_value();
    const bool construction = sky.nfrc ? sky.nfrcU.value_or(0) > 0 && sky.shgc.value_or(0) > 0
                                       : !sky.construction.isEmpty();
    const bool placed = sky.curbAreaKnown || (sky.direction && sky.curbHeight);
    return sized && construction && placed;
}

SkylightResults SkylightResultsOf(const NodeRow &row)
{
    SkylightResults results;
    results.heatingU = number(row, nodecol::HTGuValue);
    results.coolingHtm = number(row, nodecol::CLGHTM);
    results.shownHeatingU = RoundHalfUp(results.heatingU, 3);
    results.shownCoolingHtm = RoundHalfUp(results.coolingHtm, 2);
    results.heatingHtm = RoundHalfUp(number(row, nodecol::HTGHTM), 2);
    return results;
}

QString SkylightDescription(const Recordset &rs, const QString &levelList)
{
    const QStringList levels = levelList.split(QLatin1Char('|'));
    QString text = rs.field(QStringLiteral("Number")).text() + rs.field(QStringLiteral("number2")).text()
                   + QStringLiteral(" - ") + rs.field(levels.value(0)).text();
    for (int i = 1; i < levels.size(); ++i)
        text += BlankIfEqual(QStringLiteral(", ") + rs.field(levels[i]).text(), QStringLiteral(", NA"));
    return text;
}

} // namespace corvane
