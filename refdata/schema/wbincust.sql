-- User weather database (wbincust.mdb): the user's own weather cities and the
-- equipment capacity corrections by altitude.

-- The user's cities; exactly the columns of the built-in `bindata_pellix`, in
-- the same order, since the weather-city query unites the two column by column.
CREATE TABLE "bindata_cust" (
  "State" TEXT(50) COLLATE NOCASE,
  "City" TEXT(100) COLLATE NOCASE,
  "Elevation" DOUBLE,
  "Latitude" DOUBLE,
  "winter" DOUBLE,
  "summer" DOUBLE,
  "cwetbulb" DOUBLE,
  "grains55" DOUBLE,
  "grains50" DOUBLE,
  "grains45" DOUBLE,
  "Range" TEXT(50) COLLATE NOCASE,
  "MJ8" BOOLEAN,
  "HDCDR" TEXT(100) COLLATE NOCASE
);

-- Cooling and heating equipment capacity corrections by altitude: `Feet` is
-- the altitude, `ACF` the fraction of capacity lost, both as text.
CREATE TABLE "ACRClg" (
  "Sorder" INTEGER,
  "Feet" TEXT(50) COLLATE NOCASE,
  "ACF" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "ACRHtg" (
  "Sorder" INTEGER,
  "Feet" TEXT(50) COLLATE NOCASE,
  "ACF" TEXT(50) COLLATE NOCASE
);
