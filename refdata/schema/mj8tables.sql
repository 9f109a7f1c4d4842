-- Manual J reference tables (mj8tables.mdb, password-protected). The method
-- tables live in mj8tables.<topic>.sql; this file holds the rest.

-- Reference appliance rows of the room editor's internal-load grid, by
-- internal-load scenario (the room editor reads scenario 4).
CREATE TABLE "SysLoads" (
  "scenario" INTEGER,
  "Description" TEXT(255) COLLATE NOCASE,
  "Sensible" DOUBLE,
  "Latent" DOUBLE,
  "AvgOut" DOUBLE,
  "PercentUsed" DOUBLE
);
