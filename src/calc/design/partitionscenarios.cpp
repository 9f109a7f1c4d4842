#include "calc/design/partitionscenarios.h"

#include "calc/design/jobinforecord.h"
#include "data/numbers.h"

#include <array>

namespace corvane {

bool IsPartitionPair(const Value &partstd, const Value &partwtd)
{
    const auto set = [](const Value &v) {
        // A number is never blank text: only text is read as text here.
        const bool text = v.kind() == Value::Kind::Text || v.kind() == Value::Kind::Blob;
        return !v.isNull() && (!text || !v.text().trimmed().isEmpty()) && v.number() != kNotPartition;
    };
    return set(partstd) && set(partwtd);
}

ScenarioTemperatures ReadScenarioTemperatures(Database &jobDb)
{
    ScenarioTemperatures t;
    const auto info = ReadWorkingJobInfo(jobDb);
    if (!info)
        return t;
    t.summerOutdoor = ToInt16(Val(info->summeroutdoor.text()));
    t.summerIndoor = ToInt16(Val(info->idesignsum.text()));
    t.winterOutdoor = ToInt16(Val(info->winteroutdoor.text()));
    t.winterIndoor = ToInt16(Val(info->idesignwin.text()));
    return t;
}

QString PartitionScenarioCaption(int scenario)
{
    static const std::array<const char *, kPartitionScenarioCount> captions{"Garage 1", "Garage 2", "Sunroom 1",
                                                                            "Sunroom 2"};
    return scenario >= 0 && scenario < kPartitionScenarioCount ? QString::fromLatin1(captions[scenario]) : QString();
}

std::optional<PartitionTDs> ScenarioTDs(int scenario, const ScenarioTemperatures &t, const QString &dailyRange)
{
    // Summer offsets of the adjacent space over the outdoor design temperature
    // for a low, medium and high daily range.
    struct Row {
        int low, medium, high, winterExtra;
    };
    static const std::array<Row, kPartitionScenarioCount> rows{
        {{22, 17, 12, 0}, {11, 6, 1, -5}, {27, 22, 17, 0}, {14, 9, 4, 0}}};
    if (scenario < 0 || scenario >= kPartitionScenarioCount)
        return std::nullopt;
    const Row &row = rows[scenario];
    // The range letter as the other temperature-difference rules read it:
    // a user's city may hold it in lower case.
    const QString range = dailyRange.toUpper();
    int offset;
    if (range == QLatin1String("L"))
        offset = row.low;
    else if (range == QLatin1String("M"))
        offset = row.medium;
    else if (range == QLatin1String("H"))
        offset = row.high;
    else
        return std::nullopt;
    PartitionTDs tds;
    tds.summer = ToInt16(double(t.summerOutdoor) + offset - t.summerIndoor);
    tds.winter = ToInt16(double(t.winterIndoor) - t.winterOutdoor + row.winterExtra);
    return tds;
}

QString NoCityForScenarioMessage()
{
    return QStringLiteral("The garage and sunroom scenarios need the job's weather city for their summer "
                          "temperature. Choose the city on the job information form, then tick the scenario again.");
}

} // namespace corvane
