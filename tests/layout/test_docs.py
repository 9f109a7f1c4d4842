"""ARCHITECTURE.md is true of the code: every file or folder it names in
backticks exists, and every name of the code it writes in backticks (a
class, a function, a member, a constant) is found in the sources, so that a
reader looking for a rule finds it where the page says.
"""
import os
import re
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..")
PAGE = os.path.join(SOURCE, "ARCHITECTURE.md")
# Where a path written on the page may start: the root, or the folder of the
# sources or of the tests.
PATH_ROOTS = ("", "src", "tests")
CODE_FOLDERS = ("src", "tests", "bench", "cmake", "scripts")

CODE_SPAN = re.compile(r"`([^`\n]+)`")
PATH = re.compile(r"^[A-Za-z0-9_.\-/]+$")
IDENTIFIER = re.compile(r"\b[A-Za-z_][A-Za-z0-9_]*\b")
# A span that is a name of the code: identifiers joined by ::, maybe with a
# call's parentheses and a return type before it ("ItemLoads LoadsOf(...)").
CODE_NAME = re.compile(r"^(?:[A-Z][A-Za-z0-9_]* )?[A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*(?:\(.*\))?$")


def spans():
    with open(PAGE, encoding="utf-8") as f:
        text = f.read()
    for m in CODE_SPAN.finditer(text):
        yield text.count("\n", 0, m.start()) + 1, m.group(1).strip()


def is_path(span):
    return "/" in span and PATH.match(span) and span != "/"


def path_exists(span):
    return any(os.path.exists(os.path.join(SOURCE, root, span)) for root in PATH_ROOTS)


def code_words():
    words = set()
    for folder in CODE_FOLDERS:
        for where, _, files in os.walk(os.path.join(SOURCE, folder)):
            for name in files:
                if name.endswith((".cpp", ".h", ".cmake", ".txt", ".py")) or "." not in name:
                    try:
                        with open(os.path.join(where, name), encoding="utf-8") as f:
                            words.update(IDENTIFIER.findall(f.read()))
                    except (UnicodeDecodeError, OSError):
                        pass
    return words


def names_in(span):
    """The code names a span writes: the identifiers outside a call's
    parentheses (the arguments are the reader's, not the code's)."""
    head = span.split("(", 1)[0]
    return IDENTIFIER.findall(head)


class ArchitecturePage(unittest.TestCase):
    def test_every_file_and_folder_it_names_exists(self):
        missing = [f"line {n}: {s}" for n, s in spans() if is_path(s) and not path_exists(s)]
        self.assertEqual(missing, [], "ARCHITECTURE.md names paths that do not exist:\n" + "\n".join(missing))

    def test_every_code_name_it_writes_is_in_the_sources(self):
        words = code_words()
        missing = []
        for n, s in spans():
            if is_path(s) or not CODE_NAME.match(s):
                continue
            missing += [f"line {n}: {name} (in `{s}`)" for name in names_in(s) if name not in words]
        self.assertEqual(missing, [], "ARCHITECTURE.md writes names the code does not have:\n" + "\n".join(missing))

    def test_the_checks_see_a_stale_name(self):
        self.assertTrue(is_path("tools/bulkchange.cpp"))
        self.assertFalse(path_exists("tools/bulkchange.cpp"))
        self.assertTrue(CODE_NAME.match("Job::EditItems(edits, finish)"))
        self.assertEqual(names_in("ItemLoads LoadsOf(inputs, factors)"), ["ItemLoads", "LoadsOf"])
        self.assertFalse(CODE_NAME.match("ctest -R layout_views"))


if __name__ == "__main__":
    unittest.main()
