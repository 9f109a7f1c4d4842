"""Builds the humidity table of the winter humidification load.

Rows give the moisture content of air, grains of water per pound of dry air, under the
standard-atmosphere pressure of five altitude steps (0, 3000, 6000, 9000 and 12,000 ft):

- outdoor air at each outdoor temperature step (-10, -1, 0, 5 ... 45 F) at 70 % relative
  humidity, the outdoor condition of the common humidifier sizing rating (winter air at the
  design temperature is moist but rarely saturated; the lower of the usual 70-80 % keeps the
  humidification load on the safe side);
- indoor air at 70 F at every whole relative humidity from 0 to 100 %, the indoor humidity
  the system editor takes.

Relative humidity is taken over ice below 32 F and over water above (ASHRAE Handbook of
Fundamentals, ch. 1).
"""
import sys

import _climate as c

ALTITUDES_FT = [0, 3000, 6000, 9000, 12000]
OUTDOOR_STEPS_F = [-10, -1, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45]
OUTDOOR_RH = 0.70
INDOOR_F = 70.0


def main(out_dir):
    rows = []
    for alt in ALTITUDES_FT:
        p = c.standard_pressure_kpa(alt)
        for t in OUTDOOR_STEPS_F:
            w = c.humidity_ratio_from_rh(t, OUTDOOR_RH, p)
            rows.append(["outdoor", str(t), str(alt), c.fmt(c.grains(w), 1)])
    for alt in ALTITUDES_FT:
        p = c.standard_pressure_kpa(alt)
        for rh in range(0, 101):
            w = c.humidity_ratio_from_rh(INDOOR_F, rh / 100.0, p)
            rows.append(["indoor", str(rh), str(alt), c.fmt(c.grains(w), 1)])
    c.write_csv(out_dir, "humidity", ["airlocation", "humtemp", "altitude", "Grains"], rows)


if __name__ == "__main__":
    main(sys.argv[1])
