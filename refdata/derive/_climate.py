"""Shared helpers of the climate derivation scripts: psychrometrics, the standard atmosphere,
rounding and the CSV dialect of refdata/rows.

Psychrometric relations are those of the ASHRAE Handbook of Fundamentals (2009), chapter 1
"Psychrometrics": the standard atmosphere (eq. 3), the saturation pressure of water vapour over
ice (eq. 5) and over liquid water (eq. 6), the humidity ratio from partial pressure (eq. 20 and
22) and from the wet-bulb temperature (eq. 33 above freezing, eq. 35 below).
"""
import csv
import math
import pathlib

import _tablewriter
from _tablewriter import fmt, write_table as write_csv

HERE = pathlib.Path(__file__).resolve().parent

GRAINS_PER_LB = 7000.0
MOLAR_RATIO = 0.621945  # ratio of the molar masses of water vapour and dry air
SEA_LEVEL_KPA = 101.325
SEA_LEVEL_PSIA = 14.696


def f_to_c(t_f):
    return (t_f - 32.0) / 1.8


def c_to_f(t_c):
    """A temperature in F from one in C, unrounded: the tables round it once, at the end."""
    return t_c * 1.8 + 32.0


def kelvin_to_f_difference(dt_k):
    return dt_k * 1.8


def feet_to_m(z_ft):
    return z_ft * 0.3048


def standard_pressure_kpa(z_ft):
    """Pressure of the standard atmosphere at an altitude in feet (valid -5000 to 36000 ft)."""
    return SEA_LEVEL_KPA * (1.0 - 2.25577e-5 * feet_to_m(z_ft)) ** 5.2559


def saturation_pressure_kpa(t_f):
    """Saturation pressure of water vapour, over ice below 32 F and over water above."""
    t = f_to_c(t_f) + 273.15
    if t < 273.15:
        ln_p = (-5.6745359e3 / t + 6.3925247 - 9.6778430e-3 * t + 6.2215701e-7 * t ** 2
                + 2.0747825e-9 * t ** 3 - 9.4840240e-13 * t ** 4 + 4.1635019 * math.log(t))
    else:
        ln_p = (-5.8002206e3 / t + 1.3914993 - 4.8640239e-2 * t + 4.1764768e-5 * t ** 2
                - 1.4452093e-8 * t ** 3 + 6.5459673 * math.log(t))
    return math.exp(ln_p) / 1000.0


def humidity_ratio_from_rh(t_f, rh, p_kpa):
    """Humidity ratio (lb water per lb dry air) of air at t_f and relative humidity rh (0..1)."""
    pw = rh * saturation_pressure_kpa(t_f)
    return MOLAR_RATIO * pw / (p_kpa - pw)


def humidity_ratio_from_wet_bulb(t_f, twb_f, p_kpa):
    """Humidity ratio of air from its dry-bulb and thermodynamic wet-bulb temperatures."""
    t = f_to_c(t_f)
    tw = f_to_c(twb_f)
    ps = saturation_pressure_kpa(twb_f)
    ws = MOLAR_RATIO * ps / (p_kpa - ps)
    if tw >= 0.0:
        return ((2501.0 - 2.326 * tw) * ws - 1.006 * (t - tw)) / (2501.0 + 1.86 * t - 4.186 * tw)
    return ((2830.0 - 0.24 * tw) * ws - 1.006 * (t - tw)) / (2830.0 + 1.86 * t - 2.1 * tw)


def grains(w):
    return w * GRAINS_PER_LB


def round_half_up(x, places=0):
    """Half-up rounding; a whole number when no places are kept."""
    value = _tablewriter.round_half_up(x, places)
    return int(value) if places == 0 else value




def read_csv(name):
    with open(HERE / name, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


