#include "airdesign.h"

#include "calc/design/designconditions.h"
#include "calc/design/designquantities.h"
#include "calc/design/designtds.h"
#include "job/nodekey.h"

namespace corvane {

AirDesign ReadAirDesign(int infId)
{
    const QString key = NodeKey(infId);
    const DesignConditions &dc = designConditions();
    AirDesign d;
    d.acf = GetAltitudeFactor();
    d.htd = GetHeatingTD(key);
    d.ctd = GetCoolingTD(key);
    d.grains = GetDesignGrains(key);
    d.winterOutdoor = dc.winterOutdoor;
    d.summerOutdoor = dc.summerOutdoor;
    d.winterIndoor = dc.winterIndoor;
    d.summerIndoor = dc.summerIndoor;
    d.elevation = GetElevation();
    return d;
}

} // namespace corvane
