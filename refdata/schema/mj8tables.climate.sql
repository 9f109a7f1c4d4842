-- Design-condition tables of the Manual J method (mj8tables.mdb). The program
-- reads several of them in stored order (the hourly tables from hour 8 on), so
-- the rows keep the order of their CSV files.

-- Load altitude correction factor by elevation band: LTEQ <= elevation < GT, feet.
CREATE TABLE "acf" (
  "LTEQ" DOUBLE,
  "GT" DOUBLE,
  "ACF" DOUBLE
);

-- Peak solar factor of glass in July, Btu/h per sq ft, by latitude band
-- (SW, W and NW take the SE, E and NE factors).
CREATE TABLE "clgpsf" (
  "Latitude" INTEGER PRIMARY KEY,
  "N" DOUBLE,
  "NE" DOUBLE,
  "E" DOUBLE,
  "SE" DOUBLE,
  "S" DOUBLE,
  "Horiz" DOUBLE
);

-- The same for October.
CREATE TABLE "clgpsfoct" (
  "Latitude" INTEGER PRIMARY KEY,
  "N" DOUBLE,
  "NE" DOUBLE,
  "E" DOUBLE,
  "SE" DOUBLE,
  "S" DOUBLE,
  "Horiz" DOUBLE
);

-- Hourly temperature adjustment (F, added to the cooling temperature
-- difference) by daily range class; one row per hour from 8 to 20, in order.
CREATE TABLE "AEDHTAdr" (
  "time" INTEGER PRIMARY KEY,
  "Low" DOUBLE,
  "medium" DOUBLE,
  "High" DOUBLE
);

-- October adjustments by yearly temperature range (summer minus winter design
-- dry bulb, steps of 5 F): OTA degrees added to the summer design dry bulb,
-- OGA grains added to the design grains difference.
CREATE TABLE "AEDTempGrainsOct" (
  "YrlyRange" INTEGER PRIMARY KEY,
  "OTA" DOUBLE,
  "OGA" DOUBLE
);

-- Hourly cooling load factor of glass by facing, hours 8 to 20; Shade is true
-- for glass with internal shading.
CREATE TABLE "ClgCLFHrly" (
  "time" INTEGER,
  "N" DOUBLE,
  "NE" DOUBLE,
  "E" DOUBLE,
  "SE" DOUBLE,
  "S" DOUBLE,
  "SW" DOUBLE,
  "W" DOUBLE,
  "NW" DOUBLE,
  "Horiz" DOUBLE,
  "Shade" BOOLEAN
);

-- Density of air by elevation band: altmin <= elevation < altmax, feet; lb per cu ft.
CREATE TABLE "airdensity" (
  "altmin" DOUBLE,
  "altmax" DOUBLE,
  "LbCuFt" DOUBLE
);
