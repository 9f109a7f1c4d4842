-- Manual J envelope tables of mj8tables.mdb: opaque constructions, windows, shading and
-- skylights. Cooling columns are named by the table CTD followed by the daily range class
-- (10L .. 35H); the heating columns of `floors` by the heating temperature difference step.
-- Every level column of a drill-down list holds a value ("NA" where a level does not apply),
-- never NULL, so that a path of chosen values always finds its rows again.

-- Wall constructions. `group` names the construction group whose cooling load temperature
-- differences `WallCLTDs` holds; the `#` columns order the drill-down levels and `Depth #` is the
-- depth below grade in feet (above 0 only for the below-grade part of a basement wall).
CREATE TABLE "walls" (
  "ID" INTEGER,
  "Number" SMALLINT,
  "Number2" TEXT(50) COLLATE NOCASE,
  "number2 #" INTEGER,
  "Wall Type" TEXT(50) COLLATE NOCASE,
  "Alternative Wall Type" TEXT(50) COLLATE NOCASE,
  "Basement Wall Type" TEXT(50) COLLATE NOCASE,
  "Stud Type" TEXT(50) COLLATE NOCASE,
  "Frame Ins" TEXT(50) COLLATE NOCASE,
  "Frame Ins #" DOUBLE,
  "Brd Ins" TEXT(50) COLLATE NOCASE,
  "Brd Ins #" DOUBLE,
  "Block Core" TEXT(50) COLLATE NOCASE,
  "Ext Finish" TEXT(50) COLLATE NOCASE,
  "Depth" TEXT(50) COLLATE NOCASE,
  "Depth #" DOUBLE,
  "UValue" DOUBLE,
  "group" TEXT(10) COLLATE NOCASE,
  PRIMARY KEY ("ID")
);

-- Cooling load temperature differences of wall groups, sunlit ("Wall") and shaded ("Shaded Wall").
CREATE TABLE "WallCLTDs" (
  "group" TEXT(10) COLLATE NOCASE,
  "construction" TEXT(50) COLLATE NOCASE,
  "10L" DOUBLE,
  "15L" DOUBLE,
  "20L" DOUBLE,
  "10M" DOUBLE,
  "15M" DOUBLE,
  "20M" DOUBLE,
  "25M" DOUBLE,
  "15H" DOUBLE,
  "20H" DOUBLE,
  "25H" DOUBLE,
  "30H" DOUBLE,
  "35H" DOUBLE,
  PRIMARY KEY ("group", "construction")
);

-- Ceilings under attics and roof-ceilings; cooling columns are CLTDs that the load step multiplies
-- by the U-value; `insnum` orders the insulation level; `Attic Temp` is the attic air temperature
-- at a 95 F design ("NA" for roof-ceilings); `type` and `sortorder` group and order the rows.
CREATE TABLE "ceilings" (
  "ID" INTEGER,
  "Number" SMALLINT,
  "Number2" TEXT(50) COLLATE NOCASE,
  "Number3" TEXT(50) COLLATE NOCASE,
  "Construction" TEXT(100) COLLATE NOCASE,
  "Roofing Material" TEXT(50) COLLATE NOCASE,
  "Color" TEXT(50) COLLATE NOCASE,
  "Insulation" TEXT(50) COLLATE NOCASE,
  "insnum" DOUBLE,
  "Attic Temp" TEXT(10) COLLATE NOCASE,
  "type" TEXT(50) COLLATE NOCASE,
  "sortorder" INTEGER,
  "UValue" DOUBLE,
  "10L" DOUBLE,
  "15L" DOUBLE,
  "20L" DOUBLE,
  "10M" DOUBLE,
  "15M" DOUBLE,
  "20M" DOUBLE,
  "25M" DOUBLE,
  "15H" DOUBLE,
  "20H" DOUBLE,
  "25H" DOUBLE,
  "30H" DOUBLE,
  "35H" DOUBLE,
  PRIMARY KEY ("ID")
);

-- Opaque doors with and without storm doors; `Type` and `Construction` describe the door;
-- cooling columns are CLTDs.
CREATE TABLE "doors" (
  "ID" INTEGER,
  "Number" SMALLINT,
  "Subtype" TEXT(50) COLLATE NOCASE,
  "Type" TEXT(50) COLLATE NOCASE,
  "Construction" TEXT(100) COLLATE NOCASE,
  "Panel Type" TEXT(50) COLLATE NOCASE,
  "Panel Construction" TEXT(100) COLLATE NOCASE,
  "Storm" TEXT(50) COLLATE NOCASE,
  "UValue" DOUBLE,
  "10L" DOUBLE,
  "15L" DOUBLE,
  "20L" DOUBLE,
  "10M" DOUBLE,
  "15M" DOUBLE,
  "20M" DOUBLE,
  "25M" DOUBLE,
  "15H" DOUBLE,
  "20H" DOUBLE,
  "25H" DOUBLE,
  "30H" DOUBLE,
  "35H" DOUBLE,
  PRIMARY KEY ("ID")
);

-- Floors. `UValue` is the F-value per foot of exposed edge when `usefvalue` is yes, and the factor of
-- the heating and cooling columns when `useptdh` is yes; those rows hold in each heating column the
-- floor's partition temperature difference for that design temperature difference step. Cooling
-- columns are temperature differences multiplied by `UValue`; construction numbers 21 (basement
-- floors) and 22 (slabs on grade) have no cooling load.
CREATE TABLE "floors" (
  "ID" INTEGER,
  "Number" SMALLINT,
  "Subtype" TEXT(50) COLLATE NOCASE,
  "Type" TEXT(100) COLLATE NOCASE,
  "Space or Basement Type" TEXT(100) COLLATE NOCASE,
  "spacenum" DOUBLE,
  "Floor Type" TEXT(50) COLLATE NOCASE,
  "Insulation Type" TEXT(100) COLLATE NOCASE,
  "Insulation" TEXT(50) COLLATE NOCASE,
  "insnum" DOUBLE,
  "Floor Covering" TEXT(100) COLLATE NOCASE,
  "Slab Width" TEXT(50) COLLATE NOCASE,
  "Soil Type" TEXT(100) COLLATE NOCASE,
  "UValue" DOUBLE,
  "usefvalue" BOOLEAN,
  "useptdh" BOOLEAN,
  "20" DOUBLE,
  "25" DOUBLE,
  "30" DOUBLE,
  "35" DOUBLE,
  "40" DOUBLE,
  "45" DOUBLE,
  "50" DOUBLE,
  "55" DOUBLE,
  "60" DOUBLE,
  "65" DOUBLE,
  "70" DOUBLE,
  "75" DOUBLE,
  "80" DOUBLE,
  "85" DOUBLE,
  "90" DOUBLE,
  "95" DOUBLE,
  "100" DOUBLE,
  "105" DOUBLE,
  "110" DOUBLE,
  "115" DOUBLE,
  "120" DOUBLE,
  "125" DOUBLE,
  "130" DOUBLE,
  "135" DOUBLE,
  "140" DOUBLE,
  "145" DOUBLE,
  "150" DOUBLE,
  "10L" DOUBLE,
  "15L" DOUBLE,
  "20L" DOUBLE,
  "10M" DOUBLE,
  "15M" DOUBLE,
  "20M" DOUBLE,
  "25M" DOUBLE,
  "15H" DOUBLE,
  "20H" DOUBLE,
  "25H" DOUBLE,
  "30H" DOUBLE,
  "35H" DOUBLE,
  PRIMARY KEY ("ID")
);

-- Windows and glass doors by frame, correction type, glass, panes and gas fill.
CREATE TABLE "windows" (
  "ID" INTEGER,
  "Number" SMALLINT,
  "Number2" TEXT(50) COLLATE NOCASE,
  "Sash" TEXT(50) COLLATE NOCASE,
  "Correction" TEXT(50) COLLATE NOCASE,
  "Glass" TEXT(50) COLLATE NOCASE,
  "Panes" TEXT(50) COLLATE NOCASE,
  "Construction" TEXT(50) COLLATE NOCASE,
  "UValue" DOUBLE,
  "SHGC" DOUBLE,
  PRIMARY KEY ("ID")
);

-- Choice list of NFRC-rated windows; every `ID` is a `windows` row with the same glass, panes and
-- correction.
CREATE TABLE "WindowsNFRC" (
  "ID" INTEGER,
  "Glass" TEXT(50) COLLATE NOCASE,
  "Panes" TEXT(50) COLLATE NOCASE,
  "Correction" TEXT(50) COLLATE NOCASE,
  PRIMARY KEY ("ID")
);

-- Shading choices of a window: screen, foreground surface, interior shade, its kind and colour.
CREATE TABLE "windowsdd2" (
  "ID" INTEGER,
  "Screen" TEXT(50) COLLATE NOCASE,
  "Surface" TEXT(50) COLLATE NOCASE,
  "Shade" TEXT(50) COLLATE NOCASE,
  "ISC" TEXT(50) COLLATE NOCASE,
  "Color" TEXT(50) COLLATE NOCASE,
  PRIMARY KEY ("ID")
);

-- Correction factor of a window type (catalogue windows).
CREATE TABLE "WindowCorrection" (
  "type" TEXT(50) COLLATE NOCASE,
  "clgcor" DOUBLE,
  PRIMARY KEY ("type")
);

-- Correction factor of a window type (NFRC-rated windows).
CREATE TABLE "WindowNFRCCorrection" (
  "type" TEXT(50) COLLATE NOCASE,
  "clgcor" DOUBLE,
  PRIMARY KEY ("type")
);

-- Screen factor of a window's insect screen.
CREATE TABLE "WindowScreens" (
  "screen" TEXT(50) COLLATE NOCASE,
  "correction" DOUBLE,
  PRIMARY KEY ("screen")
);

-- Average cooling load factors of glass without ("No") and with ("Yes") interior shading.
CREATE TABLE "ClgCLFavg" (
  "shade" TEXT(10) COLLATE NOCASE,
  "N" DOUBLE,
  "NE" DOUBLE,
  "E" DOUBLE,
  "SE" DOUBLE,
  "S" DOUBLE,
  "SW" DOUBLE,
  "W" DOUBLE,
  "NW" DOUBLE,
  "Horiz" DOUBLE,
  PRIMARY KEY ("shade")
);

-- Interior shading coefficients by glass type and number of panes; a column per shade kind and
-- colour. "NA - NA" (no interior shade) is 1.
CREATE TABLE "WindowsISC" (
  "glass type" TEXT(50) COLLATE NOCASE,
  "panes" TEXT(10) COLLATE NOCASE,
  "Blinds - Dark" DOUBLE,
  "Blinds - Medium" DOUBLE,
  "Blinds - Light" DOUBLE,
  "Shades - Dark" DOUBLE,
  "Shades - Medium" DOUBLE,
  "Shades - Light" DOUBLE,
  "Drapes - Dark" DOUBLE,
  "Drapes - Medium" DOUBLE,
  "Drapes - Light" DOUBLE,
  "NA - NA" DOUBLE,
  PRIMARY KEY ("glass type", "panes")
);

-- Foreground reflectance correction of the glass HTM by the surface in front of the window.
CREATE TABLE "ForeRefl" (
  "Surface" TEXT(100) COLLATE NOCASE,
  "htmcor" DOUBLE,
  PRIMARY KEY ("Surface")
);

-- Average shade-line multipliers by latitude row 25..50; `month` is the load-month flag, 0 for
-- July and 1 for October.
CREATE TABLE "SLM" (
  "latitude" INTEGER,
  "month" INTEGER,
  "n" DOUBLE,
  "ne" DOUBLE,
  "e" DOUBLE,
  "se" DOUBLE,
  "s" DOUBLE,
  "sw" DOUBLE,
  "w" DOUBLE,
  "nw" DOUBLE,
  PRIMARY KEY ("latitude", "month")
);

-- Hourly shade-line multipliers, July, at the hours "9", "12", "15" and "18".
CREATE TABLE "SLMHrlyJuly" (
  "latitude" INTEGER,
  "time" TEXT(10) COLLATE NOCASE,
  "n" DOUBLE,
  "ne" DOUBLE,
  "e" DOUBLE,
  "se" DOUBLE,
  "s" DOUBLE,
  "sw" DOUBLE,
  "w" DOUBLE,
  "nw" DOUBLE,
  PRIMARY KEY ("latitude", "time")
);

-- Hourly shade-line multipliers, October.
CREATE TABLE "SLMHrlyOct" (
  "latitude" INTEGER,
  "time" TEXT(10) COLLATE NOCASE,
  "n" DOUBLE,
  "ne" DOUBLE,
  "e" DOUBLE,
  "se" DOUBLE,
  "s" DOUBLE,
  "sw" DOUBLE,
  "w" DOUBLE,
  "nw" DOUBLE,
  PRIMARY KEY ("latitude", "time")
);

-- Skylights by panel, glass, panes, frame and curb construction, one row per curb size class
-- (`curb`); the U-value includes the curb's conduction.
CREATE TABLE "skylights" (
  "ID" INTEGER,
  "Number" SMALLINT,
  "Number2" TEXT(50) COLLATE NOCASE,
  "Panel Type" TEXT(50) COLLATE NOCASE,
  "Glass" TEXT(50) COLLATE NOCASE,
  "Panes" TEXT(50) COLLATE NOCASE,
  "Construction" TEXT(50) COLLATE NOCASE,
  "Curb Construction" TEXT(50) COLLATE NOCASE,
  "curb" TEXT(50) COLLATE NOCASE,
  "UValue" DOUBLE,
  "SHGC" DOUBLE,
  PRIMARY KEY ("ID")
);

-- Curb size class of a skylight by opening area (square feet, 4 to 56) and curb height (inches).
CREATE TABLE "skylightcurbs" (
  "areaopening" DOUBLE,
  "curbheight" DOUBLE,
  "curbsize" TEXT(50) COLLATE NOCASE,
  PRIMARY KEY ("areaopening", "curbheight")
);

-- U-values of skylight curb constructions.
CREATE TABLE "SkylightCurbValues" (
  "Item" TEXT(100) COLLATE NOCASE,
  "Value" DOUBLE,
  PRIMARY KEY ("Item")
);

-- U-values of light-shaft constructions.
CREATE TABLE "SkylightShaftValues" (
  "Item" TEXT(100) COLLATE NOCASE,
  "Value" DOUBLE,
  PRIMARY KEY ("Item")
);

-- Curb area per square foot of glass of each curb size class ("<class> Curb").
CREATE TABLE "SkylightAR" (
  "Item" TEXT(100) COLLATE NOCASE,
  "Value" DOUBLE,
  PRIMARY KEY ("Item")
);
