// The saved-job list of the open-job dialog and the deletion of a job.
#include "jobfiles/openjobs.h"

#include "jobfilesfixture.h"

using namespace corvane;
using namespace corvane::jobfiles;
using namespace corvane::testing;

namespace {

QStringList jobsOf(const std::vector<SavedJob> &list)
{
    QStringList out;
    for (const SavedJob &j : list)
        out << j.job;
    return out;
}

class OpenJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.opened());
        std::vector<JobRecord> jobs;
        for (int i = 1; i <= 24; ++i)
            jobs.push_back({QStringLiteral("J%1").arg(i, 2, 10, QLatin1Char('0')),
                            QStringLiteral("Customer %1").arg(char('A' + (i * 7) % 24)), QStringLiteral("Pat")});
        jobs.push_back({"100", "Zed", "Lee"});
        jobs.push_back({"12", "O'Brien \"Bud\"", "Lee"});
        jobs.push_back({"112", "Young", ""});
        jobs.push_back({"A12-B", "Xu", "Kim"});
        jobs.push_back({"ab-1", "  spaced  ", "Kim"});
        jobs.push_back({"7", "100% Heat_Air", "Kim"});
        saveJobs(session, jobs);
        // The working copy carries a customer name every search below would find.
        db().execute("INSERT INTO custdata (job, Name, salesconsultant) VALUES ('working', 'Customer Zed', 'Kim')");
    }
    Database &db() { return session.state().dbLoadData; }
    JobSession session;
};

TEST_F(OpenJobs, ThirtySavedJobsAreListedByCustomerWithTheirColumnsAndNeverTheWorkingCopy)
{
    const auto all = ListSavedJobs(db(), SearchBy::Customer, QString());
    ASSERT_EQ(all.size(), 30u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].customer.compare(all[i].customer, Qt::CaseInsensitive), 0) << i;
    EXPECT_EQ(all.front().customer, "  spaced  ");
    const auto obrien = std::find_if(all.begin(), all.end(), [](const SavedJob &j) { return j.job == "12"; });
    ASSERT_NE(obrien, all.end());
    EXPECT_EQ(obrien->customer, "O'Brien \"Bud\"");
    EXPECT_EQ(obrien->consultant, "Lee");
    EXPECT_FALSE(jobsOf(all).contains("working", Qt::CaseInsensitive));
}

TEST_F(OpenJobs, SearchMatchesAnywhereIgnoringCaseWithTheDatabasePatternCharacters)
{
    struct Case {
        SearchBy by;
        QString text;
        QStringList jobs; // in list order
    };
    const std::vector<Case> cases = {
        {SearchBy::JobNumber, "12", {"112", "12", "A12-B", "J12"}},
        {SearchBy::Customer, "o'brien \"b", {"12"}},
        {SearchBy::Customer, "  ", {"ab-1"}},
        {SearchBy::Customer, "zed", {"100"}},
        {SearchBy::Consultant, "KIM", {"7", "A12-B", "ab-1"}},
        {SearchBy::Customer, "100%", {"7"}}, // % and _ are ordinary characters
        {SearchBy::Customer, "t_a", {"7"}},
        {SearchBy::Customer, "er_", {}},
        {SearchBy::JobNumber, "A#2", {"A12-B"}},   // # is one digit
        {SearchBy::JobNumber, "[ab]?1", {"ab-1"}}, // a set and one character
        {SearchBy::Customer, "nobody", {}},
    };
    for (const Case &c : cases) {
        QStringList got = jobsOf(ListSavedJobs(db(), c.by, c.text));
        QStringList want = c.jobs;
        if (c.by != SearchBy::JobNumber) {
            got.sort();
            want.sort();
        }
        EXPECT_EQ(got, want) << c.text.toStdString();
    }
    EXPECT_EQ(ListSavedJobs(db(), SearchBy::Customer, "*").size(), 30u);
}

TEST_F(OpenJobs, JobNumbersOrderAsText)
{
    const QStringList jobs = jobsOf(ListSavedJobs(db(), SearchBy::JobNumber, QString()));
    EXPECT_LT(jobs.indexOf("100"), jobs.indexOf("12"));
    EXPECT_LT(jobs.indexOf("12"), jobs.indexOf("7"));
}

TEST_F(OpenJobs, DeleteRemovesEveryRowOfTheJobOnlyAndAFailureLeavesItWhole)
{
    DeleteSavedJob(db(), "J05");
    for (const char *table : {"custdata", "ivdareas", "ivdsettings", "nodes", "intloads"})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE job = 'J05'").arg(table)).number(), 0)
            << table;
    EXPECT_GT(db().scalar("SELECT COUNT(*) FROM nodes WHERE job = 'working'").number(), 0);
    EXPECT_EQ(ListSavedJobs(db(), SearchBy::Customer, QString()).size(), 29u);

    // The fourth of the five deletions fails: the three before it roll back.
    const QStringList before = tableDump(db(), "custdata", "J06") + tableDump(db(), "nodes", "J06");
    db().execute("CREATE TRIGGER refuse BEFORE DELETE ON nodes BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(DeleteSavedJob(db(), "J06"), Error);
    EXPECT_EQ(tableDump(db(), "custdata", "J06") + tableDump(db(), "nodes", "J06"), before);
    EXPECT_EQ(tableDump(db(), "ivdareas", "J06").size(), 1);
    EXPECT_THROW(DeleteSavedJob(db(), "Working"), Error);
}

} // namespace
