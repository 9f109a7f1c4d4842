"""Builds the appliance rows of the room editor's internal-load grid (table SysLoads).

Manual J's own appliance estimate (its Table 6B) is not public, so its rows are derived from
published nameplate wattages instead: the typical wattages of household appliances that the
U.S. Department of Energy publishes in "Estimating Appliance and Home Electronic Energy Use"
(energy.gov, Energy Saver), kept with their low and high figures in appliance_wattages.csv.

- Sensible gain, Btuh: the middle of the published wattage range times 3.412 Btuh per watt
  (the definition of the watt in Btu per hour), rounded to a whole number. Everything an
  electric appliance in the room draws ends up as heat in the room.
- Latent gain: 0, the appliance latent gain Manual J assumes by default; a contractor enters
  a latent figure for an appliance that boils or dries in the room.
- Average output: 1, except the refrigerator, which runs at its full wattage about a third of
  the time it is plugged in (the same publication's rule: divide the hours plugged in by three).
- %Used/Hour: 1; the contractor enters the part of the design hour an appliance is used.

All rows are scenario 4, the custom estimate the room editor lists.
"""
import csv
import pathlib
import sys

import _tablewriter as t

HERE = pathlib.Path(__file__).resolve().parent
BTUH_PER_WATT = 3.412
SCENARIO = 4


def main(out_dir):
    rows = []
    with open(HERE / "appliance_wattages.csv", newline="", encoding="utf-8") as f:
        for r in csv.DictReader(f):
            watts = (float(r["LowWatts"]) + float(r["HighWatts"])) / 2
            rows.append([str(SCENARIO), r["Description"], t.fmt(watts * BTUH_PER_WATT, 0), "0",
                         t.fmt(float(r["AvgOut"]), 2), "1"])
    t.write_table(out_dir, "SysLoads", ["scenario", "Description", "Sensible", "Latent", "AvgOut", "PercentUsed"],
                  rows)


if __name__ == "__main__":
    main(sys.argv[1])
