-- Flags database (flags.mdb): the work tables of the October fenestration check.

-- One row per flag of the last run; emptied and refilled at every run.
CREATE TABLE "October" (
  "FloorArea" DOUBLE,
  "WallArea" DOUBLE,
  "FensArea" DOUBLE,
  "trigger" TEXT(50) COLLATE NOCASE,
  "Name" TEXT(255) COLLATE NOCASE
);

-- Read only: the first row's `Flagdesc` heads the flag list.
CREATE TABLE "Warnings" (
  "Flagdesc" TEXT(255) COLLATE NOCASE
);
