"""Infiltration tables: air changes, fireplace airflow, stack and wind coefficients, and the
component leakage areas.

Usage: python3 refdata/derive/infiltration.py <out-dir>

Output (one CSV per table): HtgACH, ClgACH, FireplaceCFM, ShieldingCs, ShieldingCw,
componentleakage.

Sources (public figures, restated here once):
- Air changes: MJ8 Table 5A (single-family detached, one story and two or more stories) and
  Table 5B (attached and multifamily units), as the public OpenStudio-HPXML implementation
  encodes them (hvac_sizing.rb, get_mj_default_ach_values). Its classes "very tight", "tight",
  "average", "leaky", "very leaky" are MJ8's Tight, Semi-Tight, Average, Semi-Loose, Loose.
- Stack and wind coefficients: the ASHRAE Fundamentals enhanced (basic) infiltration model as
  the same implementation encodes it: Cs = 0.015 x stories and
  Cw = (0.0065 - 0.00266 x (shielding class - 3)) x stories^0.4; shielding class descriptions
  after the ASHRAE Fundamentals shelter classes.
- Fireplace airflow: 20 CFM for one fireplace of average tightness (same implementation,
  "assume 1 fireplace, average leakiness"); the other tightness classes are scaled from it by
  the ratio of the class's air changes to those of the Average class (Table 5A, one story,
  smallest floor-area band), as the fireplace's leakage area scales like the envelope's.
- Component leakage areas: the ASHRAE Fundamentals effective leakage area table for low-rise
  residential components as the NIST CONTAM residential leakage library republishes it (best
  estimate and tight values, cm2 per item, per m2 or per m of joint), converted to in2 per
  item, per square foot or per foot. That source gives no leaky value; the leaky rate is left
  empty, which keeps the leaky quantity cell closed in the grid.
"""
import functools
import sys

import _tablewriter
from _tablewriter import round_half_up, write_table as write

# Plain decimal text with up to six decimals.
fmt = functools.partial(_tablewriter.fmt, decimals=6)

TIGHTNESS = ["Tight", "Semi-Tight", "Average", "Semi-Loose", "Loose"]

# Floor-area bands of Tables 5A/5B (square feet). Neighbouring bands share their bound so that
# every floor area, fractions included, falls in a band; at a shared bound the smaller band
# comes first and is the one taken.
BANDS = [(0, 900), (900, 1500), (1500, 2000), (2000, 3000), (3000, 1000000)]

# exposures text -> air changes by tightness (rows) and band (columns)
HEATING_ACH = {
    # Table 5B: attached and multifamily units, one or two exposed sides.
    "1-2": [
        [0.24, 0.18, 0.15, 0.13, 0.12],
        [0.47, 0.34, 0.29, 0.25, 0.22],
        [0.69, 0.50, 0.43, 0.36, 0.32],
        [1.08, 0.78, 0.67, 0.55, 0.49],
        [1.46, 1.06, 0.91, 0.74, 0.65],
    ],
    # Table 5A: detached, one story.
    "3-4, 1 Story": [
        [0.21, 0.16, 0.14, 0.11, 0.10],
        [0.41, 0.31, 0.26, 0.22, 0.19],
        [0.61, 0.45, 0.38, 0.32, 0.28],
        [0.95, 0.70, 0.59, 0.49, 0.43],
        [1.29, 0.94, 0.80, 0.66, 0.58],
    ],
    # Table 5A: detached, two or more stories.
    "3-4, 2+ Stories": [
        [0.27, 0.20, 0.18, 0.15, 0.13],
        [0.53, 0.39, 0.34, 0.28, 0.25],
        [0.79, 0.58, 0.50, 0.41, 0.37],
        [1.23, 0.90, 0.77, 0.63, 0.56],
        [1.67, 1.22, 1.04, 0.85, 0.75],
    ],
}
COOLING_ACH = {
    "1-2": [
        [0.13, 0.09, 0.08, 0.07, 0.06],
        [0.25, 0.18, 0.16, 0.13, 0.12],
        [0.36, 0.27, 0.23, 0.19, 0.17],
        [0.57, 0.42, 0.36, 0.29, 0.26],
        [0.77, 0.56, 0.48, 0.39, 0.34],
    ],
    "3-4, 1 Story": [
        [0.11, 0.08, 0.07, 0.06, 0.05],
        [0.22, 0.16, 0.14, 0.11, 0.10],
        [0.32, 0.23, 0.20, 0.16, 0.15],
        [0.50, 0.36, 0.31, 0.25, 0.23],
        [0.67, 0.49, 0.42, 0.34, 0.30],
    ],
    "3-4, 2+ Stories": [
        [0.14, 0.11, 0.09, 0.08, 0.07],
        [0.28, 0.21, 0.18, 0.15, 0.13],
        [0.41, 0.30, 0.26, 0.21, 0.19],
        [0.64, 0.47, 0.40, 0.33, 0.29],
        [0.87, 0.64, 0.54, 0.44, 0.39],
    ],
}

AVERAGE_FIREPLACE_CFM = 20
STORIES = [("One", 1), ("Two", 2), ("Three", 3)]
SHIELDING = [
    ("1", "No obstructions or local shielding"),
    ("2", "Light local shielding: few obstructions, a few trees or a small shed"),
    ("3", "Moderate local shielding: some obstructions within two house heights, "
          "a thick hedge, a solid fence or one neighbouring house"),
    ("4", "Heavy shielding: obstructions around most of the perimeter, buildings or trees "
          "within 30 ft in most directions (typical suburban)"),
    ("5", "Very heavy shielding: large obstructions surrounding the perimeter within two "
          "house heights (typical downtown)"),
]

CM2_TO_IN2 = 0.155                 # per item
CM2_PER_M2_TO_IN2_PER_FT2 = 0.0144  # per unit of area
CM2_PER_M_TO_IN2_PER_FT = 0.04724   # per unit of length
# header, Type, subType, unit conversion, tight (cm2 ...), best estimate (cm2 ...)
COMPONENTS = [
    ("Ceilings", "General", "Ceiling, general (per sq ft of ceiling)",
     CM2_PER_M2_TO_IN2_PER_FT2, 0.79, 1.8),
    ("Ceilings", "Penetrations", "HVAC ceiling penetration (each)", CM2_TO_IN2, 1, 5),
    ("Ceilings", "Attic Access", "Attic access door (each)", CM2_TO_IN2, 18, 30),
    ("Walls", "Joints", "Ceiling-wall joint (per ft of joint)", CM2_PER_M_TO_IN2_PER_FT, 0.5, 1.5),
    ("Walls", "Joints", "Floor-wall joint (per ft of joint)", CM2_PER_M_TO_IN2_PER_FT, 0.8, 4),
    ("Doors", "Exterior", "Exterior door, single (each)", CM2_TO_IN2, 12, 21),
    ("Doors", "Exterior", "Exterior wood door frame (per sq ft of door)",
     CM2_PER_M2_TO_IN2_PER_FT2, 0.3, 1.7),
    ("Doors", "Closet", "Closet door, closed (per ft of crack)", CM2_PER_M_TO_IN2_PER_FT, 0.25, 0.9),
    ("Doors", "Closet", "Closet door frame (each)", CM2_TO_IN2, 12, 25),
    ("Vents", "Exhaust", "Bathroom exhaust vent (each)", CM2_TO_IN2, 10, 20),
    ("Vents", "Exhaust", "Kitchen exhaust vent (each)", CM2_TO_IN2, 5, 40),
]






def round_half_even(x):
    return int(round(x))




def ach_rows(table):
    rows = []
    for exposures, grid in table.items():
        for const, values in zip(TIGHTNESS, grid):
            for (low, high), ach in zip(BANDS, values):
                rows.append([const, fmt(low), fmt(high), exposures, fmt(ach)])
    return rows


def main(out_dir):
    header = ["Const", "SqftMin", "SqftMax", "exposures", "ACH"]
    write(out_dir, "HtgACH", header, ach_rows(HEATING_ACH))
    write(out_dir, "ClgACH", header, ach_rows(COOLING_ACH))

    base = HEATING_ACH["3-4, 1 Story"]
    average = base[TIGHTNESS.index("Average")][0]
    write(out_dir, "FireplaceCFM", ["Const", "CFM"],
          [[const, str(round_half_even(AVERAGE_FIREPLACE_CFM * row[0] / average))]
           for const, row in zip(TIGHTNESS, base)])

    write(out_dir, "ShieldingCs", [word for word, _ in STORIES],
          [[fmt(round_half_up(0.015 * n, 5)) for _, n in STORIES]])
    write(out_dir, "ShieldingCw", ["ShieldingClass", "ShieldingDesc"] + [w for w, _ in STORIES],
          [[code, desc] + [fmt(round_half_up((0.0065 - 0.00266 * (int(code) - 3)) * n ** 0.4, 5))
                           for _, n in STORIES]
           for code, desc in SHIELDING])

    write(out_dir, "componentleakage", ["header", "Type", "subType", "tight", "Default", "leaky"],
          [[h, t, s, fmt(round_half_up(tight * unit, 4)), fmt(round_half_up(best * unit, 4)), ""]
           for h, t, s, unit, tight, best in COMPONENTS])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit("usage: infiltration.py <out-dir>")
    main(sys.argv[1])
