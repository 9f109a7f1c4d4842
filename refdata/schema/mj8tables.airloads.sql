-- Manual J infiltration and duct load tables (mj8tables.mdb). Rows are derived
-- by refdata/derive/infiltration.py and refdata/derive/ducts.py.

-- Heating air changes per hour by construction tightness, floor-area band and
-- exposures class. A lookup takes the first row with SqftMin <= area <= SqftMax;
-- neighbouring bands share their bound and the smaller band comes first.
CREATE TABLE "HtgACH" (
  "Const" TEXT(20) COLLATE NOCASE,
  "SqftMin" DOUBLE,
  "SqftMax" DOUBLE,
  "exposures" TEXT(20) COLLATE NOCASE,
  "ACH" DOUBLE,
  PRIMARY KEY ("Const", "exposures", "SqftMin")
);

-- Cooling air changes per hour, keyed as HtgACH.
CREATE TABLE "ClgACH" (
  "Const" TEXT(20) COLLATE NOCASE,
  "SqftMin" DOUBLE,
  "SqftMax" DOUBLE,
  "exposures" TEXT(20) COLLATE NOCASE,
  "ACH" DOUBLE,
  PRIMARY KEY ("Const", "exposures", "SqftMin")
);

-- Heating infiltration of one fireplace by fireplace tightness, CFM.
CREATE TABLE "FireplaceCFM" (
  "Const" TEXT(20) COLLATE NOCASE PRIMARY KEY,
  "CFM" SMALLINT
);

-- Stack coefficient Cs (CFM^2 per in^4 per F) by number of stories; one row.
CREATE TABLE "ShieldingCs" (
  "One" DOUBLE,
  "Two" DOUBLE,
  "Three" DOUBLE
);

-- Wind coefficient Cw (CFM^2 per in^4 per mph^2) by shielding class and number
-- of stories; the class code is one character.
CREATE TABLE "ShieldingCw" (
  "ShieldingClass" TEXT(1) COLLATE NOCASE PRIMARY KEY,
  "ShieldingDesc" TEXT(255) COLLATE NOCASE,
  "One" DOUBLE,
  "Two" DOUBLE,
  "Three" DOUBLE
);

-- Effective leakage area at 4 Pa per unit (in^2 per item, per sq ft or per ft,
-- as subType says) for tight, default and leaky construction, grouped by
-- header and Type. Read in stored order; an empty rate has no value.
CREATE TABLE "componentleakage" (
  "header" TEXT(50) COLLATE NOCASE,
  "Type" TEXT(50) COLLATE NOCASE,
  "subType" TEXT(255) COLLATE NOCASE,
  "tight" DOUBLE,
  "Default" DOUBLE,
  "leaky" DOUBLE
);

-- Duct configurations picked in the air-load editor. ID is the duct system
-- number that keys every other DuctSys table; Number and Number2 form the second
-- drill order; Type is the caption shown under the pick.
CREATE TABLE "DuctSysNames" (
  "ID" INTEGER PRIMARY KEY,
  "Number" TEXT(20) COLLATE NOCASE,
  "Number2" TEXT(50) COLLATE NOCASE,
  "Type" TEXT(255) COLLATE NOCASE,
  "System Type" TEXT(50) COLLATE NOCASE,
  "Duct Location" TEXT(50) COLLATE NOCASE,
  "Roofing Material" TEXT(50) COLLATE NOCASE,
  "Color of Roofing Material" TEXT(50) COLLATE NOCASE,
  "Return Location" TEXT(50) COLLATE NOCASE
);

-- Base heat-loss factor (fraction of the heating load) by winter outdoor design
-- temperature row (-20 .. 70) and reference floor-area column.
CREATE TABLE "DuctSysBHLF" (
  "number" TEXT(10) COLLATE NOCASE,
  "OAT" TEXT(10) COLLATE NOCASE,
  "1000" DOUBLE,
  "1500" DOUBLE,
  "2000" DOUBLE,
  "2500" DOUBLE,
  "3000" DOUBLE,
  PRIMARY KEY ("number", "OAT")
);

-- Base sensible gain factor (fraction of the sensible cooling load) by summer
-- outdoor design temperature row (60 .. 160) and floor-area column.
CREATE TABLE "DuctSysBSGF" (
  "number" TEXT(10) COLLATE NOCASE,
  "OAT" TEXT(10) COLLATE NOCASE,
  "1000" DOUBLE,
  "1500" DOUBLE,
  "2000" DOUBLE,
  "2500" DOUBLE,
  "3000" DOUBLE,
  PRIMARY KEY ("number", "OAT")
);

-- Base latent gain, Btuh, by design grains row (10 .. 70) and floor-area column.
CREATE TABLE "DuctSysBLG" (
  "number" TEXT(10) COLLATE NOCASE,
  "grains" TEXT(10) COLLATE NOCASE,
  "1000" DOUBLE,
  "1500" DOUBLE,
  "2000" DOUBLE,
  "2500" DOUBLE,
  "3000" DOUBLE,
  PRIMARY KEY ("number", "grains")
);

-- Duct-wall insulation factor for heat loss by duct insulation.
CREATE TABLE "DuctSysWIFHL" (
  "number" TEXT(10) COLLATE NOCASE PRIMARY KEY,
  "R2" DOUBLE,
  "R4" DOUBLE,
  "R6" DOUBLE,
  "R8" DOUBLE
);

-- Duct-wall insulation factor for sensible gain by duct insulation.
CREATE TABLE "DuctSysWIFSG" (
  "number" TEXT(10) COLLATE NOCASE PRIMARY KEY,
  "R2" DOUBLE,
  "R4" DOUBLE,
  "R6" DOUBLE,
  "R8" DOUBLE
);

-- Leakage correction factor for heat loss by leakage class and duct insulation.
CREATE TABLE "DuctSysLCFHL" (
  "number" TEXT(10) COLLATE NOCASE,
  "leakage" TEXT(20) COLLATE NOCASE,
  "R2" DOUBLE,
  "R4" DOUBLE,
  "R6" DOUBLE,
  "R8" DOUBLE,
  PRIMARY KEY ("number", "leakage")
);

-- Leakage correction factor for sensible gain by leakage class and insulation.
CREATE TABLE "DuctSysLCFSG" (
  "number" TEXT(10) COLLATE NOCASE,
  "leakage" TEXT(20) COLLATE NOCASE,
  "R2" DOUBLE,
  "R4" DOUBLE,
  "R6" DOUBLE,
  "R8" DOUBLE,
  PRIMARY KEY ("number", "leakage")
);

-- Leakage correction factor for latent gain by leakage class; the same value in
-- every insulation column.
CREATE TABLE "DuctSysLCFLG" (
  "number" TEXT(10) COLLATE NOCASE,
  "leakage" TEXT(20) COLLATE NOCASE,
  "R2" DOUBLE,
  "R4" DOUBLE,
  "R6" DOUBLE,
  "R8" DOUBLE,
  PRIMARY KEY ("number", "leakage")
);

-- Supply and return surface-area coefficients by leakage class.
CREATE TABLE "DuctSysSAF" (
  "number" TEXT(10) COLLATE NOCASE,
  "leakage" TEXT(20) COLLATE NOCASE,
  "Ks" DOUBLE,
  "KR" DOUBLE,
  PRIMARY KEY ("number", "leakage")
);

-- Default supply and return duct wall surface areas, sq ft, by floor-area column.
CREATE TABLE "DuctSysDDWSA" (
  "number" TEXT(10) COLLATE NOCASE PRIMARY KEY,
  "sup1000" DOUBLE,
  "sup1500" DOUBLE,
  "sup2000" DOUBLE,
  "sup2500" DOUBLE,
  "sup3000" DOUBLE,
  "ret1000" DOUBLE,
  "ret1500" DOUBLE,
  "ret2000" DOUBLE,
  "ret2500" DOUBLE,
  "ret3000" DOUBLE
);
