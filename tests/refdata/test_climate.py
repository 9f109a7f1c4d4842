"""Consistency and spot checks of the climate reference tables: weather cities, altitude
factors and air density, glass solar and load factors, hourly and October adjustments,
humidity and pipe tables, and the name lists.

The schema files and CSVs are loaded into an in-memory SQLite database, as the builder does,
so a header that does not match its table fails here too.
"""
import csv
import math
import os
import pathlib
import sqlite3
import sys
import unittest

ROOT = pathlib.Path(os.environ.get("CORVANE_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
SCHEMA = ROOT / "refdata" / "schema"
ROWS = ROOT / "refdata" / "rows"
DERIVE = ROOT / "refdata" / "derive"

SCHEMA_FILES = ["wbin.sql", "mj8tables.climate.sql", "internaloads.climate.sql", "names.sql"]
NAME_LISTS = ["ceiling", "door", "floor", "room", "skylight", "system", "wall", "window",
              "infiltration", "zone"]

STATES = {
    "Alabama", "Alaska", "Arizona", "Arkansas", "California", "Colorado", "Connecticut", "Delaware",
    "Florida", "Georgia", "Hawaii", "Idaho", "Illinois", "Indiana", "Iowa", "Kansas", "Kentucky",
    "Louisiana", "Maine", "Maryland", "Massachusetts", "Michigan", "Minnesota", "Mississippi",
    "Missouri", "Montana", "Nebraska", "Nevada", "New Hampshire", "New Jersey", "New Mexico",
    "New York", "North Carolina", "North Dakota", "Ohio", "Oklahoma", "Oregon", "Pennsylvania",
    "Rhode Island", "South Carolina", "South Dakota", "Tennessee", "Texas", "Utah", "Vermont",
    "Virginia", "Washington", "West Virginia", "Wisconsin", "Wyoming",
}

# The temperature steps that the humidification lookup rounds an outdoor temperature to,
# and its altitude steps.
HUMIDITY_STEPS = [-10, -1, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45]
HUMIDITY_ALTITUDES = ["0", "3000", "6000", "9000", "12000"]


def round_half_up(x):
    return math.floor(x + 0.5)


def load_database():
    db = sqlite3.connect(":memory:")
    for name in SCHEMA_FILES:
        db.executescript((SCHEMA / name).read_text(encoding="utf-8"))
    tables = [r[0] for r in db.execute("select name from sqlite_master where type='table'")]
    for table in tables:
        path = ROWS / f"{table}.csv"
        with open(path, newline="", encoding="utf-8") as f:
            reader = csv.reader(f)
            header = next(reader)
            columns = [r[1] for r in db.execute(f'pragma table_info("{table}")')]
            if header != columns:
                raise AssertionError(f"{path.name}: header {header} is not the columns {columns}")
            marks = ",".join("?" * len(header))
            for record in reader:
                if len(record) != len(header):
                    raise AssertionError(f"{path.name}: row {record} has {len(record)} fields")
                db.execute(f'insert into "{table}" values ({marks})',
                           [None if v == "" else v for v in record])
    return db, tables


class ClimateTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.db, cls.tables = load_database()

    def rows(self, sql, *params):
        return self.db.execute(sql, params).fetchall()

    def column(self, sql, *params):
        return [r[0] for r in self.rows(sql, *params)]

    # --- every table is there and loads -------------------------------------------------

    def test_every_table_has_rows(self):
        expected = {"bindata_pellix", "acf", "clgpsf", "clgpsfoct", "AEDHTAdr",
                    "AEDTempGrainsOct", "ClgCLFHrly", "airdensity", "humidity", "piping",
                    *NAME_LISTS}
        self.assertEqual(set(self.tables), expected)
        for table in expected:
            with self.subTest(table=table):
                self.assertGreater(self.rows(f'select count(*) from "{table}"')[0][0], 0)

    # --- weather cities ------------------------------------------------------------------

    def test_weather_cities_cover_every_state(self):
        self.assertGreaterEqual(self.rows("select count(*) from bindata_pellix")[0][0], 100)
        self.assertEqual(set(self.column("select distinct State from bindata_pellix")), STATES)
        pairs = self.rows("select lower(State), lower(City) from bindata_pellix")
        self.assertEqual(len(pairs), len(set(pairs)), "a state and city pair appears twice")

    def test_weather_cities_hold_physical_values(self):
        for r in self.rows("select State, City, Elevation, Latitude, winter, summer, cwetbulb, "
                           "grains55, grains50, grains45, Range, MJ8 from bindata_pellix"):
            state, city, elev, lat, winter, summer, wb, g55, g50, g45, rng, mj8 = r
            with self.subTest(city=f"{city}, {state}"):
                self.assertTrue(city.strip() and city == city.strip())
                self.assertTrue(-300 <= elev <= 11000)
                self.assertTrue(18 <= lat <= 72)
                self.assertTrue(-60 <= winter <= 70)
                self.assertTrue(60 <= summer <= 125)
                self.assertLess(winter, summer)
                self.assertTrue(45 <= wb <= summer)
                self.assertTrue(-80 <= g55 < g50 < g45 <= 120)
                self.assertIn(rng, ("L", "M", "H"))
                self.assertEqual(mj8, -1)
                for v in (elev, lat, winter, summer, wb, g55, g50, g45):
                    self.assertEqual(v, int(v), "values are whole numbers as the table prints them")

    def city(self, state, city):
        r = self.rows("select Elevation, winter, summer, grains50, Range from bindata_pellix "
                      "where State = ? and City = ?", state, city)
        self.assertEqual(len(r), 1, f"{city}, {state} is missing")
        return r[0]

    def test_city_spot_checks(self):
        elev, _, _, grains50, rng = self.city("Colorado", "Denver")
        self.assertTrue(5200 <= elev <= 5400)
        self.assertEqual(rng, "H")
        # Dry summer air: the ASHRAE 1 % design of the Front Range stations (Denver Stapleton
        # 32.6 C / 15.6 C, Fort Collins, Golden at 5,000 to 6,000 ft) lies 30 to 36 grains
        # below the indoor 75 F / 50 % RH.
        self.assertTrue(-38 <= grains50 <= -28, grains50)
        _, _, _, grains50, rng = self.city("Florida", "Miami")
        self.assertEqual(rng, "L")
        self.assertTrue(40 <= grains50 <= 70, grains50)
        _, winter, _, _, _ = self.city("Minnesota", "Minneapolis-St. Paul")
        self.assertLess(winter, 0)

    def test_stations_from_each_kind_of_weather_file_carry_their_published_design_figures(self):
        # One station per kind of source file, with the ASHRAE 2009 figures as the file gives
        # them: a weather cache in F and ft, a design-day file and a weather-file header in C and m.
        cases = [
            # state, city, elevation ft, latitude, 99 % F, 1 % F, MCWB F, range class
            ("Florida", "Key West", 3, 25, 58, 90, 79, "L"),  # 57.92 / 89.78 / 79.16 F, 9.18 F
            ("Ohio", "Akron-Canton", 1207, 41, 7, 86, 72, "M"),  # 368 m, -13.8/29.9/22.1 C, 10.4 K
            ("New York", "Albany", 276, 43, 3, 86, 71, "M"),  # 84 m, -16.2 / 30.1 / 21.9 C, 11.1 K
        ]
        for state, city, *expected in cases:
            with self.subTest(city=f"{city}, {state}"):
                r = self.rows("select Elevation, Latitude, winter, summer, cwetbulb, Range "
                              "from bindata_pellix where State = ? and City = ?", state, city)
                self.assertEqual([list(x) for x in r], [expected])
        with open(DERIVE / "weather_stations.csv", newline="", encoding="utf-8") as f:
            wmos = [s["WMO"] for s in csv.DictReader(f)]
        self.assertEqual(len(wmos), len(set(wmos)), "a station is listed twice")
        self.assertGreaterEqual(len(wmos), 200)

    def test_design_figures_are_rounded_once_from_the_published_values(self):
        # The station list keeps each figure as published, in 0.1 C and 0.1 K, and the table
        # converts it to F and rounds once. A figure first kept to 0.1 F and then rounded again
        # moves by a degree when it lies within 0.05 F of a half.
        cases = [
            # state, city, column, whole value, published figure
            ("Florida", "Orlando", "summer", 92),  # 1 % 33.6 C = 92.48 F, not 92.5 then 93
            ("Indiana", "South Bend", "winter", 4),  # 99 % -15.3 C = 4.46 F, not 4.5 then 5
            ("Vermont", "Burlington", "winter", -3),  # 99 % -19.7 C = -3.46 F, not -3.5 then -4
            ("Kansas", "Dodge City", "Range", "H"),  # 13.9 K = 25.02 F, above the 25 F of M
        ]
        for state, city, column, expected in cases:
            with self.subTest(city=f"{city}, {state}", column=column):
                r = self.column(f"select {column} from bindata_pellix where State = ? and City = ?",
                                state, city)
                self.assertEqual(r, [expected])
        with open(DERIVE / "weather_stations.csv", newline="", encoding="utf-8") as f:
            stations = list(csv.DictReader(f))
        for s in stations:
            if s["Source"].startswith("COMPUTED"):
                continue  # means of hourly data, kept to 0.01
            with self.subTest(city=f"{s['City']}, {s['State']}"):
                for column in ("Heating99C", "Cooling1C", "CoincidentWetBulbC", "DailyRangeK"):
                    self.assertRegex(s[column], r"^-?\d+\.\d$", f"{column} is not the 0.1 figure")

    def test_every_city_names_its_source_or_is_marked_unverified(self):
        # A station's figures are either taken from a published file, named as
        # "owner/repository:path", or the row says plainly that they are not confirmed.
        with open(DERIVE / "weather_stations.csv", newline="", encoding="utf-8") as f:
            stations = list(csv.DictReader(f))
        self.assertEqual(len(stations), self.rows("select count(*) from bindata_pellix")[0][0])
        for s in stations:
            with self.subTest(city=f"{s['City']}, {s['State']}"):
                source = s["Source"]
                if source.startswith("UNVERIFIED"):
                    continue
                self.assertRegex(source, r"[\w.-]+/[\w.-]+:\S+\.(epw|ddy|csv|cc)\b")
                self.assertNotIn("recalled", source)

    # --- altitude and air density --------------------------------------------------------

    def assert_bands_cover(self, table, low, high):
        bands = self.rows(f'select * from "{table}"')
        self.assertEqual(bands[0][0], -1000)
        self.assertEqual(bands[-1][1], 14000)
        for (lo, hi, _), (next_lo, _, _) in zip(bands, bands[1:]):
            self.assertLess(lo, hi)
            self.assertEqual(hi, next_lo, f"{table}: gap or overlap at {hi} ft")
        values = [b[2] for b in bands]
        self.assertEqual(values, sorted(values, reverse=True), f"{table} must fall with altitude")
        self.assertTrue(all(low <= v <= high for v in values))

    def test_altitude_bands_cover_without_gap(self):
        self.assert_bands_cover("acf", 0.5, 1.1)
        self.assert_bands_cover("airdensity", 0.040, 0.080)

    def altitude_factor(self, elevation):
        r = self.column("select ACF from acf where LTEQ <= ? and ? < GT", elevation, elevation)
        self.assertEqual(len(r), 1)
        return r[0]

    def test_altitude_factor_spot_checks(self):
        # Manual J Table 10A: 1.00 at sea level, 0.84 at 5,000 ft, 0.63 at 12,000 ft.
        self.assertAlmostEqual(self.altitude_factor(0), 1.00, places=3)
        self.assertAlmostEqual(self.altitude_factor(5000), 0.84, places=3)
        self.assertAlmostEqual(self.altitude_factor(12000), 0.63, places=3)
        # Denver lies between the 5,000 and 6,000 ft rows.
        self.assertTrue(0.80 < self.altitude_factor(5285) < 0.84)

    def test_air_density_at_sea_level_is_standard_air(self):
        rho = self.column("select LbCuFt from airdensity where altmin <= 0 and 0 < altmax")
        self.assertEqual(len(rho), 1)
        self.assertAlmostEqual(rho[0], 0.075, delta=0.001)

    # --- glass tables --------------------------------------------------------------------

    def test_solar_factors_by_latitude_band(self):
        for table in ("clgpsf", "clgpsfoct"):
            with self.subTest(table=table):
                self.assertEqual(self.column(f"select Latitude from {table}"), [28, 34, 40, 46, 52, 60])
                for r in self.rows(f"select N, NE, E, SE, S, Horiz from {table}"):
                    self.assertTrue(all(0 < v < 400 for v in r))
        # Manual J Table 3D-2: the July factor of west glass at 40 N is 216 (stored as E).
        self.assertEqual(self.column("select E from clgpsf where Latitude = 40"), [216])
        # The October sun stands lower: south glass gains more than in July at every band,
        # north and horizontal glass less.
        for lat in (28, 34, 40, 46, 52, 60):
            with self.subTest(latitude=lat):
                (july,) = self.rows("select N, S, Horiz from clgpsf where Latitude = ?", lat)
                (october,) = self.rows("select N, S, Horiz from clgpsfoct where Latitude = ?", lat)
                self.assertLess(october[0], july[0])
                self.assertLess(october[2], july[2])
                if lat < 60:
                    self.assertGreater(october[1], july[1])

    def test_hourly_tables_run_from_hour_8_to_20_in_order(self):
        hours = list(range(8, 21))
        self.assertEqual(self.column("select time from AEDHTAdr"), hours)
        self.assertEqual(self.column("select time from ClgCLFHrly where Shade = 0"), hours)
        self.assertEqual(self.column("select time from ClgCLFHrly where Shade = -1"), hours)
        self.assertEqual(self.rows("select count(*) from ClgCLFHrly where Shade is null")[0][0], 0)
        for r in self.rows("select N, NE, E, SE, S, SW, W, NW, Horiz from ClgCLFHrly"):
            self.assertTrue(all(0 < v <= 1 for v in r))

    def test_hourly_temperature_adjustment(self):
        rows = self.rows("select time, Low, medium, High from AEDHTAdr")
        for time, low, medium, high in rows:
            with self.subTest(hour=time):
                self.assertTrue(high <= medium <= low <= 0)
        # The daily peak at 15:00 needs no adjustment (Manual J Table A11-3).
        self.assertEqual(rows[15 - 8][1:], (0, 0, 0))

    # --- October adjustments -------------------------------------------------------------

    def test_october_table_holds_every_yearly_range_key(self):
        keys = self.column("select YrlyRange from AEDTempGrainsOct")
        self.assertEqual(keys, list(range(0, 205, 5)))
        for winter, summer in self.rows("select winter, summer from bindata_pellix"):
            self.assertIn(round_half_up((summer - winter) / 5) * 5, keys)
        rows = self.rows("select OTA, OGA from AEDTempGrainsOct")
        for (ota, oga), (next_ota, next_oga) in zip(rows, rows[1:]):
            self.assertTrue(next_ota <= ota <= 0)
            self.assertTrue(next_oga <= oga <= 0)

    # --- humidity and pipes --------------------------------------------------------------

    def grains(self, location, step, altitude):
        r = self.column("select Grains from humidity where airlocation = ? and humtemp = ? "
                        "and altitude = ?", location, str(step), altitude)
        self.assertEqual(len(r), 1, f"no {location} row {step} at {altitude} ft")
        return r[0]

    def test_humidity_covers_every_lookup_key(self):
        for altitude in HUMIDITY_ALTITUDES:
            with self.subTest(altitude=altitude):
                outdoor = [self.grains("outdoor", t, altitude) for t in HUMIDITY_STEPS]
                self.assertEqual(outdoor, sorted(outdoor))
                indoor = [self.grains("indoor", rh, altitude) for rh in range(0, 101)]
                self.assertEqual(indoor[0], 0)
                self.assertEqual(indoor, sorted(indoor))
        # Thinner air holds more grains per pound at the same vapour pressure.
        self.assertGreater(self.grains("indoor", 35, "6000"), self.grains("indoor", 35, "0"))
        # Moist air at 70 F, 50 % RH, sea level holds about 55 grains per lb (ASHRAE
        # Handbook of Fundamentals, ch. 1, Table 2: Ws = 0.015832 at 70 F).
        self.assertAlmostEqual(self.grains("indoor", 50, "0"), 0.5 * 0.015832 * 7000, delta=1.0)

    def test_pipe_table(self):
        rows = self.rows("select ID, PipeSize, PipeType, Insulation, PipeFactor from piping")
        self.assertEqual([r[0] for r in rows], list(range(1, len(rows) + 1)))
        levels = [tuple(r[1:4]) for r in rows]
        self.assertEqual(len(levels), len(set(levels)), "two pipes with the same three levels")
        for r in rows:
            self.assertTrue(0 < r[4] < 2, r)
        bare, insulated = self.column(
            "select PipeFactor from piping where PipeType = 'Copper' and PipeSize = '1-1/2 in.' "
            "and Insulation in ('Bare', '1 in. Insulation') order by Insulation = 'Bare' desc")
        # ASHRAE (1989 Handbook, as cited by Siegenthaler, "The other heat emitters"): bare
        # 1-1/2 in. copper loses 77.6 Btu/h per ft with 180 F water in 80 F air.
        self.assertAlmostEqual(bare * 1.1 * 100, 77.6, delta=77.6 * 0.1)
        self.assertLess(insulated, bare / 3)

    # --- name lists ----------------------------------------------------------------------

    def test_name_lists_are_ordered_and_distinct(self):
        for table in NAME_LISTS:
            with self.subTest(table=table):
                rows = self.rows(f'select roworder, Name from "{table}"')
                self.assertEqual([r[0] for r in rows], list(range(1, len(rows) + 1)))
                names = [r[1].lower() for r in rows]
                self.assertEqual(len(names), len(set(names)))
                self.assertTrue(all(0 < len(r[1]) <= 50 for r in rows))

    def test_room_list_flags(self):
        flags = {name: (w, f, c) for name, w, f, c in self.rows(
            "select Name, AutoChkwall, AutoChkfloor, AutoChkceil from room")}
        self.assertEqual(flags.pop("Whole House"), (-1, -1, -1))
        self.assertEqual(flags.pop("Block Load"), (-1, -1, -1))
        self.assertTrue(all(v == (0, 0, 0) for v in flags.values()))
        for expected in ("Living Room", "Kitchen", "Master Bedroom", "Bath"):
            self.assertIn(expected, flags)


class Psychrometrics(unittest.TestCase):
    """The relations the derivation scripts compute the grains and humidity tables with,
    against published values."""

    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, str(DERIVE))
        import _climate
        cls.c = _climate

    def test_standard_atmosphere(self):
        # ASHRAE Handbook of Fundamentals, ch. 1, Table 1: 14.696 psia at sea level,
        # 12.228 at 5,000 ft, 10.107 at 10,000 ft.
        for feet, psia in ((0, 14.696), (5000, 12.228), (10000, 10.107)):
            with self.subTest(feet=feet):
                self.assertAlmostEqual(self.c.standard_pressure_kpa(feet) / 6.894757, psia, delta=0.005)

    def test_saturation_humidity_ratio(self):
        # ch. 1, Table 2 (14.696 psia): Ws at 32, 60, 70, 80 and 100 F. The table includes the
        # enhancement factor of real moist air (about 1.004), the ideal-gas relation used
        # here does not: they agree within 0.6 %, a fraction of a grain.
        p = self.c.SEA_LEVEL_KPA
        for t, ws in ((32, 0.003789), (60, 0.011087), (70, 0.015832), (80, 0.022287), (100, 0.043219)):
            with self.subTest(t=t):
                self.assertAlmostEqual(self.c.humidity_ratio_from_rh(t, 1.0, p) / ws, 0.996, delta=0.003)

    def test_humidity_ratio_from_wet_bulb(self):
        # ch. 1, Example 2: 100 F dry bulb, 65 F wet bulb, 14.696 psia gives W = 0.00523.
        w = self.c.humidity_ratio_from_wet_bulb(100, 65, self.c.SEA_LEVEL_KPA)
        self.assertAlmostEqual(w, 0.00523, delta=0.0001)
        # At saturation the wet bulb equals the dry bulb.
        p = self.c.standard_pressure_kpa(3000)
        self.assertAlmostEqual(self.c.humidity_ratio_from_wet_bulb(80, 80, p),
                               self.c.humidity_ratio_from_rh(80, 1.0, p), places=6)


class SolarGain(unittest.TestCase):
    """The clear-sky glass heat gain the October solar factors are scaled with, against the
    published maximum solar heat gain factors of sunlit glass at 40 N (ASHRAE Handbook of
    Fundamentals, 1985-1997 editions, "Fenestration", Btu/h per sq ft)."""

    @classmethod
    def setUpClass(cls):
        sys.path.insert(0, str(DERIVE))
        import solar
        cls.solar = solar

    def test_peak_gain_matches_published_factors(self):
        published = {
            "July": {"N": 38, "NE": 163, "E": 216, "SE": 170, "S": 109, "Horiz": 262},
            "October": {"N": 25, "NE": 51, "E": 183, "SE": 240, "S": 234, "Horiz": 176},
        }
        for day, row in published.items():
            for facing, value in row.items():
                with self.subTest(day=day, facing=facing):
                    peak = max(self.solar.heat_gain(40, day, facing, 4 + i / 10) for i in range(161))
                    self.assertAlmostEqual(peak, value, delta=2.0)


if __name__ == "__main__":
    unittest.main()
