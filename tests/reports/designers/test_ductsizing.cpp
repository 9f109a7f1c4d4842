// Duct sizing of the airflow report: the worked sizes, the even rule, the
// velocity corrections and their bounds, runouts, and missing schedules.

#include "fakeductsource.h"
#include "reports/designers/ductsizing.h"

#include "data/errors.h"
#include "support/scriptedprompt.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

class DuctSizingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.defaultLimits();
        source.schedules["Rect"] = rectSchedule(8, 8, 2, 6, 30, 2);
        source.schedules["Round"] = roundSchedule(2);
    }

    RowDucts size(DuctClass c, int cfm, const QString &supply, const QString &ret = "Round")
    {
        settings = ductSettings(supply, supply, ret, ret);
        DuctSizer sizer(settings, source);
        return sizer.SizeRowDucts(c, cfm);
    }

    FakeDuctSource source;
    DuctSizingSettings settings;
    ScriptedPrompt prompt;
};

struct SizeCase {
    const char *what;
    DuctClass ductClass;
    int cfm;
    const char *schedule;
    QString size;
    int velocity;
};

TEST_F(DuctSizingTest, WorkedSizes)
{
    const SizeCase cases[] = {
        // A = 165; 165 / 8 = 20.6 gives 21, made even 22.
        {"rectangular main", DuctClass::Main, 800, "Rect", "22 x 8", 655},
        // A = 247, d = 18.
        {"round main", DuctClass::Main, 1200, "Round", "18", 680},
        // Two runs of 110 CFM: A = 27, d = 6.
        {"round runouts", DuctClass::Runout, 150, "Round", "2-6\" Runs", 561},
        {"one run", DuctClass::Runout, 110, "Round", "1-6\" Run", 561},
        // 221 / 110 = 2.009: rounding up drops a fraction below 1/100.
        {"221 CFM", DuctClass::Runout, 221, "Round", "2-6\" Runs", 561},
    };
    for (const SizeCase &c : cases) {
        const RowDucts d = size(c.ductClass, c.cfm, c.schedule);
        EXPECT_EQ(d.supply.size, c.size) << c.what;
        EXPECT_EQ(d.supply.velocity, c.velocity) << c.what;
    }
}

TEST_F(DuctSizingTest, EvenRuleAndStrictWidthTest)
{
    // 400 CFM at 600 FPM: A = 96; 96 / 8 = 12 is not below 12, so 13.
    source.schedules["Odd"] = rectSchedule(8, 8, 2, 6, 30, 2, "all");
    source.schedules["Even"] = rectSchedule(8, 8, 2, 6, 30, 2, "even");
    for (const char *kind : {"SaRoom", "RaRoom", "SaMain", "RaMain"}) {
        source.limits[QStringLiteral("Min%1Vel").arg(kind)] = 0;
        source.limits[QStringLiteral("Max%1Vel").arg(kind)] = 5000;
    }
    settings = ductSettings("Odd", "Odd", "Even", "Even", "400");
    DuctSizer sizer(settings, source);
    const RowDucts d = sizer.SizeRowDucts(DuctClass::Runout, 400);
    EXPECT_EQ(d.supply.size, "13 x 8");
    EXPECT_EQ(d.ret.size, "14 x 8");
    // An odd round diameter stays with "all".
    source.schedules["RoundAll"] = roundSchedule(2, "all");
    EXPECT_EQ(size(DuctClass::Main, 1000, "RoundAll").supply.size, "17"); // A = 206: d = 16.2 -> 17
}

TEST_F(DuctSizingTest, VelocityCorrections)
{
    // Below the minimum: the width shrinks by its step until it is met.
    source.limits["MinSaMainVel"] = 700;
    RowDucts d = size(DuctClass::Main, 800, "Rect");
    EXPECT_EQ(d.supply.size, "20 x 8");
    EXPECT_EQ(d.supply.velocity, 720);

    // A step of 0 cannot correct: the loop ends on the size reached.
    source.schedules["NoStep"] = rectSchedule(8, 8, 0, 6, 30, 0);
    d = size(DuctClass::Main, 800, "NoStep");
    EXPECT_EQ(d.supply.size, "22 x 8");
    EXPECT_EQ(d.supply.velocity, 655);
    source.schedules["RoundNoStep"] = roundSchedule(0);
    EXPECT_EQ(size(DuctClass::Main, 1200, "RoundNoStep").supply.size, "18");

    // A missing minimum shrinks the duct to nothing, and the maximum then
    // grows it back from there; a missing maximum of a round duct grows it
    // only up to the largest size.
    source.limits.remove("MinSaMainVel");
    d = size(DuctClass::Main, 800, "Rect");
    EXPECT_EQ(d.supply.size, "16 x 8");
    EXPECT_EQ(d.supply.velocity, 900);
    source.defaultLimits();
    source.limits.remove("MaxSaMainVel");
    d = size(DuctClass::Main, 1200, "Round");
    EXPECT_GE(d.supply.size.toInt(), 32000);
    EXPECT_GE(d.supply.velocity, 0);

    // A missing maximum of a rectangular duct grows its width past 16 bits.
    try {
        size(DuctClass::Main, 800, "Rect");
        FAIL() << "no overflow";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
}

TEST_F(DuctSizingTest, UnsizedDucts)
{
    // Widths that end before A / height: 0 x 0 at 0 for supply and return.
    source.schedules["Narrow"] = rectSchedule(4, 4, 0, 2, 5, 1);
    settings = ductSettings("Narrow", "Narrow", "Narrow", "Narrow");
    DuctSizer sizer(settings, source);
    RowDucts d = sizer.SizeRowDucts(DuctClass::Runout, 300);
    EXPECT_EQ(d.supply.size, "0 x 0");
    EXPECT_EQ(d.supply.velocity, 0);
    EXPECT_EQ(d.ret.size, "0 x 0");

    // A shape in another case sizes nothing and says nothing.
    DuctSchedule lower = rectSchedule(8, 8, 2, 6, 30, 2);
    lower.shape = "rect.";
    source.schedules["Lower"] = lower;
    d = size(DuctClass::Main, 800, "Lower", "Lower");
    EXPECT_TRUE(d.supply.size.isEmpty());
    EXPECT_EQ(d.supply.velocity, 0);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(DuctSizingTest, MissingScheduleIsNamedOncePerReport)
{
    settings = ductSettings("Gone", "Gone", "Round", "Round");
    DuctSizer sizer(settings, source);
    RowDucts d = sizer.SizeRowDucts(DuctClass::Main, 800);
    d = sizer.SizeRowDucts(DuctClass::Main, 900);
    EXPECT_TRUE(d.supply.size.isEmpty());
    EXPECT_EQ(d.supply.velocity, 0);
    EXPECT_FALSE(d.ret.size.isEmpty()); // the other duct of the row is sized
    const QStringList expected{ScheduleNotFoundMessage("Gone"), kNoMatchingScheduleMessage};
    EXPECT_EQ(prompt.messages(), expected);
}

TEST_F(DuctSizingTest, ZeroOrBadDivisorsEndTheReport)
{
    struct Case {
        const char *what;
        DuctSizingSettings settings;
        DuctClass ductClass;
        long error;
    };
    DuctSizingSettings zeroTarget = ductSettings("Rect", "Rect", "Round", "Round");
    zeroTarget[1] = "0";
    const Case cases[] = {
        {"no CFM per run", ductSettings("Round", "Round", "Round", "Round", "0"), DuctClass::Runout,
         ErrorNumber::DivisionByZero},
        {"CFM per run no number", ductSettings("Round", "Round", "Round", "Round", "abc"), DuctClass::Runout,
         ErrorNumber::TypeMismatch},
        {"target velocity 0", zeroTarget, DuctClass::Main, ErrorNumber::DivisionByZero},
    };
    for (const Case &c : cases) {
        DuctSizer sizer(c.settings, source);
        try {
            sizer.SizeRowDucts(c.ductClass, 300);
            ADD_FAILURE() << c.what;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
        }
    }
}

} // namespace
