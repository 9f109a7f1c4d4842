-- Weather database (wbin.mdb): the supplied weather cities, one row per city of
-- the outdoor design conditions table. The columns, their order and their types
-- match the user's table `bindata_cust` of wbincust.mdb, since the weather-city
-- query unites the two column by column.
CREATE TABLE "bindata_pellix" (
  "State" TEXT(50) COLLATE NOCASE,
  "City" TEXT(100) COLLATE NOCASE,
  "Elevation" DOUBLE,        -- feet
  "Latitude" DOUBLE,         -- degrees north
  "winter" DOUBLE,           -- heating design dry bulb (99 %), F
  "summer" DOUBLE,           -- cooling design dry bulb (1 %), F
  "cwetbulb" DOUBLE,         -- coincident wet bulb, F
  "grains55" DOUBLE,         -- design grains difference at 55 % indoor RH
  "grains50" DOUBLE,         -- ... at 50 %
  "grains45" DOUBLE,         -- ... at 45 %
  "Range" TEXT(50) COLLATE NOCASE, -- daily range class L, M or H
  "MJ8" BOOLEAN,             -- true for every supplied city: it cannot be changed
  "HDCDR" TEXT(100) COLLATE NOCASE,
  PRIMARY KEY ("State", "City")
);
