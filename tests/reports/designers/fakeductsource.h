#pragma once
// Duct schedules and velocity limits held in memory for the sizing tests.

#include "reports/designers/ductsizing.h"

#include <QMap>

namespace corvane::testing {

class FakeDuctSource : public reports::DuctSizingSource {
public:
    std::optional<reports::DuctSchedule> schedule(const QString &name) override
    {
        ++lookups;
        if (!schedules.contains(name))
            return std::nullopt;
        return schedules.value(name);
    }
    std::optional<double> velocityLimit(const QString &option) override
    {
        if (!limits.contains(option))
            return std::nullopt;
        return limits.value(option);
    }

    // The defaults of the settings editor.
    void defaultLimits()
    {
        limits = {{"MinSaMainVel", 650}, {"MaxSaMainVel", 900}, {"MinSaRoomVel", 450}, {"MaxSaRoomVel", 900},
                  {"MinRaMainVel", 500}, {"MaxRaMainVel", 700}, {"MinRaRoomVel", 500}, {"MaxRaRoomVel", 700}};
    }

    QMap<QString, reports::DuctSchedule> schedules;
    QMap<QString, double> limits;
    int lookups = 0;
};

// Targets 700 / 600 (supply main / runout), 700 / 600 return, 110 CFM per
// run; the four schedule names given.
inline reports::DuctSizingSettings ductSettings(const QString &supplyMain, const QString &supplyRoom,
                                                const QString &returnMain, const QString &returnRoom,
                                                const QString &cfmPerRun = QStringLiteral("110"))
{
    reports::DuctSizingSettings s;
    s[1] = "700";
    s[2] = "600";
    s[7] = "700";
    s[8] = "600";
    s[13] = supplyMain;
    s[14] = supplyRoom;
    s[15] = returnMain;
    s[16] = returnRoom;
    s[21] = cfmPerRun;
    return s;
}

inline reports::DuctSchedule rectSchedule(double startHeight, double maxHeight, double heightStep, double startWidth,
                                          double maxWidth, double widthStep, const QString &type = "even")
{
    reports::DuctSchedule s;
    s.shape = "Rect.";
    s.typeNumber = type;
    s.startHeight = startHeight;
    s.maxHeight = maxHeight;
    s.heightStep = heightStep;
    s.startWidth = startWidth;
    s.maxWidth = maxWidth;
    s.widthStep = widthStep;
    return s;
}

inline reports::DuctSchedule roundSchedule(double diameterStep, const QString &type = "even")
{
    reports::DuctSchedule s;
    s.shape = "Round";
    s.typeNumber = type;
    s.startDiameter = 4;
    s.maxDiameter = 30;
    s.diameterStep = diameterStep;
    return s;
}

} // namespace corvane::testing
