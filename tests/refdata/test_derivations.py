"""Every derivation script under refdata/derive reproduces the committed tables exactly.

A script is run as `python3 refdata/derive/<name>.py <out-dir>` and writes the CSV files it
owns into <out-dir>; each written file must equal refdata/rows/<same name> byte for byte.
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(os.environ.get("CORVANE_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
DERIVE = ROOT / "refdata" / "derive"
ROWS = ROOT / "refdata" / "rows"


class DerivationsReproduce(unittest.TestCase):
    def test_each_script_reproduces_its_tables(self):
        scripts = sorted(p for p in DERIVE.glob("*.py") if not p.name.startswith("_"))
        for script in scripts:
            with self.subTest(script=script.name), tempfile.TemporaryDirectory() as out:
                subprocess.run([sys.executable, str(script), out], check=True, cwd=ROOT,
                               env={**os.environ, "PYTHONDONTWRITEBYTECODE": "1"})
                written = sorted(pathlib.Path(out).glob("*.csv"))
                self.assertTrue(written, f"{script.name} wrote no table")
                for f in written:
                    committed = ROWS / f.name
                    self.assertTrue(committed.exists(), f"{f.name} from {script.name} is not committed")
                    self.assertEqual(f.read_bytes(), committed.read_bytes(),
                                     f"{script.name} does not reproduce {f.name}; rerun it")


if __name__ == "__main__":
    unittest.main()
