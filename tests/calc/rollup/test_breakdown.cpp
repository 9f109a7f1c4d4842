// The breakdown of loads and areas by component kind, and the load export
// file of a report run.

#include "calc/rollup/breakdown.h"

#include "calc/rollup/jobindex.h"
#include "data/errors.h"
#include "job/jobrows.h"
#include "rollupfixture.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// The small job tree below is summed through SumByComponent in its forms for a key and for an
// index, and both must agree.
class BreakdownTest : public RollUpFixture {
protected:
    void SetUp() override
    {
        RollUpFixture::SetUp();
        // Each row gives id, parent, tag, name and inputs. The 9000s sit on nodes that must add
        // nothing, so a sum that wrongly takes one in is far off. The Den hangs straight from the
        // system, outside the zone, so a system sum has to reach rooms at both depths.
        loadJob("0 | | load | 2. Corvane\n"
                "1 | 0 | system | System 1 | HeatLoad=9000\n"
                "2 | 1 | inf | Infiltration | HeatLoad=9000\n"
                "3 | 1 | zone | Zone 1 | HeatLoad=9000\n"
                "4 | 3 | room | Kitchen | HeatLoad=100; CoolLoadSens=200; CoolLoadLat=50; Length=12; Width=10\n"
                "5 | 4 | wall | Wall | Length=10; Height=8; HeatLoad=800; CoolLoadSens=400\n"
                "6 | 5 | window | Window | Width=3; Height=4; HeatLoad=300; CoolLoadSens=600\n"
                "7 | 5 | door | Door | Width=3; Height=; HeatLoad=200; CoolLoadSens=50\n"
                "8 | 4 | ceiling | Ceiling | Length=12; Width=10; HeatLoad=400; CoolLoadSens=300\n"
                "9 | 8 | skylight | Skylight | Width=2; Height=4; HeatLoad=150; CoolLoadSens=250; CoolLoadLat=5\n"
                "10 | 4 | floor | Slab | slab=1; Length=40; Width=30; HeatLoad=700\n"
                "11 | 1 | room | Den | HeatLoad=10\n"
                "12 | 11 | floor | Floor | slab=0; Length=40; Width=30; HeatLoad=600\n");
    }

    ComponentBreakdown sums(const QString &key, bool outerCall, bool keepKey)
    {
        // SumByComponent adds to what it is given, so each call here starts from a new breakdown.
        ComponentBreakdown b;
        SumByComponent(JobRows(db()), key, b, outerCall, keepKey);
        return b;
    }
};

TEST_F(BreakdownTest, LoadsAndAreasAddUpByKind)
{
    const ComponentBreakdown room = sums("4", true, true);
    using namespace breakdown;
    // Seven loads by kind come first, then six areas. The wall's 80 is 10 x 8 with the window's 12
    // not taken off, and the slab gives its Length of 40, not 40 x 30.
    const std::array<double, 13> heat{100,          800,
                                      300,          200,
                                      400,          150,
                                      700,
                                      /*areas*/ 12, 0 /*empty height*/,
                                      80,           40 /*slab: perimeter*/,
                                      120,          8};
    EXPECT_EQ(room.heat, heat);
    EXPECT_EQ(room.sens, (std::array<double, 7>{200, 400, 600, 50, 300, 250, 0}));
    EXPECT_EQ(room.lat, (std::array<double, 7>{50, 0, 0, 0, 0, 5, 0}));

    // The named node's system instead, whatever the node; a system, zone or
    // air-load item adds nothing of its own.
    const ComponentBreakdown system = sums("4", true, false);
    // Kitchen 100 plus Den 10, although the key names only the Kitchen.
    EXPECT_EQ(system.heat[Room], 110);
    EXPECT_EQ(system.heat[Floor], 1300);
    // The slab adds its 40 of edge, while the Den's floor, with slab=0, adds 40 x 30 = 1200.
    EXPECT_EQ(system.heat[FloorArea], 40 + 1200);
    // A key with a suffix after the node's number still finds the system.
    EXPECT_EQ(sums("12-3", true, false).heat[Room], 110);

    // Starting from a filled breakdown shows that a second call adds to the figures and does not
    // reset them.
    ComponentBreakdown twice = room;
    SumByComponent(JobRows(db()), "4", twice, true, true);
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(twice.heat[i], 2 * room.heat[i]) << i;

    // With both flags false the sum does not move to the system, which would give 110 for rooms.
    // The infiltration's own 9000 is left out too.
    EXPECT_EQ(sums("2", false, false).heat, (std::array<double, 13>{}));
    // An unknown id gives zeros and no error.
    EXPECT_EQ(sums("999", false, false).heat, (std::array<double, 13>{}));

    // Over rows held in memory the sums are the same.
    const JobRows stored(db());
    const JobIndex index(stored);
    // A system, a zone and two rooms, so the index is tried at each level. The loads are whole
    // numbers, so exact comparison holds in whatever order they are added.
    for (int id : {1, 3, 4, 11}) {
        ComponentBreakdown held;
        SumByComponent(index, id, held);
        const ComponentBreakdown read = sums(QString::number(id), true, true);
        EXPECT_EQ(held.heat, read.heat) << id;
        EXPECT_EQ(held.sens, read.sens) << id;
        EXPECT_EQ(held.lat, read.lat) << id;
    }
}

class LeadExportTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath("sendleadfile.txt"); }
    // Bytes are read untranslated, so the CRLF endings are compared too. The marker keeps a
    // missing file from passing as an empty one.
    QByteArray contents() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

const LeadRow kMain{"System 1", "40000", "30000", "25000", "5000"};
// The quote and the comma test the quoting: the quote is doubled, and the comma stays inside its
// field.
const LeadRow kUpstairs{"Upstairs \"A\"", "12,000", "9000", "7000", "2000"};

TEST_F(LeadExportTest, EachRunStartsAfreshWithOneLinePerSystem)
{
    EXPECT_EQ(LeadLine(kMain), "\"System 1\",\"40000\",\"30000\",\"25000\",\"5000\"\r\n");
    EXPECT_EQ(LeadLine(kUpstairs), "\"Upstairs \"\"A\"\"\",\"12,000\",\"9000\",\"7000\",\"2000\"\r\n");
    // A line break typed into a system's name stays inside its field.
    EXPECT_EQ(LeadLine({"Up\r\nstairs", "1", "2", "3", "4"}), "\"Up  stairs\",\"1\",\"2\",\"3\",\"4\"\r\n");

    // Under 022 the stale file is created readable by group and others. A stricter umask from the
    // environment would let the permission check pass even if the old mode were kept.
    const mode_t umaskBefore = ::umask(022);
    {
        QFile stale(path());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("\"Old\",\"1\",\"2\",\"3\",\"4\"\r\n");
    }
    LeadExport run(path());
    run.AppendLeadRow(1, kMain);
    ::umask(umaskBefore);
    EXPECT_EQ(contents(), LeadLine(kMain).toLatin1());
    // The old file's mode is not kept: the loads are the customer's.
    EXPECT_EQ(QFile::permissions(path()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    run.AppendLeadRow(7, kUpstairs);
    // A system reported again replaces its own line.
    LeadRow again = kMain;
    again.heating = "41000";
    run.AppendLeadRow(1, again);
    // The line for system 1 changes in place and still comes before that of system 7.
    EXPECT_EQ(contents(), (LeadLine(again) + LeadLine(kUpstairs)).toLatin1());

    LeadExport next(path());
    // System 1 is not reported in this run, so its line from the earlier run must be gone.
    next.AppendLeadRow(7, kUpstairs);
    EXPECT_EQ(contents(), LeadLine(kUpstairs).toLatin1());
}

TEST_F(LeadExportTest, TheFileIsSingleByteAndAFailedWriteKeepsWhatItHeld)
{
    LeadExport run(path());
    run.AppendLeadRow(1, {QString::fromUtf8("K\u00fcche"), "1", "2", "3", "4"});
    // The literal is split because a hex escape takes in every hex digit that follows, and the "c"
    // of "che" is one.
    EXPECT_EQ(contents(), QByteArray("\"K\xfc"
                                     "che\",\"1\",\"2\",\"3\",\"4\"\r\n"));

    LeadExport missingFolder(dir.filePath("no such folder/sendleadfile.txt"));
    EXPECT_THROW(missingFolder.AppendLeadRow(1, kMain), Error);
    // The failed append must not create the folder either.
    EXPECT_FALSE(QDir(dir.filePath("no such folder")).exists());
}

} // namespace
