"""The include rules of ARCHITECTURE.md, checked on the sources.

Each folder of src/ has a level: the "# Level N" group of src/CMakeLists.txt
it is listed under. A file may include headers of its own level and of the
levels before it; the core folders never include a Qt Widgets, Gui,
PrintSupport or Charts header; the two control libraries include nothing of
the program (the drill-down list reads its rows through the row source its
host gives it) and link no library of it. Within the
calculations (the "# Level 3..6" group) a folder includes only the calculation
folders listed before it; no two folders include each other, directly or
through others; the core's libraries link no Qt module but Qt Core; the core
above the data level takes the program's state from its callers.
"""
import os
import re
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..")
SRC = os.path.join(SOURCE, "src")

# Folders whose code needs no display: they link Qt Core at most.
CORE_PREFIXES = ("data", "job", "calc", "reports", "jobfiles", "designtools")
# Qt modules the core may not use.
DISPLAY_MODULES = ("QtWidgets", "QtGui", "QtPrintSupport", "QtCharts", "QtSvg")
# Qt class headers of those modules that the code includes by class name.
DISPLAY_CLASS = re.compile(r"^Q(Widget|Dialog|MainWindow|Application|Painter|Pdf|Print|Chart|Label|"
                           r"LineEdit|Push|Table|Tree|Combo|Check|Message|Font|Color|Image|Pixmap|"
                           r"Icon|Layout|HBox|VBox|Grid|Form|Spin|Tab|Menu|Action|Key|Mouse|"
                           r"Svg|Gui|Screen|Window|Frame|Group|Splitter|Scroll|Abstract)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_levels():
    """The folders of src/CMakeLists.txt: folder -> the number of its level group."""
    levels = {}
    group = 0
    with open(os.path.join(SRC, "CMakeLists.txt"), encoding="utf-8") as f:
        for line in f:
            if re.match(r"\s*#\s*Level\b", line):
                group += 1
            m = re.match(r"\s*corvane_add_folder\(([^)]+)\)", line)
            if m:
                levels[m.group(1).strip()] = group
    return levels


def folder_of(path, levels):
    """The deepest listed folder that holds path (a path relative to src/)."""
    best = None
    for folder in levels:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def sources():
    for root, _, files in os.walk(SRC):
        for name in files:
            if name.endswith((".cpp", ".h")):
                full = os.path.join(root, name)
                yield os.path.relpath(full, SRC).replace(os.sep, "/"), full


def includes(full):
    with open(full, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), m.group(2)


def folder_includes(levels):
    """folder -> {included folder: the first "file:line" that includes it}."""
    edges = {}
    for rel, full in sources():
        own = folder_of(rel, levels)
        if own is None:
            continue
        for number, kind, header in includes(full):
            if kind != '"' or "/" not in header:
                continue
            target = folder_of(header, levels)
            if target is not None and target != own:
                edges.setdefault(own, {}).setdefault(target, f"{rel}:{number}")
    return edges


class IncludeRules(unittest.TestCase):
    def setUp(self):
        self.levels = folder_levels()
        self.assertTrue(self.levels, "src/CMakeLists.txt lists no folder")

    def test_every_listed_folder_exists(self):
        for folder in self.levels:
            self.assertTrue(os.path.isfile(os.path.join(SRC, folder, "CMakeLists.txt")),
                            f"src/CMakeLists.txt lists {folder}, which has no CMakeLists.txt")

    def test_no_file_includes_a_later_level(self):
        faults = []
        for rel, full in sources():
            own = folder_of(rel, self.levels)
            if own is None:
                continue
            for number, kind, header in includes(full):
                if kind != '"' or "/" not in header:
                    continue
                target = folder_of(header, self.levels)
                if target is None or target == own:
                    continue
                if own.startswith("controls/"):
                    faults.append(f"{rel}:{number}: a control includes {header} of the program")
                elif self.levels[target] > self.levels[own]:
                    faults.append(f"{rel}:{number}: {own} includes {header} of the later level {target}")
        self.assertEqual(faults, [], "\n".join(faults))

    def test_controls_link_no_library_of_the_program(self):
        faults = []
        for folder in self.levels:
            if not folder.startswith("controls/"):
                continue
            with open(os.path.join(SRC, folder, "CMakeLists.txt"), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("#", 1)[0]
                    for target in re.findall(r"\bcorvane_\w+", code):
                        faults.append(f"src/{folder}/CMakeLists.txt:{number}: a control links {target}")
        self.assertEqual(faults, [], "\n".join(faults))

    def test_core_includes_no_display_header(self):
        faults = []
        for rel, full in sources():
            own = folder_of(rel, self.levels)
            if own is None or not own.startswith(CORE_PREFIXES):
                continue
            for number, kind, header in includes(full):
                if kind != "<":
                    continue
                module = header.split("/")[0]
                if module in DISPLAY_MODULES or ("/" not in header and DISPLAY_CLASS.match(header)):
                    faults.append(f"{rel}:{number}: core code includes <{header}>")
        self.assertEqual(faults, [], "\n".join(faults))

    def test_calculations_use_only_the_ones_listed_before_them(self):
        order = [folder for folder in self.levels if folder.startswith("calc/")]
        faults = []
        for own, targets in folder_includes(self.levels).items():
            if own not in order:
                continue
            for target, where in targets.items():
                if target in order and order.index(target) > order.index(own):
                    faults.append(f"{where}: {own} includes {target}, listed after it")
        self.assertEqual(faults, [], "\n".join(faults))

    def test_no_folders_include_each_other(self):
        edges = folder_includes(self.levels)
        faults = []

        def walk(folder, path):
            for target in sorted(edges.get(folder, {})):
                if target == path[0]:
                    cycle = path + [target]
                    faults.append(" -> ".join(cycle) + f" ({edges[folder][target]})")
                elif target not in path and target > path[0]:
                    walk(target, path + [target])

        # Each cycle is reported once, from its smallest folder name.
        for start in sorted(edges):
            walk(start, [start])
        self.assertEqual(faults, [], "\n".join(faults))

    def test_core_links_qt_core_at_most(self):
        faults = []
        for root, _, files in os.walk(SRC):
            rel = os.path.relpath(root, SRC).replace(os.sep, "/")
            own = folder_of(rel, self.levels)
            if "CMakeLists.txt" not in files or own is None or not own.startswith(CORE_PREFIXES):
                continue
            with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
                text = f.read()
            for module in re.findall(r"\bQt6::(\w+)", text):
                if module != "Core":
                    faults.append(f"src/{rel}/CMakeLists.txt links Qt6::{module}")
        self.assertEqual(faults, [], "\n".join(faults))

    def test_calculations_and_the_job_take_the_program_state_from_their_callers(self):
        # What a calculation, the job, a report, the job files or a design
        # tool reads comes through what it is handed (ARCHITECTURE.md,
        # "AppState"); only the data level and the display reach for the
        # program's state object itself.
        call = re.compile(r"\bappState\s*\(\s*\)")
        comment = re.compile(r"//[^\n]*")
        faults = []
        for rel, full in sources():
            if not rel.startswith(tuple(p + "/" for p in CORE_PREFIXES if p != "data")):
                continue
            with open(full, encoding="utf-8") as f:
                for n, line in enumerate(f, 1):
                    if call.search(comment.sub("", line)):
                        faults.append(f"src/{rel}:{n}: {line.strip()}")
        self.assertEqual(faults, [], "hand the state or the databases in:\n" + "\n".join(faults))


if __name__ == "__main__":
    unittest.main()
