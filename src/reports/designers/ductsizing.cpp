/*
 * Turns a row's airflow into the size texts and velocities of its supply and return ducts.
 * SizeRowDucts runs sizeTask for the supply and then the return; sizeTask looks up its settings
 * entries and schedule, derives the required area from airflow and target velocity, and hands it
 * to rectangular or round. Those pick a first size that covers the area, then step it down or up
 * against the limits in LimitCheck. The sizer remembers missing schedule names between calls, so a
 * name is reported once.
 */
#include "reports/designers/ductsizing.h"

#include "data/errors.h"
#include "data/numbers.h"
#include "data/prompt.h"

#include <QStringList>

#include <cmath>

namespace corvane::reports {

namespace {

constexpr double kPi = 3.14159; // the value the duct tables were made with
constexpr double kSquareInchesPerSquareFoot = 144;
constexpr int kLargestSize = 32767; // sizes and velocities are 16-bit

const QString kSource = QStringLiteral("arCFMReport");

// What one task reads from the settings.
struct TaskSettings {
    // Both entries are indexes into DuctSizingSettings: one holds the schedule's name, the other
    // the target velocity.
    int scheduleEntry;
    int targetEntry;
    QString minOption;
    QString maxOption;
    bool runout;
};

[[noreturn]] void divisionByZero(const QString &what)
{
    throw Error(ErrorNumber::DivisionByZero, QStringLiteral("Division by zero: %1 is 0.").arg(what), kSource);
}

// A whole number of the sizing: halves to even, overflow past 16 bits.
int whole(double x)
{
    return ToInt16(x);
}

// The two velocity limits of a task, each read from the settings once, when
// first needed: the sizing loops test them at every step.
class LimitCheck {
public:
    LimitCheck(DuctSizingSource &source, const QString &minOption, const QString &maxOption)
        : m_source(source)
        , m_min(minOption)
        , m_max(maxOption)
    {
    }
    // A limit whose settings row is missing counts as not met.
    bool meetsMinimum(int velocity) const
    {
        const auto limit = read(m_min, m_minValue);
        return limit && *limit <= velocity;
    }
    bool meetsMaximum(int velocity) const
    {
        const auto limit = read(m_max, m_maxValue);
        return limit && *limit >= velocity;
    }

private:
    using Limit = std::optional<double>;
    Limit read(const QString &option, std::optional<Limit> &cached) const
    {
        // The outer optional tells whether the source was asked, the inner one whether the row
        // exists, so a missing row is remembered too and not looked up again at the next step.
        if (!cached)
            cached = m_source.velocityLimit(option);
        return *cached;
    }

    DuctSizingSource &m_source;
    QString m_min;
    QString m_max;
    mutable std::optional<Limit> m_minValue;
    mutable std::optional<Limit> m_maxValue;
};

int velocityOf(double airflow, double areaSquareInches)
{
    // The area must be above 0, which the callers see to before they call. 800 CFM through 22 x 8
    // inches is 800 / (176 / 144) = 654.5, rounded up to 655.
    return whole(RoundUp(airflow / (areaSquareInches / kSquareInchesPerSquareFoot), 0));
}

// The first whole width from the schedule's smallest to its largest that
// exceeds area / height; 0 when none does.
int widthFor(double area, int height, const DuctSchedule &s)
{
    const int last = whole(s.maxWidth);
    for (int w = whole(s.startWidth); w <= last; ++w) {
        // The comparison is strict, so an exact fit moves on by one inch: area 160 at height 8
        // needs 20 and gets 21.
        if (area / height < w)
            return w;
    }
    return 0;
}

// The height is settled first and then stays; the velocity limits change the width alone. The
// minimum is worked off before the maximum, so where the two conflict the maximum wins: widening
// may take the velocity back below the minimum.
DuctResult rectangular(double area, double airflow, bool runout, const DuctSchedule &s, const LimitCheck &limits)
{
    int height = 0;
    int width = 0;
    const int first = whole(s.startHeight);
    // A runout tries the start height alone; a main duct climbs to the first height at which some
    // width fits. With area 300, heights from 8 in steps of 2 and widths up to 30, 300 / 8 = 37.5
    // and 300 / 10 = 30 find no width, and 300 / 12 = 25 gives 26 x 12.
    if (runout) {
        height = first;
        width = height > 0 ? widthFor(area, height, s) : 0;
    } else {
        const int last = whole(s.maxHeight);
        const int step = whole(s.heightStep);
        for (int h = first; h >= first && h <= last; h = whole(h + step)) {
            if (h > 0) {
                width = widthFor(area, h, s);
                if (width > 0) {
                    height = h;
                    break;
                }
            }
            if (step <= 0) // one height only: a step of 0 would try it for ever
                break;
        }
    }
    // A schedule with no size for the area yields this text, while a missing schedule leaves the
    // result empty. Returning here also keeps a zero area out of velocityOf.
    if (width <= 0 || height <= 0)
        return {QStringLiteral("0 x 0"), 0};

    // An odd width goes up, not down, so the duct still covers the area.
    if (s.typeNumber == QLatin1String("even") && !IsEven(width))
        width += 1;
    int velocity = velocityOf(airflow, double(height) * width);

    const int step = whole(s.widthStep);
    // Below the minimum the duct is too wide: a narrower one raises the velocity. A step of 0
    // skips both loops, since the width would not change and they could not end.
    while (step > 0 && !limits.meetsMinimum(velocity)) {
        width = whole(double(width) - step);
        if (width <= 0)
            break;
        velocity = velocityOf(airflow, double(height) * width);
    }
    // A missing maximum grows the duct until its width overflows 16 bits.
    while (step > 0 && !limits.meetsMaximum(velocity)) {
        width = whole(double(width) + step);
        if (width <= 0)
            break;
        velocity = velocityOf(airflow, double(height) * width);
    }
    return {QStringLiteral("%1 x %2").arg(width).arg(height), velocity};
}

double roundArea(int diameter)
{
    const double r = diameter / 2.0;
    return r * r * kPi;
}

DuctResult round(double area, double airflow, bool runout, int runs, const DuctSchedule &s, const LimitCheck &limits)
{
    // Solves the circle's area for the diameter and rounds up: area 165 gives 14.49, so 15, or 16
    // in an even schedule.
    int diameter = whole(RoundUp(2 * std::sqrt(area / kPi), 0));
    if (s.typeNumber == QLatin1String("even") && !IsEven(diameter))
        diameter += 1;
    int velocity = diameter > 0 ? velocityOf(airflow, roundArea(diameter)) : 0;

    const int step = whole(s.diameterStep);
    while (step > 0 && !limits.meetsMinimum(velocity)) {
        diameter = whole(double(diameter) - step);
        if (diameter / 2.0 <= 0)
            break;
        velocity = velocityOf(airflow, roundArea(diameter));
    }
    // Growing stops at the largest 16-bit size: a missing maximum row would
    // otherwise grow the duct without end.
    while (step > 0 && !limits.meetsMaximum(velocity) && diameter <= kLargestSize - step) {
        diameter += step;
        if (diameter / 2.0 <= 0)
            break;
        velocity = velocityOf(airflow, roundArea(diameter));
    }
    // A main duct is a single duct, so its text is the bare diameter; the runout text also carries
    // the number of runs.
    if (!runout)
        return {QString::number(diameter), velocity};
    return {QStringLiteral("%1-%2\"%3")
                .arg(runs)
                .arg(diameter)
                .arg(runs > 1 ? QStringLiteral(" Runs") : QStringLiteral(" Run")),
            velocity};
}

} // namespace

const QString kNoMatchingScheduleMessage = QStringLiteral("No matching duct schedule in database");

QString ScheduleNotFoundMessage(const QString &name)
{
    return QStringLiteral("Duct Schedule '%1' not found in database, please check 'Setup' tab").arg(name);
}

// The settings and the source are kept by reference and must outlive the sizer.
DuctSizer::DuctSizer(const DuctSizingSettings &settings, DuctSizingSource &source)
    : m_settings(settings)
    , m_source(source)
{
}

RowDucts DuctSizer::SizeRowDucts(DuctClass ductClass, int sizingCfm)
{
    RowDucts ducts;
    const bool runout = ductClass == DuctClass::Runout;
    ducts.supply = sizeTask(runout ? Task::SupplyRunout : Task::SupplyMain, sizingCfm);
    ducts.ret = sizeTask(runout ? Task::ReturnRunout : Task::ReturnMain, sizingCfm);
    return ducts;
}

std::optional<DuctSchedule> DuctSizer::findSchedule(const QString &name)
{
    auto found = m_source.schedule(name);
    if (!found && !m_reported.contains(name)) {
        m_reported << name;
        prompt().message(ScheduleNotFoundMessage(name), PromptIcon::Exclamation);
        prompt().message(kNoMatchingScheduleMessage, PromptIcon::Exclamation);
    }
    return found;
}

DuctResult DuctSizer::sizeTask(Task task, int sizingCfm)
{
    // Indexed by the value of Task, so the rows must stay in the order of that enum.
    static const TaskSettings kTasks[] = {
        {13, 1, QStringLiteral("MinSaMainVel"), QStringLiteral("MaxSaMainVel"), false},
        {14, 2, QStringLiteral("MinSaRoomVel"), QStringLiteral("MaxSaRoomVel"), true},
        {15, 7, QStringLiteral("MinRaMainVel"), QStringLiteral("MaxRaMainVel"), false},
        {16, 8, QStringLiteral("MinRaRoomVel"), QStringLiteral("MaxRaRoomVel"), true},
    };
    const TaskSettings &t = kTasks[int(task)];
    const auto schedule = findSchedule(m_settings[std::size_t(t.scheduleEntry)]);
    if (!schedule)
        return {};
    const bool rect = schedule->shape == QLatin1String("Rect.");
    if (!rect && schedule->shape != QLatin1String("Round"))
        return {}; // a shape the sizing does not know sizes nothing

    double airflow = sizingCfm;
    int runs = 1;
    if (t.runout) {
        const double perRun = ToDouble(m_settings[21]);
        if (perRun == 0)
            divisionByZero(QStringLiteral("the airflow per run (CFM per Run of the duct sizing settings)"));
        // 250 CFM at 100 per run is 2.5, so 3 runs. The duct is then sized for the full 100 CFM of
        // a run, not for a third of 250.
        runs = whole(RoundUp(sizingCfm / perRun, 0));
        airflow = perRun;
    }
    const double target = Val(m_settings[std::size_t(t.targetEntry)]);
    if (target == 0)
        divisionByZero(
            QStringLiteral("the target velocity of schedule '%1'").arg(m_settings[std::size_t(t.scheduleEntry)]));
    // 800 CFM at a target of 700 is 800 / 700 * 144 = 164.57, so 165 square inches.
    const double area = RoundUp(airflow / target * kSquareInchesPerSquareFoot, 0);

    const LimitCheck limits(m_source, t.minOption, t.maxOption);
    return rect ? rectangular(area, airflow, t.runout, *schedule, limits)
                : round(area, airflow, t.runout, runs, *schedule, limits);
}

} // namespace corvane::reports
