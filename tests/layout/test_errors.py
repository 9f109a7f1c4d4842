"""Error numbers are named: every error the program builds takes its number
from ErrorNumber (src/data/errors.h) or another named constant, never a
bare number, so that the code that raises a failure and the code that
handles it by its number name it alike.
"""
import os
import re
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..")
SRC = os.path.join(SOURCE, "src")

# An error built with a number written out (0 is no number: a gathered
# missing input carries none).
BARE_NUMBER = re.compile(r"\b(?:Error|makeError|dbError|missingInput)\s*\(\s*([1-9][0-9]*)\b")
# A comparison of an error's number with a number written out.
BARE_COMPARISON = re.compile(r"\b(?:e|error|err|failure)\s*(?:\.|->)\s*number\(\)\s*[!=]=\s*([0-9]+)\b")
COMMENT = re.compile(r"//[^\n]*")


def sources():
    for folder, _, files in os.walk(SRC):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    yield os.path.relpath(path, SOURCE), COMMENT.sub("", f.read())


class ErrorNumbers(unittest.TestCase):
    def test_no_error_is_built_with_a_bare_number(self):
        found = []
        for path, text in sources():
            for pattern in (BARE_NUMBER, BARE_COMPARISON):
                for m in pattern.finditer(text):
                    found.append(f"{path}:{text.count(chr(10), 0, m.start()) + 1}: {m.group(0).strip()}")
        self.assertEqual(found, [], "name the number in ErrorNumber (data/errors.h):\n" + "\n".join(found))

    def test_the_patterns_see_a_bare_number(self):
        self.assertTrue(BARE_NUMBER.search("throw Error(3421, QStringLiteral(\"...\"));"))
        self.assertTrue(BARE_NUMBER.search("throw dbError(\n    3034,\n    text);"))
        self.assertTrue(BARE_COMPARISON.search("if (e.number() != 5)"))
        self.assertFalse(BARE_NUMBER.search("throw Error(ErrorNumber::ConversionError, text);"))
        self.assertFalse(BARE_NUMBER.search("Error::missingInput(0, d, fix, QString())"))


if __name__ == "__main__":
    unittest.main()
