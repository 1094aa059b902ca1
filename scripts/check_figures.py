#!/usr/bin/env python3
"""Checks that every figure the manual's pages quote from the figures programs is what they print.

A page marks a figure it quotes from a table of scripts/limits.sh or scripts/models.sh with an
HTML comment right after the figure's last digit, which the help window and other Markdown
viewers do not show:

    passes 0.966 +- 0.003<!--= range-end-3-48Ca:share@5 --> times as many
    0.95 to 1.05<!--= d1-3mm-42S:p-cw@1 d1-3mm-40P:p-cw@1 --> (error 4 to 5<!--= ^ err% --> %)

The comment holds the keys of the table lines the figure comes from (the first column of the
tables; * and ? match any characters, ^ stands for the keys of the marker before it on the
page, and a key after ! leaves out the lines it matches), then optionally "shape0" (the lines
measured with the Gaussian straggling shape, `limits.sh --shape 0`; "shape0/" before a key for
that key alone), "abs" (the figure is the value's magnitude) and the column of the lines the
figure is:

    ratio   the Monte Carlo's value over the distribution calculation's (the limits table's default)
    an, mc  the distribution calculation's value, the Monte Carlo's; ions  the ions counted
    an%, mc%  those values in per cent; lost%  100 (1 - an), the share the distribution
            calculation loses in per cent; err%  the ratio's statistical error in per cent of it
    less%, more%  100 (1 - ratio) and 100 (ratio - 1)
    value   the value of a line of the models table (its only column)

Before the marker stands one figure (of one line, or of each of several lines), a figure with its
error "A +- B" (of one line; B the ratio's error), or a range "A to B" of several lines (their
least and largest value). The page quotes the digits the table prints, or fewer: a figure equals
the table's printed value rounded half up to the figure's last digit, and has no digit the table
does not print.

The tables are the files the scripts write to the build folder: limits-figures.txt (the quick
runs), limits-figures-shape0.txt, limits-figures-long.txt, limits-figures-long-shape0.txt,
models-figures.txt, and limits-figures-keys.txt (every key of the limits program, quick or long).
The quick runs' figures and the models' are checked always: their tables must hold every line
cited. The long runs' figures are checked where their table holds the line (they take half an
hour); the others are counted as not checked.

Usage:
    check_figures.py <source root> [--build <folder>]      check; exit 1 and list what differs
    check_figures.py <source root> --runs-shape0           the quick runs cited with shape0, to
                                                           measure with limits.sh --shape 0
    check_figures.py <source root> --update                also write the tables' values into
                                                           the pages, at the digits they quote
"""
import argparse
import decimal
import fnmatch
import pathlib
import re
import sys
from decimal import Decimal

MARKER = re.compile(r"<!--=(.*?)-->", re.DOTALL)
NUMBER = r"-?\d+(?:\.\d+)?(?:e[-+]?\d+)?"
START = r"(?<![\w.\-])"
WITH_ERROR = re.compile(rf"{START}({NUMBER})\s*(?:\+-|±)\s*({NUMBER})\Z")
RANGE = re.compile(rf"{START}({NUMBER})\s+to\s+({NUMBER})\Z")
SINGLE = re.compile(rf"{START}({NUMBER})\Z")

COLUMN_WORDS = {
    "ratio": "the Monte Carlo over the distribution calculation",
    "an": "the distribution calculation's value",
    "mc": "the Monte Carlo's value",
    "ions": "the ions counted",
    "an%": "the distribution calculation's value in per cent",
    "lost%": "100 (1 - the distribution calculation's value)",
    "mc%": "the Monte Carlo's value in per cent",
    "err%": "the statistical error in per cent",
    "less%": "per cent fewer in the Monte Carlo",
    "more%": "per cent more in the Monte Carlo",
    "value": "the value",
}
TABLES = {
    ("quick", False): "limits-figures.txt",
    ("quick", True): "limits-figures-shape0.txt",
    ("long", False): "limits-figures-long.txt",
    ("long", True): "limits-figures-long-shape0.txt",
}
MODELS_TABLE = "models-figures.txt"
KEYS_FILE = "limits-figures-keys.txt"
HOW_TO_MEASURE = {
    ("quick", False): "bash scripts/limits.sh",
    ("quick", True): "bash scripts/limits.sh --shape 0 $(python3 scripts/check_figures.py . --runs-shape0)",
    ("long", False): "bash scripts/limits.sh --long",
    ("long", True): "bash scripts/limits.sh --long --shape 0",
    "models": "bash scripts/models.sh",
}


class Tables:
    """The tables of the build folder that exist, by (tier, shape0), and the models table."""

    def __init__(self, build):
        self.build = build
        self.tiers = {}  # limits key -> "quick" or "long"
        self.limits = {}  # (tier, shape0) -> {key: (an, mc, ratio, err, ions)} or None
        self.models = None  # {key: value}
        keys = build / KEYS_FILE
        if keys.is_file():
            for line in keys.read_text(encoding="utf-8").splitlines():
                if line.strip():
                    key, tier = line.split()
                    self.tiers[key] = tier
        for which, name in TABLES.items():
            self.limits[which] = self.read_limits(build / name)
        models = build / MODELS_TABLE
        if models.is_file():
            self.models = {}
            for line in models.read_text(encoding="utf-8").splitlines():
                fields = line.split()
                if len(fields) >= 2:
                    self.models[fields[0]] = fields[1]

    @staticmethod
    def read_limits(path):
        if not path.is_file():
            return None
        lines = {}
        for line in path.read_text(encoding="utf-8").splitlines():
            fields = line.split()
            if len(fields) < 6 or fields[0] == "key":
                continue
            lines[fields[0]] = tuple(fields[-5:])
        return lines

    def all_keys(self):
        return list(self.tiers) + list(self.models or {})

    def table_file(self, which):
        return self.build / (MODELS_TABLE if which == "models" else TABLES[which])


def decimal_of(text):
    try:
        return Decimal(text)
    except decimal.InvalidOperation:
        return None


def column_value(fields, column):
    """The column of a limits line as a Decimal, whether it is a printed one (not derived), or
    None where the line has no such value."""
    an, mc, ratio, err, ions = (decimal_of(f) if f != "-" else None for f in fields)
    printed = {"ratio": ratio, "an": an, "mc": mc, "ions": ions}
    if column in printed:
        return printed[column], True
    if column in ("an%", "mc%"):
        value = an if column == "an%" else mc
        return (value.scaleb(2) if value is not None else None), True
    if column == "lost%":
        return ((1 - an).scaleb(2) if an is not None else None), True
    if ratio is None or err is None:
        return None, False
    if column == "err%":
        return (err / ratio * 100 if ratio != 0 else None), False
    if column == "less%":
        return (1 - ratio).scaleb(2), True
    return (ratio - 1).scaleb(2), True


def quoted_like(figure, value):
    """The value rounded half up to the figure's last digit, in the figure's notation."""
    exponent = Decimal(figure).as_tuple().exponent
    rounded = value.quantize(Decimal(1).scaleb(exponent), rounding=decimal.ROUND_HALF_UP)
    if "e" not in figure:
        return rounded, str(rounded)
    digits = len(figure.split("e")[0].replace("-", "").replace(".", "")) - 1
    mantissa, power = f"{rounded:.{digits}e}".split("e")
    return rounded, f"{mantissa}e{int(power)}"


class Marker:
    def __init__(self, page, text, start, end, spec):
        self.page, self.start, self.end, self.spec = page, start, end, spec
        self.line = text.count("\n", 0, start) + 1


class Checker:
    def __init__(self, root, tables):
        self.root, self.tables = root, tables
        self.problems, self.checked, self.unchecked, self.markers = [], 0, 0, 0
        self.shape0_runs = set()
        self.replacements = {}  # page -> [(start, end, text)]

    def problem(self, marker, words):
        self.problems.append(f"{marker.page.relative_to(self.root)}:{marker.line}: {words}")

    def parse(self, marker, previous_lines):
        """The marker's lines (key patterns, each with its shape0), the patterns left out, the
        column and whether the figure is the values' magnitude; None after a problem."""
        patterns, left_out, shape0, column, magnitude = [], [], False, None, False
        for token in marker.spec.split():
            if token.startswith("!"):
                left_out.append(token[1:])
            elif token == "shape0":
                shape0 = True
            elif token == "abs":
                magnitude = True
            elif token in COLUMN_WORDS:
                column = token
            elif token == "^":
                if previous_lines is None:
                    self.problem(marker, "^ stands for the keys of the marker before it, and there is none")
                    return None
                patterns.extend(previous_lines[0])
                left_out.extend(previous_lines[1])
            elif token.startswith("shape0/"):
                patterns.append((token[len("shape0/"):], True))
            else:
                patterns.append((token, None))
        if not patterns:
            self.problem(marker, "the marker names no line of a table")
            return None
        patterns = [(pattern, shape0 if own is None else own) for pattern, own in patterns]
        return (patterns, left_out), column, magnitude

    def resolve(self, marker, patterns, left_out):
        """The (key, shape0) of each line the patterns name, in their order; None after a problem."""
        lines = []
        known = self.tables.all_keys()
        for pattern, shape0 in patterns:
            if any(c in pattern for c in "*?["):
                found = [k for k in known if fnmatch.fnmatchcase(k, pattern)]
            else:
                found = [pattern] if pattern in self.tables.tiers or pattern in (self.tables.models or {}) else []
            if not found:
                if self.tables.models is None and "@" not in pattern:  # limits keys name a block with @
                    self.problem(marker, f"the table {self.shown(self.tables.table_file('models'))} is missing: "
                                 f"measure it with {HOW_TO_MEASURE['models']}")
                else:
                    self.problem(marker, f"cites {pattern}, which no table has (a key the figures programs no "
                                 "longer print)")
                return None
            lines.extend((k, shape0) for k in found if (k, shape0) not in lines)
        lines = [(k, s) for k, s in lines if not any(fnmatch.fnmatchcase(k, pattern) for pattern in left_out)]
        if not lines:
            self.problem(marker, "the marker leaves out every line it names")
            return None
        return lines

    def value(self, marker, key, shape0, column):
        """(value, printed, error, table) of the line, "unchecked" for a long run without its
        table, or None after a problem."""
        if key not in self.tables.tiers:
            if column not in (None, "value") or shape0:
                self.problem(marker, f"{key} is a line of the models table, which has only the column value")
                return None
            if self.tables.models is None:
                self.problem(marker, f"the table {self.shown(self.tables.table_file('models'))} is missing: "
                             f"measure it with {HOW_TO_MEASURE['models']}")
                return None
            value = decimal_of(self.tables.models[key])
            if value is None:
                self.problem(marker, f"the line {key} has no number: {self.tables.models[key]}")
                return None
            return value, True, None, "models"
        which = (self.tables.tiers[key], shape0)
        column = column or "ratio"
        if column == "value":
            self.problem(marker, f"the column value is the models table's; {key} is a line of the limits table")
            return None
        if which == ("quick", True):
            self.shape0_runs.add(key.split(":")[0])
        lines = self.tables.limits[which]
        if lines is None or key not in lines:
            if which[0] == "long":
                return "unchecked"
            missing = "is missing" if lines is None else f"has no line {key}"
            self.problem(marker, f"the table {self.shown(self.tables.table_file(which))} {missing}: measure it "
                         f"with {HOW_TO_MEASURE[which]}")
            return None
        value, printed = column_value(lines[key], column)
        if value is None:
            self.problem(marker, f"the line {key} has no value in the column {column} ({COLUMN_WORDS[column]})")
            return None
        return value, printed, lines[key][3], which

    def compare(self, marker, figure, value, printed, what, where):
        """The figure as the table's value gives it at the figure's digits; a problem where the
        page's differs."""
        if printed and value.as_tuple().exponent > Decimal(figure).as_tuple().exponent:
            self.problem(marker, f"{figure} ({what}) has more digits than the table prints: {value} ({where})")
            return None
        rounded, text = quoted_like(figure, value)
        if rounded == Decimal(figure):
            return text
        says = value if printed else f"{value:.4g}"
        self.problem(marker, f"quotes {figure} for {what}; the table says {says} ({where})")
        return text

    def check_marker(self, marker, text, previous_lines):
        """Checks the figure before the marker; the marker's patterns, for a ^ after it."""
        if marker.start == 0 or not text[marker.start - 1].isdigit():
            self.problem(marker, "the marker does not follow a figure's last digit")
            return None
        parsed = self.parse(marker, previous_lines)
        if parsed is None:
            return None
        patterns, column, magnitude = parsed
        lines = self.resolve(marker, *patterns)
        if lines is None:
            return patterns
        tail_start = max(0, marker.start - 200)
        tail = text[tail_start:marker.start]
        form = WITH_ERROR.search(tail) or RANGE.search(tail) or SINGLE.search(tail)
        if form is None:
            self.problem(marker, f"the marker follows no figure: ...{tail[-30:]}")
            return patterns
        if form.re is WITH_ERROR and len(lines) > 1:
            self.problem(marker, f"a figure with its error, {form.group(0)}, cites {len(lines)} lines")
            return patterns
        if form.re is RANGE and len(lines) < 2:
            self.problem(marker, f"the range {form.group(0)} cites one line, {lines[0][0]}")
            return patterns
        values = [self.value(marker, key, shape0, column) for key, shape0 in lines]
        if any(v is None for v in values):
            return patterns
        if any(v == "unchecked" for v in values):
            self.unchecked += 1
            return patterns
        if magnitude:
            values = [(abs(v), printed, error, which) for v, printed, error, which in values]
        self.checked += 1
        names = [key + (" (Gaussian shape)" if shape0 else "") for key, shape0 in lines]
        listed = ", ".join(names) if len(names) < 4 else f"{names[0]} ... ({len(names)} lines)"
        column_words = COLUMN_WORDS[column or ("value" if values[0][3] == "models" else "ratio")]
        if magnitude:
            column_words = "the magnitude of " + column_words
        where = ", ".join(sorted({self.shown(self.tables.table_file(v[3])) for v in values}))
        if form.re is RANGE:
            ranked = sorted(zip(values, names), key=lambda pair: pair[0][0])
            for group, ((value, printed, _, _), name) in ((1, ranked[0]), (2, ranked[-1])):
                what = f"the {'least' if group == 1 else 'largest'} of {column_words} of {listed}, that of {name}"
                new = self.compare(marker, form.group(group), value, printed, what, where)
                self.replace(marker, tail_start + form.start(group), tail_start + form.end(group), new)
            return patterns
        # One figure of several lines is each line's.
        for (value, printed, error, _), name in zip(values, names):
            new = self.compare(marker, form.group(1), value, printed, f"{column_words} of {name}", where)
            if new != form.group(1):
                break
        self.replace(marker, tail_start + form.start(1), tail_start + form.end(1), new)
        if form.re is WITH_ERROR:
            if (column or "ratio") != "ratio" or error is None:
                self.problem(marker, f"only a ratio carries an error (+-); {listed} gives {column_words}")
            else:
                new = self.compare(marker, form.group(2), Decimal(error), True,
                                   f"the statistical error of {column_words} of {listed}", where)
                self.replace(marker, tail_start + form.start(2), tail_start + form.end(2), new)
        return patterns

    def shown(self, path):
        return str(path.relative_to(self.root)) if path.is_relative_to(self.root) else str(path)

    def replace(self, marker, start, end, new):
        if new is not None:
            self.replacements.setdefault(marker.page, []).append((start, end, new))

    def check_page(self, page):
        text = page.read_text(encoding="utf-8")
        previous_lines = None
        for match in MARKER.finditer(text):
            self.markers += 1
            marker = Marker(page, text, match.start(), match.end(), match.group(1))
            patterns = self.check_marker(marker, text, previous_lines)
            if patterns is not None:
                previous_lines = patterns

    def update(self):
        for page, changes in self.replacements.items():
            text = page.read_text(encoding="utf-8")
            for start, end, new in sorted(changes, reverse=True):
                text = text[:start] + new + text[end:]
            page.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--build", type=pathlib.Path, help="the build folder (default: <root>/build)")
    parser.add_argument("--runs-shape0", action="store_true", help="print the quick runs cited with shape0")
    parser.add_argument("--update", action="store_true", help="write the tables' values into the pages")
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    build = (arguments.build or root / "build").resolve()
    tables = Tables(build)
    if not tables.tiers:
        print(f"{build / KEYS_FILE} is missing: bash scripts/limits.sh writes it", file=sys.stderr)
        return 1
    checker = Checker(root, tables)
    pages = sorted((root / "doc").glob("*.md"))
    for page in pages:
        checker.check_page(page)
    if arguments.runs_shape0:
        print(" ".join(sorted(checker.shape0_runs)))
        return 0
    if arguments.update:
        checker.update()
    for problem in checker.problems:
        print(problem)
    if checker.problems:
        updated = " (the pages now quote the tables)" if arguments.update else ""
        print(f"{len(checker.problems)} of the figures the pages quote differ from the figures programs' tables"
              f" or cannot be checked{updated}")
    else:
        figures = "1 figure" if checker.checked == 1 else f"{checker.checked} figures"
        unchecked = (f"; {checker.unchecked} of the long runs not checked (no table: bash scripts/limits.sh --long"
                     f" and --long --shape 0)") if checker.unchecked else ""
        print(f"{figures} of {checker.markers} marked on the {len(pages)} pages agree with their tables{unchecked}")
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main())
