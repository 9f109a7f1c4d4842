// The duct and grille arithmetic against the worked sizes of the calculator.
#include "designtools/ductcalc.h"

#include <gtest/gtest.h>

using namespace corvane::tools;

namespace {

// Builds inputs for the friction rate method by leaving the method at its default. A round duct
// uses only the first size, so its callers pass 0 for b.
DuctInputs friction(DuctShape shape, double a, double b, const char *type = "Metal", double f = 0.08)
{
    DuctInputs in;
    in.shape = shape;
    in.first = a;
    in.second = b;
    in.ductType = QString::fromLatin1(type);
    in.frictionRate = f;
    return in;
}

TEST(DuctCalc, FrictionFactorsOfTheFourDuctTypes)
{
    EXPECT_EQ(frictionFactor("Metal"), 1.0);
    EXPECT_EQ(frictionFactor("Duct Board"), 1.39);
    EXPECT_EQ(frictionFactor("Duct Liner"), 1.65);
    EXPECT_EQ(frictionFactor("Flex Wire Helix"), 1.76);
    // An unknown or empty type has no factor at all. Falling back to 1.0 would silently size the
    // duct as metal.
    EXPECT_FALSE(frictionFactor("Fiberglass").has_value());
    EXPECT_FALSE(frictionFactor("").has_value());
}

TEST(DuctCalc, RoundDuctByFrictionRateForEachDuctType)
{
    // The same 8 inch duct at the same friction rate: the larger the factor, the less air it
    // carries, from 228 for metal down to 172 for flex.
    const struct {
        const char *type;
        double cfm;
    } cases[] = {{"Metal", 228}, {"Duct Board", 194}, {"Duct Liner", 178}, {"Flex Wire Helix", 172}};
    for (const auto &c : cases) {
        const DuctResult r = ComputeDuct(friction(DuctShape::Round, 8, 0, c.type));
        EXPECT_EQ(r.status, DuctResult::Status::Ok) << c.type;
        EXPECT_EQ(r.cfm, c.cfm) << c.type;
    }
    // 228 / 400 = 0.57. Without airflow per ton there is no answer, rather than a division by
    // zero.
    EXPECT_EQ(DuctTons(228, 400), 0.57);
    EXPECT_FALSE(DuctTons(228, 0).has_value());
}

TEST(DuctCalc, RectangularAndOvalEquivalentDiameters)
{
    // 1.3 x (12 x 8)^0.625 / (12 + 8)^0.25 = 22.53 / 2.115 = 10.656.
    EXPECT_NEAR(GetRoundEq(12, 8, "Sq"), 10.656, 0.001);
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Rectangular, 12, 8)).cfm, 467);
    // A flat oval is a rectangle between two half circles. For 6 by 12 the area is 28.27 + 36 =
    // 64.27 and the perimeter 18.85 + 12 = 30.85, and 1.55 x 64.27^0.625 / 30.85^0.25 = 8.872. The
    // shorter side is the circle's diameter whichever comes first.
    EXPECT_NEAR(GetRoundEq(6, 12, "Ov"), 8.872, 0.001);
    EXPECT_EQ(GetRoundEq(12, 6, "Ov"), GetRoundEq(6, 12, "Ov"));
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Oval, 6, 12)).cfm, 296);
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Oval, 12, 6)).cfm, 296);
    EXPECT_EQ(GetRoundEq(0, 8, "Sq"), 0);
    // Whole inches, halves to even, for the friction rate method only.
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Rectangular, 12.5, 8)).cfm,
              ComputeDuct(friction(DuctShape::Rectangular, 12, 8)).cfm);
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Rectangular, 13.5, 8)).cfm,
              ComputeDuct(friction(DuctShape::Rectangular, 14, 8)).cfm);
    // 0.4 rounds to 0 inches, and a duct without width carries nothing; the result is 0, not a
    // refusal.
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Rectangular, 0.4, 10)).cfm, 0);
}

TEST(DuctCalc, VelocityMethod)
{
    // One set of inputs is changed step by step, so whatever is not assigned again keeps its
    // earlier value, such as the velocity of 800.
    DuctInputs in;
    in.method = DuctMethod::Velocity;
    in.velocity = 800;
    in.shape = DuctShape::Round;
    in.first = 8;
    // Area in square feet times velocity: 50.27 / 144 x 800 = 279.3. The 12 by 8 duct below gives
    // 96 / 144 x 800 = 533.3.
    EXPECT_EQ(ComputeDuct(in).cfm, 279);
    in.shape = DuctShape::Rectangular;
    in.first = 12;
    in.second = 8;
    EXPECT_EQ(ComputeDuct(in).cfm, 533);
    // Sizes are not rounded here: 12.5 x 8 = 100 gives 555.6 and so 556, where whole inches would
    // give 533 again.
    in.first = 12.5; // as entered
    EXPECT_EQ(ComputeDuct(in).cfm, 556);
    in.shape = DuctShape::Oval;
    in.first = 6;
    in.second = 12;
    EXPECT_EQ(ComputeDuct(in).cfm, 357);
    in.ductType = "anything"; // the duct type is not read by this method
    EXPECT_EQ(ComputeDuct(in).status, DuctResult::Status::Ok);
}

TEST(DuctCalc, RefusalsKeepTheResults)
{
    // A rate of 0 counts as not selected. The upper limit is inclusive: 2 is computed and 2.01
    // refused.
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Round, 8, 0, "Metal", 0)).status, DuctResult::Status::NoFriction);
    EXPECT_EQ(DuctMessage(DuctResult::Status::NoFriction), "Please select Static Pressure");
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Round, 8, 0, "Metal", 2.01)).status, DuctResult::Status::FrictionTooHigh);
    EXPECT_EQ(DuctMessage(DuctResult::Status::FrictionTooHigh), "Maximum Static Pressure is 2.0 iwc");
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Round, 8, 0, "Metal", 2)).status, DuctResult::Status::Ok);
    // Never computed with a missing factor or a negative size.
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Round, 8, 0, "Tin")).status, DuctResult::Status::UnknownDuctType);
    EXPECT_EQ(ComputeDuct(friction(DuctShape::Rectangular, -12, 8)).status, DuctResult::Status::BadDimensions);
}

TEST(Grilles, WorkedLines)
{
    GrilleLine line = grilleStartLine(true);
    line[GWidth] = "10";
    line[GHeight] = "6";
    RecomputeGrilleLine(line);
    EXPECT_EQ(line[GSqIn], "60");
    // 60 / 144 x 700 x 0.65 = 189.58. The quantity multiplies before the rounding, so three
    // grilles give 569 and not 3 x 190 = 570.
    EXPECT_EQ(line[GCfm], "190"); // 189.58
    line[GQty] = "3";
    RecomputeGrilleLine(line);
    EXPECT_EQ(line[GCfm], "569"); // 568.75

    GrilleLine round = grilleStartLine(true);
    round[GWidth] = "10";
    round[GHeight] = "6";
    round[GDia] = "8";
    // A diameter takes precedence over the sides and sets them to 0. The area is pi x 4 squared,
    // stored with 15 significant digits, and 50.265 / 144 x 455 = 158.8.
    RecomputeGrilleLine(round);
    EXPECT_EQ(round[GWidth], "0");
    EXPECT_EQ(round[GHeight], "0");
    EXPECT_EQ(round[GSqIn], "50.2654824574366");
    EXPECT_EQ(round[GCfm], "159");

    std::array<GrilleLine, 4> lines{grilleStartLine(true), grilleStartLine(true), grilleStartLine(true),
                                    grilleStartLine(true)};
    lines[0][GCfm] = "190";
    lines[1][GCfm] = "159";
    // The total adds the airflow texts as they stand, and the two untouched lines add 0.
    EXPECT_EQ(GrilleTotal(lines), 349);
    EXPECT_EQ(GrilleTons(349, 400), 0.8725);
    EXPECT_FALSE(GrilleTons(349, 0).has_value());
}

TEST(Grilles, StartValuesAndEdgeLines)
{
    EXPECT_EQ(grilleStartLine(true)[GVelocity], "700");
    EXPECT_EQ(grilleStartLine(false)[GVelocity], "400");
    EXPECT_EQ(grilleStartLine(false)[GFree], "65");
    EXPECT_EQ(grilleStartLine(false)[GQty], "1");

    GrilleLine onlyWidth = grilleStartLine(true);
    onlyWidth[GWidth] = "10";
    onlyWidth[GSqIn] = "99";
    // Without a height or diameter the area is 0, and it replaces the stale 99.
    RecomputeGrilleLine(onlyWidth);
    EXPECT_EQ(onlyWidth[GSqIn], "0");
    EXPECT_EQ(onlyWidth[GCfm], "0");

    GrilleLine negative = grilleStartLine(true);
    negative[GWidth] = "-10";
    negative[GHeight] = "6";
    negative[GSqIn] = "60";
    negative[GCfm] = "190";
    // A negative side leaves the previous results standing. Once the other side is 0, the line is
    // cleared in spite of the negative width.
    RecomputeGrilleLine(negative);
    EXPECT_EQ(negative[GSqIn], "60");
    EXPECT_EQ(negative[GCfm], "190");
    negative[GHeight] = "0";
    RecomputeGrilleLine(negative);
    EXPECT_EQ(negative[GSqIn], "0");

    const struct {
        const char *velocity, *free;
        const char *cfm;
    } slow[] = {{"0.5", "65", "0"}, {"0.6", "65", "0"}, {"700", "0", "0"}, {"40000", "65", "0"}};
    for (const auto &c : slow) {
        GrilleLine line = grilleStartLine(true);
        line[GWidth] = "10";
        line[GHeight] = "6";
        line[GVelocity] = c.velocity;
        line[GFree] = c.free;
        RecomputeGrilleLine(line);
        EXPECT_EQ(line[GSqIn], "60") << c.velocity;
        EXPECT_EQ(line[GCfm], c.cfm) << c.velocity;
    }
    EXPECT_EQ(CalcSupCFM(60, 1, 65), 0);   // 0.27 rounds to 0
    EXPECT_EQ(CalcSupCFM(1440, 1, 65), 6); // 6.5 to even
}

TEST(Grilles, CellEntries)
{
    bool invalid = false;
    EXPECT_EQ(CheckedGrilleEntry("abc", invalid), "0");
    EXPECT_TRUE(invalid);
    // The flag is written on each call, so the true left by "abc" is reset. A valid zero is
    // shortened to "0", while other numbers keep their typed form.
    EXPECT_EQ(CheckedGrilleEntry("0.0", invalid), "0");
    EXPECT_FALSE(invalid);
    EXPECT_EQ(CheckedGrilleEntry("12.50", invalid), "12.50");
    // 7.125 is exact in binary, so this is a true half, and it rounds up to 7.13, unlike the
    // airflows, which round halves to even.
    EXPECT_EQ(CalculatorEntry(7.125), "7.13");
    EXPECT_EQ(CalculatorEntry(0), "0");
}

} // namespace
