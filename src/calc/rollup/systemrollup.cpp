/*
 * Computes one system's heating, sensible and latent cooling totals in memory, then writes back
 * the rows whose figures changed. Both passes work on Item records held by id: CSChild fills them
 * from the leaves upward, and RollUpSystem reads the room and zone totals as base figures before
 * it replaces them with final ones. The order is therefore fixed: run() once, which makes both
 * passes, then store(). Until store() the job's rows stay as they were.
 */
#include "calc/rollup/systemrollup.h"

#include "calc/rollup/jobindex.h"
#include "calc/rollup/rollup.h"
#include "calc/design/storedinputs.h"
#include "data/numbers.h"
#include "data/schema/nodecolumns.h"
#include "data/errors.h"

#include <cmath>

namespace corvane {

namespace {

// CSChild compares these with the Type of a wall's parent, letter for letter. A room of another
// Type adds to neither exposure area and so takes no infiltration share.
const QLatin1String kHeatedNotCooled("Heated, not Cooled Area");
const QLatin1String kCooledNotHeated("Cooled, not Heated Area");
const QLatin1String kConditioned("Conditioned Area");

// The system's own items that the summation leaves out.
bool isAirLoadItem(const QString &tag)
{
    return tag == QLatin1String("inf") || tag == QLatin1String("vent") || tag == QLatin1String("duct");
}

double whole(double x)
{
    return RoundHalfUp(x, 0);
}

// The gross area of the exterior above-grade walls of the rooms at or below
// the item, whatever the rooms' types.
double aboveGradeWallArea(const JobIndex &index, int id)
{
    // The sum is the divisor of the rooms' infiltration shares, so walls in rooms of no matching
    // Type still enlarge it: with 200 in conditioned rooms and 100 in such others, the conditioned
    // rooms together take 200 / 300 of the infiltration and the rest goes to no room.
    double sum = 0;
    for (const NodeRow *child : index.children(id)) {
        const QString tag = child->tag();
        if (tag == QLatin1String("wall")) {
            if (IsExposedWall(*child))
                sum += index.number(*child, nodecol::Length) * index.number(*child, nodecol::Height);
        } else if (tag == QLatin1String("zone") || tag == QLatin1String("room")) {
            sum += aboveGradeWallArea(index, child->id());
        }
    }
    return sum;
}

} // namespace

const QStringList &RollUpColumns()
{
    static const QStringList columns = [] {
        QStringList names;
        using namespace nodecol;
        for (const char *name :
             {Type,           HeatLoad,      CoolLoadSens, CoolLoadLat,   partstd,      partwtd,       Construction,
              Length,         Height,        AEDPeak,      floortype,     VAV,          ventheat,      ventcoolsens,
              ventcoollat,    ductheat1,     ductheat2,    ductheat3,     ductheat4,    ductcoolsens1, ductcoolsens2,
              ductcoolsens3,  ductcoolsens4, ductcoollat1, ductcoollat2,  ductcoollat3, ductcoollat4,  snHeatLoad,
              snCoolLoadSens, snCoolLoadLat, TotalHeat,    totalcoolsens, totalcoollat, InfHeat,       InfCoolSens,
              InfCoolLat,     RLRH,          RLRC,         Sysheat,       SysCoolSens,  SysCoolLat,    ductheat,
              ductcoolsens,   ductcoollat,   AEDExcursion, AEDMessage,    NomTonTotal,  NomTonSens})
            names << QLatin1String(name);
        for (int hour = kFirstAedHour; hour <= kLastAedHour; ++hour)
            names << QStringLiteral("aed%1").arg(hour);
        return names;
    }();
    return columns;
}

bool IsExposedWall(const NodeRow &wall)
{
    if (wall.number(QLatin1String(nodecol::partstd)) != -999 || wall.number(QLatin1String(nodecol::partwtd)) != -999)
        return false;
    // The match is case-sensitive. A construction without the words Basement Wall passes at once;
    // one with them passes when it also holds Above Grade.
    const QString construction = wall.text(QLatin1String(nodecol::Construction));
    return !construction.contains(QLatin1String("Basement Wall"))
           || construction.contains(QLatin1String("Above Grade"));
}

// The column is matched by pointer, not by text, so callers must pass the nodecol constants
// themselves. A later set replaces the value in place, which is how the system pass overrides the
// summation's totals before they are stored.
void SystemRollUp::Item::set(const char *column, const Value &value)
{
    for (auto &result : results) {
        if (result.first == column) {
            result.second = value;
            return;
        }
    }
    results.emplace_back(column, value);
}

// The index and the infiltration row are held by reference and must outlive this object.
SystemRollUp::SystemRollUp(const JobIndex &index, int systemId, const NodeRow &infRow)
    : m_index(index)
    , m_systemId(systemId)
    , m_inf(infRow)
{
}

// Makes the record on first use and returns the same one afterwards. An id the index does not know
// throws, so callers use row without a test.
SystemRollUp::Item &SystemRollUp::item(int id)
{
    Item &it = m_items[id];
    if (!it.row) {
        it.row = m_index.node(id);
        if (!it.row)
            throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("The job has no item %1.").arg(id),
                        QStringLiteral("RollUpLoads"));
        // A room keeps the infiltration shares it holds when the system has
        // no exterior wall area to share by.
        it.inf = {m_index.number(*it.row, nodecol::InfHeat), m_index.number(*it.row, nodecol::InfCoolSens),
                  m_index.number(*it.row, nodecol::InfCoolLat)};
    }
    return it;
}

void SystemRollUp::run(double &heat, double &sens, double &lat, bool baseLoadsOnly)
{
    const NodeRow &system = *item(m_systemId).row;
    double sumHeat = 0;
    double sumSens = 0;
    double sumLat = 0;
    double heatArea = 0;
    double coolArea = 0;
    AedHours systemHours;
    AedHours zoneHours;
    CSChild(m_systemId, sumHeat, sumSens, sumLat, m_index.number(system, nodecol::HeatLoad),
            m_index.number(system, nodecol::CoolLoadSens), m_index.number(system, nodecol::CoolLoadLat),
            m_index.number(m_inf, nodecol::HeatLoad), m_index.number(m_inf, nodecol::CoolLoadSens),
            m_index.number(m_inf, nodecol::CoolLoadLat), aboveGradeWallArea(m_index, m_systemId), heatArea, coolArea,
            QString(), systemHours, zoneHours);
    heat = sumHeat;
    sens = sumSens;
    lat = sumLat;
    RollUpSystem(heat, sens, lat, baseLoadsOnly);
}

// Children come first: when a room is reached its walls have already filled heatArea and coolArea,
// and when a zone or the system is reached its glass has filled the hour sums. The item's total is
// added to sum*, the parent's running child sums.
void SystemRollUp::CSChild(int nodeId, double &sumHeat, double &sumSens, double &sumLat, double ownHeat, double ownSens,
                           double ownLat, double infHeat, double infSens, double infLat, double wallArea,
                           double &heatArea, double &coolArea, const QString &parentType, AedHours &systemHours,
                           AedHours &zoneHours)
{
    Item &it = item(nodeId);
    const NodeRow &row = *it.row;
    const QString tag = row.tag();
    // Emptied on the way in, so that the test on the way out sees this zone's glass alone; the
    // system's sum runs on over the whole walk.
    if (tag == QLatin1String("zone"))
        zoneHours.clear();

    double childHeat = 0;
    double childSens = 0;
    double childLat = 0;
    const QString type = m_index.text(row, nodecol::Type);
    for (const NodeRow *child : m_index.children(nodeId)) {
        // Infiltration comes in through the rooms' shares, ventilation and ducts through the
        // system pass, so these items stay out of the child sums.
        if (isAirLoadItem(child->tag()))
            continue;
        CSChild(child->id(), childHeat, childSens, childLat, m_index.number(*child, nodecol::HeatLoad),
                m_index.number(*child, nodecol::CoolLoadSens), m_index.number(*child, nodecol::CoolLoadLat), infHeat,
                infSens, infLat, wallArea, heatArea, coolArea, type, systemHours, zoneHours);
    }

    double shareHeat = 0;
    double shareSens = 0;
    double shareLat = 0;
    if (tag == QLatin1String("room")) {
        // Without exterior wall area there is nothing to divide by: the shares stay 0 and the
        // three columns are not set.
        if (wallArea > 0) {
            // A conditioned room with 200 of the system's 800 wall area takes a quarter: 4000 of
            // heating infiltration gives it 200 / 800 * 4000 = 1000.
            shareHeat = heatArea / wallArea * infHeat;
            shareSens = coolArea / wallArea * infSens;
            shareLat = coolArea / wallArea * infLat;
            it.inf = {whole(shareHeat), whole(shareSens), whole(shareLat)};
            it.set(nodecol::InfHeat, it.inf[0]);
            it.set(nodecol::InfCoolSens, it.inf[1]);
            it.set(nodecol::InfCoolLat, it.inf[2]);
        }
        // The pair serves the next room too, so it must start again from 0 even when no share was
        // worked out.
        heatArea = 0;
        coolArea = 0;
    } else if (tag == QLatin1String("wall")) {
        if (IsExposedWall(row)) {
            const double area = m_index.number(row, nodecol::Length) * m_index.number(row, nodecol::Height);
            if (parentType == kHeatedNotCooled || parentType == kConditioned)
                heatArea += area;
            if (parentType == kCooledNotHeated || parentType == kConditioned)
                coolArea += area;
        }
    } else if (tag == QLatin1String("window") || tag == QLatin1String("skylight")) {
        // Glass in a room directly under the system lands in zoneHours as well, without effect, as
        // the next zone empties it first.
        AddGlassHours(row, systemHours);
        AddGlassHours(row, zoneHours);
    } else if (tag == QLatin1String("zone") || tag == QLatin1String("system")) {
        // The zone and system test looks at the twelve hours of the average.
        const AedFigures f = AedTest(tag == QLatin1String("zone") ? zoneHours : systemHours, kLastAedHour - 1);
        it.aedExcursion = f.excursion;
        it.set(nodecol::AEDExcursion, f.excursion);
        it.set(nodecol::AEDMessage, f.excursion > 0 ? AedMessage(f.level) : QString());
    }

    it.set(nodecol::snCoolLoadLat, childLat);
    it.set(nodecol::snHeatLoad, childHeat);
    it.set(nodecol::snCoolLoadSens, childSens);
    // The system's own loads are left out because the system pass adds them, and the rooms' ratios
    // need a base without them. A room with 100 of its own, 900 below it and a share of 50 comes
    // to 1050.
    if (tag == QLatin1String("room"))
        it.total = {ownHeat + childHeat + shareHeat, ownSens + childSens + shareSens, ownLat + childLat + shareLat};
    else if (tag == QLatin1String("system"))
        it.total = {childHeat, childSens, childLat};
    else
        it.total = {ownHeat + childHeat, ownSens + childSens, ownLat + childLat};
    it.set(nodecol::TotalHeat, it.total[0]);
    it.set(nodecol::totalcoolsens, it.total[1]);
    it.set(nodecol::totalcoollat, it.total[2]);
    sumHeat += it.total[0];
    sumSens += it.total[1];
    sumLat += it.total[2];
    // Noted after the children, so store() writes an item later than everything below it.
    m_storeOrder.push_back(nodeId);
}

struct SystemRollUp::SystemLoads {
    double baseHeat = 0;
    double baseSens = 0;
    double ownHeat = 0;
    double ownSens = 0;
    double ownLat = 0;
    double ventHeat = 0;
    double ventSens = 0;
    double ventLat = 0;
    double ductHeat = 0;
    double ductSens = 0;
    double ductLat = 0;

    // The room's total must still be the summation's when a ratio is taken. A base of 0 or less
    // gives ratio 0 instead of a division.
    double heatingRatio(const Item &room) const { return baseHeat > 0 ? room.total[0] / baseHeat : 0; }
    double coolingRatio(const Item &room) const { return baseSens > 0 ? room.total[1] / baseSens : 0; }
};

// Meant for one call per room: the ratios come from the base total, which the last step replaces.
// With a base heating load of 40000, a room of 10000 has rh 0.25 and takes 500 of a system load of
// 2000.
void SystemRollUp::shareToRoom(Item &room, const SystemLoads &s, double adjustment, bool storeAdjustment)
{
    const double rh = s.heatingRatio(room);
    const double rc = s.coolingRatio(room);
    room.set(nodecol::RLRH, rh);
    room.set(nodecol::RLRC, rc);
    // Each share is rounded by itself for its column, so the columns need not add up to the total:
    // shares of 10.4, 10.4 and 10.4 show as 10 each but add 31.2 to the sum before its rounding.
    room.set(nodecol::Sysheat, whole(rh * s.ownHeat));
    room.set(nodecol::SysCoolSens, whole(s.ownSens * rc));
    room.set(nodecol::SysCoolLat, whole(s.ownLat * rc));
    room.set(nodecol::ventheat, whole(rh * s.ventHeat));
    room.set(nodecol::ventcoolsens, whole(s.ventSens * rc));
    room.set(nodecol::ventcoollat, whole(s.ventLat * rc));
    room.set(nodecol::ductheat, whole(rh * s.ductHeat));
    room.set(nodecol::ductcoolsens, whole(rc * s.ductSens));
    room.set(nodecol::ductcoollat, whole(rc * s.ductLat));
    // When not stored, the adjustment still enters the sensible total and the column keeps what
    // the row holds.
    if (storeAdjustment)
        room.set(nodecol::AEDExcursion, adjustment);
    // The unrounded shares are added and the sum rounded once.
    room.total = {whole(room.total[0] + rh * s.ownHeat + rh * s.ventHeat + rh * s.ductHeat),
                  whole(room.total[1] + s.ownSens * rc + s.ventSens * rc + rc * s.ductSens + adjustment),
                  whole(room.total[2] + s.ownLat * rc + s.ventLat * rc + rc * s.ductLat)};
    room.set(nodecol::TotalHeat, room.total[0]);
    room.set(nodecol::totalcoolsens, room.total[1]);
    room.set(nodecol::totalcoollat, room.total[2]);
}

// Needs the totals left by CSChild. The incoming heat, sens and lat are not read; the base comes
// from the system's item.
void SystemRollUp::RollUpSystem(double &heat, double &sens, double &lat, bool baseLoadsOnly)
{
    Item &system = item(m_systemId);
    const NodeRow &row = *system.row;
    const std::array<double, 3> base = system.total;
    // A system without loads below it (no rooms yet, or all removed) carries
    // no system-level loads either: its results are zeros rather than what
    // an earlier roll-up left.
    const bool noBaseLoads = base[0] == 0 && base[1] == 0 && base[2] == 0;

    SystemLoads s;
    s.baseHeat = base[0];
    s.baseSens = base[1];
    s.ownHeat = m_index.number(row, nodecol::HeatLoad);
    s.ownSens = m_index.number(row, nodecol::CoolLoadSens);
    s.ownLat = m_index.number(row, nodecol::CoolLoadLat);
    s.ventHeat = m_index.number(m_inf, nodecol::ventheat);
    s.ventSens = m_index.number(m_inf, nodecol::ventcoolsens);
    s.ventLat = m_index.number(m_inf, nodecol::ventcoollat);
    std::array<double, 3> inf = {m_index.number(m_inf, nodecol::HeatLoad), m_index.number(m_inf, nodecol::CoolLoadSens),
                                 m_index.number(m_inf, nodecol::CoolLoadLat)};

    std::array<double, 3> totals = base;
    // With baseLoadsOnly the system's totals stay at the base and the duct sums at 0; the rooms
    // below still take their shares of the system's own and ventilation loads.
    if (!baseLoadsOnly) {
        totals[0] += s.ownHeat + s.ventHeat;
        totals[1] += s.ownSens + system.aedExcursion + s.ventSens;
        totals[2] += s.ownLat + s.ventLat;
        // Duct runs: a share of the base heating load less the radiant
        // floors, a share of the whole base sensible load, and a latent load
        // as the air-load calculation stored it.
        const double radiant = GetRadiantFloorLoad(m_index, m_systemId);
        using namespace nodecol;
        const char *const heatColumns[] = {ductheat1, ductheat2, ductheat3, ductheat4};
        const char *const sensColumns[] = {ductcoolsens1, ductcoolsens2, ductcoolsens3, ductcoolsens4};
        const char *const latColumns[] = {ductcoollat1, ductcoollat2, ductcoollat3, ductcoollat4};
        for (int run = 0; run < 4; ++run) {
            // Each run is rounded before it is added. A base of 50000 with 10000 radiant and a
            // fraction of 0.1 gives whole(40000 * 0.1) = 4000.
            s.ductHeat += whole((base[0] - radiant) * m_index.number(m_inf, heatColumns[run]));
            s.ductSens += whole(base[1] * m_index.number(m_inf, sensColumns[run]));
            s.ductLat += m_index.number(m_inf, latColumns[run]);
        }
        totals[0] += s.ductHeat;
        totals[1] += s.ductSens;
        totals[2] += s.ductLat;
    }
    // The system's own loads need no clearing in s: with zero bases both ratios are 0, so no room
    // takes a part of them.
    if (noBaseLoads) {
        totals = {0, 0, 0};
        inf = {0, 0, 0};
        s.ventHeat = s.ventSens = s.ventLat = 0;
        s.ductHeat = s.ductSens = s.ductLat = 0;
    }
    heat = whole(totals[0]);
    sens = whole(totals[1]);
    lat = whole(totals[2]);

    const bool vav = ToInt16(m_index.number(row, nodecol::VAV)) == 1;
    for (const NodeRow *child : m_index.children(m_systemId)) {
        const QString tag = child->tag();
        if (tag == QLatin1String("room")) {
            Item &room = item(child->id());
            shareToRoom(room, s, whole(GetAEDExcursion(m_index, child->id())), true);
        } else if (tag == QLatin1String("zone")) {
            Item &zone = item(child->id());
            const double zoneBaseSens = zone.total[1];
            std::array<double, 3> zoneTotal{};
            std::array<double, 3> zoneInf{};
            for (const NodeRow *zoneChild : m_index.children(child->id())) {
                if (zoneChild->tag() != QLatin1String("room"))
                    continue;
                Item &room = item(zoneChild->id());
                // Must come before shareToRoom(), which replaces the room's base total.
                const double zoneShare = s.baseSens > 0 && zoneBaseSens > 0 ? room.total[1] / zoneBaseSens : 0;
                // Rooms of a variable air volume system take their whole
                // glass peak; the others their excursion.
                const double adjustment = vav ? whole(SumGlassAEDPeak(m_index, zoneChild->id()))
                                              : whole(GetAEDExcursion(m_index, zoneChild->id()));
                shareToRoom(room, s, adjustment, !vav);
                // The zone carries each room's adjustment weighted by the
                // room's part of the zone's base sensible load.
                zoneTotal[0] = whole(zoneTotal[0] + room.total[0]);
                // For a room holding 0.25 of the zone's base, with an adjustment of 400 and a
                // total of 7400, the zone adds 7400 - 400 + 0.25 * 400 = 7100.
                zoneTotal[1] = whole(zoneTotal[1] + room.total[1] - adjustment + zoneShare * adjustment);
                zoneTotal[2] = whole(zoneTotal[2] + room.total[2]);
                // room.inf holds the fresh shares, or the stored ones when there was no wall area
                // to share by.
                for (std::size_t i = 0; i < 3; ++i)
                    zoneInf[i] = whole(zoneInf[i] + room.inf[i]);
            }
            zone.total = zoneTotal;
            zone.set(nodecol::TotalHeat, zoneTotal[0]);
            zone.set(nodecol::totalcoolsens, zoneTotal[1]);
            zone.set(nodecol::totalcoollat, zoneTotal[2]);
            zone.set(nodecol::InfHeat, zoneInf[0]);
            zone.set(nodecol::InfCoolSens, zoneInf[1]);
            zone.set(nodecol::InfCoolLat, zoneInf[2]);
        }
    }

    system.total = {heat, sens, lat};
    system.set(nodecol::InfHeat, inf[0]);
    system.set(nodecol::InfCoolSens, inf[1]);
    system.set(nodecol::InfCoolLat, inf[2]);
    system.set(nodecol::ventheat, s.ventHeat);
    system.set(nodecol::ventcoolsens, s.ventSens);
    system.set(nodecol::ventcoollat, s.ventLat);
    system.set(nodecol::ductheat, whole(s.ductHeat));
    system.set(nodecol::ductcoolsens, whole(s.ductSens));
    system.set(nodecol::ductcoollat, whole(s.ductLat));
    system.set(nodecol::TotalHeat, heat);
    system.set(nodecol::totalcoolsens, sens);
    system.set(nodecol::totalcoollat, lat);
    // Sensible 30000 and latent 6000 give 36000 / 12000 = 3.00 here and 30000 / 12000 = 2.50
    // below.
    system.set(nodecol::NomTonTotal, RoundHalfUp((sens + lat) / 12000, 2));
    system.set(nodecol::NomTonSens, RoundHalfUp(sens / 12000, 2));
}

int SystemRollUp::store(JobRows &rows) const
{
    int written = 0;
    for (const int id : m_storeOrder) {
        const Item &it = m_items.at(id);
        std::vector<ColumnValue> changed;
        for (const auto &[column, value] : it.results) {
            if (!(m_index.value(*it.row, column) == value))
                changed.emplace_back(QLatin1String(column), value);
        }
        if (changed.empty())
            continue;
        // A total that is not a finite number is never stored: the system's
        // pass fails, naming the item and the column.
        for (const ColumnValue &result : changed) {
            // Text results, such as the AED message, have no number to test. The check is made
            // item by item, so rows earlier in the order are already written when it throws.
            const Value::Kind kind = result.second.kind();
            if ((kind == Value::Kind::Double || kind == Value::Kind::Integer) && !std::isfinite(result.second.number()))
                throw Error(ErrorNumber::Overflow,
                            QStringLiteral("Overflow: the total %1 of item n%2 \"%3\" would be %4.")
                                .arg(result.first)
                                .arg(id)
                                .arg(it.row->name(), StoredValueText(result.second)),
                            QStringLiteral("RollUpLoads"));
        }
        rows.write(id, changed);
        ++written;
    }
    return written;
}

} // namespace corvane
