-- Radiator catalogue (radiator.mdb), read only: one row per catalogued size.
-- The radiator calculator compares the dimensions as text and lists them in
-- the ascending order of the stored values.
CREATE TABLE "capacity" (
  "type" TEXT(50) COLLATE NOCASE,
  "tubes" TEXT(50) COLLATE NOCASE,
  "height" TEXT(50) COLLATE NOCASE,
  "width" TEXT(50) COLLATE NOCASE,
  "thickness" TEXT(50) COLLATE NOCASE,
  "SqFt" TEXT(50) COLLATE NOCASE
);
