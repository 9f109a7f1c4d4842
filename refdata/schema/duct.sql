-- Duct database (duct.mdb): the duct size schedules. Values are stored as the
-- settings form's fields show them (text) and read back as numbers (inches).
CREATE TABLE "sizing" (
  "Schedule" TEXT(50) COLLATE NOCASE,
  "Description" TEXT(255) COLLATE NOCASE,
  "ductshape" TEXT(50) COLLATE NOCASE,
  "typenumber" TEXT(50) COLLATE NOCASE,
  "startdia" TEXT(50) COLLATE NOCASE,
  "maxdia" TEXT(50) COLLATE NOCASE,
  "incdia" TEXT(50) COLLATE NOCASE,
  "starthi" TEXT(50) COLLATE NOCASE,
  "maxhi" TEXT(50) COLLATE NOCASE,
  "inchi" TEXT(50) COLLATE NOCASE,
  "startwi" TEXT(50) COLLATE NOCASE,
  "maxwi" TEXT(50) COLLATE NOCASE,
  "incwi" TEXT(50) COLLATE NOCASE
);
