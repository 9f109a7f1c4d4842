"""Builds the supplied weather-city table bindata_pellix from the station list.

Input: weather_stations.csv (beside this script): one row per city with the published ASHRAE
climatic design conditions of its station as the source gives them, in C and K (99 % heating dry
bulb, 1 % cooling dry bulb with its mean coincident wet bulb, mean daily range of the hottest
month), with latitude and elevation in feet.

Output: bindata_pellix.csv. Temperatures, elevation and latitude are written as whole numbers,
as the Manual J outdoor design table prints them. A temperature is converted to F unrounded
and rounded once, to the whole degree, so that no intermediate rounding moves it by a degree. The daily range class is L below 16 F, M from
16 to 25 F and H above 25 F. The three grains columns are the outdoor humidity ratio at the
cooling design point minus the indoor humidity ratio at 75 F and 55, 50 and 45 % relative
humidity, both at the standard-atmosphere pressure of the station's elevation, in grains per
pound of dry air, rounded to whole grains.
"""
import sys

import _climate as c

INDOOR_F = 75.0


def range_class(daily_range_f):
    if daily_range_f < 16.0:
        return "L"
    if daily_range_f <= 25.0:
        return "M"
    return "H"


def design_grains(cooling_db, coincident_wb, elevation_ft, indoor_rh):
    p = c.standard_pressure_kpa(elevation_ft)
    outdoor = c.humidity_ratio_from_wet_bulb(cooling_db, coincident_wb, p)
    indoor = c.humidity_ratio_from_rh(INDOOR_F, indoor_rh, p)
    return c.grains(outdoor - indoor)


def city_row(station):
    heating = c.c_to_f(float(station["Heating99C"]))
    db = c.c_to_f(float(station["Cooling1C"]))
    wb = c.c_to_f(float(station["CoincidentWetBulbC"]))
    daily_range = c.kelvin_to_f_difference(float(station["DailyRangeK"]))
    elev = float(station["Elevation"])
    return [
        station["State"], station["City"],
        c.fmt(elev, 0), c.fmt(float(station["Latitude"]), 0),
        c.fmt(heating, 0), c.fmt(db, 0), c.fmt(wb, 0),
        c.fmt(design_grains(db, wb, elev, 0.55), 0),
        c.fmt(design_grains(db, wb, elev, 0.50), 0),
        c.fmt(design_grains(db, wb, elev, 0.45), 0),
        range_class(daily_range),
        "-1", "",
    ]


HEADER = ["State", "City", "Elevation", "Latitude", "winter", "summer", "cwetbulb",
          "grains55", "grains50", "grains45", "Range", "MJ8", "HDCDR"]


def main(out_dir):
    stations = sorted(c.read_csv("weather_stations.csv"), key=lambda s: (s["State"], s["City"]))
    c.write_csv(out_dir, "bindata_pellix", HEADER, [city_row(s) for s in stations])


if __name__ == "__main__":
    main(sys.argv[1])
