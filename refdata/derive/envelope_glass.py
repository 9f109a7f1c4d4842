"""Window tables: windows, WindowsNFRC, windowsdd2, WindowCorrection, WindowNFRCCorrection,
WindowScreens, ClgCLFavg, WindowsISC, ForeRefl, SLM, SLMHrlyJuly, SLMHrlyOct.

Run as `python3 refdata/derive/envelope_glass.py <out-dir>`. Window U-factors and SHGCs start
from the ASHRAE Handbook of Fundamentals figures for operable residential products and fill the
frame x panes x glass x gas grid with the frame and gas differences those figures show. The
Manual J cooling load factors, interior shading coefficients and mid-summer shade-line
multipliers are used as published. October shade-line multipliers come from the solar profile
angle on 21 October: the hourly ones are its tangent at each hour, the monthly averages scale the
mid-summer averages by the ratio of the October to the July tangent at the hour the sun faces
each orientation.
"""
import math
import sys

from _tablewriter import fmt, write_table

# ---------------------------------------------------------------------------------------------
# Windows
# ---------------------------------------------------------------------------------------------
SASHES = [("Wood or Vinyl", "wood"), ("Metal (Aluminum)", "metal"), ("Metal with Thermal Break", "break")]
CORRECTIONS = [
    # Operable windows and sliding or swinging glass doors share one set of U-factors.
    ("Window", 1.00),
    ("Glass Door", 1.00),
    # A box-bay garden window 1 ft deep on a 4 x 4 ft opening carries front, sides and top glass:
    # (16 + 2 x 4 + 4) / 16 = 1.75 square feet of glass per square foot of opening.
    ("Garden Window", 1.75),
]
# NFRC ratings are per product (projected) area and already hold the product's geometry.
NFRC_CORRECTIONS = [("Window", 1.00), ("Glass Door", 1.00), ("Garden Window", 1.00)]

PANES = {1: "1 Pane", 2: "2 Panes", 3: "3 Panes"}
GLASSES = {1: ["Clear", "Tinted"], 2: ["Clear", "Tinted", "Low-E"], 3: ["Clear", "Tinted", "Low-E"]}
GASES = {1: ["NA"], 2: ["Air Filled", "Argon Filled"], 3: ["Air Filled", "Argon Filled"]}

# U-factor of a wood- or vinyl-framed operable window (Btuh/ft2.F).
WOOD_U = {(1, "Clear", "NA"): 0.89, (1, "Tinted", "NA"): 0.89,
          (2, "Clear", "Air Filled"): 0.51, (2, "Tinted", "Air Filled"): 0.51, (2, "Low-E", "Air Filled"): 0.42,
          (2, "Clear", "Argon Filled"): 0.48, (2, "Tinted", "Argon Filled"): 0.48,
          (2, "Low-E", "Argon Filled"): 0.39,
          (3, "Clear", "Air Filled"): 0.36, (3, "Tinted", "Air Filled"): 0.36, (3, "Low-E", "Air Filled"): 0.30,
          (3, "Clear", "Argon Filled"): 0.34, (3, "Tinted", "Argon Filled"): 0.34,
          (3, "Low-E", "Argon Filled"): 0.27}
# Added U of a metal frame without and with a thermal break, by panes.
FRAME_ADD = {"wood": {1: 0.0, 2: 0.0, 3: 0.0},
             "metal": {1: 0.38, 2: 0.30, 3: 0.26},
             "break": {1: 0.19, 2: 0.09, 3: 0.08}}
# SHGC of a wood- or vinyl-framed window; metal frames pass more sun (smaller frame share).
WOOD_SHGC = {(1, "Clear"): 0.64, (1, "Tinted"): 0.54, (2, "Clear"): 0.56, (2, "Tinted"): 0.46,
             (2, "Low-E"): 0.52, (3, "Clear"): 0.50, (3, "Tinted"): 0.41, (3, "Low-E"): 0.31}
METAL_SHGC = {(1, "Clear"): 0.75, (1, "Tinted"): 0.64, (2, "Clear"): 0.67, (2, "Tinted"): 0.55,
              (2, "Low-E"): 0.62, (3, "Clear"): 0.60, (3, "Tinted"): 0.49, (3, "Low-E"): 0.37}

WINDOW_COLUMNS = ["ID", "Number", "Number2", "Sash", "Correction", "Glass", "Panes", "Construction",
                  "UValue", "SHGC"]


def build_windows():
    rows = []
    nfrc = []
    ident = 0
    for panes in (1, 2, 3):
        letter_index = 0
        for glass in GLASSES[panes]:
            for sash, frame in SASHES:
                number2 = "ABCDEFGHI"[letter_index]
                letter_index += 1
                for correction, _ in CORRECTIONS:
                    for gas in GASES[panes]:
                        ident += 1
                        u = WOOD_U[(panes, glass, gas)] + FRAME_ADD[frame][panes]
                        shgc = (WOOD_SHGC if frame == "wood" else METAL_SHGC)[(panes, glass)]
                        rows.append([str(ident), str(panes), number2, sash, correction, glass, PANES[panes], gas,
                                     fmt(u, 2), fmt(shgc, 2)])
                        if frame == "wood" and gas in ("NA", "Air Filled"):
                            nfrc.append([str(ident), glass, PANES[panes], correction])
    return rows, nfrc


# ---------------------------------------------------------------------------------------------
# Shading choices
# ---------------------------------------------------------------------------------------------
SCREENS = [("No Screen", 1.00), ("Insect Screen, Exterior", 0.80), ("Insect Screen, Interior", 0.90)]

# Foreground reflectance: ground-reflected sun on vertical glass is about half the reflectance
# times the horizontal irradiance (300 Btuh/ft2 at the peak) against about 250 Btuh/ft2 total on
# sunlit glass; the peak shade factors assume ordinary ground of reflectance 0.2.
SURFACES = [("Grass or Normal Ground", 0.20), ("Concrete or Light Pavement", 0.30),
            ("Light Sand, Gravel or Stone", 0.40)]


def surface_correction(reflectance):
    return 1.0 + 0.5 * (reflectance - 0.20) * 300.0 / 250.0


SHADES = [("None", "NA", ["NA"]), ("Blinds Closed", "Blinds", ["Dark", "Medium", "Light"]),
          ("Blinds at 45 Deg.", "Blinds", ["Dark", "Medium", "Light"]),
          ("Shades", "Shades", ["Dark", "Medium", "Light"]),
          ("Drapes", "Drapes", ["Dark", "Medium", "Light"])]


def build_shading():
    rows = []
    ident = 0
    for screen, _ in SCREENS:
        for surface, _ in SURFACES:
            for shade, isc, colours in SHADES:
                for colour in colours:
                    ident += 1
                    rows.append([str(ident), screen, surface, shade, isc, colour])
    return rows


# Interior shading coefficients (Manual J Table 3D-4): blinds, shades, drapes by colour.
ISC_TABLE = {
    ("Clear", "1"): [0.68, 0.60, 0.51, 0.80, 0.55, 0.40, 0.80, 0.60, 0.35],
    ("Tinted", "1"): [0.81, 0.75, 0.69, 0.66, 0.52, 0.44, 0.81, 0.66, 0.52],       # heat absorbing
    ("Clear", "2"): [0.64, 0.59, 0.54, 0.80, 0.57, 0.46, 0.86, 0.63, 0.34],
    ("Tinted", "2"): [0.66, 0.59, 0.51, 0.69, 0.52, 0.43, 0.86, 0.69, 0.60],       # heat absorbing
    ("Low-E", "2"): [0.72, 0.65, 0.59, 0.77, 0.62, 0.54, 0.77, 0.62, 0.54],        # low-e option 2
    ("Clear", "3"): [0.64, 0.58, 0.53, 0.81, 0.56, 0.44, 0.87, 0.62, 0.31],
    ("Tinted", "3"): [0.85, 0.74, 0.64, 0.87, 0.62, 0.50, 1.00, 0.87, 0.75],       # heat absorbing
    ("Low-E", "3"): [0.72, 0.65, 0.59, 0.77, 0.62, 0.54, 0.77, 0.62, 0.54],        # as 2-pane low-e
}
ISC_COLUMNS = [f"{kind} - {colour}" for kind in ("Blinds", "Shades", "Drapes")
               for colour in ("Dark", "Medium", "Light")] + ["NA - NA"]


def build_isc():
    return [[glass, panes] + [fmt(v, 2) for v in values] + ["1"]
            for (glass, panes), values in ISC_TABLE.items()]


# Average cooling load factors (Manual J Table 3D-3), without and with interior shading.
CLF_ORDER = ["N", "NE", "E", "SE", "S", "SW", "W", "NW", "Horiz"]
CLF_AVG = {"No": {"S": 0.24, "SW": 0.35, "W": 0.38, "NW": 0.40, "N": 0.48, "NE": 0.40, "E": 0.38,
                  "SE": 0.35, "Horiz": 0.68},
           "Yes": {"S": 0.18, "SW": 0.29, "W": 0.32, "NW": 0.32, "N": 0.29, "NE": 0.32, "E": 0.32,
                   "SE": 0.29, "Horiz": 0.52}}

# ---------------------------------------------------------------------------------------------
# Shade-line multipliers
# ---------------------------------------------------------------------------------------------
POINTS = ["n", "ne", "e", "se", "s", "sw", "w", "nw"]
AZIMUTH = {"n": 0, "ne": 45, "e": 90, "se": 135, "s": 180, "sw": 225, "w": 270, "nw": 315}

# Mid-summer average shade-line multipliers (Manual J Table 3E-1) by latitude 25..50.
SLM_LATITUDES = [25, 30, 35, 40, 45, 50]
SLM_JULY = {"s": [10.1, 5.4, 3.53, 2.6, 2.05, 1.7], "sw": [1.89, 1.63, 1.41, 1.25, 1.13, 1.01],
            "w": [0.83, 0.83, 0.82, 0.81, 0.8, 0.79], "nw": [0] * 6, "n": [0] * 6, "ne": [0] * 6,
            "e": [0.83, 0.83, 0.82, 0.81, 0.8, 0.79], "se": [1.89, 1.63, 1.41, 1.25, 1.13, 1.01]}

# Mid-summer hourly shade-line multipliers (Manual J Table A11-7) at 9, 12, 15 and 18 o'clock.
HOURLY_LATITUDES = [28, 34, 40, 46, 52, 60]
HOURS = [9, 12, 15, 18]
SLM_HOURLY_JULY = {
    "s": ["5.3/3.7/5.3/0", "3.2/2.5/3.2/0", "2.2/1.9/2.2/0.2", "1.8/1.5/1.8/0", "1.4/1.2/1.4/0", "1.1/0.9/1.1/0"],
    "sw": ["0/5/1.2/0.2", "0/3.4/1.1/0.2", "0/2.6/0.9/0.1", "0/2.1/0.8/0.2", "0/1.7/0.8/0.3", "0/1.3/0.7/0.3"],
    "w": ["0/0/1/0.1", "0/0/1/0.1", "0/0/1/0.1", "0/0/0.9/0.2", "0/0/0.9/0.2", "0/0/0.8/0.2"],
    "nw": ["0/0/1.9/0.1", "0/0/2.1/0.1", "0/0/2.4/0", "0/0/2.6/0.2", "0/0/3.1/0.2", "0/0/3.9/0.2"],
    "n": ["0/0/0/0.5", "0/0/0/0.7", "0/0/0/0.8", "0/0/0/1", "0/0/0/1.3", "0/0/0/1.8"],
    "ne": ["1.9/0/0/0", "2.1/0/0/0", "2.4/0/0/0", "2.6/0/0/0", "3.1/0/0/0", "3.9/0/0/0"],
    "e": ["1/0/0/0", "1/0/0/0", "1/0/0/0", "0.9/0/0/0", "0.9/0/0/0", "0.8/0/0/0"],
    "se": ["1.2/5/0/0", "1.1/3.4/0/0", "0.9/2.6/0/0", "0.8/2.1/0/0", "0.8/1.7/0/0", "0.7/1.3/0/0"],
}

JULY_21 = 202
# Sun more than 80 degrees off the window's normal gives no useful shade line: the glass then
# takes the cooling factors of its own orientation, which already carry little direct sun.
GRAZING_LIMIT = 80.0
# Hour at which the sun stands square to each orientation's shade line in mid-summer; the
# average multipliers of the mid-summer table agree with the profile angles at these hours.
REPRESENTATIVE_HOUR = {"e": 9, "se": 10, "s": 12, "sw": 14, "w": 15}
OCTOBER_21 = 294


def declination(day):
    return 23.45 * math.sin(math.radians(360.0 * (284 + day) / 365.0))


def profile_slm(latitude, day, hour, point):
    """tan(profile angle) of the sun on a vertical surface at solar time `hour`; 0 when not sunlit."""
    phi = math.radians(latitude)
    delta = math.radians(declination(day))
    h = math.radians(15.0 * (hour - 12))
    sin_alt = math.sin(phi) * math.sin(delta) + math.cos(phi) * math.cos(delta) * math.cos(h)
    if sin_alt <= 0.0:
        return 0.0
    alt = math.asin(sin_alt)
    cos_az = (math.sin(delta) - sin_alt * math.sin(phi)) / (math.cos(alt) * math.cos(phi))
    az = math.degrees(math.acos(max(-1.0, min(1.0, cos_az))))
    if hour > 12:
        az = 360.0 - az
    gamma = (az - AZIMUTH[point] + 180.0) % 360.0 - 180.0
    if abs(gamma) > GRAZING_LIMIT:
        return 0.0
    return math.tan(alt) / math.cos(math.radians(gamma))


def daily_profile_slm(latitude, day, point):
    hour = REPRESENTATIVE_HOUR.get(point)
    return profile_slm(latitude, day, hour, point) if hour else 0.0


def october_from_july(july_value, geo_july, geo_october):
    if july_value == 0 or geo_october == 0:
        return 0.0
    if geo_july == 0:
        return geo_october
    return july_value * geo_october / geo_july


def build_slm():
    rows = []
    for month in (0, 1):
        for i, latitude in enumerate(SLM_LATITUDES):
            values = []
            for point in POINTS:
                july = SLM_JULY[point][i]
                if month == 0:
                    values.append(fmt(july, 2))
                else:
                    oct_value = october_from_july(july, daily_profile_slm(latitude, JULY_21, point),
                                                  daily_profile_slm(latitude, OCTOBER_21, point))
                    values.append(fmt(oct_value, 2))
            rows.append([str(latitude), str(month)] + values)
    return rows


def build_hourly_slm():
    july_rows, october_rows = [], []
    for i, latitude in enumerate(HOURLY_LATITUDES):
        for j, hour in enumerate(HOURS):
            july_values, october_values = [], []
            for point in POINTS:
                july = float(SLM_HOURLY_JULY[point][i].split("/")[j])
                july_values.append(fmt(july, 2))
                october_values.append(fmt(profile_slm(latitude, OCTOBER_21, hour, point), 2))
            july_rows.append([str(latitude), str(hour)] + july_values)
            october_rows.append([str(latitude), str(hour)] + october_values)
    return july_rows, october_rows


def main(out_dir):
    windows, nfrc = build_windows()
    write_table(out_dir, "windows", WINDOW_COLUMNS, windows)
    write_table(out_dir, "WindowsNFRC", ["ID", "Glass", "Panes", "Correction"], nfrc)
    write_table(out_dir, "windowsdd2", ["ID", "Screen", "Surface", "Shade", "ISC", "Color"], build_shading())
    write_table(out_dir, "WindowCorrection", ["type", "clgcor"], [[t, fmt(c, 2)] for t, c in CORRECTIONS])
    write_table(out_dir, "WindowNFRCCorrection", ["type", "clgcor"], [[t, fmt(c, 2)] for t, c in NFRC_CORRECTIONS])
    write_table(out_dir, "WindowScreens", ["screen", "correction"], [[s, fmt(c, 2)] for s, c in SCREENS])
    write_table(out_dir, "ForeRefl", ["Surface", "htmcor"],
                [[s, fmt(surface_correction(r), 2)] for s, r in SURFACES])
    write_table(out_dir, "ClgCLFavg", ["shade"] + CLF_ORDER,
                [[shade] + [fmt(CLF_AVG[shade][o], 2) for o in CLF_ORDER] for shade in ("No", "Yes")])
    write_table(out_dir, "WindowsISC", ["glass type", "panes"] + ISC_COLUMNS, build_isc())
    write_table(out_dir, "SLM", ["latitude", "month"] + POINTS, build_slm())
    july, october = build_hourly_slm()
    write_table(out_dir, "SLMHrlyJuly", ["latitude", "time"] + POINTS, july)
    write_table(out_dir, "SLMHrlyOct", ["latitude", "time"] + POINTS, october)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: envelope_glass.py <out-dir>")
    main(sys.argv[1])
