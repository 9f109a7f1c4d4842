-- Internal-loads database (internaloads.mdb): moisture of air for the winter
-- humidification load, and the pipe factors of the hot-water pipe losses.

-- Grains of water per lb of dry air. Outdoor rows: humtemp is the outdoor
-- temperature step in F; indoor rows: the indoor relative humidity in percent
-- (at 70 F). altitude is the altitude step in feet. The three keys are text.
CREATE TABLE "humidity" (
  "airlocation" TEXT(50) COLLATE NOCASE,
  "humtemp" TEXT(50) COLLATE NOCASE,
  "altitude" TEXT(50) COLLATE NOCASE,
  "Grains" DOUBLE,
  PRIMARY KEY ("airlocation", "humtemp", "altitude")
);

-- Pipes of the pipe-loss drill-down (size, type, insulation). A line loses
-- length x 1.1 x PipeFactor x (water - room temperature) Btuh.
CREATE TABLE "piping" (
  "ID" INTEGER PRIMARY KEY,
  "PipeSize" TEXT(50) COLLATE NOCASE,
  "PipeType" TEXT(50) COLLATE NOCASE,
  "Insulation" TEXT(50) COLLATE NOCASE,
  "PipeFactor" DOUBLE
);
