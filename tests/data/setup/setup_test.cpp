// The option rows, the defaults record with "Save Defaults", the company
// record and the altitude tables, over copies of the shipped files.
#include "setupfixture.h"

#include "data/errors.h"
#include "data/setup/altitudetables.h"
#include "data/setup/company.h"
#include "data/setup/defaultsrecord.h"
#include "data/setup/optionrows.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::setup;
using namespace corvane::testing;

namespace {

TEST(OptionRows, TheFirstOfTwoRowsIsReadAndWrittenAndAnIndexedRowIsAddedWithItsIndex)
{
    SetupFixture f;
    Database &db = f.state().dbSettings;
    db.execute("INSERT INTO settings (form, option, value1) VALUES ('frmSetup', 'ShowKW', '0'), "
               "('frmSetup', 'ShowKW', '1'), ('frmOther', 'TotalPerTon', '1')");
    EXPECT_EQ(ReadOption(db, "ShowKW")->value1.text(), "0");
    EXPECT_FALSE(WriteOption(db, "ShowKW", "1"));
    EXPECT_EQ(f.optionValues("ShowKW"), QStringList({"1", "1"}));
    // Another form's row is not this form's option.
    EXPECT_FALSE(ReadOption(db, "TotalPerTon"));

    // Without the shipped prefixes an indexed row is added with its index.
    db.execute("DELETE FROM settings WHERE option = 'Wallnames'");
    EXPECT_TRUE(WriteOption(db, "Wallnames", "N-", std::nullopt, QString("0")));
    EXPECT_TRUE(WriteOption(db, "Wallnames", "E-", std::nullopt, QString("2")));
    EXPECT_FALSE(WriteOption(db, "Wallnames", "North ", std::nullopt, QString("0")));
    EXPECT_EQ(ReadOption(db, "Wallnames", QString("0"))->value1.text(), "North ");
    EXPECT_EQ(ReadOption(db, "Wallnames", QString("2"))->value1.text(), "E-");
    EXPECT_FALSE(ReadOption(db, "Wallnames", QString("1")));
}

TEST(OptionRows, FlagReadingsAndWholeNumbers)
{
    const struct {
        const char *text;
        bool equalsOne;
        bool notZero;
    } flags[] = {{"1", true, true}, {"0", false, false}, {"-1", false, true}, {"", false, false}, {"x", false, false}};
    for (const auto &c : flags) {
        EXPECT_EQ(EqualsOne(Value(c.text)), c.equalsOne) << c.text;
        EXPECT_EQ(IsNotZero(Value(c.text)), c.notZero) << c.text;
    }
    EXPECT_EQ(WholeNumber("2860"), 2860);
    EXPECT_EQ(WholeNumber(" 12.5 BTU"), 12); // halves to even
    EXPECT_EQ(WholeNumber(""), 0);
    EXPECT_THROW(WholeNumber("40000"), Error);
}

DefaultsForm aForm()
{
    DefaultsForm form;
    form.wallPrefixes = {"N ", "NE ", "", "SE ", "S ", "SW ", "W ", "NW "};
    form.inches = true;
    form.roomSetDims = false;
    form.autoPeak = true;
    form.blowerChoice = 2;
    form.motorRating = 0.5;
    form.motorUnits = "HP";
    form.internalGainChoice = 2;
    form.loadMonthChoice = 1;
    form.coolingSupply = 57;
    form.heatingSupply = 105;
    form.shadePercent = 50;
    form.shadeKey = 12;
    form.shadePath = "No|Drapes|Medium";
    form.baseboardBtu = "600";
    form.cfmPerTon = "350";
    form.useCfmPerTon = true;
    form.sensPerTon = "9000";
    form.showTotalPerTon = true;
    form.showKW = false;
    return form;
}

TEST(SaveDefaults, StoresEveryOptionRowTheRecordAndTheProgramWideValues)
{
    SetupFixture f;
    AppState &s = f.state();
    s.dbSettings.execute("DELETE FROM defaults"); // the shipped row
    s.dbSettings.execute("INSERT INTO defaults (blowertype, internalgain, LoadMonth) VALUES (1, 4, 0)");
    // The rows the settings form's load adds to the shipped ones.
    s.dbSettings.execute("INSERT INTO settings (form, option, value1) VALUES ('frmSetup', 'SensPerTon', '0'), "
                         "('frmSetup', 'TotalPerTon', '0'), ('frmSetup', 'ShowKW', '1')");

    EXPECT_TRUE(SaveDefaults(s, aForm()));

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ReadOption(s.dbSettings, "Wallnames", QString::number(i))->value1.text(), aForm().wallPrefixes[i]);
    EXPECT_EQ(f.optionValues("defaultmeasure"), QStringList({"1"}));
    EXPECT_EQ(f.optionValues("RoomSet"), QStringList({"0"}));
    EXPECT_EQ(f.optionValues("AutoPeak"), QStringList({"1"}));
    EXPECT_EQ(f.optionValues("BaseBoardBTU"), QStringList({"600"}));
    EXPECT_EQ(f.optionValues("CFMperTon"), QStringList({"350"}));
    EXPECT_EQ(f.optionValues("UseCFMperTon"), QStringList({"1"}));
    EXPECT_EQ(f.optionValues("SensPerTon"), QStringList({"9000"}));
    EXPECT_EQ(f.optionValues("TotalPerTon"), QStringList({"1"}));
    EXPECT_EQ(f.optionValues("ShowKW"), QStringList({"0"}));
    EXPECT_EQ(s.gBaseboardBtuPerFt, 600);
    EXPECT_EQ(s.gCFMperTon, 350);
    EXPECT_TRUE(s.gUseCFMperTon);
    EXPECT_EQ(s.gSensPerTon, 9000);
    EXPECT_TRUE(s.gShowTotalPerTon);
    EXPECT_FALSE(s.gShowKW);
    // The boxes' clicks own these two.
    EXPECT_FALSE(s.gAutoPeak);

    const SystemDefaults d = *ReadSystemDefaults(s.dbSettings);
    EXPECT_EQ(d.blowertype.integer(), 2);
    EXPECT_EQ(d.blowersize.number(), 0.5);
    EXPECT_EQ(d.blowerunits.text(), "HP");
    EXPECT_EQ(d.internalgain.integer(), 3);
    EXPECT_EQ(d.LoadMonth.integer(), 1);
    EXPECT_EQ(d.clgsupplytemp.number(), 57);
    EXPECT_EQ(d.htgsupplytemp.number(), 105);
    EXPECT_EQ(d.shadeamt.number(), 50);
    EXPECT_EQ(d.shadekey.integer(), 12);
    EXPECT_EQ(d.shadedd.text(), "No|Drapes|Medium");
}

TEST(SaveDefaults, ChoicesNotMadeKeepTheRecordAndTheFirstTwoBlowerCasesClearTheMotor)
{
    SetupFixture f;
    AppState &s = f.state();
    s.dbSettings.execute("DELETE FROM defaults");
    s.dbSettings.execute("INSERT INTO defaults (blowertype, blowersize, blowerunits, internalgain, LoadMonth) "
                         "VALUES (2, 750, 'Watts', 3, 1)");
    DefaultsForm form = aForm();
    form.internalGainChoice.reset();
    form.loadMonthChoice.reset();
    form.blowerChoice = 0;
    form.ctdFromShr = true;
    SaveDefaults(s, form);
    SystemDefaults d = *ReadSystemDefaults(s.dbSettings);
    EXPECT_EQ(d.internalgain.integer(), 3);
    EXPECT_EQ(d.LoadMonth.integer(), 1);
    EXPECT_EQ(d.blowertype.integer(), 0);
    EXPECT_EQ(d.blowersize.number(), 0);
    EXPECT_EQ(d.blowerunits.text(), "");
    EXPECT_EQ(d.clgsupplytemp.number(), -999);

    form.blowerChoice.reset();
    s.dbSettings.execute("UPDATE defaults SET blowertype = 2, blowersize = 1.5, blowerunits = 'Kilowatts'");
    SaveDefaults(s, form);
    d = *ReadSystemDefaults(s.dbSettings);
    EXPECT_EQ(d.blowertype.integer(), 2);
    EXPECT_EQ(d.blowersize.number(), 1.5);
    EXPECT_EQ(d.blowerunits.text(), "Kilowatts");
}

TEST(SaveDefaults, AnEmptyRecordTableStoresTheOptionsAndGetsTheRecordBack)
{
    SetupFixture f;
    AppState &s = f.state();
    EXPECT_TRUE(SaveDefaults(s, aForm()));
    EXPECT_EQ(s.dbSettings.scalar("SELECT COUNT(*) FROM defaults").integer(), 1);
    const SystemDefaults d = *ReadSystemDefaults(s.dbSettings);
    EXPECT_EQ(d.blowerunits.text(), "HP");
    EXPECT_EQ(d.clgsupplytemp.number(), 57);
    EXPECT_EQ(f.optionValues("ShowKW"), QStringList({"0"}));
    EXPECT_EQ(f.optionValues("Wallnames").size(), 8);
}

TEST(SaveDefaults, ARowThatWentMissingIsAddedWithTheProgramsValueNotTheFields)
{
    const struct {
        const char *key;
        const char *seeded;
    } cases[] = {{"BaseBoardBTU", "510"}, {"CFMperTon", "400"}, {"UseCFMperTon", "1"},
                 {"SensPerTon", "0"},     {"TotalPerTon", "0"}, {"ShowKW", "0"}};
    SetupFixture f;
    AppState &s = f.state();
    for (const auto &c : cases)
        s.dbSettings.execute("DELETE FROM settings WHERE option = ?", {c.key});
    DefaultsForm form = aForm();
    form.useCfmPerTon = false;
    form.showKW = true;
    SaveDefaults(s, form);
    for (const auto &c : cases)
        EXPECT_EQ(f.optionValues(c.key), QStringList({c.seeded})) << c.key;
    EXPECT_EQ(s.gBaseboardBtuPerFt, 510);
    EXPECT_EQ(s.gCFMperTon, 400);
    EXPECT_TRUE(s.gUseCFMperTon);
    EXPECT_EQ(s.gSensPerTon, 0);
    EXPECT_FALSE(s.gShowKW);
}

CompanyFields someCompany(const QString &name)
{
    return {name, "12 Main St", "Dayton", "OH", "45402", "555-0100", "555-0101", "office@example.com", "Pat Lee"};
}

TEST(Company, TheFirstApplyAddsTheRowAndLaterOnesChangeOnlyTheFirstRow)
{
    SetupFixture f;
    AppState &s = f.state();
    EXPECT_FALSE(LoadCompany(s));
    EXPECT_EQ(s.gCompanyName, "");

    StoreCompany(s, someCompany("Acme Heating"));
    EXPECT_EQ(s.gCompanyName, "Acme Heating");
    EXPECT_EQ(*ReadCompany(s.dbSettings), someCompany("Acme Heating"));

    s.dbSettings.execute("INSERT INTO company (Company) VALUES ('Second')");
    StoreCompany(s, someCompany(""));
    EXPECT_EQ(s.gCompanyName, "");
    EXPECT_EQ(s.dbSettings.scalar("SELECT COUNT(*) FROM company").integer(), 2);
    EXPECT_EQ(s.dbSettings.scalar("SELECT Company FROM company ORDER BY rowid LIMIT 1 OFFSET 1").text(), "Second");

    s.dbSettings.execute("UPDATE company SET Address = NULL, Company = 'Stored'");
    const CompanyFields loaded = *LoadCompany(s);
    EXPECT_EQ(loaded[1], "");
    EXPECT_EQ(s.gCompanyName, "Stored");
}

TEST(Company, AFailedStoreLeavesTheNameAndTheRowAsTheyWere)
{
    SetupFixture f;
    AppState &s = f.state();
    StoreCompany(s, someCompany("Acme Heating"));
    CompanyFields tooLong = someCompany("New Name");
    tooLong[7] = QString(300, QLatin1Char('x')); // wider than its column
    EXPECT_THROW(StoreCompany(s, tooLong), Error);
    EXPECT_EQ(s.gCompanyName, "Acme Heating");
    EXPECT_EQ((*ReadCompany(s.dbSettings))[0], "Acme Heating");
}

TEST(AltitudeTables, ShipThirteenBucketsAndSaveFactorsByPosition)
{
    SetupFixture f;
    Database &db = f.state().dbWeatherCust;
    for (AltitudeTable t : {AltitudeTable::Heating, AltitudeTable::Cooling}) {
        const auto rows = ReadAltitudeTable(db, t);
        ASSERT_EQ(rows.size(), 13u);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(rows[i].first, QString::number(i * 1000));
    }
    // Storage order differs from Sorder: the factor follows Sorder.
    db.execute("UPDATE ACRHtg SET Sorder = 14 WHERE Feet = '0'");
    db.execute("UPDATE ACRHtg SET Sorder = 1 WHERE Feet = '12000'");
    QStringList factors;
    for (const auto &row : ReadAltitudeTable(db, AltitudeTable::Heating))
        factors << row.second;
    const QStringList before = factors;
    factors[0] = ".5";
    factors[1] = "";
    SaveAltitudeFactors(db, AltitudeTable::Heating, factors.mid(0, 12));
    EXPECT_EQ(db.scalar("SELECT ACF FROM ACRHtg WHERE Feet = '12000'").text(), ".5");
    EXPECT_EQ(db.scalar("SELECT ACF FROM ACRHtg WHERE Feet = '1000'").text(), "");
    // The row beyond the twelve factors given keeps its factor.
    EXPECT_EQ(db.scalar("SELECT ACF FROM ACRHtg WHERE Feet = '0'").text(), before[12]);
}

} // namespace
