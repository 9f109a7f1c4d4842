"""The user interface is a view over the core: no SQL in src/ui. Columns of
the job's `nodes` table are named through the nodecol constants: no file of
src/ outside data/schema (where the column set is declared and the SQL text
lives) names one by a string literal handed to a row. Item kinds are
ItemKind values (job/itemkind.h): no code compares a tag with a tag word.

A column is named when its name is the text of a string literal handed to a
row accessor (number, text, value, isEmpty, isNull, has, indexOf, columnWidth,
set), opening a column-value pair ({QStringLiteral("Width"), 3.0}) or added as
one to a list of values (emplace_back); captions that happen to spell a
column ("Width" over a grid column) are not column uses.
"""
import os
import re
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..")
SRC = os.path.join(SOURCE, "src")
UI = os.path.join(SRC, "ui")
# Where the column set is declared and its SQL text lives.
COLUMN_CHECK_EXEMPT = (os.path.join("src", "data", "schema"),)
# Where the tag words are mapped to their kinds.
KIND_CHECK_EXEMPT = (os.path.join("src", "job", "itemkind.cpp"),)

SQL = re.compile(r'"[^"\n]*\b(SELECT\s+\S|INSERT\s+INTO|UPDATE\s+\w+\s+SET|DELETE\s+FROM|CREATE\s+TABLE|'
                 r'ALTER\s+TABLE|DROP\s+TABLE)', 0)
LITERAL = r'(?:QStringLiteral|QLatin1String|QString)?\(?\s*"(\w+)"\s*\)?'
ACCESS = re.compile(r'(?:\.|->)\s*(?:number|text|value|isEmpty|isNull|has|indexOf|columnWidth|set)\s*\(\s*(?:[^,()]*,\s*)?'
                    + LITERAL)
TAG_WORD = (r'(?:QStringLiteral|QLatin1String|QString)?\(?\s*"(?:system|zone|room|wall|window|door|ceiling|'
            r'skylight|floor|inf|vent|duct|ivd|load|summary|block|cfm|custinfo|setup)"')
# A tag word compared with (==, != or compare) instead of its ItemKind.
TAG_COMPARISON = re.compile(r"(?:==|!=)\s*" + TAG_WORD + r"|\.compare\(\s*" + TAG_WORD)
# A column-value pair added to a list of values to store.
EMPLACED = re.compile(r'emplace_back\(\s*' + LITERAL + r'\s*,')
# A pair opening with a wrapped literal whose second element is no text: a
# list of captions pairs texts with texts.
PAIR = re.compile(r'\{\s*(?:QStringLiteral|QLatin1String|QString)\(\s*"(\w+)"\s*\)\s*,(?!\s*(?:QStringLiteral|QLatin1String|"))')


def node_columns():
    with open(os.path.join(SOURCE, "src", "data", "schema", "nodecolumns.h"), encoding="utf-8") as f:
        return set(re.findall(r"X\((\w+),\s*\w+,\s*\d+\)", f.read()))


def sources(top):
    for folder, _, files in os.walk(top):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    yield os.path.relpath(path, SOURCE), f.read().splitlines()


def ui_sources():
    return sources(UI)


def checked_sources(exempt_paths):
    for path, lines in sources(SRC):
        if not any(path == exempt or path.startswith(exempt + os.sep) for exempt in exempt_paths):
            yield path, lines


class ViewsTest(unittest.TestCase):
    def test_no_sql_in_the_user_interface(self):
        found = [f"{path}:{n}: {line.strip()}" for path, lines in ui_sources()
                 for n, line in enumerate(lines, 1) if SQL.search(line)]
        self.assertEqual(found, [], "SQL belongs in the core:\n" + "\n".join(found))

    def test_no_node_column_named_by_a_literal(self):
        columns = node_columns()
        self.assertIn("Width", columns)
        found = []
        for path, lines in checked_sources(COLUMN_CHECK_EXEMPT):
            for n, line in enumerate(lines, 1):
                for pattern in (ACCESS, PAIR, EMPLACED):
                    for m in pattern.finditer(line):
                        if m.group(1) in columns:
                            found.append(f"{path}:{n}: {m.group(1)}")
        self.assertEqual(found, [], "column names belong in the core (nodecol::):\n" + "\n".join(found))

    def test_no_tag_word_compared(self):
        found = [f"{path}:{n}: {line.strip()}" for path, lines in checked_sources(KIND_CHECK_EXEMPT)
                 for n, line in enumerate(lines, 1) if TAG_COMPARISON.search(line)]
        self.assertEqual(found, [], "compare item kinds (ItemKind), not tag words:\n" + "\n".join(found))

    def test_the_patterns_see_a_column_use(self):
        self.assertTrue(ACCESS.search('row->number(QStringLiteral("Width"))'))
        self.assertTrue(PAIR.search('{QStringLiteral("Length"), 3.0}'))
        self.assertTrue(EMPLACED.search('values.emplace_back(QStringLiteral("Type"), Value(key));'))
        self.assertTrue(SQL.search('"SELECT * FROM nodes"'))
        self.assertFalse(ACCESS.search('new QLabel(QStringLiteral("Width"), box)'))
        self.assertTrue(TAG_COMPARISON.search('if (row.tag() == QLatin1String("wall"))'))
        self.assertTrue(TAG_COMPARISON.search('tag.compare(QLatin1String("zone"), Qt::CaseInsensitive)'))
        self.assertFalse(TAG_COMPARISON.search('if (row.kind() == ItemKind::Wall)'))


if __name__ == "__main__":
    unittest.main()
