"""The radiator calculator's pictures: the drawing script reproduces the committed BMP files
exactly, and each is a 24-bit Windows bitmap the program can show."""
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


class Pictures(unittest.TestCase):
    def test_script_reproduces_the_committed_pictures(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, str(PICTURES / "draw.py"), out], check=True, cwd=ROOT,
                           env={**os.environ, "PYTHONDONTWRITEBYTECODE": "1"})
            self.assertEqual(sorted(p.name for p in pathlib.Path(out).glob("*.bmp")), sorted(NAMES))
            for name in NAMES:
                self.assertEqual((pathlib.Path(out) / name).read_bytes(), (PICTURES / name).read_bytes(), name)

    def test_each_picture_is_a_24_bit_bitmap(self):
        for name in NAMES:
            data = (PICTURES / name).read_bytes()
            self.assertEqual(data[:2], b"BM", name)
            size, = struct.unpack("<I", data[2:6])
            self.assertEqual(size, len(data), name)
            width, height, planes, bits = struct.unpack("<iiHH", data[18:30])
            self.assertEqual((planes, bits), (1, 24), name)
            self.assertGreater(width, 0)
            self.assertGreater(height, 0)


if __name__ == "__main__":
    unittest.main()
