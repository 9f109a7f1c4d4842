#pragma once
// Item identity: node ids, tree keys and the fixed keys of the job tree.
//
// An item's tree key is "n" followed by its node id ("n0" is the job root).
// Ids are 16-bit signed whole numbers, unique within a job; a new id is the
// largest id of the working job plus 1, so every item's id is greater than its
// parent's.

#include <QString>

#include <cstdint>

namespace corvane {

// The job number of the open job's rows in the five per-job tables.
inline const QString kWorkingJob = QStringLiteral("working");

// Fixed keys and texts of the three roots of the job tree.
inline const QString kCustInfoKey = QStringLiteral("custinfo");
inline const QString kSetupKey = QStringLiteral("setup");
inline const QString kJobRootKey = QStringLiteral("n0");
inline const QString kCustInfoText = QStringLiteral("1. Customer Information");
inline const QString kSetupText = QStringLiteral("Setup");
inline const QString kJobRootText = QStringLiteral("2. Corvane");

// The largest id a job can hold.
inline constexpr int kMaxNodeId = 32767;

// "n" + id.
QString NodeKey(int id);

// A key or a bare id as the bare id text: a leading "n" is dropped when
// present ("n12" and "12" both give "12").
QString StripKeyPrefix(const QString &keyOrId);

// True for an item's tree key: "n" followed by a whole number ("n0", "n12");
// false for the fixed keys ("custinfo", "setup"), a bare id and "".
bool IsItemKey(const QString &key);

// The id of a key or bare id ("n12" or "12"). Throws Error 13 "Type mismatch"
// when the text is no id (for example "custinfo") or outside 16 bits.
std::int16_t NodeIdOf(const QString &keyOrId);

// The job number under which a typed number is stored and looked up: without
// the blanks around it, so that "J1 " and "J1" are one job.
QString JobNumberKey(const QString &typed);

// True when text is "working" in any letter case, blanks around it aside: the
// reserved job number.
bool IsWorkingJobNumber(const QString &jobNumber);

} // namespace corvane
