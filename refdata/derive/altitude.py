"""Builds the altitude tables acf (load altitude correction factor) and airdensity.

Both tables cover -1000 to 14000 ft in bands of 100 ft; a row holds LTEQ <= elevation < GT
(acf) or altmin <= elevation < altmax (airdensity).

acf: the Manual J Table 10A factors, one per 1000 ft from sea level to 12,000 ft
(table10a.csv beside this script), interpolated linearly to each band's lower bound. Outside
the published range the factor follows the density ratio of the standard atmosphere (ASHRAE
Handbook of Fundamentals, ch. 1, eq. 3), joined to the published value at the table's end, so
below sea level the factor exceeds 1. Each band carries its value at the lower bound, the
largest in the band, so a load is never corrected below what interpolation would give.

airdensity: the density of dry air at 70 F under the standard-atmosphere pressure of the band's
lower bound, lb per cubic foot (rho = p / (R T), R = 53.352 ft lbf / lb R).
"""
import sys

import _climate as c

LOW_FT = -1000
HIGH_FT = 14000
BAND_FT = 100
AIR_R = 53.352  # gas constant of dry air, ft lbf per lb per degree Rankine
STANDARD_AIR_F = 70.0


def table10a():
    rows = [(float(r["Elevation"]), float(r["ACF"])) for r in c.read_csv("table10a.csv")]
    return sorted(rows)


def pressure_ratio(z_ft):
    return c.standard_pressure_kpa(z_ft) / c.SEA_LEVEL_KPA


def altitude_factor(z_ft, table):
    lo_z, lo_f = table[0]
    hi_z, hi_f = table[-1]
    if z_ft < lo_z:
        return lo_f * pressure_ratio(z_ft) / pressure_ratio(lo_z)
    if z_ft > hi_z:
        return hi_f * pressure_ratio(z_ft) / pressure_ratio(hi_z)
    for (z0, f0), (z1, f1) in zip(table, table[1:]):
        if z0 <= z_ft <= z1:
            return f0 + (f1 - f0) * (z_ft - z0) / (z1 - z0)
    raise ValueError(z_ft)


def air_density(z_ft):
    p_psf = c.standard_pressure_kpa(z_ft) / c.SEA_LEVEL_KPA * c.SEA_LEVEL_PSIA * 144.0
    return p_psf / (AIR_R * (STANDARD_AIR_F + 459.67))


def bands():
    return [(z, z + BAND_FT) for z in range(LOW_FT, HIGH_FT, BAND_FT)]


def main(out_dir):
    table = table10a()
    c.write_csv(out_dir, "acf", ["LTEQ", "GT", "ACF"],
                [[str(lo), str(hi), c.fmt(altitude_factor(lo, table), 3)] for lo, hi in bands()])
    c.write_csv(out_dir, "airdensity", ["altmin", "altmax", "LbCuFt"],
                [[str(lo), str(hi), c.fmt(air_density(lo), 5)] for lo, hi in bands()])


if __name__ == "__main__":
    main(sys.argv[1])
