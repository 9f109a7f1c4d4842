"""Consistency and spot checks of the envelope reference tables: wall, ceiling, door and floor
constructions, windows and their shading choices, shade-line multipliers and skylights.

The schema file and CSVs are loaded into an in-memory SQLite database, as the builder does, so a
header that does not match its table fails here too.
"""
import csv
import os
import pathlib
import sqlite3
import unittest

ROOT = pathlib.Path(os.environ.get("CORVANE_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
SCHEMA = ROOT / "refdata" / "schema" / "mj8tables.envelope.sql"
ROWS = ROOT / "refdata" / "rows"

TABLES = ["walls", "WallCLTDs", "ceilings", "doors", "floors", "windows", "WindowsNFRC", "windowsdd2",
          "WindowCorrection", "WindowNFRCCorrection", "WindowScreens", "ClgCLFavg", "WindowsISC",
          "ForeRefl", "SLM", "SLMHrlyJuly", "SLMHrlyOct", "skylights", "skylightcurbs",
          "SkylightCurbValues", "SkylightShaftValues", "SkylightAR"]

COOLING = {"L": ["10L", "15L", "20L"], "M": ["10M", "15M", "20M", "25M"],
           "H": ["15H", "20H", "25H", "30H", "35H"]}

# The construction lists of the editors: table, drill order, sort pairs of the levels.
WALL_ORDER = "number2-number2 #|Frame Ins-Frame Ins #|Brd Ins-Brd Ins #|Depth-Depth #"
DRILL_LISTS = [
    ("walls", "Wall Type|Alternative Wall Type|Basement Wall Type|Stud Type|Frame Ins|Brd Ins|Block Core|"
              "Ext Finish|Depth", WALL_ORDER),
    ("walls", "Number|Number2", WALL_ORDER),
    ("ceilings", "Construction|Roofing Material|Color|Insulation", "Insulation-insnum"),
    ("ceilings", "Number|Number2|Number3", "Insulation-insnum"),
    ("floors", "Type|Space or Basement Type|Floor Type|Insulation Type|Insulation|Floor Covering|Slab Width|"
               "Soil Type", "Space or Basement Type-spacenum|Insulation-insnum"),
    ("floors", "Number|Subtype", "Space or Basement Type-spacenum|Insulation-insnum"),
    ("doors", "Panel Type|Panel Construction|Storm", ""),
    ("doors", "Number|Subtype", ""),
    ("windows", "Sash|Correction|Glass|Panes|Construction", ""),
    ("windows", "Number|Number2|Construction|Correction", ""),
    ("WindowsNFRC", "Glass|Panes|Correction", ""),
    ("windowsdd2", "Screen|Surface|Shade|ISC|Color", ""),
]
# Skylight paths end in one row per curb size class: the lookup adds the curb size as a key.
SKYLIGHT_LISTS = ["Panel Type|Glass|Panes|Construction|Curb Construction", "Number|Number2|Curb Construction"]


def q(name):
    return '"' + name + '"'


def load():
    db = sqlite3.connect(":memory:")
    db.executescript(SCHEMA.read_text(encoding="utf-8"))
    for table in TABLES:
        with open(ROWS / f"{table}.csv", encoding="utf-8", newline="") as handle:
            reader = csv.reader(handle)
            header = next(reader)
            rows = [[None if v == "" else v for v in row] for row in reader]
        db.executemany(f"INSERT INTO {q(table)} ({', '.join(q(c) for c in header)}) "
                       f"VALUES ({', '.join('?' for _ in header)})", rows)
    db.row_factory = sqlite3.Row
    return db


def step_of(td):
    """Heating column step of a temperature difference: td / 5 rounded half up, times 5."""
    return int(td / 5 + 0.5) * 5


class EnvelopeTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.db = load()

    def rows(self, sql, *args):
        return self.db.execute(sql, args).fetchall()

    # --- drill-down lists ---------------------------------------------------------------------

    def check_paths(self, table, order, extra=()):
        levels = order.split("|") + list(extra)
        cols = ", ".join(q(c) for c in levels)
        for level in levels:
            blank = self.rows(f"SELECT COUNT(*) FROM {q(table)} WHERE {q(level)} IS NULL OR "
                              f"TRIM(CAST({q(level)} AS TEXT)) = ''")[0][0]
            self.assertEqual(blank, 0, f"{table}.{level} has empty drill values")
        dupes = self.rows(f"SELECT {cols}, COUNT(*) AS n FROM {q(table)} GROUP BY {cols} HAVING n <> 1")
        self.assertEqual([tuple(r) for r in dupes], [], f"{table}: paths of {order} not unique")

    def test_every_drill_path_ends_in_exactly_one_row(self):
        for table, order, sort_pairs in DRILL_LISTS:
            with self.subTest(table=table, order=order):
                self.check_paths(table, order)
                # Each sort pair orders a level by a column that has one value per level value.
                for pair in filter(None, sort_pairs.split("|")):
                    field, sort_col = pair.split("-", 1)
                    bad = self.rows(f"SELECT {q(field)} FROM {q(table)} GROUP BY {q(field)} "
                                    f"HAVING COUNT(DISTINCT {q(sort_col)}) <> 1")
                    self.assertEqual([tuple(r) for r in bad], [], f"{table}: {pair} is ambiguous")
        sizes = {r[0] for r in self.rows("SELECT DISTINCT curbsize FROM skylightcurbs")}
        for order in SKYLIGHT_LISTS:
            with self.subTest(table="skylights", order=order):
                self.check_paths("skylights", order, extra=("curb",))
                cols = ", ".join(q(c) for c in order.split("|"))
                for path in self.rows(f"SELECT {cols}, GROUP_CONCAT(curb, '|') FROM skylights GROUP BY {cols}"):
                    self.assertEqual(set(path[-1].split("|")), sizes, f"skylight path {tuple(path)[:-1]}")

    def test_drill_levels_are_columns_the_list_can_restrict_by(self):
        # The drill-down list narrows a level only by a text or number column (any other type
        # adds no condition, so the final pick would be an arbitrary row), and the picked path
        # is stored with "|" between the levels, so no level value may hold one.
        orders = [(t, o) for t, o, _ in DRILL_LISTS] + [("skylights", o) for o in SKYLIGHT_LISTS]
        for table, order in orders:
            types = {r[1]: r[2].upper() for r in self.db.execute(f"PRAGMA table_info({q(table)})")}
            for level in order.split("|"):
                with self.subTest(table=table, level=level):
                    self.assertIn(level, types)
                    self.assertTrue(types[level].startswith("TEXT")
                                    or types[level] in ("SMALLINT", "INTEGER", "DOUBLE"), types[level])
                    bad = self.rows(f"SELECT {q(level)} FROM {q(table)} WHERE INSTR({q(level)}, '|') > 0")
                    self.assertEqual([r[0] for r in bad], [])
            for _, _, sort_pairs in [d for d in DRILL_LISTS if d[0] == table and d[1] == order]:
                for pair in filter(None, sort_pairs.split("|")):
                    self.assertIn(pair.split("-", 1)[1], types, f"{table}: sort column of {pair}")

    def test_number_selection_of_a_window_converts_to_its_type_selection(self):
        # A window picked by number (Number|Number2|Construction|Correction) is converted to a
        # type selection from the first row with that number and gas fill, keeping the picked
        # correction; every row with that number and fill must therefore share sash, glass and
        # panes, and the converted path must name the very row that was picked.
        for r in self.rows("SELECT * FROM windows"):
            first = self.rows("SELECT Sash, Glass, Panes, Construction FROM windows WHERE Number = ? AND "
                              "Number2 = ? AND Construction = ? ORDER BY rowid LIMIT 1",
                              r["Number"], r["Number2"], r["Construction"])[0]
            typed = self.rows("SELECT ID FROM windows WHERE Sash = ? AND Correction = ? AND Glass = ? AND "
                              "Panes = ? AND Construction = ?", first["Sash"], r["Correction"], first["Glass"],
                              first["Panes"], first["Construction"])
            self.assertEqual([t["ID"] for t in typed], [r["ID"]], f"window {r['ID']}")
        # An NFRC choice reads its interior shading coefficient by its own glass and panes.
        isc_keys = {(k[0].lower(), k[1]) for k in self.rows('SELECT "glass type", panes FROM WindowsISC')}
        for r in self.rows("SELECT DISTINCT Glass, Panes FROM WindowsNFRC"):
            self.assertIn((r["Glass"].lower(), r["Panes"][0]), isc_keys)

    def test_every_cooling_column_the_lookup_can_name_exists(self):
        # The opaque lookups read the column named by the table CTD followed by the city's daily
        # range letter as stored (user cities store it in lower case); names match in any case.
        def table_ctd(td, letter):
            bands = {"l": [(11, 10), (16, 15), (None, 20)],
                     "m": [(11, 10), (16, 15), (21, 20), (None, 25)],
                     "h": [(16, 15), (21, 20), (26, 25), (31, 30), (None, 35)]}[letter.lower()]
            return next(col for top, col in bands if top is None or td <= top)

        for table in ("WallCLTDs", "ceilings", "doors", "floors"):
            columns = {r[1].lower() for r in self.db.execute(f"PRAGMA table_info({q(table)})")}
            for letter in "LMHlmh":
                for td in range(1, 100):
                    name = f"{table_ctd(td, letter)}{letter}"
                    self.assertIn(name.lower(), columns, f"{table}: CTD {td}, range {letter}")

    def test_choice_values_have_their_factor_rows(self):
        pairs = [("windows", "Correction", "WindowCorrection", "type"),
                 ("WindowsNFRC", "Correction", "WindowNFRCCorrection", "type"),
                 ("windowsdd2", "Screen", "WindowScreens", "screen"),
                 ("windowsdd2", "Surface", "ForeRefl", "Surface"),
                 ("skylights", "Curb Construction", "SkylightCurbValues", "Item")]
        for table, col, ref, key in pairs:
            with self.subTest(table=table, column=col):
                missing = self.rows(f"SELECT DISTINCT {q(col)} FROM {q(table)} WHERE {q(col)} NOT IN "
                                    f"(SELECT {q(key)} FROM {q(ref)})")
                self.assertEqual([r[0] for r in missing], [])
        isc_cols = {r[1] for r in self.db.execute('PRAGMA table_info("WindowsISC")')}
        for r in self.rows("SELECT DISTINCT ISC, Color, Shade FROM windowsdd2"):
            self.assertIn(f"{r['ISC']} - {r['Color']}", isc_cols)
        self.assertEqual(self.rows("SELECT \"NA - NA\" FROM WindowsISC WHERE \"NA - NA\" <> 1"), [],
                         "no interior shade must leave the solar gain unchanged")
        shades = {r[0] for r in self.rows("SELECT DISTINCT Shade FROM windowsdd2")}
        self.assertTrue({"None", "Blinds at 45 Deg."} <= shades)
        isc_keys = {(r[0].lower(), r[1]) for r in self.rows('SELECT "glass type", panes FROM WindowsISC')}
        for r in self.rows("SELECT DISTINCT Glass, Panes FROM windows"):
            self.assertIn((r["Glass"].lower(), r["Panes"][0]), isc_keys)
        self.assertEqual({r[0] for r in self.rows("SELECT shade FROM ClgCLFavg")}, {"No", "Yes"})

    def test_nfrc_choices_are_windows(self):
        rows = self.rows("SELECT n.ID, w.ID AS wid, n.Glass = w.Glass AND n.Panes = w.Panes AND "
                         "n.Correction = w.Correction AS same FROM WindowsNFRC n LEFT JOIN windows w ON w.ID = n.ID")
        self.assertTrue(rows)
        for r in rows:
            self.assertIsNotNone(r["wid"], f"WindowsNFRC {r['ID']} is not in windows")
            self.assertEqual(r["same"], 1, f"WindowsNFRC {r['ID']} describes another window")

    # --- U-values -----------------------------------------------------------------------------

    def assert_falls(self, table, family, order_col, u_col="UValue", where="1"):
        fam = ", ".join(q(c) for c in family)
        groups = {}
        for r in self.rows(f"SELECT {fam}, {q(order_col)} AS k, {q(u_col)} AS u FROM {q(table)} WHERE {where}"):
            groups.setdefault(tuple(r)[:-2], []).append((r["k"], r["u"]))
        self.assertTrue(groups)
        for key, values in groups.items():
            values.sort()
            for (k1, u1), (k2, u2) in zip(values, values[1:]):
                self.assertGreater(u1, u2, f"{table} {key}: U does not fall from {order_col} {k1} to {k2}")

    def test_u_values_fall_as_insulation_rises(self):
        wall_levels = ["Wall Type", "Alternative Wall Type", "Basement Wall Type", "Stud Type", "Block Core",
                       "Ext Finish", "Depth"]
        self.assert_falls("walls", wall_levels + ["Brd Ins"], "Frame Ins #")
        self.assert_falls("walls", wall_levels + ["Frame Ins"], "Brd Ins #")
        self.assert_falls("ceilings", ["Construction", "Roofing Material", "Color"], "insnum")
        floor_levels = ["Type", "Space or Basement Type", "Floor Type", "Floor Covering", "Slab Width", "Soil Type"]
        self.assert_falls("floors", floor_levels + ["Insulation Type"], "insnum", where="insnum > 0")
        # An uninsulated floor loses more than any insulated one of its family.
        fam = " AND ".join(f"a.{q(c)} = b.{q(c)}" for c in floor_levels)
        worse = self.rows(f"SELECT a.ID, b.ID FROM floors a JOIN floors b ON {fam} "
                          "WHERE a.insnum = 0 AND b.insnum > 0 AND b.UValue >= a.UValue")
        self.assertEqual([tuple(r) for r in worse], [])
        worse = self.rows('SELECT a.ID FROM doors a JOIN doors b ON a."Panel Type" = b."Panel Type" AND '
                          'a."Panel Construction" = b."Panel Construction" '
                          "WHERE a.Storm = 'No Storm Door' AND b.Storm <> a.Storm AND b.UValue >= a.UValue")
        self.assertEqual([tuple(r) for r in worse], [], "a storm door must lower the door's U-value")
        # Windows: more panes, argon and low-e glass each lower the U-value.
        self.assert_falls("windows", ["Sash", "Correction", "Glass"], "Number",
                          where="Construction IN ('NA', 'Air Filled')")
        worse = self.rows("SELECT a.ID FROM windows a JOIN windows b ON a.Sash = b.Sash AND "
                          "a.Correction = b.Correction AND a.Panes = b.Panes AND "
                          "((a.Glass = b.Glass AND a.Construction = 'Air Filled' AND b.Construction = 'Argon Filled') "
                          "OR (a.Construction = b.Construction AND a.Glass = 'Clear' AND b.Glass = 'Low-E')) "
                          "WHERE b.UValue >= a.UValue")
        self.assertEqual([tuple(r) for r in worse], [])
        worse = self.rows('SELECT a.ID FROM skylights a JOIN skylights b ON a.Number = b.Number AND '
                          'a.Number2 = b.Number2 AND a.curb = b.curb WHERE a."Curb Construction" = '
                          "'Uninsulated Metal Curb' AND b.\"Curb Construction\" = 'Insulated Curb (R-5)' "
                          "AND b.UValue >= a.UValue")
        self.assertEqual([tuple(r) for r in worse], [])

    def test_spot_checks_against_published_figures(self):
        walls = self.rows("SELECT \"Ext Finish\", UValue FROM walls WHERE \"Wall Type\" = 'Wood Frame Wall' AND "
                          "\"Stud Type\" LIKE '2x4%' AND \"Frame Ins\" = 'R-13' AND \"Brd Ins\" = 'None' AND "
                          "\"Ext Finish\" <> 'Brick Veneer'")
        self.assertTrue(walls)
        for r in walls:
            self.assertTrue(0.08 <= r["UValue"] <= 0.10, f"2x4 R-13 wall with {r['Ext Finish']}: {r['UValue']}")
        windows = self.rows("SELECT UValue FROM windows WHERE Sash = 'Wood or Vinyl' AND Glass = 'Clear' "
                            "AND Panes = '2 Panes'")
        self.assertTrue(windows)
        for r in windows:
            self.assertTrue(0.45 <= r["UValue"] <= 0.60, r["UValue"])
        ceilings = self.rows("SELECT UValue FROM ceilings WHERE Construction LIKE 'Under Vented Attic%' "
                             "AND Insulation = 'R-30'")
        self.assertTrue(ceilings)
        for r in ceilings:
            self.assertTrue(0.026 <= r["UValue"] <= 0.036, r["UValue"])

    def test_published_door_u_values(self):
        # California Reference Appendix JA4.5 Table 4.5.1 (ASHRAE 90.1), refdata-sources opaque.md
        # section 3: flush wood doors of 1-3/4 in. 0.50, other wood doors 0.60, double-layer
        # uninsulated metal 0.70, insulated metal 0.50.
        cases = [("Wood", "Hollow Core Flush, 1-3/4 in.", 0.50), ("Wood", "Solid Core Flush, 1-3/4 in.", 0.50),
                 ("Wood", "Panel Door, 1-3/8 in.", 0.60), ("Metal", "Uninsulated", 0.70),
                 ("Metal", "Insulated Core", 0.50)]
        for panel, construction, u in cases:
            with self.subTest(door=construction):
                self.assertEqual([r[0] for r in self.rows(
                    'SELECT UValue FROM doors WHERE "Panel Type" = ? AND "Panel Construction" = ? AND '
                    "Storm = 'No Storm Door'", panel, construction)], [u])

    # --- cooling and heating columns ----------------------------------------------------------

    def test_cooling_columns_rise_with_the_design_difference(self):
        for table in ("WallCLTDs", "ceilings", "doors", "floors"):
            for r in self.rows(f"SELECT * FROM {q(table)}"):
                for dr, cols in COOLING.items():
                    values = [r[c] for c in cols]
                    if table == "floors" and r["Number"] in (21, 22):
                        self.assertEqual(values, [0] * len(cols), "basement floors and slabs gain no heat")
                        continue
                    with self.subTest(table=table, row=tuple(r)[:3], range=dr):
                        self.assertTrue(all(v is not None for v in values))
                        self.assertTrue(all(a < b for a, b in zip(values, values[1:])), values)
                        self.assertGreaterEqual(values[0], 0)

    def test_cooling_differences_that_end_in_a_half_round_up(self):
        # Published bases whose corrected difference ends exactly in .05 at one decimal: the
        # shaded-wall CLTDs of groups F (15.45) and J (12.85) at CTD 10, medium range (-10 F),
        # and the Figure A12-16 roof CLTD 27 (assembly R over 30) times 0.65 for a reflective
        # metal or light tile roof, at CTD 35, high range (+15 - 5): 27.55.
        cases = [("SELECT \"10M\" FROM WallCLTDs WHERE \"group\" = 'F' AND construction = 'Shaded Wall'", 5.5),
                 ("SELECT \"10M\" FROM WallCLTDs WHERE \"group\" = 'J' AND construction = 'Shaded Wall'", 2.9),
                 ("SELECT \"35H\" FROM ceilings WHERE Construction LIKE 'Cathedral%' AND "
                  "\"Roofing Material\" = 'Metal' AND Color = 'Reflective' AND Insulation = 'R-38'", 27.6),
                 ("SELECT \"35H\" FROM ceilings WHERE Construction LIKE 'Roof Deck%' AND "
                  "\"Roofing Material\" = 'Clay or Concrete Tile' AND Color = 'Medium or Light' "
                  "AND Insulation = 'R-30'", 27.6)]
        for sql, expected in cases:
            with self.subTest(sql=sql):
                self.assertEqual([r[0] for r in self.rows(sql)], [expected])

    def test_every_wall_group_has_sunlit_and_shaded_rows(self):
        groups = {r[0] for r in self.rows("SELECT DISTINCT \"group\" FROM walls")}
        self.assertTrue(groups)
        for construction in ("Wall", "Shaded Wall"):
            have = {r[0] for r in self.rows("SELECT \"group\" FROM WallCLTDs WHERE construction = ?", construction)}
            self.assertEqual(groups - have, set(), construction)
        # A shaded wall gains less than the same wall in the sun.
        higher = self.rows("SELECT s.\"group\" FROM WallCLTDs s JOIN WallCLTDs w ON s.\"group\" = w.\"group\" "
                           "WHERE s.construction = 'Shaded Wall' AND w.construction = 'Wall' AND s.\"20M\" >= w.\"20M\"")
        self.assertEqual([r[0] for r in higher], [])

    def test_partition_floors_cover_every_heating_step_the_cities_need(self):
        with open(ROWS / "bindata_pellix.csv", encoding="utf-8", newline="") as handle:
            coldest = min(float(r["winter"]) for r in csv.DictReader(handle) if r["winter"])
        # The warmest winter indoor design a house is likely to be given is 75 F.
        largest = step_of(75 - coldest)
        steps = [str(s) for s in range(20, largest + 1, 5)]
        columns = {r[1] for r in self.db.execute('PRAGMA table_info("floors")')}
        self.assertEqual([s for s in steps if s not in columns], [])
        rows = self.rows("SELECT * FROM floors WHERE useptdh = -1")
        self.assertTrue(rows)
        for r in rows:
            values = [r[s] for s in steps]
            self.assertTrue(all(v is not None for v in values), f"floor {r['ID']}")
            self.assertTrue(all(a < b for a, b in zip(values, values[1:])), f"floor {r['ID']}")
        self.assertEqual(self.rows("SELECT ID FROM floors WHERE usefvalue = -1 AND Number <> 22"), [])
        radiant = {r[0] for r in self.rows("SELECT DISTINCT Number FROM floors WHERE \"Floor Type\" = 'Radiant'")}
        self.assertTrue({20, 22} <= radiant)

    def test_enclosed_crawl_spaces_order_the_partition_difference(self):
        # Over an enclosed crawl space the floor sees a space that is colder the more it loses to
        # outdoors: vented, then unvented with bare walls, then unvented with insulated walls.
        spaces = ["Vented Crawl Space", "Sealed Crawl Space, Uninsulated Walls",
                  "Sealed Crawl Space, Insulated Walls"]
        listed = [r[0] for r in self.rows('SELECT DISTINCT "Space or Basement Type" FROM floors '
                                          "WHERE Number = 19 ORDER BY spacenum")]
        self.assertEqual(listed, ["Vented Crawl Space", "Sealed Crawl Space, Insulated Walls",
                                  "Sealed Crawl Space, Uninsulated Walls", "Unconditioned Basement"])
        steps = [str(s) for s in (20, 50, 100, 150)]
        for r in self.rows('SELECT DISTINCT "Floor Type", Insulation, "Floor Covering" FROM floors '
                           "WHERE Number = 19"):
            rows = [self.rows(f'SELECT {", ".join(q(c) for c in steps)}, "20M", UValue, useptdh FROM floors '
                              'WHERE Number = 19 AND "Space or Basement Type" = ? AND "Floor Type" = ? '
                              'AND Insulation = ? AND "Floor Covering" = ?', space, *tuple(r)) for space in spaces]
            with self.subTest(floor=tuple(r)):
                self.assertEqual([len(found) for found in rows], [1, 1, 1])
                vented, bare, insulated = (tuple(found[0]) for found in rows)
                self.assertEqual(vented[-2:], bare[-2:])  # same floor, same U, by partition TD
                self.assertEqual(bare[-1], -1)
                for column in range(len(steps) + 1):
                    self.assertGreater(vented[column], bare[column])
                    self.assertGreater(bare[column], insulated[column])
        # The unvented crawl space with bare walls came last, so the stored picks keep their ids.
        ids = [r[0] for r in self.rows("SELECT ID FROM floors ORDER BY rowid")]
        self.assertEqual(ids, list(range(1, len(ids) + 1)))
        self.assertEqual(self.rows("SELECT MIN(ID) FROM floors WHERE \"Space or Basement Type\" = ?",
                                   spaces[1])[0][0], 283)
        self.assertEqual([tuple(r) for r in self.rows("SELECT ID, Subtype FROM floors WHERE ID IN (1, 282)")],
                         [(1, "v0c"), (282, "15-4lr")])

    # --- glass factors ------------------------------------------------------------------------

    def test_shade_line_tables_have_every_row_the_lookups_ask_for(self):
        for lat in (25, 30, 35, 40, 45, 50):
            for month in (0, 1):
                row = self.rows("SELECT n, e, s FROM SLM WHERE latitude = ? AND month = ?", lat, month)
                self.assertEqual(len(row), 1, (lat, month))
                self.assertTrue(all(v is not None and v >= 0 for v in row[0]))
        for table in ("SLMHrlyJuly", "SLMHrlyOct"):
            for lat in (28, 34, 40, 46, 52, 60):
                for hour in ("9", "12", "15", "18"):
                    self.assertEqual(len(self.rows(f"SELECT * FROM {table} WHERE latitude = ? AND time = ?",
                                                   lat, hour)), 1, (table, lat, hour))
        # The October sun stands lower, so a south overhang shades less of the glass.
        lower = self.rows("SELECT o.latitude FROM SLM o JOIN SLM j ON o.latitude = j.latitude "
                          "WHERE o.month = 1 AND j.month = 0 AND o.s >= j.s")
        self.assertEqual([r[0] for r in lower], [])

    def test_skylight_curb_sizes_cover_every_opening(self):
        ratios = {r["Item"]: r["Value"] for r in self.rows("SELECT * FROM SkylightAR")}
        for area in range(4, 57, 4):
            for height in (4, 6, 8, 10, 12):
                rows = self.rows("SELECT curbsize FROM skylightcurbs WHERE areaopening = ? AND curbheight = ?",
                                 area, height)
                self.assertEqual(len(rows), 1, (area, height))
                self.assertIn(rows[0][0] + " Curb", ratios)
        # Taller curbs on smaller openings mean more curb per square foot of glass.
        sizes = [r[0] for r in self.rows("SELECT curbsize FROM skylightcurbs WHERE areaopening = 16 "
                                         "ORDER BY curbheight")]
        values = [ratios[s + " Curb"] for s in sizes]
        self.assertEqual(values, sorted(values))
        self.assertTrue(self.rows("SELECT * FROM SkylightShaftValues"))


if __name__ == "__main__":
    unittest.main()
