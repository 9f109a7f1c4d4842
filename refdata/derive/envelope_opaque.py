"""Opaque construction tables: walls, WallCLTDs, ceilings, doors, floors.

Run as `python3 refdata/derive/envelope_opaque.py <out-dir>`. Every U-value is computed from
layer R-values (ASHRAE Handbook of Fundamentals, building-material and air-film tables) by the
parallel-path method for framed assemblies and the series method for continuous layers; below-
grade walls, basement floors and slab F-values follow the Manual J appendix procedures. Cooling
columns hold cooling load temperature differences (CLTDs) by table CTD and daily range; the
load step multiplies them by the U-value (for floors, the table's own factor).
"""
import math
import sys

from _tablewriter import (BOOL_FALSE, BOOL_TRUE, COOLING_COLUMNS, COOLING_NAMES,
                          DAILY_RANGE_ADJUST, fmt, write_table)

# ---------------------------------------------------------------------------------------------
# Layer resistances, h.ft2.F/Btu (ASHRAE HOF, air films and typical building materials)
# ---------------------------------------------------------------------------------------------
FILM_OUT = 0.17          # outside surface, 15 mph winter wind
FILM_IN_VERT = 0.68      # inside surface, still air, vertical
FILM_IN_UP = 0.61        # inside surface, heat flow up (ceilings in winter)
FILM_IN_DOWN = 0.92      # inside surface, heat flow down (floors in winter)
FILM_ATTIC = 0.46        # semi-exterior surface facing a ventilated attic
GYPSUM = 0.45            # 1/2 in. gypsum board
PLYWOOD_HALF = 0.63      # 1/2 in. plywood wall sheathing
PLYWOOD_DECK = 0.78      # 5/8 in. plywood roof deck
SUBFLOOR = 0.94          # 3/4 in. plywood subfloor
FELT = 0.06              # building paper / roofing felt
AIR_SPACE = 0.91         # empty framing cavity (non-reflective air space)
SOFTWOOD_PER_IN = 1.25   # framing lumber
STUD_2X4 = 3.5
STUD_2X6 = 5.5
JOIST_2X10 = 9.25

FINISHES = {             # exterior finish of above-grade walls
    "Wood or Vinyl Siding": 0.61,
    "Stucco": 0.26,      # 1 in. stucco on building paper
    "Brick Veneer": 1.34,  # 4 in. face brick and 1 in. air space
}

# Masonry (8 in. units)
BLOCK_OPEN = 1.11        # normal-weight concrete block, cores empty
BLOCK_FILLED = 2.00      # same, cores filled with perlite
BRICK_TWO_COURSES = 1.24  # face brick and common brick, 4 in. each
CONCRETE_8 = 0.64        # poured heavyweight concrete, 0.08 per inch

# Effective cavity R of steel-stud walls, 16 in. on centre (ASHRAE 90.1 Appendix A,
# effective R-values for steel-frame walls): 3.5 in. and 6 in. studs by nominal cavity R.
STEEL_EFFECTIVE = {(3.5, 0): 0.79, (3.5, 11): 5.5, (3.5, 13): 6.0, (3.5, 15): 6.4,
                   (6.0, 0): 0.79, (6.0, 19): 7.1, (6.0, 21): 7.4}

# Soil resistance per foot of heat path (Manual J ground conductivity classes).
SOILS = [("Heavy Moist Soil", 1.25), ("Heavy Dry or Light Moist Soil", 2.0), ("Light Dry Soil", 5.0)]

HEATING_STEPS = list(range(20, 151, 5))


def rname(r):
    return "None" if r == 0 else f"R-{fmt(r, 1)}"


def cooling_values(fn):
    """Formatted cooling columns for fn(table_ctd, daily_range_letter)."""
    return [fmt(max(fn(ctd, dr), 0.0), 1) for ctd, dr in COOLING_COLUMNS]


# ---------------------------------------------------------------------------------------------
# Wall groups: the assembly U-value and the wall type select the construction group A..K,
# and the group selects the cooling load temperature differences.
# ---------------------------------------------------------------------------------------------
def group_by_thresholds(u, table):
    """First group whose upper U limit the wall meets; every table ends with an open limit."""
    return next(letter for limit, letter in table if u <= limit)


WOOD_GROUPS = [(0.048, "J"), (0.051, "I"), (0.059, "H"), (0.063, "G"), (0.067, "F"), (0.075, "E"),
               (0.086, "D"), (0.110, "C"), (0.170, "B"), (math.inf, "A")]
WOOD_BRICK_GROUPS = [(0.070, "K"), (0.083, "J"), (0.095, "I"), (0.100, "H"), (0.130, "G"),
                     (0.175, "F"), (math.inf, "E")]
STEEL_GROUPS = [(0.066, "J"), (0.070, "I"), (0.075, "H"), (0.081, "G"), (0.088, "F"), (0.100, "E"),
                (0.105, "D"), (0.120, "C"), (0.200, "B"), (math.inf, "A")]
STEEL_BRICK_GROUPS = [(0.090, "K"), (0.105, "J"), (0.118, "I"), (0.125, "H"), (0.145, "G"),
                      (0.200, "F"), (math.inf, "E")]
BLOCK_GROUPS = [(0.0575, "J"), (0.067, "I"), (0.080, "H"), (0.108, "G"), (0.148, "F"), (math.inf, "E")]


def solid_masonry_group(u):
    for limit, letter in [(0.1985, "G"), (0.142, "H"), (0.098, "I"), (0.079, "J")]:
        if u >= limit:
            return letter
    return "K"


def foundation_group(u, kind):
    """Group of the above-grade part of a basement wall (kind 'open', 'filled' or 'concrete')."""
    if kind == "concrete":
        steps = [((0.247 + 0.165) / 2, "G"), ((0.165 + 0.124) / 2, "H"),
                 ((0.100 + 0.083) / 2, "I"), ((0.083 + 0.059) / 2, "J")]
    elif kind == "open":
        steps = [((0.269 + 0.175) / 2, "E"), ((0.175 + 0.130) / 2, "F"), ((0.103 + 0.085) / 2, "G"),
                 ((0.085 + 0.060) / 2, "H"), ((0.060 + 0.046) / 2, "J")]
    else:
        steps = [((0.188 + 0.137) / 2, "E"), ((0.137 + 0.107) / 2, "F"), ((0.088 + 0.075) / 2, "G"),
                 ((0.075 + 0.055) / 2, "H"), ((0.055 + 0.043) / 2, "J")]
    for limit, letter in steps:
        if u >= limit:
            return letter
    return "K"


# Base CLTD of a sunlit dark wall and of a shaded wall at a 95 F design, by group.
GROUP_CLTD_SUN = {"A": 38, "B": 34.95, "C": 31.9, "D": 29.45, "E": 27, "F": 24.5, "G": 22,
                  "H": 21.25, "I": 20.5, "J": 19.65, "K": 18.8}
GROUP_CLTD_SHADE = {"A": 25, "B": 22.5, "C": 20, "D": 18.45, "E": 16.9, "F": 15.45, "G": 14,
                    "H": 13.55, "I": 13.1, "J": 12.85, "K": 12.6}
MEDIUM_COLOUR = 0.83


def wall_cltd(base, ctd, dr):
    # The table CTD is the outdoor design minus 75 F indoors, so (design - 95) = CTD - 20.
    return base + (ctd - 20) + DAILY_RANGE_ADJUST[dr]


# ---------------------------------------------------------------------------------------------
# Walls
# ---------------------------------------------------------------------------------------------
def wood_wall_u(depth_in, spacing, cavity_r, board_r, finish_r):
    framing = 0.25 if spacing == 16 else 0.22
    common = FILM_OUT + finish_r + board_r + PLYWOOD_HALF + GYPSUM + FILM_IN_VERT
    cavity = common + (cavity_r if cavity_r > 0 else AIR_SPACE)
    stud = common + SOFTWOOD_PER_IN * depth_in
    return (1 - framing) / cavity + framing / stud


def steel_wall_u(depth_in, cavity_r, board_r, finish_r):
    return 1.0 / (FILM_OUT + finish_r + board_r + PLYWOOD_HALF + STEEL_EFFECTIVE[(depth_in, cavity_r)]
                  + GYPSUM + FILM_IN_VERT)


def masonry_u(unit_r, board_r, finish_r, outside=FILM_OUT):
    inner = GYPSUM if board_r > 0 else 0.0
    return 1.0 / (outside + finish_r + unit_r + board_r + inner + FILM_IN_VERT)


def below_grade_u(unit_r, board_r, depth_ft, soil_r_per_ft=1.25):
    """Average U of a wall `depth_ft` below grade: 1-ft strips, soil path pi*d/2, 15 % storage credit."""
    inner = GYPSUM if board_r > 0 else 0.0
    total = 0.0
    for strip in range(int(depth_ft)):
        mid = strip + 0.5
        total += 1.0 / (unit_r + board_r + inner + FILM_IN_VERT + soil_r_per_ft * math.pi * mid / 2)
    return 0.85 * total / depth_ft


WALL_COLUMNS = ["ID", "Number", "Number2", "number2 #", "Wall Type", "Alternative Wall Type",
                "Basement Wall Type", "Stud Type", "Frame Ins", "Frame Ins #", "Brd Ins", "Brd Ins #",
                "Block Core", "Ext Finish", "Depth", "Depth #", "UValue", "group"]

FINISH_CODE = {"Wood or Vinyl Siding": "s", "Stucco": "st", "Brick Veneer": "b", "None": "x", "NA": ""}


def build_walls():
    walls = []

    def add(number, code, wall_type, alt, basement, stud, frame_r, board_r, core, finish, depth, depth_n,
            u, group):
        walls.append(dict(Number=number, Number2=code, wt=wall_type, alt=alt, bt=basement, stud=stud,
                          fr=frame_r, br=board_r, core=core, finish=finish, depth=depth, depth_n=depth_n,
                          u=u, group=group))

    boards = [0, 5, 10]
    # Wood frame walls (construction 12)
    studs = [("2x4 Studs, 16 in. o.c.", STUD_2X4, 16, [0, 11, 13, 15], "A"),
             ("2x6 Studs, 16 in. o.c.", STUD_2X6, 16, [0, 19, 21], "B"),
             ("2x6 Studs, 24 in. o.c.", STUD_2X6, 24, [0, 19, 21], "C")]
    for stud, depth_in, spacing, cavities, letter in studs:
        for cav in cavities:
            for board in boards:
                for finish, finish_r in FINISHES.items():
                    u = wood_wall_u(depth_in, spacing, cav, board, finish_r)
                    groups = WOOD_BRICK_GROUPS if finish == "Brick Veneer" else WOOD_GROUPS
                    add(12, f"{letter}{cav}-{board}{FINISH_CODE[finish]}", "Wood Frame Wall", "NA", "NA", stud,
                        cav, board, "NA", finish, "NA", 0, u, group_by_thresholds(round(u, 3), groups))
    # Metal frame walls (construction 14)
    steel = [("3-1/2 in. Metal Studs, 16 in. o.c.", 3.5, [0, 11, 13, 15], "A"),
             ("6 in. Metal Studs, 16 in. o.c.", 6.0, [0, 19, 21], "B")]
    for stud, depth_in, cavities, letter in steel:
        for cav in cavities:
            for board in boards:
                for finish, finish_r in FINISHES.items():
                    u = steel_wall_u(depth_in, cav, board, finish_r)
                    groups = STEEL_BRICK_GROUPS if finish == "Brick Veneer" else STEEL_GROUPS
                    add(14, f"{letter}{cav}-{board}{FINISH_CODE[finish]}", "Metal Frame Wall", "NA", "NA", stud,
                        cav, board, "NA", finish, "NA", 0, u, group_by_thresholds(round(u, 3), groups))
    # Above-grade masonry walls (construction 13)
    masonry_boards = [0, 5, 10, 15]
    units = [("8 in. Concrete Block", "A", [("Open Core", BLOCK_OPEN), ("Filled Core", BLOCK_FILLED)],
              ["None", "Stucco", "Brick Veneer"]),
             ("8 in. Brick (Two Courses)", "B", [("NA", BRICK_TWO_COURSES)], ["NA"]),
             ("8 in. Poured Concrete", "C", [("NA", CONCRETE_8)], ["None", "Stucco"])]
    for alt, letter, cores, finishes in units:
        for core, unit_r in cores:
            core_code = {"Open Core": "o", "Filled Core": "f", "NA": ""}[core]
            for board in masonry_boards:
                for finish in finishes:
                    finish_r = FINISHES.get(finish, 0.0)
                    u = masonry_u(unit_r, board, finish_r)
                    if letter == "A":
                        group = group_by_thresholds(round(u, 4), BLOCK_GROUPS)
                    else:
                        group = solid_masonry_group(u)
                    add(13, f"{letter}{core_code}-{board}{FINISH_CODE[finish]}", "Masonry Wall", alt, "NA", "NA",
                        0, board, core, finish, "NA", 0, u, group)
    # Basement walls (construction 15): the above-grade part and the part below grade by depth
    basement_units = [("8 in. Concrete Block", "A", [("Open Core", BLOCK_OPEN, "open"),
                                                     ("Filled Core", BLOCK_FILLED, "filled")]),
                      ("8 in. Poured Concrete", "C", [("NA", CONCRETE_8, "concrete")])]
    depths = [("Above Grade", 0), ("2 ft Below Grade", 2), ("4 ft Below Grade", 4),
              ("6 ft Below Grade", 6), ("8 ft Below Grade", 8)]
    for bt, letter, cores in basement_units:
        for core, unit_r, kind in cores:
            core_code = {"Open Core": "o", "Filled Core": "f", "NA": ""}[core]
            for board in masonry_boards:
                above_u = masonry_u(unit_r, board, 0.0)
                group = foundation_group(above_u, kind)
                for depth, depth_n in depths:
                    u = above_u if depth_n == 0 else below_grade_u(unit_r, board, depth_n)
                    add(15, f"{letter}{core_code}-{board}-{depth_n}", "Basement Wall", "NA", bt, "NA",
                        0, board, core, "NA", depth, depth_n, u, group)

    rows = []
    counters = {}
    for ident, w in enumerate(walls, start=1):
        counters[w["Number"]] = counters.get(w["Number"], 0) + 1
        rows.append([str(ident), str(w["Number"]), w["Number2"], str(counters[w["Number"]]), w["wt"], w["alt"],
                     w["bt"], w["stud"], rname(w["fr"]), fmt(w["fr"], 1), rname(w["br"]), fmt(w["br"], 1),
                     w["core"], w["finish"], w["depth"], str(w["depth_n"]), fmt(w["u"], 3), w["group"]])
    return rows


def build_wall_cltds():
    rows = []
    for group in sorted(GROUP_CLTD_SUN):
        sun = GROUP_CLTD_SUN[group] * MEDIUM_COLOUR
        shade = GROUP_CLTD_SHADE[group]
        rows.append([group, "Wall"] + cooling_values(lambda c, d, b=sun: wall_cltd(b, c, d)))
        rows.append([group, "Shaded Wall"] + cooling_values(lambda c, d, b=shade: wall_cltd(b, c, d)))
    return rows


# ---------------------------------------------------------------------------------------------
# Ceilings
# ---------------------------------------------------------------------------------------------
LOOSE_FILL_R_PER_IN = 3.2
ATTIC_JOIST_IN = STUD_2X6

ROOFING = {"Asphalt Shingles": 0.44, "Wood Shingles": 0.94, "Metal": 0.0, "Clay or Concrete Tile": 0.05}
ROOF_COLOURS = {"Asphalt Shingles": ["Dark", "Medium or Light"], "Wood Shingles": ["NA"],
                "Metal": ["Dark", "Medium or Light", "Reflective"],
                "Clay or Concrete Tile": ["Dark", "Medium or Light", "Reflective"]}
# Attic air temperature at a 95 F design, vented attic: (no radiant barrier, radiant barrier).
ATTIC_TEMP = {("Asphalt Shingles", "Dark"): (130, 120), ("Asphalt Shingles", "Medium or Light"): (120, 110),
              ("Wood Shingles", "NA"): (120, 110),
              ("Metal", "Dark"): (130, 120), ("Metal", "Medium or Light"): (120, 110),
              ("Metal", "Reflective"): (95, 95),
              ("Clay or Concrete Tile", "Dark"): (110, 105),
              ("Clay or Concrete Tile", "Medium or Light"): (105, 100),
              ("Clay or Concrete Tile", "Reflective"): (95, 95)}
# Roof (roof-ceiling) CLTD multiplier by colour and material.
ROOF_MULT = {"Dark": {"Asphalt Shingles": 1.0, "Wood Shingles": 0.83, "Metal": 1.0, "Clay or Concrete Tile": 0.83},
             "Medium or Light": {"Asphalt Shingles": 0.83, "Wood Shingles": 0.83, "Metal": 0.83,
                                 "Clay or Concrete Tile": 0.65},
             "Reflective": {"Asphalt Shingles": 0.83, "Wood Shingles": 0.83, "Metal": 0.65,
                            "Clay or Concrete Tile": 0.65},
             "NA": {"Wood Shingles": 0.83}}


def roof_base_cltd(assembly_r):
    for limit, cltd in [(6, 50), (13, 45), (15, 38), (21, 31), (30, 30)]:
        if assembly_r <= limit:
            return cltd
    return 27


def attic_ceiling_u(ins_r):
    """Ceiling joists 2x6, 24 in. o.c.: 85 % full insulation, 5 % half depth, 10 % over joists."""
    common = FILM_IN_UP + GYPSUM + FILM_ATTIC
    if ins_r == 0:
        return 0.9 / common + 0.1 / (common + SOFTWOOD_PER_IN * ATTIC_JOIST_IN)
    thickness = ins_r / LOOSE_FILL_R_PER_IN
    above_joist = ins_r * max(thickness - ATTIC_JOIST_IN, 0.0) / thickness
    return (0.85 / (common + ins_r) + 0.05 / (common + ins_r / 2)
            + 0.10 / (common + SOFTWOOD_PER_IN * ATTIC_JOIST_IN + above_joist))


def cathedral_u(ins_r, roof_r):
    """Rafters 16 in. o.c. (10 % framing), deep enough for the insulation."""
    rafter_in = 7.25 if ins_r <= 21 else (9.25 if ins_r <= 30 else 11.25)
    common = FILM_OUT + roof_r + FELT + PLYWOOD_DECK + GYPSUM + FILM_IN_UP
    cavity = common + (ins_r if ins_r > 0 else AIR_SPACE)
    return 0.9 / cavity + 0.1 / (common + SOFTWOOD_PER_IN * rafter_in)


def deck_u(ins_r, roof_r):
    """Continuous insulation above an exposed plywood deck."""
    return 1.0 / (FILM_OUT + roof_r + FELT + ins_r + PLYWOOD_DECK + FILM_IN_UP)


# Published effective U-values of attic ceilings by nominal R (the DOE Home Energy Score ceiling
# table, ecwfNN rows; refdata-sources opaque.md): shipped instead of the derivation above for every
# insulated level they list. The uninsulated row keeps the derivation: the published R-0 row
# (effective R 2.2) counts more than the films and gypsum that row describes.
ATTIC_CEILING_U = {11: 0.092, 13: 0.071, 19: 0.052, 21: 0.047, 25: 0.039, 30: 0.033, 35: 0.028,
                   38: 0.026, 44: 0.023, 49: 0.020, 55: 0.018, 60: 0.017}
# The nominal levels of the first table, then those added from the published table; the added rows
# come after every other row so that the construction ids stored in jobs keep their rows.
ATTIC_LEVELS = [0, 11, 13, 19, 30, 38, 49, 60]
ADDED_ATTIC_LEVELS = [21, 25, 35, 44, 55]

CEILING_COLUMNS = ["ID", "Number", "Number2", "Number3", "Construction", "Roofing Material", "Color",
                   "Insulation", "insnum", "Attic Temp", "type", "sortorder", "UValue"] + COOLING_NAMES


def build_ceilings():
    rows = []
    constructions = [
        (16, "Under Vented Attic", "attic", 0, ATTIC_LEVELS),
        (16, "Under Vented Attic with Radiant Barrier", "attic", 1, ATTIC_LEVELS),
        (18, "Cathedral Ceiling (Wood Rafters)", "cathedral", 0, [0, 11, 13, 19, 21, 30, 38]),
        (18, "Roof Deck with Insulation Above Deck", "deck", 0, [0, 5, 10, 15, 20, 25, 30]),
    ]
    letters = iter([a for a in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"] + [a + b for a in "AB" for b in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"])
    codes = {}
    ident = 0

    def emit(number, construction, kind, barrier, roof, roof_r, colour, ins):
        nonlocal ident
        attic_text = "NA"
        if kind == "attic":
            u = ATTIC_CEILING_U.get(ins) or attic_ceiling_u(ins)
            attic = ATTIC_TEMP[(roof, colour)][barrier]
            attic_text = str(attic)
            fn = (lambda c, d, t=attic: t - 75 + (c - 20) + DAILY_RANGE_ADJUST[d])
        else:
            u = cathedral_u(ins, roof_r) if kind == "cathedral" else deck_u(ins, roof_r)
            base = roof_base_cltd(1.0 / u) * ROOF_MULT[colour][roof]
            fn = (lambda c, d, b=base: b + (c - 20) + DAILY_RANGE_ADJUST[d])
        ident += 1
        rows.append([str(ident), str(number), codes[(number, construction, roof, colour)], str(ins), construction,
                     roof, colour, rname(ins), str(ins), attic_text, "Attic" if kind == "attic" else "Roof",
                     str(ident), fmt(u, 3)] + cooling_values(fn))

    for number, construction, kind, barrier, levels in constructions:
        for roof, roof_r in ROOFING.items():
            for colour in ROOF_COLOURS[roof]:
                key = (number, construction, roof, colour)
                if key not in codes:
                    codes[key] = next(letters)
                for ins in levels:
                    emit(number, construction, kind, barrier, roof, roof_r, colour, ins)
    for number, construction, kind, barrier, _ in constructions:
        if kind != "attic":
            continue
        for roof, roof_r in ROOFING.items():
            for colour in ROOF_COLOURS[roof]:
                for ins in ADDED_ATTIC_LEVELS:
                    emit(number, construction, kind, barrier, roof, roof_r, colour, ins)
    # sortorder lists each construction's levels by insulation, the added rows among the others.
    order = {c[1]: i for i, c in enumerate(constructions)}
    ranked = sorted(rows, key=lambda r: (order[r[4]], codes[(int(r[1]), r[4], r[5], r[6])], int(r[8])))
    for position, row in enumerate(ranked, start=1):
        row[11] = str(position)
    return rows


# ---------------------------------------------------------------------------------------------
# Doors
# ---------------------------------------------------------------------------------------------
DOOR_COLUMNS = ["ID", "Number", "Subtype", "Type", "Construction", "Panel Type", "Panel Construction", "Storm",
                "UValue"] + COOLING_NAMES

# Storm doors: added resistance of the trapped air space and the storm panel.
STORMS = [("No Storm Door", 0.0), ("Metal Storm Door", 0.85), ("Wood Storm Door", 1.25)]
DOOR_ADDER = {"L": 15.0, "M": 11.0, "H": 6.0}   # door CLTD = CTD + adder by daily range


def build_doors():
    films = FILM_IN_VERT + FILM_OUT
    panels = [
        # Flush wood doors of 1-3/4 in., hollow or solid core, share one published U-value.
        ("Wood", "Hollow Core Flush, 1-3/4 in.", 0.50),
        ("Wood", "Solid Core Flush, 1-3/4 in.", 0.50),
        ("Wood", "Panel Door, 1-3/8 in.", 0.60),
        ("Metal", "Uninsulated", 0.70),
        ("Metal", "Insulated Core", 0.50),
        # polyurethane foam core (R 6 per inch, 1.5 in.) bridged by a steel edge on 10 % of the area
        ("Metal", "Polyurethane Foam Core", 0.9 / (films + 9.0) + 0.1 / (films + 0.20)),
    ]
    rows = []
    ident = 0
    letters = iter("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
    for panel, construction, base_u in panels:
        letter = next(letters)
        for index, (storm, added) in enumerate(STORMS):
            ident += 1
            u = 1.0 / (1.0 / base_u + added)
            rows.append([str(ident), "11", f"{letter}{index}", f"{panel} Door", f"{construction}, {storm}",
                         panel, construction, storm, fmt(u, 3)]
                        + cooling_values(lambda c, d: c + DOOR_ADDER[d]))
    return rows


# ---------------------------------------------------------------------------------------------
# Floors
# ---------------------------------------------------------------------------------------------
FLOOR_COLUMNS = (["ID", "Number", "Subtype", "Type", "Space or Basement Type", "spacenum", "Floor Type",
                  "Insulation Type", "Insulation", "insnum", "Floor Covering", "Slab Width", "Soil Type",
                  "UValue", "usefvalue", "useptdh"] + [str(s) for s in HEATING_STEPS] + COOLING_NAMES)

COVERINGS = [("Carpet and Pad", "c", 2.08), ("Hard Surface (Wood, Tile, Vinyl)", "h", 0.68)]
GARAGE_ADDER = {"L": 16.5, "M": 11.5, "H": 6.5}  # closed garage half under conditioned space


def framed_floor_u(ins_r, covering_r, bottom_film):
    common = FILM_IN_DOWN + covering_r + SUBFLOOR + bottom_film
    cavity = common + (ins_r if ins_r > 0 else AIR_SPACE)
    return 0.9 / cavity + 0.1 / (common + SOFTWOOD_PER_IN * JOIST_2X10)


def slab_f_value(edge_r, edge_depth_ft, soil_r_per_ft, thickness_in=4.0):
    """F-value of a slab edge, Btuh per ft of exposed edge and F (Manual J A12-8 path method)."""
    concrete = 0.11 * thickness_in
    gravel = max(0.65 * (12 - thickness_in), 0.0)
    sums = []
    for radius in range(8, 14):
        total = 0.0
        for r in range(radius + 1):
            if r == 0:
                resistance = edge_r + 1.14
            else:
                ins = edge_r if r <= edge_depth_ft else 0.0
                resistance = concrete + gravel + ins + 1.14 + soil_r_per_ft * max(math.pi * r - 1, 0.0)
            total += 1.0 / resistance
        sums.append(total)
    return sum(sums) / len(sums)


def basement_floor_u(width_ft, depth_ft, soil_r_per_ft, insulated):
    k = 1.0 / soil_r_per_ft
    r_other = 1.47
    term = k * r_other / math.pi
    u = (2 * k / (math.pi * width_ft)) * (math.log(width_ft / 2 + depth_ft / 2 + term) - math.log(depth_ft / 2 + term))
    u *= 0.85
    return u * 0.70 if insulated else u


def build_floors():
    rows = []
    ident = 0

    # Walls of the space under a floor, for the partition temperature difference.
    vented_wall_u = masonry_u(BLOCK_OPEN, 0, 0.0)
    sealed_wall_u = masonry_u(BLOCK_OPEN, 10, 0.0)
    basement_wall_u = (1 * masonry_u(CONCRETE_8, 0, 0.0) + 7 * below_grade_u(CONCRETE_8, 0, 7)) / 8

    def emit(number, subtype, ftype, space, spacenum, floor_type, ins_type, ins_r, covering, width, soil,
             u, usef, useptdh, heating, cooling):
        nonlocal ident
        ident += 1
        rows.append([str(ident), str(number), subtype, ftype, space, str(spacenum), floor_type, ins_type,
                     rname(ins_r), fmt(ins_r, 1), covering, width, soil, fmt(u, 4),
                     BOOL_TRUE if usef else BOOL_FALSE, BOOL_TRUE if useptdh else BOOL_FALSE]
                    + heating + cooling)

    insulation = [("None", 0)] + [("Batts Between Joists", r) for r in (11, 13, 19, 30)]
    empty_heating = [""] * len(HEATING_STEPS)

    # 19: floors over an enclosed crawl space or unconditioned basement, by partition TD.
    def emit19(space, spacenum, code, wall_u, vented):
        for floor_type in ("Passive", "Radiant"):
            for ins_type, ins_r in insulation:
                for covering, ccode, covering_r in COVERINGS:
                    u = framed_floor_u(ins_r, covering_r, FILM_IN_DOWN)
                    if vented:
                        ratio = 1.0 / (1.0 + 4 * u / (wall_u + 0.11))
                    else:
                        ratio = wall_u / (4 * u + wall_u)
                    extra = 25 if floor_type == "Radiant" else 0
                    heating = [fmt(ratio * (step + extra), 1) for step in HEATING_STEPS]
                    cooling = [fmt(ratio * ctd, 1) for ctd, _ in COOLING_COLUMNS]
                    emit(19, f"{code}{ins_r}{ccode}{'r' if extra else ''}",
                         "Floor over Enclosed Crawl Space or Basement", space, spacenum, floor_type, ins_type,
                         ins_r, covering, "NA", "NA", u, False, True, heating, cooling)

    emit19("Vented Crawl Space", 1, "v", vented_wall_u, True)
    emit19("Sealed Crawl Space, Insulated Walls", 2, "s", sealed_wall_u, False)
    emit19("Unconditioned Basement", 3, "b", basement_wall_u, False)

    # 20: floors over open air (open crawl space, cantilever) and over a garage.
    spaces20 = [("Floor over Open Crawl Space or Outdoors", "Open Crawl Space (Piers)", 4, "p", FILM_OUT),
                ("Floor over Open Crawl Space or Outdoors", "Outdoors (Cantilever)", 5, "o", FILM_OUT),
                ("Floor over Garage", "Garage", 6, "g", FILM_IN_DOWN)]
    for ftype, space, spacenum, code, bottom in spaces20:
        if code == "g":
            fn = (lambda c, d: c + GARAGE_ADDER[d])
        else:
            fn = (lambda c, d: c - 5 + DAILY_RANGE_ADJUST[d])
        for floor_type in ("Passive", "Radiant"):
            for ins_type, ins_r in insulation:
                for covering, ccode, covering_r in COVERINGS:
                    u = framed_floor_u(ins_r, covering_r, bottom)
                    emit(20, f"{code}{ins_r}{ccode}{'r' if floor_type == 'Radiant' else ''}", ftype, space,
                         spacenum, floor_type, ins_type, ins_r, covering, "NA", "NA", u, False, False,
                         empty_heating, cooling_values(fn))

    zero_cooling = ["0"] * len(COOLING_NAMES)
    # 21: basement floors by depth below grade and width of the shortest side.
    for depth in (2, 4, 6, 8):
        for ins_type, ins_r in [("None", 0), ("Under Slab", 5)]:
            for width in (16, 20, 24, 28, 32):
                for soil_index, (soil, soil_r) in enumerate(SOILS):
                    u = basement_floor_u(width, depth, soil_r, ins_r > 0)
                    emit(21, f"{depth}-{ins_r}-{width}{'hml'[soil_index]}", "Basement Floor",
                         f"{depth} ft Below Grade", depth * 10, "Passive", ins_type, ins_r, "NA", f"{width} ft",
                         soil, u, False, False, empty_heating, zero_cooling)

    # 22: slabs on grade by edge insulation (F-values), plain and radiant.
    slab_insulation = [("None", 0, 0)] + [(f"Vertical Edge, {d} ft Deep", r, d) for d in (2, 4) for r in (5, 10, 15)]
    for floor_type in ("Passive", "Radiant"):
        for ins_type, ins_r, ins_depth in slab_insulation:
            for soil_index, (soil, soil_r) in enumerate(SOILS):
                f_value = slab_f_value(ins_r, ins_depth, soil_r)
                emit(22, f"{ins_r}-{ins_depth}{'hml'[soil_index]}{'r' if floor_type == 'Radiant' else ''}",
                     "Slab on Grade", "NA", 0, floor_type, ins_type, ins_r, "NA", "NA", soil, f_value,
                     True, False, empty_heating, zero_cooling)

    # Added after every other row so that the construction ids stored in jobs keep their rows;
    # spacenum 2.5 lists it beside the sealed crawl space with insulated walls. An unvented
    # crawl space whose block walls are bare: the sealed-space ratio with the bare wall.
    emit19("Sealed Crawl Space, Uninsulated Walls", 2.5, "u", vented_wall_u, False)
    return rows


def main(out_dir):
    write_table(out_dir, "walls", WALL_COLUMNS, build_walls())
    write_table(out_dir, "WallCLTDs", ["group", "construction"] + COOLING_NAMES, build_wall_cltds())
    write_table(out_dir, "ceilings", CEILING_COLUMNS, build_ceilings())
    write_table(out_dir, "doors", DOOR_COLUMNS, build_doors())
    write_table(out_dir, "floors", FLOOR_COLUMNS, build_floors())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: envelope_opaque.py <out-dir>")
    main(sys.argv[1])
