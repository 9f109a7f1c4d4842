"""Builds the peak solar factor tables of glass: clgpsf (July) and clgpsfoct (October).

clgpsf is the published Manual J Table 3D-2 (peak solar factor, Btu/h per sq ft, by latitude
band; psf_july.csv beside this script), written as published. Its west, south-west and
north-west factors equal the east, south-east and north-east ones, so the table carries only
N, NE, E, SE, S and horizontal.

clgpsfoct is derived: the published July factor of each latitude and facing, multiplied by the
ratio of the October 21 to the July 21 daily solar heat gain of clear glass on that facing,
both computed by the same clear-sky method of the ASHRAE Handbook of Fundamentals (1985-2001
editions, "Fenestration" and "Solar Energy"):

- sun position from the declination of the day (July 21: +20.6 deg, October 21: -10.7 deg) and
  the solar hour angle, every 6 minutes of solar time;
- direct normal irradiation IDN = A exp(-B / sin(altitude)) with the tabulated A and B of the
  21st of the month, sky diffuse C x IDN on a horizontal surface, on a vertical surface times
  Y = 0.55 + 0.437 cos(theta) + 0.313 cos^2(theta) (0.45 where cos(theta) <= -0.2), and
  ground-reflected radiation at a reflectance of 0.2;
- the transmittance and absorptance of double-strength clear glass as the published
  polynomials in cos(theta), with the inward-flowing fraction 0.267 of the absorbed part and
  the hemispherical averages of the polynomials for diffuse radiation.

Only the ratio enters, so the factors keep the published July level and follow the physics for
the change to the lower October sun. The daily gain rather than the hourly peak is the basis
because the published July factors of the sunlit facings (E, SE, S) stand in a nearly constant
proportion to the computed daily gain at every latitude, while their proportion to the computed
hourly peak varies by half; the factor is used with an average cooling load factor.
"""
import math
import sys

import _climate as c

DAYS = {  # declination deg, A Btu/h ft2, B, C
    "July": (20.6, 344.0, 0.207, 0.136),
    "October": (-10.7, 378.0, 0.160, 0.073),
}
FACINGS = {"N": 0.0, "NE": 45.0, "E": 90.0, "SE": 135.0, "S": 180.0}
TRANSMISSION = (-0.00885, 2.71235, -0.62062, -7.07329, 9.75995, -3.89922)
ABSORPTION = (0.01154, 0.77674, -3.94657, 8.57881, -8.38135, 3.01188)
INWARD_FRACTION = 0.267
GROUND_REFLECTANCE = 0.2


def polynomial(coefficients, cos_theta):
    return sum(k * cos_theta ** j for j, k in enumerate(coefficients))


def hemispherical(coefficients):
    return 2.0 * sum(k / (j + 2) for j, k in enumerate(coefficients))


DIFFUSE_GAIN = hemispherical(TRANSMISSION) + INWARD_FRACTION * hemispherical(ABSORPTION)


def glass_gain(cos_theta):
    if cos_theta <= 0.0:
        return 0.0
    return polynomial(TRANSMISSION, cos_theta) + INWARD_FRACTION * polynomial(ABSORPTION, cos_theta)


def sun(latitude, declination, hour):
    lat, dec = math.radians(latitude), math.radians(declination)
    h = math.radians(15.0 * (hour - 12.0))
    sin_alt = math.cos(lat) * math.cos(dec) * math.cos(h) + math.sin(lat) * math.sin(dec)
    alt = math.asin(max(-1.0, min(1.0, sin_alt)))
    cos_az = (math.sin(dec) * math.cos(lat) - math.cos(dec) * math.sin(lat) * math.cos(h)) / math.cos(alt)
    az = math.acos(max(-1.0, min(1.0, cos_az)))
    if h > 0:
        az = 2.0 * math.pi - az
    return alt, az


def heat_gain(latitude, day, facing, hour):
    """Solar heat gain through clear glass, Btu/h per sq ft, at one solar time."""
    declination, a, b, sky = DAYS[day]
    alt, az = sun(latitude, declination, hour)
    if alt <= math.radians(0.5):
        return 0.0
    idn = a * math.exp(-b / math.sin(alt))
    if facing == "Horiz":
        cos_theta = math.sin(alt)
        return idn * cos_theta * glass_gain(cos_theta) + sky * idn * DIFFUSE_GAIN
    cos_theta = math.cos(alt) * math.cos(az - math.radians(FACINGS[facing]))
    y = 0.55 + 0.437 * cos_theta + 0.313 * cos_theta ** 2 if cos_theta > -0.2 else 0.45
    diffuse = sky * idn * y + GROUND_REFLECTANCE * idn * (sky + math.sin(alt)) / 2.0
    return idn * max(cos_theta, 0.0) * glass_gain(cos_theta) + diffuse * DIFFUSE_GAIN


def daily_gain(latitude, day, facing):
    """Heat gain summed over the day from 4:00 to 20:00 solar time, Btu per sq ft."""
    return sum(heat_gain(latitude, day, facing, 4.0 + i / 10.0) for i in range(161)) / 10.0


COLUMNS = ["N", "NE", "E", "SE", "S", "Horiz"]


def main(out_dir):
    july = c.read_csv("psf_july.csv")
    header = ["Latitude"] + COLUMNS
    c.write_csv(out_dir, "clgpsf", header, [[r[k] for k in header] for r in july])
    october = []
    for r in july:
        lat = float(r["Latitude"])
        row = [r["Latitude"]]
        for k in COLUMNS:
            ratio = daily_gain(lat, "October", k) / daily_gain(lat, "July", k)
            row.append(c.fmt(float(r[k]) * ratio, 0))
        october.append(row)
    c.write_csv(out_dir, "clgpsfoct", header, october)


if __name__ == "__main__":
    main(sys.argv[1])
