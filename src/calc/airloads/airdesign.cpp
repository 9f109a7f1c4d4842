#include "airdesign.h"

#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"
#include "calc/design/jobdesign.h"
#include "calc/design/weathercities.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "job/jobrows.h"

namespace corvane {

namespace {

constexpr double kNotSet = -999;

// The temperature-difference inputs of the air-load item: its own partition
// differences and type (it is no component, so it is its own room) and its
// system's load month.
ItemTDInputs tdInputs(const JobRows &rows, int infId, int systemId)
{
    const auto inf = rows.node(infId);
    if (!inf)
        throw makeError(ErrorNumber::NoCurrentRecord);
    ItemTDInputs item;
    const Value w = inf->value(QLatin1String(nodecol::partwtd));
    const Value s = inf->value(QLatin1String(nodecol::partstd));
    item.partition = !w.isNull() && !s.isNull() && w.number() != kNotSet && s.number() != kNotSet;
    item.partitionWinter = w.number();
    item.partitionSummer = s.number();
    item.roomType = inf->text(QLatin1String(nodecol::Type));
    if (const auto system = rows.node(systemId); system && system->kind() == ItemKind::System)
        item.october = ToInt16(system->number(QLatin1String(nodecol::LoadMonth))) != 0;
    return item;
}

} // namespace

AirDesign ReadAirDesign(const JobRows &rows, int infId, int systemId, const AirDesignSources &sources)
{
    const ItemTDInputs item = tdInputs(rows, infId, systemId);
    const DesignConditions &dc = sources.design.conditions;
    const std::optional<WeatherCityRecord> city = JobWeatherCity(sources.jobDb, sources.weather);
    AirDesign d;
    d.elevation = city ? city->Elevation : 0.0;
    d.acf = AltitudeFactor(sources.mj8, d.elevation);
    // Outside a whole-job recalculation of the component loads: every fault
    // shows its message.
    HtdMessage everyFault;
    d.htd = HeatingTD(dc, item, everyFault);
    d.ctd = CoolingTD(dc, sources.design.tables(), item);
    d.grains = DesignGrains(dc, sources.design.tables(), city, item.october);
    d.winterOutdoor = dc.winterOutdoor;
    d.summerOutdoor = dc.summerOutdoor;
    d.winterIndoor = dc.winterIndoor;
    d.summerIndoor = dc.summerIndoor;
    return d;
}

} // namespace corvane
