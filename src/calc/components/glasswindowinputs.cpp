/*
 * Carries a window between its stored row and the editor, in both directions. WindowInputsOf reads
 * the row into plain values, EditOf turns such values back into column writes plus a calculation
 * callback, and WindowResultsOf reads the calculated columns, so its figures are current only once
 * that calculation has stored them. The optional fields keep an empty cell apart from a stored 0.
 * WindowDescription stands apart from this path and builds the text for a picked construction.
 */
#include "calc/components/glasswindowinputs.h"

#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobservices.h"

namespace corvane {

WindowInputs WindowInputsOf(const NodeRow &row)
{
    WindowInputs window;
    window.name = row.name();
    // The other fields keep their struct defaults here, such as a sunScreen of 1 and sizes of 0,
    // so WindowComplete is false for such a window.
    if (IsUnsavedRow(row))
        return window;
    window.listOrder = int(row.number(QLatin1String(nodecol::DDIndex)));
    window.construction = row.text(QLatin1String(nodecol::Type));
    window.constructionPath = row.text(QLatin1String(nodecol::Construction));
    window.shadingPath = row.text(QLatin1String(nodecol::shadedd));
    window.nfrc = row.number(QLatin1String(nodecol::isNFRC)) != 0;
    window.heatingU = StoredNumber(row, nodecol::HTGuValue);
    window.nfrcU = StoredNumber(row, nodecol::NFRCuvalue);
    window.shgc = StoredNumber(row, nodecol::SHGC);
    window.q15 = StoredNumber(row, nodecol::Q15);
    // No sun screen stored: none (a multiplier of 1).
    window.sunScreen = StoredNumber(row, nodecol::Angle).value_or(1);
    window.shaded = StoredNumber(row, nodecol::shade);
    window.width = row.number(QLatin1String(nodecol::Width));
    window.height = row.number(QLatin1String(nodecol::Height));
    window.overhangWidth = row.number(QLatin1String(nodecol::overwidth));
    window.overhangDistance = row.number(QLatin1String(nodecol::overheight));
    return window;
}

ItemEdit EditOf(const WindowInputs &window, ComponentLoads *loads, bool recalculate)
{
    ItemEdit edit;
    edit.name = window.name;
    edit.tag = QStringLiteral("window");
    // Picks the U-value that goes to UValue; both ratings are still stored in their own columns.
    // With heatingU 0.55 and nfrcU 0.32, NFRC mode stores 0.32 and table mode 0.55. If the chosen
    // one is empty, UValue gets 0 and the other rating is not used instead.
    const std::optional<double> countedU = window.nfrc ? window.nfrcU : window.heatingU;
    edit.inputs = {
        {QLatin1String(nodecol::shade), window.shaded.value_or(0)},
        {QLatin1String(nodecol::DDIndex), window.listOrder},
        {QLatin1String(nodecol::Type), window.construction},
        {QLatin1String(nodecol::Construction), window.constructionPath},
        {QLatin1String(nodecol::shadedd), window.shadingPath},
        {QLatin1String(nodecol::HTGuValue), ValueOrNull(window.heatingU)},
        {QLatin1String(nodecol::NFRCuvalue), ValueOrNull(window.nfrcU)},
        {QLatin1String(nodecol::Angle), window.sunScreen},
        {QLatin1String(nodecol::Q15), ValueOrNull(window.q15)},
        {QLatin1String(nodecol::isNFRC), window.nfrc},
        {QLatin1String(nodecol::UValue), countedU.value_or(0)},
        // The overhang inputs always count.
        {QLatin1String(nodecol::dooverhang), true},
        {QLatin1String(nodecol::overwidth), window.overhangWidth},
        {QLatin1String(nodecol::overheight), window.overhangDistance},
        {QLatin1String(nodecol::Width), window.width},
        {QLatin1String(nodecol::Height), window.height},
        {QLatin1String(nodecol::seswindowarea), window.width * window.height},
    };
    // From the standard table the SHGC is the table's, which the
    // construction lookup stores: an SHGC field left empty or 0 (hidden
    // then, and never filled on a window entered from the table) leaves it
    // as stored instead of storing Null or 0. In NFRC mode it is the user's
    // rating, whatever it holds.
    if (window.nfrc || window.shgc.value_or(0) > 0)
        edit.inputs.push_back({QLatin1String(nodecol::SHGC), ValueOrNull(window.shgc)});
    edit.recalculate = recalculate;
    // The lambda holds the bare pointer, so the loads object must outlive the edit. With a null
    // pointer the calculation does nothing, and the inputs are listed all the same.
    edit.calculate = [loads](const QString &key) {
        if (loads)
            loads->CalcNodeLoad(key);
    };
    return edit;
}

bool WindowComplete(const WindowInputs &window)
{
    // Zero and negative sizes both count as incomplete. The U-values and the SHGC are not looked
    // at.
    return !window.construction.isEmpty() && window.width > 0 && window.height > 0;
}

WindowResults WindowResultsOf(const NodeRow &row)
{
    WindowResults results;
    results.heatingU = StoredNumber(row, nodecol::HTGuValue);
    results.shadedHtm = StoredNumber(row, nodecol::CLGHTMNorth);
    results.heatingHtm = StoredNumber(row, nodecol::HTGHTM);
    const double sens = row.number(QLatin1String(nodecol::CoolLoadSens));
    const double w = row.number(QLatin1String(nodecol::Width));
    const double h = row.number(QLatin1String(nodecol::Height));
    // A load of 1000 over 3 x 5 ft is 66.666..., shown as 66.67. The size tests also keep the
    // division away from a zero area.
    if (sens > 0 && w > 0 && h > 0)
        results.coolingHtm = RoundHalfUp(sens / (w * h), 2); // two decimals, as the row keeps an HTM
    else
        results.coolingHtm = StoredNumber(row, nodecol::CLGHTM);
    return results;
}

QString WindowDescription(const Recordset &rs, const QString &levelList, const QString &pathText)
{
    // A name that is not a field of the recordset reads as empty text. In the loop below such a
    // level still adds its separator, since only "NA" is left out.
    const auto column = [&rs](const QString &name) { return rs.hasField(name) ? rs.field(name).text() : QString(); };
    QString text;
    if (rs.hasField(QStringLiteral("Number")))
        text = column(QStringLiteral("Number")) + column(QStringLiteral("number2")) + QStringLiteral(" - ");
    // Splitting an empty text gives a list of one empty entry, so levels.last() below has an
    // element even when no levels are passed.
    const QStringList levels = levelList.split(QLatin1Char('|'));
    const QStringList path = pathText.split(QLatin1Char('|'));
    // Stops before the last level, which takes no separator. The values Clear, NA and Bronze give
    // "Clear, Bronze".
    for (int i = 0; i + 1 < levels.size(); ++i) {
        // The correction text is the second part of the path wherever that level stands in the
        // list, and empty when the path has fewer than two parts.
        const QString part = (levels[i] == QLatin1String("Correction") ? path.value(1) : column(levels[i]))
                             + QStringLiteral(", ");
        if (part != QLatin1String("NA, "))
            text += part;
    }
    const QString last = column(levels.last());
    if (last != QLatin1String("NA"))
        text += last;
    return text;
}

} // namespace corvane
