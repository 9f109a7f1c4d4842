-- Working equipment catalogue (data1.mdb, password-protected). Every value is
-- text, numbers as their text form; rows are replaced maker by maker by the
-- equipment data import. No key is declared.

-- Rated split air-conditioner combinations.
CREATE TABLE "ari" (
  "OutdoorUnitOEMName" TEXT(255) COLLATE NOCASE,
  "ModelNumber" TEXT(255) COLLATE NOCASE,
  "CoilModelNumber" TEXT(255) COLLATE NOCASE,
  "FurnaceModelNumber" TEXT(255) COLLATE NOCASE,
  "SEER" TEXT(50) COLLATE NOCASE,
  "EER95F" TEXT(50) COLLATE NOCASE,
  "Capacity95FHigh" TEXT(50) COLLATE NOCASE,
  "arirefnumber" TEXT(50) COLLATE NOCASE,
  "IndoorUnitOEMName" TEXT(255) COLLATE NOCASE
);

-- Rated air-source heat-pump combinations.
CREATE TABLE "ARIHP" (
  "OutdoorUnitOEMName" TEXT(255) COLLATE NOCASE,
  "ModelNumber" TEXT(255) COLLATE NOCASE,
  "CoilModelNumber" TEXT(255) COLLATE NOCASE,
  "FurnaceModelNumber" TEXT(255) COLLATE NOCASE,
  "SEER" TEXT(50) COLLATE NOCASE,
  "EER95F" TEXT(50) COLLATE NOCASE,
  "Capacity95FHigh" TEXT(50) COLLATE NOCASE,
  "arirefnumber" TEXT(50) COLLATE NOCASE,
  "IndoorUnitOEMName" TEXT(255) COLLATE NOCASE,
  "hspf" TEXT(50) COLLATE NOCASE,
  "HighHeat47F" TEXT(50) COLLATE NOCASE,
  "LowHeat17F" TEXT(50) COLLATE NOCASE
);

-- Rated furnaces; `Input` is in thousands of Btuh.
CREATE TABLE "furn" (
  "OEMName" TEXT(255) COLLATE NOCASE,
  "ModelNumber" TEXT(255) COLLATE NOCASE,
  "HeatingCap" TEXT(50) COLLATE NOCASE,
  "afue" TEXT(50) COLLATE NOCASE,
  "Input" TEXT(50) COLLATE NOCASE,
  "arirefnumber" TEXT(50) COLLATE NOCASE,
  "pe" TEXT(50) COLLATE NOCASE,
  "EaeEso" TEXT(50) COLLATE NOCASE,
  "ef" TEXT(50) COLLATE NOCASE
);

-- Geothermal heat-pump ratings; carried with the catalogue, read by nothing.
CREATE TABLE "Geodata" (
  "OEMName" TEXT(255) COLLATE NOCASE,
  "ModelNumber" TEXT(255) COLLATE NOCASE,
  "arirefnumber" TEXT(50) COLLATE NOCASE
);
