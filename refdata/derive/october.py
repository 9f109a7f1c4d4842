"""Builds AEDTempGrainsOct, the October design adjustments by yearly temperature range.

The yearly range is the summer 1 % minus the winter 99 % design dry bulb, keyed in steps of
5 F from 0 to 200 F (every key the supplied cities and any plausible user city produce).

The published Manual J figures of this table are not public; these rows are an estimate from
two stated assumptions and must be replaced by the published ones when they are at hand:

- OTA, the degrees added to the summer design dry bulb for an October load: in a mild climate
  (small yearly range) October afternoons are nearly as warm as July ones, and the drop grows
  with the seasonal swing. OTA = -0.15 x (yearly range - 25 F), not above 0, rounded to whole
  degrees: -2 F for a coastal Florida range of about 40 F, -6 F for a desert or southern
  inland range of about 67 F, -11 F for an upper-Midwest range of about 95 F. The slope is an
  engineering estimate of how far October warm spells fall short of July ones, taken on the
  small side so that an October load is not understated.
- OGA, the grains added to the design grains difference: the outdoor air keeps the relative
  humidity of a typical summer design point (90 F dry bulb, 73 F coincident wet bulb, sea
  level) while its dry bulb drops by OTA; OGA is the change of its humidity ratio, in whole
  grains (ASHRAE Handbook of Fundamentals, ch. 1 relations).
"""
import sys

import _climate as c

RANGES_F = range(0, 205, 5)
REFERENCE_DB_F = 90.0
REFERENCE_WB_F = 73.0
SLOPE = 0.15
MILD_RANGE_F = 25.0


def temperature_adjustment(yearly_range):
    return -max(0.0, SLOPE * (yearly_range - MILD_RANGE_F))


def grains_adjustment(ota):
    p = c.SEA_LEVEL_KPA
    w_ref = c.humidity_ratio_from_wet_bulb(REFERENCE_DB_F, REFERENCE_WB_F, p)
    pw = w_ref * p / (c.MOLAR_RATIO + w_ref)
    rh = pw / c.saturation_pressure_kpa(REFERENCE_DB_F)
    w_oct = c.humidity_ratio_from_rh(REFERENCE_DB_F + ota, rh, p)
    return c.grains(w_oct - w_ref)


def main(out_dir):
    rows = []
    for yr in RANGES_F:
        ota = c.round_half_up(temperature_adjustment(yr))
        rows.append([str(yr), c.fmt(ota, 0), c.fmt(grains_adjustment(ota), 0)])
    c.write_csv(out_dir, "AEDTempGrainsOct", ["YrlyRange", "OTA", "OGA"], rows)


if __name__ == "__main__":
    main(sys.argv[1])
