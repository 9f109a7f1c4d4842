// Bad stored numbers, as a damaged or older job file holds them (written past
// the typed writer): infinity, NaN, -5, 1e300 and text in every numeric
// input column the calculation reads, for every item kind. The one
// recalculate-and-roll-up call must store nothing non-finite, no Null where
// a number was and no negative load where none can be; the bad item is named
// (in its message, error.log and the check window's list) and every other
// item gets what it gets in the same job without the bad item.
#include "calc/design/jobinfo.h"
#include "calc/design/methodtablecache.h"
#include "calc/design/storedinputs.h"
#include "calc/equipment/calcservices.h"
#include "calc/rollup/inputcheck.h"
#include "job/nodekey.h"
#include "support/jobsession.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace corvane;
using namespace corvane::testing;

namespace {

// The result columns compared between the bad job and the job without the
// bad item.
const char *const kResults[] = {"HeatLoad",      "CoolLoadSens", "CoolLoadLat", "netarea",        "TotalHeat",
                                "totalcoolsens", "totalcoollat", "snHeatLoad",  "snCoolLoadSens", "AEDPeak"};
// Loads that can never be negative in this house (no partitions; hourly
// glass loads and the humidification load may be negative).
const char *const kNonNegative[] = {"HeatLoad", "TotalHeat", "snHeatLoad"};

class BadNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(coreApplication("test_calc_badnumbers").inherits("QGuiApplication"));
        ASSERT_TRUE(s.opened());
        ASSERT_TRUE(ChooseWeatherState(s.state().dbWeather, s.conditions(), "Alabama"));
        ASSERT_TRUE(ChooseWeatherCity(s.state().dbWeather, s.conditions(), "Birmingham"));
        s.info().store();
        calc = MakeCalcServices(s.state(), s.conditions(), methodTables());
        buildHouse();
        markAll();
        calc->loads->RecalcAndRollUp();
        ASSERT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));
        db().execute("DROP TABLE IF EXISTS saved_nodes");
        db().execute("CREATE TABLE saved_nodes AS SELECT * FROM nodes WHERE job = 'working'");
    }

    Database &db() { return s.state().dbLoadData; }
    void markAll() { db().execute("UPDATE nodes SET reCalculate = -1, unsaved = 0 WHERE job = 'working'"); }
    void restore()
    {
        db().execute("DELETE FROM nodes WHERE job = 'working'");
        db().execute("INSERT INTO nodes SELECT * FROM saved_nodes");
    }
    void write(const QString &key, const std::vector<ColumnValue> &values) { s.rows().write(NodeIdOf(key), values); }

    // One room with a wall (a door and a window in it), a ceiling with a
    // skylight and a slab floor; a second room with one wall.
    void buildHouse()
    {
        const ColumnValue exS{"partstd", -999}, exW{"partwtd", -999};
        system = s.childTagged(kJobRootKey, "system");
        items["room"] = s.childTagged(system, "room");
        write(items["room"], {{"Length", 12.0},
                              {"Width", 10.0},
                              {"Height", 8.0},
                              {"Type", "Conditioned Area"},
                              {"Angle", 2.0},
                              {"CoolLoadSens", 460.0},
                              {"CoolLoadLat", 400.0}});
        items["wall"] = s.add(items["room"], [&] { s.job().AddWall(4, 12); });
        write(items["wall"], {{"Type", "19"}, {"Length", 12.0}, {"Height", 8.0}, exS, exW});
        items["door"] = s.add(items["wall"], [&] { s.job().AddDoor(); });
        write(items["door"], {{"Type", "1"}, {"Width", 3.0}, {"Height", 6.67}});
        items["window"] = s.add(items["wall"], [&] { s.job().AddWindow(); });
        write(items["window"], {{"Width", 3.0},
                                {"Height", 4.0},
                                {"isNFRC", true},
                                {"NFRCuvalue", 0.32},
                                {"UValue", 0.32},
                                {"SHGC", 0.3},
                                {"shade", 0.0},
                                {"Angle", 0.0},
                                {"overwidth", 1.0},
                                {"overheight", 0.5},
                                exS,
                                exW});
        items["ceiling"] = s.add(items["room"], [&] { s.job().AddCeiling(); });
        write(items["ceiling"], {{"Type", "13"}, {"Width", 12.0}, {"Length", 10.0}, exS, exW});
        items["skylight"] = s.add(items["ceiling"], [&] { s.job().AddSkylight(); });
        write(items["skylight"], {{"Width", 2.0},
                                  {"Height", 2.0},
                                  {"isNFRC", true},
                                  {"NFRCuvalue", 0.5},
                                  {"UValue", 0.5},
                                  {"SHGC", 0.4},
                                  {"Angle", 0.0},
                                  exS,
                                  exW});
        items["floor"] = s.add(items["room"], [&] { s.job().AddFloor(); });
        write(items["floor"], {{"Type", "243"}, {"slab", 1}, {"Length", 22.0}, exS, exW});
        const QString room2 = s.add(system, [&] { s.job().AddRoom(); });
        write(room2, {{"Length", 10.0}, {"Width", 10.0}, {"Height", 8.0}, {"Type", "Conditioned Area"}});
        const QString wall2 = s.add(room2, [&] { s.job().AddWall(6, 10); });
        write(wall2, {{"Type", "19"}, {"Length", 10.0}, {"Height", 8.0}, exS, exW});
    }

    // The ids of the item and everything below it.
    std::vector<int> subtree(int id)
    {
        std::vector<int> ids{id};
        for (const NodeRow &child : s.rows().children(id))
            for (int below : subtree(child.id()))
                ids.push_back(below);
        return ids;
    }

    // The result columns of every row outside `skip`.
    std::map<std::pair<int, QString>, Value> results(const std::vector<int> &skip)
    {
        std::map<std::pair<int, QString>, Value> out;
        for (const NodeRow &row : s.rows().all()) {
            if (std::find(skip.begin(), skip.end(), row.id()) != skip.end())
                continue;
            for (const char *column : kResults)
                out[{row.id(), QLatin1String(column)}] = row.value(QLatin1String(column));
        }
        return out;
    }

    QString errorLog()
    {
        QFile log(s.state().gDataFolder + QStringLiteral("/error.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    JobSession s;
    ScopedMethodTables tables;
    std::unique_ptr<CalcServices> calc;
    QString system;
    std::map<QString, QString> items;
};

} // namespace

TEST_F(BadNumbers, EveryBadInputOfEveryItemKindIsNamedAndLeftOutAndNothingBadIsStored)
{
    struct Bad {
        const char *label;
        Value value;
    };
    const std::vector<Bad> bads = {
        {"infinity", Value(std::numeric_limits<double>::infinity())},
        {"NaN", Value(QStringLiteral("NaN"))},
        {"-5", Value(-5.0)},
        {"1e300", Value(1e300)},
        {"abc", Value(QStringLiteral("abc"))},
    };
    int cases = 0;
    for (const auto &[kind, key] : items) {
        const int id = NodeIdOf(key);
        const std::vector<int> bad = subtree(id);
        // The same job without the item.
        restore();
        for (int gone : bad)
            db().execute("DELETE FROM nodes WHERE job = 'working' AND Node = ?", {gone});
        markAll();
        calc->loads->RecalcAndRollUp();
        const auto expected = results(bad);

        for (const StoredNumberRule &rule : StoredInputRules(kind)) {
            for (const Bad &b : bads) {
                // A multiplier the lookup stored may be negative (a cooling
                // difference below zero): -5 is a number there.
                if (rule.quantity == StoredQuantity::Multiplier && b.value == Value(-5.0))
                    continue;
                SCOPED_TRACE(QStringLiteral("%1.%2 = %3")
                                 .arg(kind, QLatin1String(rule.column), QLatin1String(b.label))
                                 .toStdString());
                restore();
                s.prompt().clear();
                QFile::remove(s.state().gDataFolder + QStringLiteral("/error.log"));
                db().execute(QStringLiteral("UPDATE nodes SET %1 = ? WHERE job = 'working' AND Node = ?")
                                 .arg(QLatin1String(rule.column)),
                             {b.value, id});
                markAll();
                const RecalcOutcome outcome = calc->loads->RecalcAndRollUp();
                ++cases;

                // Named: in the outcome and its message, in error.log and in
                // the check window's list.
                bool named = false;
                for (const InputFinding &f : outcome.skipped)
                    named = named || (f.node == id && f.message.contains(QLatin1String(rule.column)));
                EXPECT_TRUE(named);
                EXPECT_FALSE(outcome.complete);
                ASSERT_FALSE(s.prompt().messages().isEmpty());
                EXPECT_TRUE(s.prompt().messages().last().contains(QStringLiteral("(n%1)").arg(id))
                            || s.prompt().messages().last().contains(QStringLiteral("n%1").arg(id)))
                    << qPrintable(s.prompt().messages().last());
                const QString log = errorLog();
                EXPECT_TRUE(log.contains(QStringLiteral("n%1").arg(id)) && log.contains(QLatin1String(rule.column)))
                    << qPrintable(log);
                bool listed = false;
                for (const InputFinding &f : InputCheck(s.rows(), false))
                    listed = listed || (f.node == id && f.message.contains(QLatin1String(rule.column)));
                EXPECT_TRUE(listed);

                // Nothing non-finite, no Null where a number was, no negative
                // heating load, outside the bad cell itself.
                const auto before = results({});
                for (const NodeRow &row : s.rows().all()) {
                    for (const char *column : kResults) {
                        const Value v = row.value(QLatin1String(column));
                        if (v.kind() == Value::Kind::Double || v.kind() == Value::Kind::Integer) {
                            EXPECT_TRUE(std::isfinite(v.number())) << row.id() << " " << column;
                        }
                    }
                    for (const char *column : kNonNegative)
                        EXPECT_GE(row.number(QLatin1String(column)), 0) << row.id() << " " << column;
                }
                // Every other item as in the job without the bad item.
                const auto got = results(bad);
                for (const auto &[cell, value] : expected) {
                    const auto found = got.find(cell);
                    ASSERT_NE(found, got.end());
                    EXPECT_EQ(found->second.number(), value.number())
                        << "item " << cell.first << " " << qPrintable(cell.second);
                    if (!value.isNull()) {
                        EXPECT_FALSE(found->second.isNull()) << "item " << cell.first << " " << qPrintable(cell.second);
                    }
                }
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
    EXPECT_GT(cases, 150);
}

TEST_F(BadNumbers, ABadStoredLoadIsNamedAndAddsNothingToTheTotals)
{
    // Loads stored by an older program or a damaged file, with nothing
    // marked for recalculation: before, an infinite window HeatLoad made the
    // system totals Null, "abc" dropped the window silently and an infinite
    // hourly load made the AED excursion 0.
    const int id = NodeIdOf(items["window"]);
    restore();
    db().execute("DELETE FROM nodes WHERE job = 'working' AND Node = ?", {id});
    calc->loads->RecalcAndRollUp();
    const auto expected = results({id});
    struct Case {
        const char *column;
        Value value;
    };
    const std::vector<Case> cases = {
        {"HeatLoad", Value(std::numeric_limits<double>::infinity())},
        {"HeatLoad", Value(QStringLiteral("abc"))},
        {"CoolLoadSens", Value(1e300)},
        {"aed16", Value(std::numeric_limits<double>::infinity())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        restore();
        s.prompt().clear();
        db().execute(
            QStringLiteral("UPDATE nodes SET %1 = ? WHERE job = 'working' AND Node = ?").arg(QLatin1String(c.column)),
            {c.value, id});
        const RecalcOutcome outcome = calc->loads->RecalcAndRollUp();
        ASSERT_EQ(outcome.skipped.size(), 1u);
        EXPECT_EQ(outcome.skipped[0].node, id);
        EXPECT_TRUE(outcome.skipped[0].message.contains(QLatin1String(c.column)))
            << qPrintable(outcome.skipped[0].message);
        EXPECT_TRUE(errorLog().contains(QLatin1String(c.column)));
        const auto got = results({id});
        for (const auto &[cell, value] : expected) {
            EXPECT_EQ(got.at(cell).number(), value.number()) << "item " << cell.first << " " << qPrintable(cell.second);
            EXPECT_EQ(got.at(cell).isNull(), value.isNull()) << "item " << cell.first << " " << qPrintable(cell.second);
        }
    }
}
