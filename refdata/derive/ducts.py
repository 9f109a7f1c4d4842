"""Duct load factor tables: the duct configurations and their ten factor tables.

Usage: python3 refdata/derive/ducts.py <out-dir>

Input: ducts-table7.csv next to this script, the published MJ8 Table 7 duct load factors
(base heat-loss factor, base sensible gain factor, base latent gain, insulation and leakage
corrections, default duct wall surface areas, surface-area factors) as the public
OpenStudio-HPXML implementation encodes them (hvac_sizing.rb, get_duct_table7_factors).

Output (one CSV per table): DuctSysNames, DuctSysBHLF, DuctSysBSGF, DuctSysBLG, DuctSysWIFHL,
DuctSysWIFSG, DuctSysLCFHL, DuctSysLCFSG, DuctSysLCFLG, DuctSysSAF, DuctSysDDWSA.

What the script does beyond copying:
- one DuctSysNames row per configuration the air-load editor offers; several configurations
  can share one published table (a roof class, or a table that does not tell radial from
  trunk layouts), so each configuration gets its own copy of that table's factors under its
  own number;
- the published grid covers winter -10..40 F and summer 85..105 F; the lookup asks for winter
  rows -20..70 and summer rows 60..160 in steps of 10. Rows outside the grid come from the
  least-squares straight line through the published rows of the same floor-area column,
  floored at 0 and made non-decreasing in floor area; published rows are kept as published;
- the few published cells that break their table's rise with floor area or grains are kept
  as published;
- the abridged-edition tables (7A-AE .. 7D-AE) are numbered after the full-edition ones;
- the configuration "Conditioned Space" has base factors of 0: ducts inside the envelope
  exchange no heat or air with the outdoors.
"""
import csv
import functools
import pathlib
import sys

import _tablewriter
from _tablewriter import round_half_up, write_table as write

# Plain decimal text with up to six decimals.
fmt = functools.partial(_tablewriter.fmt, decimals=6)

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "ducts-table7.csv"

AREAS = ["1000", "1500", "2000", "2500", "3000"]
INSULATION = ["R2", "R4", "R6", "R8"]
# Leakage class texts of the editor, in increasing leakage, and the names the source uses.
LEAKAGE = [
    ("0.06/0.06", "extremely sealed"),
    ("0.09/0.15", "notably sealed"),
    ("0.12/0.24", "default sealed"),
    ("0.24/0.47", "partially sealed"),
    ("0.35/0.70", "default not sealed"),
]
HEATING_ROWS = list(range(-20, 71, 10))
COOLING_ROWS = list(range(60, 161, 10))
GRAIN_ROWS = list(range(10, 71, 10))

SYSTEM_TYPES = [("R", "Radial"), ("T", "Trunk and Branch")]
SAME_SPACE = "Same Space as Supply"

# Vented attics: the published attic tables 7B..7F share their winter factors and differ only
# in summer, i.e. by attic temperature; they are assigned to the roof classes of the attic
# design temperatures (hottest roof class, highest gain). 7A has a lower winter and a higher
# summer factor than every vented attic: the warmer-in-winter, hotter-in-summer unvented attic.
ATTIC_ROOFS = [
    ("Asphalt Shingles", "Dark", "7B"),
    ("Asphalt Shingles", "Light", "7C"),
    ("Wood Shakes", "Any Color", "7C"),
    ("Metal", "Dark", "7B"),
    ("Metal", "Light", "7C"),
    ("Metal", "Reflective (White)", "7F"),
    ("Tile", "Dark", "7D"),
    ("Tile", "Light", "7E"),
    ("Tile", "Reflective (White)", "7F"),
]
# Tables that do not distinguish radial from trunk layouts: (location, table).
SINGLE_TABLES = [
    ("Crawl Space, Vented", "7H"),
    ("Crawl Space, Enclosed", "7I"),
    ("Basement, Ceiling Not Insulated", "7M"),
    ("Basement, Ceiling Insulated", "7N"),
    ("Slab (Ducts In or Under Slab)", "7J-1"),
]
CONDITIONED = "Conditioned Space"

# The abridged-edition tables serve radial and trunk layouts alike; they come after every
# other configuration so that the duct system numbers stored in jobs keep their meaning.
# (location, roofing material, colour, return location, table, caption). The published index
# of 7B-AE and 7C-AE was not found: their locations are named by table number.
ABRIDGED_TABLES = [
    ("Attic, Vented (Abridged Edition)", "Any Roofing", "Any Color", SAME_SPACE, "7A-AE",
     "vented attic, supply and return ducts (abridged edition)"),
    # 7B-AE publishes no return duct area and a return coefficient of 0: no return level.
    ("Table 7B-AE (Abridged Edition)", "NA", "NA", "NA", "7B-AE", "abridged edition"),
    ("Table 7C-AE (Abridged Edition)", "NA", "NA", SAME_SPACE, "7C-AE", "abridged edition"),
    ("Crawl Space, Enclosed (Abridged Edition)", "NA", "NA", SAME_SPACE, "7D-AE",
     "unvented enclosed crawl space (abridged edition)"),
]


def load_source():
    data = {}
    with open(SOURCE, newline="", encoding="utf-8") as f:
        for r in csv.DictReader(f):
            data[(r["table"], r["quantity"], r["key1"], r["key2"])] = float(r["value"])
    return data


def fit_line(xs, ys):
    n = len(xs)
    mx = sum(xs) / n
    my = sum(ys) / n
    sxx = sum((x - mx) ** 2 for x in xs)
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    slope = sxy / sxx
    return slope, my - slope * mx


def base_grid(data, table, quantity, rows, digits):
    """The base factor grid over the lookup rows: published cells as published, the others
    from the fitted line of their floor-area column."""
    published = sorted({int(k[2]) for k in data if k[0] == table and k[1] == quantity})
    grid = {}
    for area in AREAS:
        ys = [data[(table, quantity, str(p), area)] for p in published]
        slope, intercept = fit_line(published, ys)
        for row in rows:
            if row in published:
                grid[(row, area)] = data[(table, quantity, str(row), area)]
            else:
                grid[(row, area)] = max(0.0, round_half_up(slope * row + intercept, digits))
    for row in rows:
        if row in published:
            continue
        running = 0.0
        for area in AREAS:
            running = max(running, grid[(row, area)])
            grid[(row, area)] = running
    return grid


class Configuration:
    def __init__(self, ident, number, number2, caption, levels, table):
        self.ident = ident
        self.number = number
        self.number2 = number2
        self.caption = caption
        self.levels = levels  # System Type, Duct Location, Roofing Material, Color, Return Location
        self.table = table    # source table id, or None for ducts in conditioned space


def configurations():
    result = []

    def add(number, number2, caption, levels, table):
        result.append(Configuration(len(result) + 1, number, number2, caption, levels, table))

    for suffix, system in SYSTEM_TYPES:
        for material, colour, letter in ATTIC_ROOFS:
            table = f"{letter}-{suffix}"
            add(table, f"{material}, {colour}",
                f"Table {table}: {system}, vented attic, {material.lower()}, {colour.lower()}",
                [system, "Attic, Vented", material, colour, SAME_SPACE], table)
        table = f"7A-{suffix}"
        add(table, "Any Roofing", f"Table {table}: {system}, unvented attic",
            [system, "Attic, Unvented", "Any Roofing", "Any Color", SAME_SPACE], table)
        for location, table in SINGLE_TABLES:
            add(table, system, f"Table {table}: {system}, {location.lower()}",
                [system, location, "NA", "NA", SAME_SPACE], table)
        add("Conditioned", system, f"{system}, ducts in conditioned space (no duct loads)",
            [system, CONDITIONED, "NA", "NA", CONDITIONED], None)
    for location, material, colour, ret, table, caption in ABRIDGED_TABLES:
        for _, system in SYSTEM_TYPES:
            add(table, system, f"Table {table}: {system}, {caption}",
                [system, location, material, colour, ret], table)
    return result


def main(out_dir):
    data = load_source()
    configs = configurations()

    names = [[c.ident, c.number, c.number2, c.caption] + c.levels for c in configs]
    write(out_dir, "DuctSysNames",
          ["ID", "Number", "Number2", "Type", "System Type", "Duct Location", "Roofing Material",
           "Color of Roofing Material", "Return Location"], names)

    tables = {name: [] for name in ["DuctSysBHLF", "DuctSysBSGF", "DuctSysBLG", "DuctSysWIFHL",
                                     "DuctSysWIFSG", "DuctSysLCFHL", "DuctSysLCFSG",
                                     "DuctSysLCFLG", "DuctSysSAF", "DuctSysDDWSA"]}
    for c in configs:
        n = str(c.ident)
        t = c.table
        if t is None:
            # Ducts inside the envelope: no loss or gain; corrections neutral; the default
            # surface areas are those of the program's duct surface estimator (0.27 and 0.05
            # square feet per square foot of floor area, one return).
            for rows, name in [(HEATING_ROWS, "DuctSysBHLF"), (COOLING_ROWS, "DuctSysBSGF"),
                               (GRAIN_ROWS, "DuctSysBLG")]:
                for row in rows:
                    tables[name].append([n, str(row)] + ["0"] * len(AREAS))
            for name in ["DuctSysWIFHL", "DuctSysWIFSG"]:
                tables[name].append([n] + ["1"] * len(INSULATION))
            for text, _ in LEAKAGE:
                for name in ["DuctSysLCFHL", "DuctSysLCFSG", "DuctSysLCFLG"]:
                    tables[name].append([n, text] + ["1"] * len(INSULATION))
                tables["DuctSysSAF"].append([n, text, "1", "0"])
            tables["DuctSysDDWSA"].append(
                [n] + [fmt(round_half_up(0.27 * int(a), 0)) for a in AREAS]
                + [fmt(round_half_up(0.05 * int(a), 0)) for a in AREAS])
            continue

        for rows, name, quantity, digits in [
                (HEATING_ROWS, "DuctSysBHLF", "BHLF_base_heat_loss_factor", 3),
                (COOLING_ROWS, "DuctSysBSGF", "BSGF_base_sensible_gain_factor", 3),
                (GRAIN_ROWS, "DuctSysBLG", "BLG_base_latent_gain", 0)]:
            grid = base_grid(data, t, quantity, rows, digits)
            for row in rows:
                tables[name].append([n, str(row)] + [fmt(grid[(row, a)]) for a in AREAS])
        for name, quantity in [("DuctSysWIFHL", "HL_RCORR_heat_loss_R_correction"),
                               ("DuctSysWIFSG", "SG_RCORR_sensible_gain_R_correction")]:
            tables[name].append([n] + [fmt(data[(t, quantity, r[1:], "")]) for r in INSULATION])
        for text, level in LEAKAGE:
            for name, quantity in [("DuctSysLCFHL", "HL_LCF_heat_loss_leakage_correction"),
                                   ("DuctSysLCFSG", "SG_LCF_sensible_gain_leakage_correction")]:
                tables[name].append([n, text] + [fmt(data[(t, quantity, level, r[1:])])
                                                 for r in INSULATION])
            # The latent leakage correction does not depend on the duct insulation.
            lg = fmt(data[(t, "LG_LCF_latent_gain_leakage_correction", level, "")])
            tables["DuctSysLCFLG"].append([n, text] + [lg] * len(INSULATION))
            tables["DuctSysSAF"].append(
                [n, text, fmt(data[(t, "SAF_surface_area_factor_ks", level, "")]),
                 fmt(data[(t, "SAF_surface_area_factor_kr", level, "")])])
        tables["DuctSysDDWSA"].append(
            [n] + [fmt(data[(t, "DEFAULT_DUCT_AREA_supply", a, "")]) for a in AREAS]
            + [fmt(data[(t, "DEFAULT_DUCT_AREA_return", a, "")]) for a in AREAS])

    headers = {
        "DuctSysBHLF": ["number", "OAT"] + AREAS,
        "DuctSysBSGF": ["number", "OAT"] + AREAS,
        "DuctSysBLG": ["number", "grains"] + AREAS,
        "DuctSysWIFHL": ["number"] + INSULATION,
        "DuctSysWIFSG": ["number"] + INSULATION,
        "DuctSysLCFHL": ["number", "leakage"] + INSULATION,
        "DuctSysLCFSG": ["number", "leakage"] + INSULATION,
        "DuctSysLCFLG": ["number", "leakage"] + INSULATION,
        "DuctSysSAF": ["number", "leakage", "Ks", "KR"],
        "DuctSysDDWSA": ["number"] + [f"sup{a}" for a in AREAS] + [f"ret{a}" for a in AREAS],
    }
    for name, rows in tables.items():
        write(out_dir, name, headers[name], rows)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: ducts.py <out-dir>")
    main(sys.argv[1])
