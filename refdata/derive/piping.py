"""Builds the pipe table piping of the hot-water pipe losses.

A line's loss is length x 1.1 x PipeFactor x (water - room temperature), so PipeFactor is the
pipe's heat loss per foot and degree of difference, divided by 1.1. It is computed here for
water at 180 F in still room air at 70 F, the usual hot-water heating condition, by the
steady heat balance of a horizontal pipe (ASHRAE Handbook of Fundamentals, "Heat Transfer"
and "Insulation for Mechanical Systems"):

- inside: the water film and a metal wall offer no resistance worth counting; a PEX wall
  (SDR 9, k = 0.24 Btu/h ft F) does;
- insulation: fibrous pipe insulation, k = 0.25 Btu in/h ft2 F, with a jacket of emittance 0.9;
- outside: natural convection h = 0.27 (dT / D)^0.25 (D in ft) plus radiation to surroundings
  at room temperature, with the emittance of the outer surface (copper 0.3, which reproduces
  the handbook's 77.6 Btu/h ft for bare 1-1/2 in. copper at 180 F water in 80 F air within a
  few percent; steel 0.8; PEX 0.9).
"""
import math
import sys

import _climate as c

WATER_F = 180.0
ROOM_F = 70.0
SIGMA = 0.1714e-8  # Stefan-Boltzmann constant, Btu/h ft2 R4
INSULATION_K = 0.25 / 12.0  # Btu/h ft F
PEX_K = 0.24
JACKET_EMITTANCE = 0.9

# nominal size text, outside diameter in inches
COPPER = [("1/2 in.", 0.625), ("3/4 in.", 0.875), ("1 in.", 1.125), ("1-1/4 in.", 1.375),
          ("1-1/2 in.", 1.625), ("2 in.", 2.125)]
STEEL = [("1/2 in.", 0.840), ("3/4 in.", 1.050), ("1 in.", 1.315), ("1-1/4 in.", 1.660),
         ("1-1/2 in.", 1.900), ("2 in.", 2.375)]
PEX = [("1/2 in.", 0.625), ("3/4 in.", 0.875), ("1 in.", 1.125)]
TYPES = [("Copper", COPPER, 0.3), ("Steel", STEEL, 0.8), ("PEX", PEX, 0.9)]
INSULATIONS = [("Bare", 0.0), ("1/2 in. Insulation", 0.5), ("1 in. Insulation", 1.0)]


def surface_coefficient(surface_f, air_f, diameter_ft, emittance):
    dt = max(surface_f - air_f, 1e-6)
    convection = 0.27 * (dt / diameter_ft) ** 0.25
    ts, ta = surface_f + 459.67, air_f + 459.67
    radiation = emittance * SIGMA * (ts ** 2 + ta ** 2) * (ts + ta)
    return convection + radiation


def loss_per_foot(od_in, pipe_type, insulation_in, emittance, water_f=WATER_F, air_f=ROOM_F):
    """Heat loss of one foot of pipe, Btu/h, by bisection on the outer surface temperature."""
    r_pipe = od_in / 24.0
    r_wall = 0.0
    if pipe_type == "PEX":
        r_wall = math.log(r_pipe / (r_pipe * 7.0 / 9.0)) / (2.0 * math.pi * PEX_K)
    r_outer = r_pipe + insulation_in / 12.0
    r_ins = math.log(r_outer / r_pipe) / (2.0 * math.pi * INSULATION_K) if insulation_in else 0.0
    eps = JACKET_EMITTANCE if insulation_in else emittance
    lo, hi = air_f, water_f
    for _ in range(200):
        ts = (lo + hi) / 2.0
        q_out = surface_coefficient(ts, air_f, 2.0 * r_outer, eps) * 2.0 * math.pi * r_outer * (ts - air_f)
        q_in = (water_f - ts) / (r_wall + r_ins) if (r_wall + r_ins) > 0 else float("inf")
        if q_in > q_out:
            lo = ts
        else:
            hi = ts
    ts = (lo + hi) / 2.0
    return surface_coefficient(ts, air_f, 2.0 * r_outer, eps) * 2.0 * math.pi * r_outer * (ts - air_f)


def main(out_dir):
    rows = []
    key = 0
    for type_name, sizes, emittance in TYPES:
        for size, od in sizes:
            for insulation, thickness in INSULATIONS:
                key += 1
                per_degree = loss_per_foot(od, type_name, thickness, emittance) / (WATER_F - ROOM_F)
                rows.append([str(key), size, type_name, insulation, c.fmt(per_degree / 1.1, 3)])
    c.write_csv(out_dir, "piping", ["ID", "PipeSize", "PipeType", "Insulation", "PipeFactor"], rows)


if __name__ == "__main__":
    main(sys.argv[1])
