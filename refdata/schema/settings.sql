-- Settings database (settings.mdb): option switches and presets, the
-- defaults for new systems, windows and jobs, and the contractor's company.

-- One row per option: `form` groups the options (frmSetup for the settings
-- form, an editor's name for its preset buttons), `option` is the key and
-- `index` the sub-key of indexed options; all values are text.
CREATE TABLE "settings" (
  "form" TEXT(50) COLLATE NOCASE,
  "option" TEXT(50) COLLATE NOCASE,
  "index" TEXT(50) COLLATE NOCASE,
  "value1" TEXT(255) COLLATE NOCASE,
  "value2" TEXT(255) COLLATE NOCASE,
  "value3" TEXT(255) COLLATE NOCASE
);

-- One row: what new systems, windows and jobs start with, and the width of
-- the main window's tree pane (twips).
CREATE TABLE "defaults" (
  "blowertype" SMALLINT,
  "blowersize" DOUBLE,
  "blowerunits" TEXT(50) COLLATE NOCASE,
  "internalgain" SMALLINT,
  "LoadMonth" SMALLINT,
  "htgsupplytemp" DOUBLE,
  "clgsupplytemp" DOUBLE,
  "shadeamt" DOUBLE,
  "shadekey" INTEGER,
  "shadedd" TEXT(255) COLLATE NOCASE,
  "BinState" TEXT(50) COLLATE NOCASE,
  "BinCity" TEXT(100) COLLATE NOCASE,
  "BinWinter" TEXT(50) COLLATE NOCASE,
  "BinSummer" TEXT(50) COLLATE NOCASE,
  "idesignwin" DOUBLE,
  "idesignsum" DOUBLE,
  "humidity" TEXT(50) COLLATE NOCASE,
  "leftwidth" DOUBLE
);

-- One row: the contractor's company, printed in report headers.
CREATE TABLE "company" (
  "Company" TEXT(255) COLLATE NOCASE,
  "Address" TEXT(255) COLLATE NOCASE,
  "City" TEXT(255) COLLATE NOCASE,
  "State" TEXT(255) COLLATE NOCASE,
  "Zip" TEXT(255) COLLATE NOCASE,
  "phone" TEXT(255) COLLATE NOCASE,
  "fax" TEXT(255) COLLATE NOCASE,
  "email" TEXT(255) COLLATE NOCASE,
  "consultant" TEXT(255) COLLATE NOCASE
);
