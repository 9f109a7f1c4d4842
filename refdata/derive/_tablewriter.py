"""Shared helpers of the derivation scripts: half-up rounding, number text and CSV output.

Numbers are written with a fixed number of decimals rounded half up and then stripped of
trailing zeros, so that a script writes byte-identical files on every run and platform.
A value is first rounded to 9 decimals: sums such as 27 x 0.65 + 15 - 5 come out of binary
arithmetic as 27.549999999999997, and the half they stand for must still round up (27.6).
"""
import csv
import decimal
import pathlib


def _exact(value):
    """The decimal a computed float stands for: its shortest repr after rounding to 9 places."""
    return decimal.Decimal(repr(round(float(value), 9)))


def round_half_up(value, decimals):
    """Round a float to `decimals` places, halves away from zero."""
    quantum = decimal.Decimal(1).scaleb(-decimals)
    return float(_exact(value).quantize(quantum, rounding=decimal.ROUND_HALF_UP))


def fmt(value, decimals):
    """Text of a number rounded half up to `decimals` places, without trailing zeros."""
    if value is None:
        return ""
    quantum = decimal.Decimal(1).scaleb(-decimals)
    text = format(_exact(value).quantize(quantum, rounding=decimal.ROUND_HALF_UP), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text


def write_table(out_dir, table, columns, rows):
    """Write rows (sequences of already formatted texts) as refdata/rows/<table>.csv."""
    path = pathlib.Path(out_dir) / f"{table}.csv"
    with open(path, "w", encoding="utf-8", newline="") as handle:
        writer = csv.writer(handle, lineterminator="\n")
        writer.writerow(columns)
        for row in rows:
            if len(row) != len(columns):
                raise ValueError(f"{table}: row has {len(row)} fields, header {len(columns)}")
            writer.writerow(row)


# Cooling columns of the construction tables: table CTD followed by the daily range class.
COOLING_COLUMNS = [(10, "L"), (15, "L"), (20, "L"),
                   (10, "M"), (15, "M"), (20, "M"), (25, "M"),
                   (15, "H"), (20, "H"), (25, "H"), (30, "H"), (35, "H")]
COOLING_NAMES = [f"{ctd}{dr}" for ctd, dr in COOLING_COLUMNS]

# Daily-range adjustment of cooling temperature differences (L +4, M 0, H -5 degrees F).
DAILY_RANGE_ADJUST = {"L": 4.0, "M": 0.0, "H": -5.0}

BOOL_TRUE = "-1"
BOOL_FALSE = "0"
