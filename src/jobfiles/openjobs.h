#pragma once
// The saved jobs of the job database as the open-job dialog lists them, and
// the deletion of one saved job. The working copy is never listed.

#include "data/database.h"

#include <QString>

#include <vector>

namespace corvane::jobfiles {

// The column a search matches and the list is ordered by.
enum class SearchBy { Customer, JobNumber, Consultant };

struct SavedJob {
    QString customer;   // custdata.name
    QString job;        // custdata.job
    QString consultant; // custdata.salesconsultant
};

// The search text as a pattern in the job database's matching syntax: "*"
// any text, "?" one character, "#" one digit, "[...]" one of the
// characters ("[!...]" none of them); everything else stands for itself,
// letter case ignored. Returned as a GLOB pattern over upper-cased text.
QString likePatternToGlob(const QString &text);

// The saved jobs whose column contains text (anywhere, as a pattern; every
// saved job when text is empty), ordered by that column as text. text is
// taken as typed, without trimming, and bound as a parameter.
std::vector<SavedJob> ListSavedJobs(Database &jobDb, SearchBy column, const QString &text);

// Deletes every row of the saved job from custdata, ivdareas, ivdsettings,
// nodes and intloads, in one transaction: a failure leaves the job whole.
// The working copy cannot be deleted this way (error 5).
void DeleteSavedJob(Database &jobDb, const QString &job);

} // namespace corvane::jobfiles
