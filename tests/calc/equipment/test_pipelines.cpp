// Pipe types and a system's stored pipe lines, over databases built from the
// shipped schemas.
#include "calc/equipment/pipelines.h"

#include "support/testpaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::equipment;

namespace {

Database fromSchema(const QString &path, const QString &schemaName)
{
    Database db = Database::create(path);
    QFile schema(corvane::testing::sourceDir() + "/refdata/schema/" + schemaName);
    EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
    db.executeScript(QString::fromUtf8(schema.readAll()));
    return db;
}

TEST(PipeLines, PipeTypeByIdAndMissingOrEmptyFactor)
{
    QTemporaryDir dir;
    Database loads = fromSchema(dir.filePath("internalloads.mdb"), "internaloads.climate.sql");
    loads.execute("INSERT INTO piping (ID, PipeSize, PipeType, Insulation, PipeFactor) VALUES (?,?,?,?,?)",
                  {Value(3), Value("1/2\""), Value("Copper"), Value("None"), Value(0.42)});
    loads.execute("INSERT INTO piping (ID, PipeSize, PipeType, Insulation) VALUES (7, '1\"', 'Steel', 'Foam')");

    const std::optional<PipeType> pipe = FindPipeType(loads, 3);
    ASSERT_TRUE(pipe);
    EXPECT_EQ(pipe->size, "1/2\"");
    EXPECT_EQ(pipe->type, "Copper");
    EXPECT_EQ(pipe->insulation, "None");
    EXPECT_EQ(pipe->id, "3");
    EXPECT_DOUBLE_EQ(pipe->factor, 0.42);
    EXPECT_EQ(PipeFactor(loads, 3), 0.42);

    EXPECT_FALSE(FindPipeType(loads, 99));
    EXPECT_FALSE(PipeFactor(loads, 99));
    EXPECT_FALSE(PipeFactor(loads, 7)) << "a type without a factor gives none";
    ASSERT_TRUE(FindPipeType(loads, 7));
}

TEST(PipeLines, OnlyTheWorkingSystemsLinesInStoredOrder)
{
    QTemporaryDir dir;
    Database job = fromSchema(dir.filePath("loaddata.mdb"), "loaddata.sql");
    const auto add = [&job](const char *jobName, int node, const char *length) {
        job.execute("INSERT INTO IntLoads (job, node, pipesize, pipetype, insulation, length, roomtemp, watertemp, "
                    "heatloss, ID) VALUES (?,?,'3/4\"','Copper','None',?,'70','180','500',2)",
                    {Value(jobName), Value(node), Value(length)});
    };
    add("working", 5, "20");
    add("saved", 5, "30");
    add("working", 6, "40");
    add("working", 5, "10");

    const QList<QStringList> lines = SystemPipeLines(job, 5);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], (QStringList{"3/4\"", "Copper", "None", "20", "70", "180", "500", "2"}));
    EXPECT_EQ(lines[1][3], "10");
    EXPECT_TRUE(SystemPipeLines(job, 9).isEmpty());
}

} // namespace
