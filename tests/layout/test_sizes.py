"""Size limits of the sources: no source file over 800 lines and no function
body over 150 lines, in src/, tests/ and bench/ (.cpp and .h files).

The function scanner knows this code base's style rather than all of C++:
comments, string and character literals and preprocessor lines are blanked
first, then braces are matched. A brace opened at namespace or class scope
after a head that holds a parameter list (and no "=") opens a function body:
the column-0 brace after a signature line, or "... {" ending a member
defined in its class. Braces inside a body (blocks, lambdas, initialisers)
belong to that body. A body's size is the number of lines between its braces.

Two lists may name functions that are allowed to be longer, one
"path name" line each (path relative to the source folder, name as the
scanner reports it, "#" starts a comment):
- allowed_long_functions.txt: generated tables, which stay long;
- long_functions_pending.txt: functions still to be split.
A listed function that no longer exists or is no longer too long fails the
check too, so that the lists only name what they must.
"""
import os
import re
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..")
HERE = os.path.dirname(os.path.abspath(__file__))
FOLDERS = ("src", "tests", "bench")
MAX_FILE_LINES = 800
MAX_FUNCTION_LINES = 150
ALLOW_LISTS = ("allowed_long_functions.txt", "long_functions_pending.txt")


def blank_non_code(text):
    """text with comments, literals and preprocessor lines replaced by spaces;
    line breaks are kept, so line numbers stay."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuation lines.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
            continue
        if c in " \t":
            out.append(c)
            i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                # A digit separator (1'000) or a suffix: not a literal.
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else " " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


SCOPE_HEAD = re.compile(r"^(template\s*<.*>\s*)?(namespace|class|struct|union|enum|extern)\b", re.S)


def function_name(head):
    """The name of the function a head declares: the identifier before the
    last parameter list, once the constructor's initialiser list is cut off;
    a test macro keeps its arguments."""
    head = " ".join(head.split())
    depth = 0
    for k, ch in enumerate(head):
        if ch in "([<":
            depth += 1
        elif ch in ")]>":
            depth -= 1
        elif ch == ":" and depth == 0 and head[k - 1:k + 1] != "::" and head[k:k + 2] != "::":
            before = head[:k].rstrip()
            if before.endswith(")") or before.endswith("override") or before.endswith("noexcept"):
                head = before
                break
    groups = []
    depth = 0
    for k, ch in enumerate(head):
        if ch == "(":
            if depth == 0:
                groups.append(k)
            depth += 1
        elif ch == ")":
            depth -= 1
    if not groups:
        return head
    start = groups[-1]
    m = re.search(r"((?:[A-Za-z_~]\w*(?:<[^()]*>)?::)*(?:operator\s*\S+?|[A-Za-z_~]\w*))\s*$", head[:start])
    name = m.group(1) if m else head[:start].strip()
    if re.fullmatch(r"[A-Z][A-Z0-9_]*", name):
        close = head.find(")", start)
        name += head[start:close + 1]
    return name


def function_kind(head):
    """What a brace opened at namespace or class scope after head opens."""
    head = re.sub(r"^(public|protected|private|signals|public slots|private slots|protected slots)\s*:\s*", "", head)
    if SCOPE_HEAD.match(head) and "(" not in head.split(":")[0]:
        return "scope"
    flat = re.sub(r"operator\s*\S+?\(", "operator(", head)
    while True:
        # Parameter lists (with their default values) and lambda captures
        # say nothing about whether the head is an assignment.
        shorter = re.sub(r"\([^()]*\)|\[[^\[\]]*\]", "", flat)
        if shorter == flat:
            break
        flat = shorter
    return "function" if ")" in head and "=" not in flat else "data"


def functions(text):
    """(name, line of the opening brace, body lines) of each function defined
    in text."""
    code = blank_non_code(text)
    found = []
    stack = []  # entries: (kind, name, line of the "{")
    head_start = 0
    parens = 0  # open parentheses of the head at namespace or class scope
    line = 1
    for i, ch in enumerate(code):
        in_body = bool(stack) and stack[-1][0] in ("function", "block", "data")
        if ch == "\n":
            line += 1
        elif in_body:
            if ch == "{":
                stack.append(("block", None, line))
            elif ch == "}":
                kind, name, opened = stack.pop()
                if kind == "function":
                    found.append((name, opened, max(0, line - opened - 1)))
                if kind != "block":
                    head_start = i + 1
        elif ch == "(":
            parens += 1
        elif ch == ")":
            parens -= 1
        elif ch == ";" and parens == 0 and (not stack or stack[-1][0] == "scope"):
            head_start = i + 1
        elif ch == "{":
            if parens > 0 or (stack and stack[-1][0] == "init") or re.match(r"[\w>]", code[i - 1:i]):
                # A braced initialiser: a default argument, a member of a
                # constructor's initialiser list.
                stack.append(("init", None, line))
                continue
            kind = function_kind(code[head_start:i].strip())
            stack.append((kind, function_name(code[head_start:i].strip()) if kind == "function" else None, line))
            head_start = i + 1
        elif ch == "}" and stack:
            kind, _, _ = stack.pop()
            if kind != "init":
                head_start = i + 1
                parens = 0
    return found


def sources():
    for folder in FOLDERS:
        for root, dirs, files in os.walk(os.path.join(SOURCE, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    full = os.path.join(root, name)
                    yield os.path.relpath(full, SOURCE).replace(os.sep, "/"), full


def read(full):
    with open(full, encoding="utf-8", errors="replace") as f:
        return f.read()


def allowed():
    """(path, name) -> the list file that names it."""
    entries = {}
    for list_name in ALLOW_LISTS:
        path = os.path.join(HERE, list_name)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            for raw in f:
                entry = raw.split("#", 1)[0].strip()
                if entry:
                    file, _, name = entry.partition(" ")
                    entries[(file, name.strip())] = list_name
    return entries


class Scanner(unittest.TestCase):
    def test_bodies_are_found_and_measured(self):
        text = "\n".join([
            "#include <x.h>",                      # 1
            "namespace corvane {",                 # 2
            "namespace {",                         # 3
            "const int table[] = {",               # 4
            "    1, 2,",                           # 5
            "};",                                  # 6
            "} // namespace",                      # 7
            "class Form : public QWidget {",       # 8
            "public:",                             # 9
            "    int small() const { return 1; }", # 10
            "    void member() {",                 # 11
            "        if (x) {",                    # 12
            "        }",                           # 13
            "    }",                               # 14
            "    enum Box { A, B };",              # 15
            "};",                                  # 16
            "Form::Form(QWidget *parent)",         # 17
            "    : QWidget(parent), m_a(\"{\")",   # 18
            "{",                                   # 19
            "    auto f = [this] {",               # 20
            "        /* } */ call('}');",          # 21
            "    };",                              # 22
            "}",                                   # 23
            "TEST(Suite, Case)",                   # 24
            "{",                                   # 25
            "    // {",                            # 26
            "}",                                   # 27
            "} // namespace corvane",              # 28
        ])
        self.assertEqual(functions(text), [("small", 10, 0), ("member", 11, 2), ("Form::Form", 19, 3),
                                           ("TEST(Suite, Case)", 25, 1)])

    def test_names_of_heads(self):
        cases = {
            "void FrmSystem::buildLayout()": "FrmSystem::buildLayout",
            "QString f(int a = g()) const override": "f",
            "Foo::Foo(int a) : Base(a), m_b(a)": "Foo::Foo",
            "bool operator==(const Foo &other) const": "operator==",
            "TEST_F(Fixture, ItWorks)": "TEST_F(Fixture, ItWorks)",
            "static std::vector<Row> rows(const Recordset &rs)": "rows",
        }
        for head, name in cases.items():
            self.assertEqual(function_name(head), name, head)


class Sizes(unittest.TestCase):
    def test_no_source_file_is_over_the_limit(self):
        faults = []
        for path, full in sources():
            lines = read(full).count("\n")
            if lines > MAX_FILE_LINES:
                faults.append(f"{path}: {lines} lines (at most {MAX_FILE_LINES})")
        if faults:
            self.fail("\n" + "\n".join(faults))

    def test_no_function_is_over_the_limit(self):
        listed = allowed()
        seen = set()
        faults = []
        for path, full in sources():
            for name, line, size in functions(read(full)):
                if size <= MAX_FUNCTION_LINES:
                    continue
                if (path, name) in listed:
                    seen.add((path, name))
                    continue
                faults.append(f"{path}:{line}: {name} has a body of {size} lines (at most {MAX_FUNCTION_LINES})")
        for (path, name), list_name in sorted(listed.items()):
            if (path, name) not in seen:
                faults.append(f"{list_name} names {path} {name}, which is no longer over the limit: "
                              "remove the line")
        if faults:
            self.fail("\n" + "\n".join(faults))


if __name__ == "__main__":
    unittest.main()
