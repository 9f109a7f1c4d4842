"""Shared helpers of the envelope derivation scripts: half-up rounding and CSV output.

Numbers are written with a fixed number of decimals rounded half up and then stripped of
trailing zeros, so that a script writes byte-identical files on every run and platform.
"""
import csv
import decimal
import pathlib


def round_half_up(value, decimals):
    """Round a float to `decimals` places, halves away from zero, via its shortest repr."""
    quantum = decimal.Decimal(1).scaleb(-decimals)
    return float(decimal.Decimal(repr(value)).quantize(quantum, rounding=decimal.ROUND_HALF_UP))


def fmt(value, decimals):
    """Text of a number rounded half up to `decimals` places, without trailing zeros."""
    if value is None:
        return ""
    quantum = decimal.Decimal(1).scaleb(-decimals)
    text = format(decimal.Decimal(repr(float(value))).quantize(quantum, rounding=decimal.ROUND_HALF_UP), "f")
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
