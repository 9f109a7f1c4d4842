-- Name-list database (names.mdb): one list of ready-made names per item kind.
-- A new item takes the name with the lowest roworder; the settings form
-- rewrites a whole list, numbering it from 1.

CREATE TABLE "ceiling" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "door" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "floor" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);

-- Rooms carry three flags: the report checks of walls, floors and ceilings
-- apply to rooms of that name ("Whole House" and "Block Load").
CREATE TABLE "room" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE,
  "AutoChkwall" BOOLEAN,
  "AutoChkfloor" BOOLEAN,
  "AutoChkceil" BOOLEAN
);

CREATE TABLE "skylight" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "system" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "wall" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "window" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "infiltration" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);

CREATE TABLE "zone" (
  "roworder" INTEGER,
  "Name" TEXT(50) COLLATE NOCASE
);
