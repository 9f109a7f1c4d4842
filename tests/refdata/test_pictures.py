"""The radiator calculator's pictures: the drawing script writes the five files, the same
bytes at every run, each a 24-bit Windows bitmap the program can show."""
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(os.environ.get("CORVANE_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
PICTURES = ROOT / "refdata" / "pictures"
NAMES = ["col.bmp", "tuberadiator.bmp", "wallradiator.bmp", "castbase.bmp", "finbase.bmp"]


def draw(out):
    subprocess.run([sys.executable, str(PICTURES / "draw.py"), out], check=True, cwd=ROOT,
                   env={**os.environ, "PYTHONDONTWRITEBYTECODE": "1"})


class Pictures(unittest.TestCase):
    def test_script_draws_the_five_pictures_alike_at_every_run(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            draw(first)
            draw(second)
            self.assertEqual(sorted(p.name for p in pathlib.Path(first).glob("*.bmp")), sorted(NAMES))
            for name in NAMES:
                self.assertEqual((pathlib.Path(first) / name).read_bytes(),
                                 (pathlib.Path(second) / name).read_bytes(), name)

    def test_each_picture_is_a_24_bit_bitmap(self):
        with tempfile.TemporaryDirectory() as out:
            draw(out)
            for name in NAMES:
                data = (pathlib.Path(out) / name).read_bytes()
                self.assertEqual(data[:2], b"BM", name)
                size, = struct.unpack("<I", data[2:6])
                self.assertEqual(size, len(data), name)
                width, height, planes, bits = struct.unpack("<iiHH", data[18:30])
                self.assertEqual((planes, bits), (1, 24), name)
                self.assertGreater(width, 0)
                self.assertGreater(height, 0)


if __name__ == "__main__":
    unittest.main()
