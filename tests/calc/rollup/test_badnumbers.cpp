// Bad stored numbers, as a damaged or older job file holds them (written past
// the typed writer): infinity, NaN, -5, 1e300 and text in every numeric
// input column the calculation reads, for every item kind. The one
// recalculate-and-roll-up call must store nothing non-finite, no Null where
// a number was and no negative load where none can be; the bad item is named
// (in its message, error.log and the check window's list) and every other
// item gets what it gets in the same job without the bad item.
#include "calc/design/jobinfo.h"
#include "calc/design/storedinputs.h"
#include "calc/equipment/calcservices.h"
#include "calc/rollup/inputcheck.h"
#include "job/nodekey.h"
#include "support/jobsession.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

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
        // Hundreds of recalculations follow: the file need not reach the disk.
        db().execute("PRAGMA synchronous = OFF");
        ASSERT_TRUE(ChooseWeatherState(s.state().dbWeather, s.conditions(), "Alabama"));
        ASSERT_TRUE(ChooseWeatherCity(s.state().dbWeather, s.conditions(), "Birmingham"));
        s.info().store();
        calc = MakeCalcServices(s.state(), s.design());
        buildHouse();
        markAll();
        calc->loads->RecalcAndRollUp();
        ASSERT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));
        db().execute("DROP TABLE IF EXISTS saved_nodes");
        db().execute("CREATE TABLE saved_nodes AS SELECT * FROM nodes WHERE job = 'working'");
        db().execute("DROP TABLE IF EXISTS saved_ivdsettings");
        db().execute("CREATE TABLE saved_ivdsettings AS SELECT * FROM ivdsettings WHERE job = 'working'");
        db().execute("DROP TABLE IF EXISTS saved_custdata");
        db().execute("CREATE TABLE saved_custdata AS SELECT * FROM custdata WHERE job = 'working'");
    }

    Database &db() { return s.state().dbLoadData; }
    void markAll() { db().execute("UPDATE nodes SET reCalculate = -1, unsaved = 0 WHERE job = 'working'"); }
    // Marks the item, the items beside it and those above it: the rest of
    // the restored job holds what a full recalculation gave it.
    void markPath(int id)
    {
        const std::optional<NodeRow> item = s.rows().node(id);
        ASSERT_TRUE(item);
        db().execute("UPDATE nodes SET reCalculate = -1, unsaved = 0 WHERE job = 'working' AND Parent = ?",
                     {item->parent()});
        for (std::optional<NodeRow> row = item; row && !row->isRoot(); row = s.rows().node(row->parent()))
            db().execute("UPDATE nodes SET reCalculate = -1, unsaved = 0 WHERE job = 'working' AND Node = ?",
                         {row->id()});
    }
    void restore()
    {
        db().execute("DELETE FROM nodes WHERE job = 'working'");
        db().execute("INSERT INTO nodes SELECT * FROM saved_nodes");
        db().execute("DELETE FROM ivdsettings WHERE job = 'working'");
        db().execute("INSERT INTO ivdsettings SELECT * FROM saved_ivdsettings");
        db().execute("DELETE FROM custdata WHERE job = 'working'");
        db().execute("INSERT INTO custdata SELECT * FROM saved_custdata");
    }

    // Every stored cell of the job's tables that is not a finite number of
    // a sane size (text "Infinity" or "NaN" included), but the probed cell.
    QStringList badCells(const QString &probedTable, int probedNode, const QString &probedColumn)
    {
        QStringList found;
        for (const char *table : {"nodes", "ivdsettings", "ivdareas", "custdata"}) {
            const QString name = QLatin1String(table);
            const QString nodeColumn = name == QLatin1String("nodes") ? QStringLiteral("Node") : QStringLiteral("node");
            Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM %1 WHERE job = 'working'").arg(name));
            for (; !rs.eof(); rs.moveNext()) {
                const int node = rs.hasField(nodeColumn) ? int(rs.field(nodeColumn).number()) : 0;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    if (name == probedTable && node == probedNode
                        && rs.fieldName(i).compare(probedColumn, Qt::CaseInsensitive) == 0)
                        continue;
                    if (rs.fieldName(i) == QLatin1String("Tag"))
                        continue; // "inf" names the air-load item
                    const Value v = rs.field(i);
                    double x = 0;
                    if (v.kind() == Value::Kind::Double || v.kind() == Value::Kind::Integer) {
                        x = v.number();
                    } else if (v.kind() == Value::Kind::Text) {
                        const QString t = v.text().trimmed().toLower();
                        if (t == "inf" || t == "-inf" || t == "nan" || t == "infinity" || t == "-infinity") {
                            x = std::numeric_limits<double>::infinity();
                        } else {
                            bool ok = false;
                            x = t.toDouble(&ok);
                            if (!ok)
                                continue;
                        }
                    }
                    if (!std::isfinite(x) || std::fabs(x) > 1e12)
                        found << QStringLiteral("%1 n%2 %3 = %4")
                                     .arg(name)
                                     .arg(node)
                                     .arg(rs.fieldName(i), StoredValueText(v));
                }
            }
        }
        return found;
    }

    // A message of the program's generic failure box.
    static bool genericError(const QStringList &messages)
    {
        for (const QString &m : messages)
            if (m.contains(QLatin1String("Error in procedure")) || m.contains(QLatin1String("Invalid use of Null"))
                || m.contains(QLatin1String("call technical support"))
                || m.contains(QLatin1String("Error calculating HTD")))
                return true;
        return false;
    }
    void write(const QString &key, const std::vector<ColumnValue> &values) { s.rows().write(NodeIdOf(key), values); }

    // One room with a wall (a door and a window in it), a ceiling with a
    // skylight and a slab floor; a second room with one wall (a window
    // without an overhang in it) and a floor over a vented crawl space.
    void buildHouse()
    {
        const ColumnValue exS{"partstd", -999}, exW{"partwtd", -999};
        system = s.childTagged(kJobRootKey, "system");
        // A blower without rating data: 500 W of blower heat.
        write(system, {{"blowertype", 1}, {"CoolLoadSens", 1707.0}, {"pipeloss", 0.0}, {"LoadMonth", 0}});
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
        write(items["window"], {{"Type", "1"},
                                {"Construction", "Clear|1 Pane|Window"},
                                {"shadedd", "No Screen|Grass or Normal Ground|None|NA|NA"},
                                {"Width", 3.0},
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
        write(items["floor"], {{"Type", "243"}, {"slab", 1}, {"Length", 22.0}, {"Width", 10.0}, exS, exW});
        const QString room2 = s.add(system, [&] { s.job().AddRoom(); });
        write(room2, {{"Length", 10.0}, {"Width", 10.0}, {"Height", 8.0}, {"Type", "Conditioned Area"}});
        const QString wall2 = s.add(room2, [&] { s.job().AddWall(6, 10); });
        write(wall2, {{"Type", "19"}, {"Length", 10.0}, {"Height", 8.0}, exS, exW});
        // A window without an overhang: its sizes are 0, as its editor
        // stores them.
        items["window without overhang"] = s.add(wall2, [&] { s.job().AddWindow(); });
        write(items["window without overhang"], {{"Type", "1"},
                                                 {"Construction", "Clear|1 Pane|Window"},
                                                 {"shadedd", "No Screen|Grass or Normal Ground|None|NA|NA"},
                                                 {"Width", 2.0},
                                                 {"Height", 3.0},
                                                 {"isNFRC", true},
                                                 {"NFRCuvalue", 0.32},
                                                 {"UValue", 0.32},
                                                 {"SHGC", 0.3},
                                                 {"shade", 0.0},
                                                 {"Angle", 0.0},
                                                 {"overwidth", 0.0},
                                                 {"overheight", 0.0},
                                                 exS,
                                                 exW});
        items["crawl-space floor"] = s.add(room2, [&] { s.job().AddFloor(); });
        write(items["crawl-space floor"], {{"Type", "3"}, {"slab", 0}, {"Length", 10.0}, {"Width", 10.0}, exS, exW});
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
    std::unique_ptr<CalcServices> calc;
    QString system;
    std::map<QString, QString> items;
};

// The values probed into every numeric input column, and what each must give.
enum class Expect {
    Named,     // not a usable number anywhere: named
    Empty,     // named where the column needs a value, else read as 0
    Twelve,    // " 12 " reads 12: named only where 12 is outside the range
    MinusFive, // -5: named but where a negative number is allowed
};

struct Probe {
    const char *label;
    Value value;
    Expect expect;
};

const std::vector<Probe> &probes()
{
    static const std::vector<Probe> all = {
        {"infinity", Value(std::numeric_limits<double>::infinity()), Expect::Named},
        {"NaN (stored as Null)", Value(std::numeric_limits<double>::quiet_NaN()), Expect::Empty},
        {"'NaN'", Value(QStringLiteral("NaN")), Expect::Named},
        {"-5", Value(-5.0), Expect::MinusFive},
        {"1e300", Value(1e300), Expect::Named},
        {"'abc'", Value(QStringLiteral("abc")), Expect::Named},
        {"''", Value(QStringLiteral("")), Expect::Empty},
        {"'1,5'", Value(QStringLiteral("1,5")), Expect::Named},
        {"' 12 '", Value(QStringLiteral(" 12 ")), Expect::Twelve},
        {"'12'", Value(QStringLiteral("12")), Expect::Twelve},
        {"'0x10'", Value(QStringLiteral("0x10")), Expect::Named},
        {"'inf'", Value(QStringLiteral("inf")), Expect::Named},
        {"'1e999'", Value(QStringLiteral("1e999")), Expect::Named},
        {"Null", Value(), Expect::Empty},
    };
    return all;
}

// Whether the probe must be named in a column of that rule. The fixture
// ticks every column a value depends on (NFRC, a blower without data).
bool mustName(const StoredNumberRule &rule, const Probe &probe)
{
    using Q = StoredQuantity;
    switch (probe.expect) {
    case Expect::Named: return true;
    case Expect::Empty: return rule.required || rule.requiredIf != nullptr;
    case Expect::Twelve:
        for (const Q small :
             {Q::UValue, Q::Fraction, Q::Flag, Q::Tick, Q::Month, Q::Compass, Q::Level, Q::Scenario, Q::Exponent})
            if (rule.quantity == small)
                return true;
        return false;
    case Expect::MinusFive: return rule.quantity != Q::Multiplier && rule.quantity != Q::PartitionTD;
    }
    return true;
}

// The rule of the column among the item's stored inputs.
StoredNumberRule storedInputRule(const QString &kind, const char *column)
{
    for (const StoredNumberRule &rule : StoredInputRules(kindOfTag(kind)))
        if (qstrcmp(rule.column, column) == 0)
            return rule;
    return {column, StoredQuantity::Length};
}

// The inputs an item cannot be computed without: every size (a floor's
// width unless it is a slab, measured by its edge; a window's overhang), a
// window's sun screen, and the ratings of an NFRC window or skylight (the
// fixture ticks NFRC). An empty one is named like a bad one. A window's empty
// U-value is computed like any other: its construction lookup stores it
// again.
struct NeededInput {
    const char *kind;
    const char *column;
};
const NeededInput kNeeded[] = {
    {"room", "Length"},         {"room", "Width"},       {"room", "Height"},       {"wall", "Length"},
    {"wall", "Height"},         {"door", "Width"},       {"door", "Height"},       {"ceiling", "Width"},
    {"ceiling", "Length"},      {"floor", "Length"},     {"floor", "Width"},       {"window", "Width"},
    {"window", "Height"},       {"window", "overwidth"}, {"window", "overheight"}, {"window", "Angle"},
    {"window", "NFRCuvalue"},   {"window", "SHGC"},      {"skylight", "Width"},    {"skylight", "Height"},
    {"skylight", "NFRCuvalue"}, {"skylight", "SHGC"},
};

bool needed(const NodeRow &item, const QString &column)
{
    if (item.tag() == QLatin1String("floor") && column == QLatin1String("Width") && item.number("slab") == 1)
        return false;
    for (const NeededInput &n : kNeeded)
        if (item.tag() == QLatin1String(n.kind) && column == QLatin1String(n.column))
            return true;
    return false;
}

// The other numeric columns the steps read of an item, each with what a
// sound value is: a wall's compass point (0 north to 7 north-west) and a
// room's floor (0 basement to 3), the partition differences of every
// envelope item (-999 for none), a floor still to take its room's sizes,
// a skylight looked up by type (0) or catalogue number, and the multipliers
// the construction lookup stored for the shaded part of a window and for
// glass heating.
struct ReadInput {
    const char *kind;
    const char *column;
    StoredQuantity quantity;
};
const ReadInput kAlsoRead[] = {
    {"wall", "Direction", StoredQuantity::Compass},
    {"room", "Direction", StoredQuantity::Level},
    {"wall", "partstd", StoredQuantity::PartitionTD},
    {"wall", "partwtd", StoredQuantity::PartitionTD},
    {"door", "partstd", StoredQuantity::PartitionTD},
    {"door", "partwtd", StoredQuantity::PartitionTD},
    {"ceiling", "partstd", StoredQuantity::PartitionTD},
    {"ceiling", "partwtd", StoredQuantity::PartitionTD},
    {"floor", "partstd", StoredQuantity::PartitionTD},
    {"floor", "partwtd", StoredQuantity::PartitionTD},
    {"window", "partstd", StoredQuantity::PartitionTD},
    {"window", "partwtd", StoredQuantity::PartitionTD},
    {"skylight", "partstd", StoredQuantity::PartitionTD},
    {"skylight", "partwtd", StoredQuantity::PartitionTD},
    {"floor", "autoadd", StoredQuantity::Flag},
    {"skylight", "DDIndex", StoredQuantity::Choice},
    {"window", "CLGHTMNorth", StoredQuantity::Multiplier},
    {"window", "HTGHTM", StoredQuantity::Multiplier},
    {"skylight", "HTGHTM", StoredQuantity::Multiplier},
};

// The rules the sweep probes for an item kind: those of its step, and any
// needed or read input they leave out (a needed one probed as a length), so
// that a bad value there must be named too.
std::vector<StoredNumberRule> sweptRules(const QString &kind)
{
    std::vector<StoredNumberRule> rules = StoredStepRules(kindOfTag(kind));
    const auto add = [&](const char *column, StoredQuantity quantity) {
        bool covered = false;
        for (const StoredNumberRule &rule : rules)
            covered = covered || qstrcmp(rule.column, column) == 0;
        if (!covered)
            rules.push_back({column, quantity});
    };
    for (const NeededInput &n : kNeeded)
        if (kind == QLatin1String(n.kind))
            add(n.column, StoredQuantity::Length);
    for (const ReadInput &r : kAlsoRead)
        if (kind == QLatin1String(r.kind))
            add(r.column, r.quantity);
    return rules;
}

} // namespace

TEST_F(BadNumbers, EveryBadInputOfEveryItemKindIsNamedAndLeftOutAndNothingBadIsStored)
{
    // The fixture's blower has no rating data, so its blower heat is needed.
    int cases = 0;
    for (const auto &[label, key] : items) {
        const int id = NodeIdOf(key);
        const NodeRow item = *s.rows().node(id);
        const QString kind = item.tag();
        const std::vector<int> bad = subtree(id);
        // The same job without the item.
        restore();
        for (int gone : bad)
            db().execute("DELETE FROM nodes WHERE job = 'working' AND Node = ?", {gone});
        markAll();
        calc->loads->RecalcAndRollUp();
        const auto expected = results(bad);

        // The item's step reads its sizes as well: an empty one is missing
        // there, and the job checks name it by its caption ("no width").
        for (const StoredNumberRule &rule : sweptRules(kind)) {
            for (const Probe &probe : probes()) {
                SCOPED_TRACE(QStringLiteral("%1.%2 = %3")
                                 .arg(label, QLatin1String(rule.column), QLatin1String(probe.label))
                                 .toStdString());
                restore();
                s.prompt().clear();
                QFile::remove(s.state().gDataFolder + QStringLiteral("/error.log"));
                db().execute(QStringLiteral("UPDATE nodes SET %1 = ? WHERE job = 'working' AND Node = ?")
                                 .arg(QLatin1String(rule.column)),
                             {probe.value, id});
                // The value as the column holds it (NaN is stored as Null).
                const QString shown = StoredValueText(
                    db().scalar(QStringLiteral("SELECT %1 FROM nodes WHERE job = 'working' AND Node = ?")
                                    .arg(QLatin1String(rule.column)),
                                {id}));
                markPath(id);
                const RecalcOutcome outcome = calc->loads->RecalcAndRollUp();
                ++cases;

                // Nothing non-finite or absurd is stored anywhere, and no
                // generic failure box.
                EXPECT_EQ(badCells("nodes", id, QLatin1String(rule.column)).join('\n'), QString());
                EXPECT_FALSE(genericError(s.prompt().messages())) << qPrintable(s.prompt().messages().join('\n'));
                for (const NodeRow &row : s.rows().all())
                    for (const char *column : kNonNegative)
                        EXPECT_GE(row.number(QLatin1String(column)), 0) << row.id() << " " << column;

                const bool slabRemoved = false;
                const QString namedColumn = QLatin1String(rule.column);
                int naming = 0;
                for (const InputFinding &f : outcome.skipped)
                    naming += f.node == id && f.message.contains(namedColumn) ? 1 : 0;
                const bool named = probe.expect == Expect::Empty ? needed(item, namedColumn) : mustName(rule, probe);
                if (!named && !slabRemoved) {
                    // A usable value: computed like any other, named nowhere.
                    EXPECT_EQ(naming, 0);
                    EXPECT_TRUE(outcome.complete);
                    EXPECT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));
                    if (::testing::Test::HasFailure())
                        return;
                    continue;
                }

                // Named once, with its column and value: in the outcome and
                // its message, in error.log and in the check window's list.
                EXPECT_EQ(naming, 1);
                EXPECT_FALSE(outcome.complete);
                ASSERT_EQ(s.prompt().messages().size(), 1) << qPrintable(s.prompt().messages().join('\n'));
                const QString message = s.prompt().messages().last();
                EXPECT_TRUE(message.contains(QStringLiteral("(n%1)").arg(id))
                            || message.contains(QStringLiteral("n%1").arg(id)))
                    << qPrintable(message);
                if (!slabRemoved) {
                    EXPECT_TRUE(message.contains(shown)) << qPrintable(message);
                }
                const QString log = errorLog();
                EXPECT_TRUE(log.contains(QStringLiteral("n%1").arg(id)) && log.contains(namedColumn))
                    << qPrintable(log);
                const bool byCaption = probe.expect == Expect::Empty && !storedInputRule(kind, rule.column).required
                                       && !rule.requiredIf;
                bool listed = false;
                for (const InputFinding &f : InputCheck(s.rows(), false))
                    listed = listed
                             || (f.node == id
                                 && f.message.contains(namedColumn,
                                                       byCaption ? Qt::CaseInsensitive : Qt::CaseSensitive));
                EXPECT_TRUE(listed);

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
    EXPECT_GT(cases, 500);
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

TEST_F(BadNumbers, ABadSystemInputOrAirLoadSettingNamesItAndLeavesTheSystemAsItStood)
{
    // Before, specifiedvent = 1e300 stored a heating total of 4e301; a bad
    // duct area dropped the house's heating silently; snHeatLoad = "1e999"
    // stored an infinite duct load in the air-load record; a load month of
    // infinity failed on a window, naming the wrong item.
    const int systemId = NodeIdOf(system);
    const int infId = NodeIdOf(s.childTagged(system, "inf"));
    restore();
    const auto expected = results({});
    struct Column {
        const char *table;
        int node;
        StoredNumberRule rule;
    };
    std::vector<Column> columns;
    for (const StoredNumberRule &rule : SystemRowRules())
        columns.push_back({"nodes", systemId, rule});
    // The system's appliance scenario (1 to 4), which its rooms take, and
    // its VAV tick: before, infinity there failed behind an overflow box.
    for (const StoredNumberRule &read :
         {StoredNumberRule{"internalgain", StoredQuantity::Scenario}, StoredNumberRule{"VAV", StoredQuantity::Tick}}) {
        bool covered = false;
        for (const Column &c : columns)
            covered = covered || qstrcmp(c.rule.column, read.column) == 0;
        if (!covered)
            columns.push_back({"nodes", systemId, read});
    }
    for (const StoredNumberRule &rule : AirLoadRecordRules())
        columns.push_back({"ivdsettings", infId, rule});
    for (const Column &c : columns) {
        for (const Probe &probe : probes()) {
            SCOPED_TRACE(QStringLiteral("%1.%2 = %3")
                             .arg(QLatin1String(c.table), QLatin1String(c.rule.column), QLatin1String(probe.label))
                             .toStdString());
            restore();
            s.prompt().clear();
            const QString where = QLatin1String(c.table) == QLatin1String("nodes") ? QStringLiteral("Node")
                                                                                   : QStringLiteral("node");
            db().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE job = 'working' AND %3 = ?")
                             .arg(QLatin1String(c.table), QLatin1String(c.rule.column), where),
                         {probe.value, c.node});
            const QString shown =
                StoredValueText(db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE job = 'working' AND %3 = ?")
                                                .arg(QLatin1String(c.rule.column), QLatin1String(c.table), where),
                                            {c.node}));
            markAll();
            const RecalcOutcome outcome = calc->loads->RecalcAndRollUp();

            EXPECT_EQ(badCells(QLatin1String(c.table), c.node, QLatin1String(c.rule.column)).join('\n'), QString());
            EXPECT_FALSE(genericError(s.prompt().messages())) << qPrintable(s.prompt().messages().join('\n'));
            // An empty air-load setting takes the record's default.
            const bool named = mustName(c.rule, probe) && !(probe.expect == Expect::Empty && c.node == infId);
            if (!named) {
                EXPECT_TRUE(outcome.skipped.empty());
                continue;
            }
            ASSERT_EQ(outcome.skipped.size(), 1u);
            EXPECT_EQ(outcome.skipped[0].node, c.node);
            EXPECT_TRUE(outcome.skipped[0].message.contains(QLatin1String(c.rule.column)))
                << qPrintable(outcome.skipped[0].message);
            EXPECT_TRUE(outcome.skipped[0].message.contains(shown)) << qPrintable(outcome.skipped[0].message);
            EXPECT_FALSE(outcome.complete);
            ASSERT_EQ(s.prompt().messages().size(), 1);
            // The system and everything in it as they stood.
            const auto got = results({});
            for (const auto &[cell, value] : expected) {
                if (c.node == cell.first && cell.second.compare(QLatin1String(c.rule.column), Qt::CaseInsensitive) == 0)
                    continue;
                EXPECT_EQ(got.at(cell).number(), value.number())
                    << "item " << cell.first << " " << qPrintable(cell.second);
            }
            // With no item marked the recalculation names the system all
            // the same, before the roll-up does.
            db().execute(QStringLiteral("UPDATE nodes SET reCalculate = 0 WHERE job = 'working'"));
            s.prompt().clear();
            calc->loads->RecalcAndRollUp();
            const auto &recalcNamed = calc->componentLoads->context().skipped.items();
            ASSERT_EQ(recalcNamed.size(), 1u);
            EXPECT_EQ(recalcNamed[0].node, c.node);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST_F(BadNumbers, ADesignTemperatureThatIsNoNumberInItsRangeStopsTheRecalculationNamingTheField)
{
    // Before, "abc" kept the last job's temperature and an indoor "inf"
    // showed "Error calculating HTD!" twice with every heating load 0.
    restore();
    const auto expected = results({});
    struct Field {
        const char *column;
        const char *caption;
        bool indoor;
    };
    const Field fields[] = {{"winteroutdoor", "winter outdoor", false},
                            {"summeroutdoor", "summer outdoor", false},
                            {"idesignwin", "winter indoor", true},
                            {"idesignsum", "summer indoor", true}};
    for (const Field &f : fields) {
        for (const Probe &probe : probes()) {
            SCOPED_TRACE(
                QStringLiteral("%1 = %2").arg(QLatin1String(f.column), QLatin1String(probe.label)).toStdString());
            restore();
            s.prompt().clear();
            db().execute(
                QStringLiteral("UPDATE custdata SET %1 = ? WHERE job = 'working'").arg(QLatin1String(f.column)),
                {probe.value});
            ASSERT_TRUE(LoadJobInfo(s.state(), s.conditions()));
            markAll();
            const RecalcOutcome outcome = calc->loads->RecalcAndRollUp();
            EXPECT_EQ(badCells("custdata", 0, QLatin1String(f.column)).join('\n'), QString());
            EXPECT_FALSE(genericError(s.prompt().messages())) << qPrintable(s.prompt().messages().join('\n'));
            // An empty outdoor temperature is the job's weather city's; 12 °F
            // is an outdoor temperature, never an indoor one; -5 °F likewise.
            const bool usable = (!f.indoor && probe.expect == Expect::Empty)
                                || (!f.indoor && probe.expect == Expect::Twelve)
                                || (!f.indoor && probe.expect == Expect::MinusFive);
            if (usable) {
                EXPECT_TRUE(outcome.complete);
                continue;
            }
            EXPECT_FALSE(outcome.complete);
            ASSERT_EQ(s.prompt().messages().size(), 1);
            EXPECT_TRUE(s.prompt().messages()[0].contains(QLatin1String(f.caption)))
                << qPrintable(s.prompt().messages()[0]);
            const auto got = results({});
            for (const auto &[cell, value] : expected)
                EXPECT_EQ(got.at(cell).number(), value.number())
                    << "item " << cell.first << " " << qPrintable(cell.second);
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // The job's own values again: the recalculation goes through.
    restore();
    ASSERT_TRUE(LoadJobInfo(s.state(), s.conditions()));
    s.prompt().clear();
    EXPECT_TRUE(calc->loads->RecalcAndRollUp().complete);
}

TEST_F(BadNumbers, WindowsAndDoorsLargerThanTheirWallNameTheWallAndLeaveItOut)
{
    // Before, the wall stored a negative net load (heating below zero) and
    // nothing was named.
    const int wallId = NodeIdOf(items["wall"]);
    restore();
    for (int gone : subtree(wallId))
        db().execute("DELETE FROM nodes WHERE job = 'working' AND Node = ?", {gone});
    markAll();
    calc->loads->RecalcAndRollUp();
    const auto expected = results(subtree(wallId));

    restore();
    s.prompt().clear();
    // 20 x 10 ft of window in a 12 x 8 ft wall.
    write(items["window"], {{"Width", 20.0}, {"Height", 10.0}});
    markAll();
    const RecalcOutcome outcome = calc->loads->RecalcAndRollUp();
    ASSERT_EQ(outcome.skipped.size(), 1u);
    EXPECT_EQ(outcome.skipped[0].node, wallId);
    EXPECT_TRUE(outcome.skipped[0].message.contains(QLatin1String("windows and doors")))
        << qPrintable(outcome.skipped[0].message);
    EXPECT_FALSE(outcome.complete);
    // The job checks name the wall too, with what to correct.
    bool listed = false;
    for (const InputFinding &f : InputCheck(s.rows(), false))
        listed = listed || (f.node == wallId && f.message.contains(QLatin1String("windows and doors")));
    EXPECT_TRUE(listed);
    for (const NodeRow &row : s.rows().all())
        for (const char *column : kNonNegative)
            EXPECT_GE(row.number(QLatin1String(column)), 0) << row.id() << " " << column;
    const auto got = results(subtree(wallId));
    for (const auto &[cell, value] : expected)
        EXPECT_EQ(got.at(cell).number(), value.number()) << "item " << cell.first << " " << qPrintable(cell.second);
}

TEST(FreshDataFolder, ANewSystemHasSoundSettings)
{
    // Before, the shipped defaults held only the window shading, so a new
    // system had no heating supply temperature, blower or appliance scenario.
    coreApplication("test_calc_badnumbers");
    JobSession s;
    ASSERT_TRUE(s.opened());
    const QString system = s.childTagged(kJobRootKey, "system");
    const std::optional<NodeRow> row = s.rows().node(NodeIdOf(system));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->number("htgsupplytemp"), 120);
    EXPECT_EQ(row->number("clgsupplytemp"), -999);
    EXPECT_EQ(row->number("blowertype"), 1);
    EXPECT_EQ(row->text("blowerunits"), "Watts");
    EXPECT_EQ(row->number("internalgain"), 2);
}
