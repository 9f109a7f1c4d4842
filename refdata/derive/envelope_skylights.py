"""Skylight tables: skylights, skylightcurbs, SkylightCurbValues, SkylightShaftValues, SkylightAR.

Run as `python3 refdata/derive/envelope_skylights.py <out-dir>`. The unit U-factors and SHGCs of
skylights start from the ASHRAE Handbook of Fundamentals figures for sloped glazing; a skylight's
catalogue U-value adds the conduction of its curb: the curb construction's U-value times the
curb area per square foot of glass of its curb size class. Curb size classes group the openings
of 4 to 56 square feet by curb height; curb and shaft U-values are series sums of ASHRAE layer
resistances.
"""
import math
import sys

from _tablewriter import fmt, write_table

FILM_IN_VERT = 0.68
FILM_OUT = 0.17
SOFTWOOD_PER_IN = 1.25

# Curb constructions: U-values of the curb walls (Btuh/ft2.F).
CURBS = [
    ("Uninsulated Metal Curb", 1.0 / (FILM_IN_VERT + FILM_OUT)),
    ("Wood Curb", 1.0 / (FILM_IN_VERT + FILM_OUT + SOFTWOOD_PER_IN * 1.5)),
    ("Insulated Curb (R-5)", 1.0 / (FILM_IN_VERT + FILM_OUT + SOFTWOOD_PER_IN * 1.5 + 5.0)),
]


def framed_shaft_u(cavity_r, stud_in):
    cavity = 0.45 + cavity_r + 2 * FILM_IN_VERT
    stud = 0.45 + SOFTWOOD_PER_IN * stud_in + 2 * FILM_IN_VERT
    return 0.75 / cavity + 0.25 / stud


# Light-shaft constructions: U-values of the shaft walls between the attic and the room.
SHAFTS = [
    ("Plywood Shaft", 1.0 / (0.63 + 2 * FILM_IN_VERT)),
    ("Drywall Shaft, Uninsulated", 1.0 / (0.45 + 2 * FILM_IN_VERT)),
    ("Drywall Shaft, R-11 Insulated", framed_shaft_u(11, 3.5)),
    ("Drywall Shaft, R-19 Insulated", framed_shaft_u(19, 5.5)),
]

OPENINGS = list(range(4, 57, 4))
CURB_HEIGHTS = [4, 6, 8, 10, 12]
# Curb area per square foot of glass of a square opening: 4 sqrt(A) x h/12 / A = h / (3 sqrt(A)).
CURB_CLASSES = [("Small", 0.35), ("Medium", 0.60), ("Large", 1.00), ("Extra Large", math.inf)]


def curb_ratio(area, height_in):
    return height_in / (3.0 * math.sqrt(area))


def curb_class(area, height_in):
    ratio = curb_ratio(area, height_in)
    for name, limit in CURB_CLASSES:
        if ratio < limit:
            return name
    raise AssertionError


def class_ratios():
    members = {}
    for area in OPENINGS:
        for height in CURB_HEIGHTS:
            members.setdefault(curb_class(area, height), []).append(curb_ratio(area, height))
    return {name: sum(members[name]) / len(members[name]) for name, _ in CURB_CLASSES}


FRAMES = [("Wood or Vinyl Frame", "wood"), ("Metal Frame", "metal"), ("Metal Frame with Thermal Break", "break")]
PANES = {1: "1 Pane", 2: "2 Panes", 3: "3 Panes"}
GLAZINGS = [(1, "Clear"), (1, "Tinted"), (2, "Clear"), (2, "Tinted"), (2, "Low-E"), (3, "Low-E")]
# Unit U-factors of skylights by frame (tinted glass conducts as clear glass).
UNIT_U = {
    (1, "Clear"): {"metal": 1.98, "break": 1.76, "wood": 1.47},
    (2, "Clear"): {"metal": 1.30, "break": 1.10, "wood": 0.84},
    (2, "Low-E"): {"metal": 1.20, "break": 1.00, "wood": 0.74},
    (3, "Low-E"): {"metal": 0.87, "break": 0.69, "wood": 0.47},
}
SHGC = {
    (1, "Clear"): {"wood": 0.64, "metal": 0.75}, (1, "Tinted"): {"wood": 0.54, "metal": 0.64},
    (2, "Clear"): {"wood": 0.56, "metal": 0.67}, (2, "Tinted"): {"wood": 0.46, "metal": 0.55},
    (2, "Low-E"): {"wood": 0.52, "metal": 0.62}, (3, "Low-E"): {"wood": 0.31, "metal": 0.37},
}

SKYLIGHT_COLUMNS = ["ID", "Number", "Number2", "Panel Type", "Glass", "Panes", "Construction",
                    "Curb Construction", "curb", "UValue", "SHGC"]


def build_skylights():
    ratios = class_ratios()
    rows = []
    ident = 0
    letters = {}
    for panes, glass in GLAZINGS:
        for frame_name, frame in FRAMES:
            key = (panes, glass, frame)
            letters[key] = "ABCDEFGHI"[sum(1 for k in letters if k[0] == panes)]
            unit_u = UNIT_U[(panes, "Clear" if glass == "Tinted" else glass)][frame]
            shgc = SHGC[(panes, glass)]["wood" if frame == "wood" else "metal"]
            for curb_name, curb_u in CURBS:
                for class_name, _ in CURB_CLASSES:
                    ident += 1
                    u = unit_u + round(curb_u, 2) * ratios[class_name]
                    rows.append([str(ident), str(5 + panes), letters[key], "Flat Glass", glass, PANES[panes],
                                 frame_name, curb_name, class_name, fmt(u, 2), fmt(shgc, 2)])
    return rows


def main(out_dir):
    write_table(out_dir, "skylights", SKYLIGHT_COLUMNS, build_skylights())
    write_table(out_dir, "skylightcurbs", ["areaopening", "curbheight", "curbsize"],
                [[str(a), str(h), curb_class(a, h)] for a in OPENINGS for h in CURB_HEIGHTS])
    write_table(out_dir, "SkylightCurbValues", ["Item", "Value"], [[n, fmt(u, 3)] for n, u in CURBS])
    write_table(out_dir, "SkylightShaftValues", ["Item", "Value"], [[n, fmt(u, 3)] for n, u in SHAFTS])
    write_table(out_dir, "SkylightAR", ["Item", "Value"],
                [[f"{name} Curb", fmt(ratio, 2)] for name, ratio in class_ratios().items()])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: envelope_skylights.py <out-dir>")
    main(sys.argv[1])
