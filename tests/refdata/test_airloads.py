"""Infiltration and duct load tables: coverage of every key the load procedures ask for,
monotonicity, resolution of every duct configuration, and spot checks against the published
figures.

The tables are loaded from refdata/schema/mj8tables.airloads.sql and their refdata/rows CSVs
into an in-memory SQLite database and queried the way the infiltration and duct procedures
query them: parameterised, first row taken.
"""
import csv
import os
import pathlib
import sqlite3
import unittest

ROOT = pathlib.Path(os.environ.get("CORVANE_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
SCHEMA = ROOT / "refdata" / "schema" / "mj8tables.airloads.sql"
ROWS = ROOT / "refdata" / "rows"
TABLE7 = ROOT / "refdata" / "derive" / "ducts-table7.csv"

TIGHTNESS = ["Tight", "Semi-Tight", "Average", "Semi-Loose", "Loose"]
AREAS = ["1000", "1500", "2000", "2500", "3000"]
INSULATION = ["R2", "R4", "R6", "R8"]
LEAKAGE = ["0.06/0.06", "0.09/0.15", "0.12/0.24", "0.24/0.47", "0.35/0.70"]
HEATING_ROWS = [str(t) for t in range(-20, 71, 10)]
COOLING_ROWS = [str(t) for t in range(60, 161, 10)]
GRAIN_ROWS = [str(g) for g in range(10, 71, 10)]
LEVELS = ["System Type", "Duct Location", "Roofing Material", "Color of Roofing Material",
          "Return Location"]
FACTOR_TABLES = ["DuctSysBHLF", "DuctSysBSGF", "DuctSysBLG", "DuctSysWIFHL", "DuctSysWIFSG",
                 "DuctSysLCFHL", "DuctSysLCFSG", "DuctSysLCFLG", "DuctSysSAF", "DuctSysDDWSA"]


def load_database():
    db = sqlite3.connect(":memory:")
    db.executescript(SCHEMA.read_text(encoding="utf-8"))
    tables = [r[0] for r in db.execute("select name from sqlite_master where type='table'")]
    for table in tables:
        with open(ROWS / f"{table}.csv", newline="", encoding="utf-8") as f:
            reader = csv.reader(f)
            header = next(reader)
            cols = ",".join(f'"{c}"' for c in header)
            marks = ",".join("?" * len(header))
            db.executemany(f'insert into "{table}" ({cols}) values ({marks})',
                           ([v if v != "" else None for v in row] for row in reader))
    return db


DB = load_database()


def q(sql, *params):
    return DB.execute(sql, params).fetchall()


def first(sql, *params):
    rows = q(sql, *params)
    return rows[0][0] if rows else None


def duct_ids():
    return [str(r[0]) for r in q('select ID from DuctSysNames order by ID')]


def config_id(**levels):
    """The DuctSysNames ID that a complete drill path picks (keyword names use _ for spaces)."""
    where = " and ".join(f'"{k.replace("_", " ")}"=?' for k in levels)
    rows = q(f'select ID from DuctSysNames where {where}', *levels.values())
    assert len(rows) == 1, (levels, rows)
    return str(rows[0][0])


# Published Table 7 cells that break their table's rise with floor area or grains. They are
# shipped as published (refdata/README.md, DuctSysBHLF and DuctSysBLG); the rise is checked
# around them. (table, quantity of ducts-table7.csv, row, floor-area column)
PUBLISHED_BREAKS = {
    ("7D-R", "BHLF_base_heat_loss_factor", "40", "1000"),
    ("7D-R", "BLG_base_latent_gain", "20", "3000"),
    ("7D-T", "BLG_base_latent_gain", "60", "1000"),
    ("7F-T", "BLG_base_latent_gain", "70", "2500"),
    ("7C-AE", "BLG_base_latent_gain", "40", "1500"),
    ("7C-AE", "BLG_base_latent_gain", "60", "1500"),
}
QUANTITY = {"DuctSysBHLF": "BHLF_base_heat_loss_factor",
            "DuctSysBSGF": "BSGF_base_sensible_gain_factor",
            "DuctSysBLG": "BLG_base_latent_gain"}


def load_table7():
    source = {}
    with open(TABLE7, newline="", encoding="utf-8") as f:
        for r in csv.DictReader(f):
            source[(r["table"], r["quantity"], r["key1"], r["key2"])] = float(r["value"])
    return source


def published_table(number):
    """The published table a duct configuration copies (None for conditioned space)."""
    table = first("select Number from DuctSysNames where ID=?", number)
    return table if table.startswith("7") else None


def rises_apart_from_published_breaks(values, cells):
    """Each value is at least the one before it, unless one of the two is a published break."""
    return all(a <= b + 1e-12 or cells[i] in PUBLISHED_BREAKS or cells[i + 1] in PUBLISHED_BREAKS
               for i, (a, b) in enumerate(zip(values, values[1:])))


def non_decreasing(values):
    return all(a <= b + 1e-12 for a, b in zip(values, values[1:]))


def non_increasing(values):
    return all(a + 1e-12 >= b for a, b in zip(values, values[1:]))


class AirChangeTables(unittest.TestCase):
    def ach(self, table, const, area, exposures):
        return first(f'select ACH from {table} where Const=? and SqftMin<=? and SqftMax>=? '
                     'and exposures=?', const, area, area, exposures)

    def test_every_floor_area_falls_in_the_right_band(self):
        # (area, index of the band it belongs to: <=900, 901-1500, 1501-2000, 2001-3000, >3000)
        cases = [(0, 0), (450, 0), (900, 0), (900.4, 1), (1200.5, 1), (1500, 1), (1500.01, 2),
                 (2000, 2), (2999.9, 3), (3000, 3), (3000.5, 4), (25000, 4)]
        for table in ["HtgACH", "ClgACH"]:
            exposures = [r[0] for r in q(f"select distinct exposures from {table}")]
            for exp in exposures:
                for const in TIGHTNESS:
                    band = [r[0] for r in q(f'select ACH from {table} where Const=? and '
                                            'exposures=? order by SqftMin', const, exp)]
                    self.assertEqual(len(band), 5, (table, exp, const))
                    for area, index in cases:
                        with self.subTest(table=table, exposures=exp, const=const, area=area):
                            self.assertEqual(self.ach(table, const, area, exp), band[index])

    def test_exposure_choices_and_default(self):
        # The editor lists "select distinct exposures from HtgACH order by exposures" and
        # selects the second entry: it must be the detached one-story house.
        listed = [r[0] for r in q("select distinct exposures from HtgACH order by exposures")]
        self.assertEqual(listed, ["1-2", "3-4, 1 Story", "3-4, 2+ Stories"])
        self.assertEqual(sorted(r[0] for r in q("select distinct exposures from ClgACH")), listed)
        for table in ["HtgACH", "ClgACH"]:
            self.assertEqual(sorted(r[0] for r in q(f"select distinct Const from {table}")),
                             sorted(TIGHTNESS))
        # Keys compare without regard to case, as the database engine does.
        self.assertEqual(self.ach("HtgACH", "average", 1000, "3-4, 1 STORY"), 0.45)

    def test_looser_and_smaller_houses_change_more_air(self):
        for table in ["HtgACH", "ClgACH"]:
            for exp in [r[0] for r in q(f"select distinct exposures from {table}")]:
                grid = [[r[0] for r in q(f'select ACH from {table} where Const=? and exposures=? '
                                         'order by SqftMin', c, exp)] for c in TIGHTNESS]
                with self.subTest(table=table, exposures=exp):
                    for column in zip(*grid):
                        self.assertTrue(all(a < b for a, b in zip(column, column[1:])), column)
                    for row in grid:
                        self.assertTrue(non_increasing(row), row)
        for htg, clg in q("select h.ACH, c.ACH from HtgACH h join ClgACH c on h.Const=c.Const "
                          "and h.exposures=c.exposures and h.SqftMin=c.SqftMin"):
            self.assertLess(clg, htg)
        for one, two in q("select a.ACH, b.ACH from HtgACH a join HtgACH b on a.Const=b.Const and "
                          "a.SqftMin=b.SqftMin where a.exposures='3-4, 1 Story' and "
                          "b.exposures='3-4, 2+ Stories'"):
            self.assertGreater(two, one)

    def test_published_air_changes(self):
        # MJ8 Table 5A/5B as OpenStudio-HPXML hvac_sizing.rb get_mj_default_ach_values encodes
        # them (refdata-sources infiltration.md section 1).
        cases = [
            ("HtgACH", "Average", 1200, "3-4, 1 Story", 0.45),     # 5A one story, 901-1500
            ("ClgACH", "Average", 1200, "3-4, 1 Story", 0.23),
            ("HtgACH", "Loose", 800, "3-4, 2+ Stories", 1.67),     # 5A two stories, <=900
            ("ClgACH", "Semi-Tight", 2500, "3-4, 2+ Stories", 0.15),
            ("HtgACH", "Tight", 3500, "1-2", 0.12),                # 5B, >3000
            ("ClgACH", "Semi-Loose", 1800, "1-2", 0.36),
        ]
        for table, const, area, exp, expected in cases:
            with self.subTest(table=table, const=const, area=area, exposures=exp):
                self.assertEqual(self.ach(table, const, area, exp), expected)


class FireplaceAndShielding(unittest.TestCase):
    def test_fireplace_airflow_by_tightness(self):
        cfm = {c: v for c, v in q("select Const, CFM from FireplaceCFM")}
        self.assertEqual(sorted(cfm), sorted(TIGHTNESS))
        values = [cfm[c] for c in TIGHTNESS]
        self.assertTrue(all(isinstance(v, int) for v in values), values)
        self.assertTrue(all(a < b for a, b in zip(values, values[1:])), values)
        # One fireplace of average tightness: 20 CFM (OpenStudio-HPXML hvac_sizing.rb,
        # infiltration.md section 3).
        self.assertEqual(cfm["Average"], 20)

    def test_stack_coefficients(self):
        rows = q("select One, Two, Three from ShieldingCs")
        self.assertEqual(len(rows), 1)
        one, two, three = rows[0]
        self.assertLess(one, two)
        self.assertLess(two, three)
        # ASHRAE Fundamentals basic model stack coefficient, one story 0.0150 (as
        # infiltration.md section 2 restates it: Cs = 0.015 x stories).
        self.assertAlmostEqual(one, 0.015, places=4)

    def test_wind_coefficients(self):
        rows = q("select ShieldingClass, ShieldingDesc, One, Two, Three from ShieldingCw "
                 "order by ShieldingClass")
        self.assertEqual([r[0] for r in rows], ["1", "2", "3", "4", "5"])
        for code, desc, one, two, three in rows:
            self.assertTrue(desc)
            self.assertTrue(0 < one < two < three, code)
        for a, b in zip(rows, rows[1:]):
            self.assertTrue(all(x > y for x, y in zip(a[2:], b[2:])), (a[0], b[0]))
        # ASHRAE Fundamentals basic model wind coefficient: class 3, one story 0.0065; class 4,
        # two stories 0.0051 (infiltration.md section 2, linear fit of the same table).
        cw = {r[0]: r[2:] for r in rows}
        self.assertAlmostEqual(cw["3"][0], 0.0065, places=4)
        self.assertAlmostEqual(cw["4"][1], 0.0051, places=4)

    def test_leakage_area_method_gives_plausible_airflow(self):
        # A 100 in2 house, one story, class 3, heating at 70 F difference and 15 mph:
        # (15^2 x Cw + 70 x Cs)^0.5 x ELA lies near 158 CFM by the ASHRAE basic model.
        cs = first("select One from ShieldingCs")
        cw = first("select One from ShieldingCw where ShieldingClass=?", "3")
        self.assertAlmostEqual((15 ** 2 * cw + 70 * cs) ** 0.5 * 100, 158.5, delta=1.0)


class ComponentLeakage(unittest.TestCase):
    def test_rows_are_complete_and_grouped(self):
        rows = q('select header, Type, subType, tight, "Default", leaky from componentleakage '
                 "order by rowid")
        self.assertGreaterEqual(len(rows), 10)
        seen_headers, seen_types = [], []
        for header, type_, sub, tight, default, leaky in rows:
            with self.subTest(component=sub):
                self.assertTrue(header and type_ and sub)
                self.assertTrue(0 < tight < default, (tight, default))
                self.assertTrue(leaky is None or leaky >= default)
            # Each header and each type within it forms one run, so the grid shows one group.
            if not seen_headers or seen_headers[-1] != header:
                self.assertNotIn(header, seen_headers)
                seen_headers.append(header)
            key = (header, type_)
            if not seen_types or seen_types[-1] != key:
                self.assertNotIn(key, seen_types)
                seen_types.append(key)

    def test_published_leakage_areas(self):
        # ASHRAE Fundamentals effective leakage areas as the NIST CONTAM residential library
        # republishes them (infiltration.md section 5): attic access door 30 cm2 typical,
        # 18 cm2 tight; general ceiling 1.8 cm2 per m2 typical.
        def rates(sub):
            return q('select tight, "Default" from componentleakage where subType=?', sub)[0]
        tight, default = rates("Attic access door (each)")
        self.assertAlmostEqual(default, 30 * 0.155, places=4)
        self.assertAlmostEqual(tight, 18 * 0.155, places=4)
        self.assertAlmostEqual(rates("Ceiling, general (per sq ft of ceiling)")[1],
                               1.8 / 10.7639 * 0.155, places=4)


class DuctTableCoverage(unittest.TestCase):
    def test_every_configuration_has_every_row_and_column(self):
        keyed = [("DuctSysBHLF", "OAT", HEATING_ROWS, AREAS),
                 ("DuctSysBSGF", "OAT", COOLING_ROWS, AREAS),
                 ("DuctSysBLG", "grains", GRAIN_ROWS, AREAS),
                 ("DuctSysLCFHL", "leakage", LEAKAGE, INSULATION),
                 ("DuctSysLCFSG", "leakage", LEAKAGE, INSULATION),
                 ("DuctSysLCFLG", "leakage", LEAKAGE, INSULATION),
                 ("DuctSysSAF", "leakage", LEAKAGE, ["Ks", "KR"])]
        single = [("DuctSysWIFHL", INSULATION), ("DuctSysWIFSG", INSULATION),
                  ("DuctSysDDWSA", [f"sup{a}" for a in AREAS] + [f"ret{a}" for a in AREAS])]
        for n in duct_ids():
            for table, key, keys, columns in keyed:
                with self.subTest(number=n, table=table):
                    found = [r[0] for r in q(f'select "{key}" from {table} where number=?', n)]
                    self.assertEqual(sorted(found), sorted(keys))
                    cols = ",".join(f'"{c}"' for c in columns)
                    for row in q(f"select {cols} from {table} where number=?", n):
                        self.assertNotIn(None, row)
            for table, columns in single:
                with self.subTest(number=n, table=table):
                    cols = ",".join(f'"{c}"' for c in columns)
                    rows = q(f"select {cols} from {table} where number=?", n)
                    self.assertEqual(len(rows), 1)
                    self.assertNotIn(None, rows[0])

    def test_no_factor_rows_without_a_configuration(self):
        ids = set(duct_ids())
        for table in FACTOR_TABLES:
            numbers = {r[0] for r in q(f"select distinct number from {table}")}
            self.assertEqual(numbers, ids, table)

    def test_default_surface_areas_give_a_surface_factor_of_one(self):
        # Ks x (As / As default) + KR x (Ar / Ar default) is 1 at the default areas.
        for n, leakage, ks, kr in q("select number, leakage, Ks, KR from DuctSysSAF"):
            with self.subTest(number=n, leakage=leakage):
                self.assertAlmostEqual(ks + kr, 1.0, places=6)
                self.assertTrue(0 <= kr < ks)


class DuctTableMonotonicity(unittest.TestCase):
    def test_more_insulation_less_loss_and_gain(self):
        for table in ["DuctSysWIFHL", "DuctSysWIFSG"]:
            for row in q(f"select number, R2, R4, R6, R8 from {table}"):
                with self.subTest(table=table, number=row[0]):
                    self.assertTrue(non_increasing(row[1:]), row)
                    self.assertEqual(row[3], 1.0)  # R6 is the base of the correction

    def test_more_leakage_more_loss_and_gain(self):
        order = {text: i for i, text in enumerate(LEAKAGE)}
        for table in ["DuctSysLCFHL", "DuctSysLCFSG", "DuctSysLCFLG"]:
            for n in duct_ids():
                rows = sorted(q(f"select leakage, R2, R4, R6, R8 from {table} where number=?", n),
                              key=lambda r: order[r[0]])
                with self.subTest(table=table, number=n):
                    for column in zip(*[r[1:] for r in rows]):
                        self.assertTrue(non_decreasing(column), column)
                    self.assertEqual(rows[2][1:], (1.0,) * 4)  # "0.12/0.24" is the base
        for row in q("select R2, R4, R6, R8 from DuctSysLCFLG"):
            self.assertEqual(len(set(row)), 1, row)

    def test_larger_area_larger_base_load(self):
        cols = ",".join(f'"{a}"' for a in AREAS)
        for table, key in [("DuctSysBHLF", "OAT"), ("DuctSysBSGF", "OAT"), ("DuctSysBLG", "grains")]:
            for row in q(f'select number, "{key}", {cols} from {table}'):
                cells = [(published_table(row[0]), QUANTITY[table], row[1], a) for a in AREAS]
                with self.subTest(table=table, number=row[0], row=row[1]):
                    self.assertTrue(rises_apart_from_published_breaks(row[2:], cells), row)
                    self.assertTrue(all(v >= 0 for v in row[2:]), row)
        for row in q("select * from DuctSysDDWSA"):
            self.assertTrue(non_decreasing(row[1:6]) and non_decreasing(row[6:11]), row)

    def test_more_grains_more_latent_gain(self):
        cols = ",".join(f'"{a}"' for a in AREAS)
        for n in duct_ids():
            rows = sorted(q(f"select grains, {cols} from DuctSysBLG where number=?", n),
                          key=lambda r: int(r[0]))
            for i, column in enumerate(zip(*[r[1:] for r in rows])):
                cells = [(published_table(n), QUANTITY["DuctSysBLG"], r[0], AREAS[i]) for r in rows]
                with self.subTest(number=n, area=AREAS[i]):
                    self.assertTrue(rises_apart_from_published_breaks(column, cells), column)

    def test_each_published_break_is_shipped_and_breaks_the_rise(self):
        # The exemption above covers only cells that the published tables print out of line.
        source = load_table7()
        for table, quantity, row, area in sorted(PUBLISHED_BREAKS):
            value = source[(table, quantity, row, area)]
            i = AREAS.index(area)
            g = GRAIN_ROWS.index(row) if quantity == "BLG_base_latent_gain" else None
            neighbours = []
            if i > 0:
                neighbours.append(source[(table, quantity, row, AREAS[i - 1])] > value)
            if i + 1 < len(AREAS):
                neighbours.append(source[(table, quantity, row, AREAS[i + 1])] < value)
            if g is not None and g > 0:
                neighbours.append(source[(table, quantity, GRAIN_ROWS[g - 1], area)] > value)
            if g is not None and g + 1 < len(GRAIN_ROWS):
                neighbours.append(source[(table, quantity, GRAIN_ROWS[g + 1], area)] < value)
            with self.subTest(table=table, quantity=quantity, row=row, area=area):
                self.assertTrue(any(neighbours))
                dbtable = {v: k for k, v in QUANTITY.items()}[quantity]
                key = "grains" if dbtable == "DuctSysBLG" else "OAT"
                for (n,) in q("select ID from DuctSysNames where Number=?", table):
                    self.assertEqual(first(f'select "{area}" from {dbtable} where number=? and '
                                           f'"{key}"=?', str(n), row), value)


class DuctConfigurations(unittest.TestCase):
    def test_every_drill_path_resolves_to_one_row(self):
        cols = ",".join(f'"{c}"' for c in LEVELS)
        rows = q(f"select ID, {cols}, Number, Number2, Type from DuctSysNames")
        self.assertGreater(len(rows), 0)
        for row in rows:
            self.assertTrue(all(v for v in row[1:]), row)
        self.assertEqual(len({r[1:6] for r in rows}), len(rows), "two rows share a drill path")
        self.assertEqual(len({r[6:8] for r in rows}), len(rows), "two rows share Number|Number2")
        # Walking the levels in order, every choice narrows the rows; the last level leaves one.
        for row in rows:
            matching = rows
            for level in range(5):
                matching = [r for r in matching if r[1 + level] == row[1 + level]]
                self.assertGreaterEqual(len(matching), 1)
            self.assertEqual([r[0] for r in matching], [row[0]])

    def test_the_editor_offers_every_location_for_both_layouts(self):
        systems = [r[0] for r in q('select distinct "System Type" from DuctSysNames')]
        self.assertEqual(sorted(systems), ["Radial", "Trunk and Branch"])
        for system in systems:
            locations = [r[0] for r in q('select distinct "Duct Location" from DuctSysNames '
                                         'where "System Type"=?', system)]
            with self.subTest(system=system):
                for kind in ["Attic", "Crawl Space", "Basement", "Slab", "Conditioned Space"]:
                    self.assertTrue(any(loc.startswith(kind) for loc in locations), kind)
                roofs = q('select "Roofing Material", "Color of Roofing Material" from '
                          'DuctSysNames where "System Type"=? and "Duct Location"=?',
                          system, "Attic, Vented")
                self.assertEqual(len({m for m, _ in roofs}), 4)
                self.assertGreaterEqual(len(roofs), 8)

    def test_every_configuration_resolves_every_lookup(self):
        # The lookups of the duct calculation, one row each, for every configuration, area
        # column, insulation and leakage class the editor can pick.
        for n in duct_ids():
            with self.subTest(number=n):
                self.assertEqual(len(q("select Type from DuctSysNames where ID=?", n)), 1)
                for area in AREAS:
                    for table, key, row in [("DuctSysBHLF", "OAT", "-20"),
                                            ("DuctSysBSGF", "OAT", "160"),
                                            ("DuctSysBLG", "grains", "70")]:
                        self.assertEqual(len(q(f'select "{area}" from {table} where number=? '
                                               f'and "{key}"=?', n, row)), 1)
                    self.assertEqual(len(q(f'select sup{area}, ret{area} from DuctSysDDWSA '
                                           'where number=?', n)), 1)
                for ins in INSULATION:
                    for leakage in LEAKAGE:
                        for table in ["DuctSysLCFHL", "DuctSysLCFSG", "DuctSysLCFLG"]:
                            self.assertEqual(len(q(f"select {ins} from {table} where number=? "
                                                   "and leakage=?", n, leakage)), 1)

    def test_ducts_in_conditioned_space_add_nothing(self):
        for system in ["Radial", "Trunk and Branch"]:
            n = config_id(System_Type=system, Duct_Location="Conditioned Space")
            cols = ",".join(f'"{a}"' for a in AREAS)
            for table in ["DuctSysBHLF", "DuctSysBSGF", "DuctSysBLG"]:
                for row in q(f"select {cols} from {table} where number=?", n):
                    self.assertEqual(set(row), {0.0}, (system, table))

    def test_roof_classes_order_the_summer_gain(self):
        # Hotter attics gain more: dark asphalt above light asphalt above dark tile above light
        # tile above reflective tile; the unvented attic gains most. Winter loss of the vented
        # attics does not depend on the roof.
        def sg(material, colour, location="Attic, Vented"):
            n = config_id(System_Type="Radial", Duct_Location=location, Roofing_Material=material,
                          Color_of_Roofing_Material=colour)
            return first('select "2000" from DuctSysBSGF where number=? and OAT=?', n, "90"), n
        order = [sg("Any Roofing", "Any Color", "Attic, Unvented"), sg("Asphalt Shingles", "Dark"),
                 sg("Asphalt Shingles", "Light"), sg("Tile", "Dark"), sg("Tile", "Light"),
                 sg("Tile", "Reflective (White)")]
        gains = [g for g, _ in order]
        self.assertTrue(all(a > b for a, b in zip(gains, gains[1:])), gains)
        losses = {first('select "2000" from DuctSysBHLF where number=? and OAT=?', n, "0")
                  for _, n in order[1:]}
        self.assertEqual(len(losses), 1, losses)


class PublishedDuctFactors(unittest.TestCase):
    def test_spot_checks_of_table_7a_r(self):
        # MJ8 Table 7A-R as printed in refdata-sources ducts.md section 1 (OpenStudio-HPXML
        # hvac_sizing.rb get_duct_table7_factors); here the radial unvented attic.
        n = config_id(System_Type="Radial", Duct_Location="Attic, Unvented")
        cases = [("DuctSysBHLF", "OAT", "-10", "1000", 0.13), ("DuctSysBHLF", "OAT", "40", "3000", 0.09),
                 ("DuctSysBHLF", "OAT", "0", "2000", 0.15), ("DuctSysBSGF", "OAT", "90", "2000", 0.25),
                 ("DuctSysBSGF", "OAT", "100", "3000", 0.33), ("DuctSysBLG", "grains", "40", "2000", 516),
                 ("DuctSysBLG", "grains", "70", "3000", 1265)]
        for table, key, row, area, expected in cases:
            with self.subTest(table=table, row=row, area=area):
                self.assertEqual(first(f'select "{area}" from {table} where number=? and '
                                       f'"{key}"=?', n, row), expected)
        # Corrections of the same table (ducts.md, R-value and latent-leakage table).
        self.assertEqual(q("select R2, R4, R6, R8 from DuctSysWIFHL where number=?", n)[0],
                         (1.98, 1.24, 1.0, 0.87))
        self.assertEqual(q("select R2, R4, R6, R8 from DuctSysWIFSG where number=?", n)[0],
                         (2.07, 1.37, 1.0, 0.86))
        self.assertEqual([first("select R6 from DuctSysLCFLG where number=? and leakage=?", n, lk)
                          for lk in LEAKAGE], [0.28, 0.62, 1.0, 2.39, 4.22])

    def test_abridged_edition_tables(self):
        # MJ8 Tables 7A-AE .. 7D-AE, R-value and latent-leakage corrections as printed in
        # refdata-sources ducts.md; each serves both layouts under its own drill path.
        cases = [  # table, location, return level, HL R2..R8, SG R2..R8, latent LCF
            ("7A-AE", "Attic, Vented (Abridged Edition)", "Same Space as Supply",
             (2.04, 1.39, 1.0, 0.86), (2.24, 1.37, 1.0, 0.86), [0.30, 0.64, 1.0, 2.58, 4.42]),
            ("7B-AE", "Table 7B-AE (Abridged Edition)", "NA",
             (2.19, 1.45, 1.0, 0.84), (2.19, 1.31, 1.0, 0.83), [0.27, 0.57, 1.0, 3.42, 6.35]),
            ("7C-AE", "Table 7C-AE (Abridged Edition)", "Same Space as Supply",
             (2.02, 1.28, 1.0, 0.84), (2.19, 1.30, 1.0, 0.80), [0.28, 0.62, 1.0, 2.81, 4.88]),
            ("7D-AE", "Crawl Space, Enclosed (Abridged Edition)", "Same Space as Supply",
             (1.79, 1.21, 1.0, 0.88), (1.65, 1.26, 1.0, 0.91), [0.32, 0.65, 1.0, 2.53, 4.33]),
        ]
        for table, location, ret, hl, sg, latent in cases:
            for system in ["Radial", "Trunk and Branch"]:
                with self.subTest(table=table, system=system):
                    n = config_id(System_Type=system, Duct_Location=location, Return_Location=ret)
                    self.assertEqual(first("select Number from DuctSysNames where ID=?", n), table)
                    # Numbered after the full-edition configurations, so stored picks keep theirs.
                    self.assertGreater(int(n), 32)
                    self.assertEqual(q("select R2, R4, R6, R8 from DuctSysWIFHL where number=?", n)[0], hl)
                    self.assertEqual(q("select R2, R4, R6, R8 from DuctSysWIFSG where number=?", n)[0], sg)
                    self.assertEqual([first("select R4 from DuctSysLCFLG where number=? and leakage=?",
                                            n, lk) for lk in LEAKAGE], latent)
        # The vented-attic default: 1500 sq ft, 20 F winter, 90 F summer, 50 grains.
        n = config_id(System_Type="Radial", Duct_Location="Attic, Vented (Abridged Edition)")
        self.assertEqual(first('select "1500" from DuctSysBHLF where number=? and OAT=?', n, "20"), 0.1)
        self.assertEqual(first('select "1500" from DuctSysBSGF where number=? and OAT=?', n, "90"), 0.139)
        self.assertEqual(first('select "1500" from DuctSysBLG where number=? and grains=?', n, "50"), 374)
        self.assertEqual(q("select sup1500, ret1500 from DuctSysDDWSA where number=?", n)[0], (177, 43))

    def test_full_edition_configurations_keep_their_numbers(self):
        # Jobs store the configuration number; these must not move.
        cases = [(1, "7B-R", "Asphalt Shingles, Dark"), (10, "7A-R", "Any Roofing"),
                 (12, "7I", "Radial"), (16, "Conditioned", "Radial"),
                 (23, "7D-T", "Tile, Dark"), (32, "Conditioned", "Trunk and Branch")]
        for ident, number, number2 in cases:
            with self.subTest(id=ident):
                self.assertEqual(q("select Number, Number2 from DuctSysNames where ID=?", ident)[0],
                                 (number, number2))

    def test_worked_duct_factor(self):
        # Radial ducts in a vented attic under dark asphalt shingles (Table 7B-R), 0 F winter
        # design, 2000 sq ft, R4 ducts, leakage "0.24/0.47", default surface areas:
        # 0.16 x 1.37 x 1.40 x 1 = 0.3069 of the heating load (ducts-table7.csv, 7B-R).
        n = config_id(System_Type="Radial", Duct_Location="Attic, Vented",
                      Roofing_Material="Asphalt Shingles", Color_of_Roofing_Material="Dark")
        base = first('select "2000" from DuctSysBHLF where number=? and OAT=?', n, "0")
        wif = first("select R4 from DuctSysWIFHL where number=?", n)
        lcf = first("select R4 from DuctSysLCFHL where number=? and leakage=?", n, "0.24/0.47")
        ks, kr = q("select Ks, KR from DuctSysSAF where number=? and leakage=?", n, "0.24/0.47")[0]
        self.assertEqual((base, wif), (0.16, 1.37))
        self.assertEqual(lcf, 1.4)
        self.assertAlmostEqual(round(base * wif * lcf * (ks + kr), 4), 0.3069)

    def test_published_cells_are_kept(self):
        source = load_table7()
        checked = 0
        for n, table in q("select ID, Number from DuctSysNames where Number like '7%'"):
            n = str(n)
            for dbtable, key, quantity in [("DuctSysBHLF", "OAT", "BHLF_base_heat_loss_factor"),
                                           ("DuctSysBSGF", "OAT", "BSGF_base_sensible_gain_factor"),
                                           ("DuctSysBLG", "grains", "BLG_base_latent_gain")]:
                for row in q(f'select "{key}" from {dbtable} where number=?', n):
                    for area in AREAS:
                        cell = (table, quantity, row[0], area)
                        if cell not in source:
                            continue
                        value = first(f'select "{area}" from {dbtable} where number=? and '
                                      f'"{key}"=?', n, row[0])
                        self.assertEqual(value, source[cell], (n, cell))
                        checked += 1
            for ins in INSULATION:
                self.assertEqual(first(f"select {ins} from DuctSysWIFHL where number=?", n),
                                 source[(table, "HL_RCORR_heat_loss_R_correction", ins[1:], "")])
            self.assertEqual(first("select sup2000 from DuctSysDDWSA where number=?", n),
                             source[(table, "DEFAULT_DUCT_AREA_supply", "2000", "")])
        self.assertGreater(checked, 1000)


if __name__ == "__main__":
    unittest.main()
