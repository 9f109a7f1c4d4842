/*
 * Checks the four design temperatures against per-field ranges, and stops a calculation when one
 * of them is not finite, using the first problem found as the error text.
 */
#include "designconditions.h"
#include "designtemperatures.h"

#include "data/errors.h"

#include <cmath>

namespace corvane {

std::optional<QString> DesignTemperatureProblem(const DesignConditions &dc)
{
    static constexpr struct {
        double DesignConditions::*value;
        QString DesignConditions::*text;
        const char *field;
        double low;
        double high;
    } kFields[] = {
        {&DesignConditions::winterOutdoor, &DesignConditions::winterOutdoorText, "winter outdoor", -80, 130},
        {&DesignConditions::summerOutdoor, &DesignConditions::summerOutdoorText, "summer outdoor", -80, 130},
        {&DesignConditions::winterIndoor, &DesignConditions::winterIndoorText, "winter indoor", 40, 100},
        {&DesignConditions::summerIndoor, &DesignConditions::summerIndoorText, "summer indoor", 40, 100},
    };
    for (const auto &f : kFields) {
        const double x = dc.*f.value;
        // Written as a test for being inside the range because NaN fails both comparisons and so
        // is reported; both limits are allowed, so 130 outdoors passes.
        if (x >= f.low && x <= f.high)
            continue;
        const QString text = (dc.*f.text).trimmed();
        const QString shown = text.isEmpty() ? QStringLiteral("is empty") : QStringLiteral("holds \"%1\"").arg(text);
        return QStringLiteral("The %1 design temperature %2, which is not a number from %3 to %4 °F. Enter it in the "
                              "job information; the loads were not recalculated.")
            .arg(QLatin1String(f.field), shown)
            .arg(f.low)
            .arg(f.high);
    }
    return std::nullopt;
}

void RequireFiniteDesignTemperatures(const DesignConditions &dc)
{
    // Infinity and NaN throw here, but a finite 200 outdoors passes, though
    // DesignTemperatureProblem would report it. The message names the first field out of range,
    // which may be another than the one that tripped this test.
    for (const double x : {dc.winterOutdoor, dc.summerOutdoor, dc.winterIndoor, dc.summerIndoor})
        if (!std::isfinite(x))
            throw Error(ErrorNumber::TypeMismatch, DesignTemperatureProblem(dc).value_or(QString()),
                        QStringLiteral("Corvane"));
}

} // namespace corvane
