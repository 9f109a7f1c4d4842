// The room airflow report's rows: the system share of the blower airflow,
// the supply temperature differences, the mark of the sizing airflow, the
// stored design airflows, the VAV message and the zero divisors.

#include "fakeductsource.h"
#include "reports/designers/airflowreport.h"
#include "rollupfixture.h"

#include "data/errors.h"

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {

class AirflowReportTest : public RollUpFixture {
protected:
    void SetUp() override
    {
        RollUpFixture::SetUp();
        source.defaultLimits();
        source.schedules["Rect"] = rectSchedule(8, 16, 2, 6, 30, 2);
        source.schedules["Round"] = roundSchedule(2);
        settings = ductSettings("Rect", "Round", "Rect", "Round");
        // A constant-volume system of 800 CFM: rooms of 6,000 and 2,000 Btuh
        // sensible once their AED excursions are taken off.
        loadJob("0 | | load | 2. Corvane\n"
                "1 | 0 | system | System 1 | VAV=0; systemcfm=800; htgsupplytemp=120; TotalHeat=20000; "
                "totalcoolsens=8000; totalcoollat=1000; AEDExcursion=0\n"
                "2 | 1 | inf | Infiltration | HeatLoad=1\n"
                "3 | 1 | room | Living | TotalHeat=15000; totalcoolsens=6500; AEDExcursion=500\n"
                "4 | 1 | room | Bed | TotalHeat=5000; totalcoolsens=2000; AEDExcursion=0\n"
                "5 | 3 | wall | Wall | HeatLoad=100\n");
    }

    AirflowReport build(int node = 1)
    {
        AirflowInputs in;
        in.reportNode = node;
        in.winterIndoor = 70;
        in.summerIndoor = 75;
        in.treeText = [this](int id) -> std::optional<QString> {
            if (id == 99)
                return std::nullopt;
            return text(id, "Name");
        };
        DuctSizer sizer(settings, source);
        AirflowReport report;
        BuildAirflowReport(db(), in, sizer, report);
        return report;
    }

    FakeDuctSource source;
    DuctSizingSettings settings;
};

TEST_F(AirflowReportTest, ConstantVolumeShares)
{
    const AirflowReport r = build();
    EXPECT_EQ(r.title, "System 1 CFM");
    ASSERT_EQ(r.rows.size(), 3u);
    // The system first, its rooms one level down in text order of names.
    EXPECT_EQ(r.rows[0].name, "System 1");
    EXPECT_EQ(r.rows[1].name, "    Bed");
    EXPECT_EQ(r.rows[2].name, "    Living");

    // System row: both shares are the blower airflow; a tie marks cooling.
    EXPECT_EQ(r.rows[0].coolingShare, "* 800");
    EXPECT_EQ(r.rows[0].heatingShare, "800");
    // Calculated: 8000 / (1.1 x 17) = 427.8; 20000 / (1.1 x 50) = 363.6.
    EXPECT_EQ(r.rows[0].coolingCalculated, "428");
    EXPECT_EQ(r.rows[0].heatingCalculated, "364");
    EXPECT_EQ(r.rows[0].ducts.supply.size, "22 x 8"); // a main duct

    EXPECT_EQ(r.rows[2].coolingShare, "* 600");
    EXPECT_EQ(r.rows[1].coolingShare, "* 200");
    EXPECT_EQ(text(3, "DesignCfm"), "600");
    EXPECT_EQ(text(4, "DesignCfm"), "200");
    EXPECT_EQ(text(1, "DesignCfm"), "800");
    // A room is sized as runouts of 110 CFM.
    EXPECT_EQ(r.rows[2].ducts.supply.size, "6-6\" Runs");
}

TEST_F(AirflowReportTest, CoolingSupplyDifference)
{
    struct Case {
        double sensible, latent;
        int td;
    };
    for (const Case &c :
         {Case{9000, 1000, 17}, Case{8500, 1500, 19}, Case{8000, 2000, 19}, Case{7900, 2100, 21}, Case{0, 0, 17}})
        EXPECT_EQ(CoolingSupplyTDForRatio(c.sensible, c.latent), c.td) << c.sensible << "/" << c.latent;

    // A cooling supply temperature of 55 at 75 indoors: 20, whatever the ratio.
    set(1, "clgsupplytemp", 55.0);
    const AirflowReport r = build();
    EXPECT_EQ(r.rows[0].coolingCalculated, "364"); // 8000 / (1.1 x 20)
}

TEST_F(AirflowReportTest, LargerHeatingShareCarriesTheMark)
{
    set(1, "totalcoolsens", 4000.0);
    set(3, "totalcoolsens", 1500.0); // 1000 after its excursion
    set(4, "totalcoolsens", 3000.0);
    const AirflowReport r = build();
    EXPECT_EQ(r.rows[2].heatingShare, "* 600"); // heating 600 against cooling 200
    EXPECT_EQ(r.rows[2].coolingShare, "200");
    EXPECT_EQ(r.rows[2].sizingCfm, 600);
}

TEST_F(AirflowReportTest, VavSystemWithoutZones)
{
    set(1, "VAV", 1.0);
    const AirflowReport r = build();
    ASSERT_EQ(r.rows.size(), 1u); // only the system row
    EXPECT_EQ(prompt.messages(), QStringList({kVavWithoutZonesMessage, kVavWithoutZonesMessage}));
}

TEST_F(AirflowReportTest, ZeroDivisorsNameTheItem)
{
    struct Case {
        const char *what;
        const char *column;
        double value;
        double restore;
    };
    const Case cases[] = {
        {"cooling supply at the indoor temperature", "clgsupplytemp", 75, -999},
        {"heating supply at the indoor temperature", "htgsupplytemp", 70, 120},
    };
    for (const Case &c : cases) {
        set(1, c.column, c.value);
        try {
            build();
            ADD_FAILURE() << c.what;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), ErrorNumber::DivisionByZero) << c.what;
            EXPECT_TRUE(e.description().contains("System 1")) << e.description().toStdString();
        }
        set(1, c.column, c.restore);
    }

    // A system sensible load equal to its AED excursion leaves nothing to
    // share the airflow by: the error names the room, the system row stays.
    set(1, "totalcoolsens", 500.0);
    set(1, "AEDExcursion", 500.0);
    AirflowInputs in;
    in.reportNode = 1;
    in.winterIndoor = 70;
    in.summerIndoor = 75;
    in.treeText = [](int) { return std::optional<QString>("S"); };
    DuctSizer sizer(settings, source);
    AirflowReport report;
    try {
        BuildAirflowReport(db(), in, sizer, report);
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), ErrorNumber::DivisionByZero);
        EXPECT_TRUE(e.description().contains("Bed")) << e.description().toStdString();
    }
    EXPECT_EQ(report.rows.size(), 1u);
    // The row built before the failure keeps its stored airflow.
    EXPECT_EQ(text(1, "DesignCfm"), "800");
}

TEST_F(AirflowReportTest, SupplyTemperaturesThatGiveNoAirflowAreNamed)
{
    struct Case {
        const char *what;
        const char *column;
        Value value;
        long error;
        const char *says;
    };
    const Case cases[] = {
        {"no heating supply temperature", "htgsupplytemp", Value(), ErrorNumber::MissingInput,
         "no heating supply air temperature"},
        {"heating supply temperature stored as 0 from an empty field", "htgsupplytemp", Value(0.0),
         ErrorNumber::MissingInput, "no heating supply air temperature"},
        {"heating supply below the room", "htgsupplytemp", Value(60.0), ErrorNumber::InvalidArgument, "heating"},
        {"cooling supply above the room", "clgsupplytemp", Value(80.0), ErrorNumber::InvalidArgument, "cooling"},
    };
    for (const Case &c : cases) {
        set(1, "htgsupplytemp", 120.0);
        set(1, "clgsupplytemp", -999.0);
        set(1, c.column, c.value);
        try {
            build();
            ADD_FAILURE() << c.what;
        } catch (const Error &e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("System 1")) << e.description().toStdString();
        }
    }
}

TEST_F(AirflowReportTest, MissingTreeItemFailsAtTheTitle)
{
    EXPECT_THROW(build(99), Error);
}

} // namespace
