#!/usr/bin/env python3
"""Tests of scripts/check_figures.py on a small manual and small tables: the figures that agree
pass, a stale figure, a figure with digits the table does not print, a key no table has, a
missing table and a marker that follows no figure fail with the page, the figure and what the
table says; --update writes the tables' values into the page."""
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_figures.py"

HEAD = "key ion quantity behind analytical MonteCarlo MC/AN +- ions\n"
QUICK = HEAD + textwrap.dedent("""\
    range-end-3-48Ca:share@5    48Ca share Material 1   0.8957  0.8653  0.966 0.003 17197
    range-end+0-48Ca:share@5    48Ca share Material 1   0.4509  0.3194  0.708 0.007  6350
    range-end+0-48Ca:mg/cm2@5   48Ca mg/cm2 Material 1  2071.8       -      -     -     -
    d1-3mm-42S:p-cw@1           42S  p cw  Dipole 1      18.77   19.22  1.024 0.041   301
    d1-3mm-40P:p-cw@1           40P  p cw  Dipole 1      17.58   18.42  1.048 0.044   243
    d1-3mm-44Cl:p-cw@1          44Cl p cw  Dipole 1      19.88   18.98  0.955 0.047   402
    stopping-44Ar:through@0     44Ar through Stripper 0.0006092 0.0005531 0.908 0.040  553
    best-124Xe-107In:x-median@3 107In x median Dipole 2 8.647  8.407 -0.240 0.076   934
    """)
SHAPE0 = HEAD + "range-end+0-48Ca:share@5 48Ca share Material 1 0.4484 0.4393 0.980 0.008 6131\n"
KEYS = textwrap.dedent("""\
    range-end-3-48Ca:share@5 quick
    range-end+0-48Ca:share@5 quick
    range-end+0-48Ca:mg/cm2@5 quick
    d1-3mm-42S:p-cw@1 quick
    d1-3mm-40P:p-cw@1 quick
    d1-3mm-44Cl:p-cw@1 quick
    stopping-44Ar:through@0 quick
    best-124Xe-107In:x-median@3 quick
    tail-800-38Si:through@3 long
    """)
MODELS = textwrap.dedent("""\
    shell-term:208Pb                  11.13  MeV, the shell term of 208Pb
    default:survival                5.1e-11  of the compound nuclei survive
    """)
# Every form of figure, each as the table gives it: all digits, rounded, with its error, a
# range and its errors, per cent, a figure of the Gaussian shape's table, the models table's, and
# a long run whose table is not there.
AGREEING = textwrap.dedent("""\
    # Page

    It passes 0.966 +- 0.003<!--= range-end-3-48Ca:share@5 --> and
    0.71<!--= range-end+0-48Ca:share@5 --> times as many (the Gaussian shape
    0.980 +- 0.008<!--= shape0 range-end+0-48Ca:share@5 -->) through 2072<!--=
    range-end+0-48Ca:mg/cm2@5 an --> mg/cm2, of which the distribution calculation passes
    45<!--= range-end+0-48Ca:share@5 an% --> %, 29<!--= ^ less% --> % fewer.
      - the spreads are 0.955 to 1.048<!--= d1-3mm-4*:p-cw@1 --> (1.024 to 1.048<!--= ^ !*44Cl* --> without
        44Cl, errors 4.0 to 4.2<!--= ^ err% --> %; error 4.0 to
        4.9<!--= d1-3mm-4*:p-cw@1 err% --> %, each about 1<!--= ^ -->); 6.09e-4<!--= stopping-44Ar:through@0 an --> leave;
        the shell term is 11.13<!--= shell-term:208Pb --> MeV, the survival
        5.1e-11<!--= default:survival -->; of 38Si 23<!--= tail-800-38Si:through@3 ions --> pass; the
        median 0.24 +- 0.08<!--= best-124Xe-107In:x-median@3 abs --> mm further out, 0.71 to 0.98<!--= range-end+0-48Ca:share@5
        shape0/range-end+0-48Ca:share@5 --> with either shape.
    """)


class CheckFigures(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        (self.root / "doc").mkdir()
        self.build = self.root / "build"
        self.build.mkdir()
        for name, text in (("limits-figures.txt", QUICK), ("limits-figures-shape0.txt", SHAPE0),
                           ("limits-figures-keys.txt", KEYS), ("models-figures.txt", MODELS)):
            (self.build / name).write_text(text, encoding="utf-8")

    def tearDown(self):
        self.folder.cleanup()

    def check(self, page, *options):
        (self.root / "doc" / "page.md").write_text(page, encoding="utf-8")
        run = subprocess.run([sys.executable, str(CHECKER), str(self.root), *options], capture_output=True,
                             text=True, check=False)
        return run.returncode, run.stdout + run.stderr

    def test_figures_as_the_tables_give_them_pass(self):
        status, output = self.check(AGREEING)
        self.assertEqual(status, 0, output)
        self.assertIn("16 figures of 17 marked", output)
        self.assertIn("1 of the long runs not checked", output)

    def test_a_figure_the_table_no_longer_gives_fails_with_page_figure_and_table(self):
        cases = {
            "a stale ratio": ("0.67<!--= range-end+0-48Ca:share@5 -->", "quotes 0.67", "says 0.708"),
            "a stale error": ("0.966 +- 0.004<!--= range-end-3-48Ca:share@5 -->", "quotes 0.004", "says 0.003"),
            "the end of a range": ("0.955 to 1.04<!--= d1-3mm-4*:p-cw@1 -->", "quotes 1.04", "says 1.048"),
            "a Gaussian-shape figure": ("0.708<!--= shape0 range-end+0-48Ca:share@5 -->", "quotes 0.708",
                                        "says 0.980"),
            "rounded the wrong way": ("0.96<!--= range-end-3-48Ca:share@5 -->", "quotes 0.96", "says 0.966"),
            "a models figure": ("11.14<!--= shell-term:208Pb -->", "quotes 11.14", "says 11.13"),
            "more digits than printed": ("0.9660<!--= range-end-3-48Ca:share@5 -->", "more digits", "0.966"),
        }
        for name, (figure, quoted, says) in cases.items():
            with self.subTest(name):
                status, output = self.check(f"# Page\n\nIt passes {figure} times as many.\n")
                self.assertEqual(status, 1, output)
                self.assertIn("doc/page.md:3:", output)
                self.assertIn(quoted, output)
                self.assertIn(says, output)

    def test_half_up_on_the_printed_digits(self):
        (self.build / "limits-figures.txt").write_text(
            HEAD + "run-42S:share@5 42S share Material 1 0.5 0.48 0.965 0.003 100\n", encoding="utf-8")
        (self.build / "limits-figures-keys.txt").write_text("run-42S:share@5 quick\n", encoding="utf-8")
        self.assertEqual(self.check("# P\n\n0.97<!--= run-42S:share@5 -->\n")[0], 0)
        self.assertEqual(self.check("# P\n\n0.96<!--= run-42S:share@5 -->\n")[0], 1)

    def test_what_cannot_be_checked_fails(self):
        cases = {
            "a key no table has": ("0.966<!--= range-end-4-48Ca:share@5 -->", "no table has"),
            "a pattern that matches nothing": ("1 to 2<!--= d2-*:p-cw@1 -->", "no table has"),
            "a marker after no figure": ("passes<!--= range-end-3-48Ca:share@5 -->", "follow a figure"),
            "one figure of several lines": ("1.02<!--= d1-3mm-4*:p-cw@1 -->", "quotes 1.02"),
            "an error of several lines": ("1.02 +- 0.04<!--= d1-3mm-4*:p-cw@1 -->", "cites 3 lines"),
            "an error on a value": ("2071.8 +- 0.1<!--= range-end+0-48Ca:mg/cm2@5 an -->", "only a ratio"),
            "a ratio of a line without one": ("2<!--= range-end+0-48Ca:mg/cm2@5 -->", "has no value in the column ratio"),
            "^ first on the page": ("4<!--= ^ err% -->", "there is none"),
        }
        for name, (figure, words) in cases.items():
            with self.subTest(name):
                status, output = self.check(f"# Page\n\nIt passes {figure} times as many.\n")
                self.assertEqual(status, 1, output)
                self.assertIn(words, output)

    def test_a_missing_table_fails_and_names_its_script(self):
        for table, script in (("limits-figures-shape0.txt", "limits.sh --shape 0"),
                              ("limits-figures.txt", "bash scripts/limits.sh"),
                              ("models-figures.txt", "bash scripts/models.sh")):
            with self.subTest(table):
                (self.build / table).rename(self.build / "aside")
                status, output = self.check(AGREEING)
                (self.build / "aside").rename(self.build / table)
                self.assertEqual(status, 1, output)
                self.assertIn(f"{table} is missing", output)
                self.assertIn(script, output)

    def test_the_quick_runs_cited_with_the_gaussian_shape_are_listed(self):
        status, output = self.check(AGREEING, "--runs-shape0")
        self.assertEqual((status, output.strip()), (0, "range-end+0-48Ca"))

    def test_update_writes_the_tables_values_at_the_digits_quoted(self):
        page = "# P\n\n0.67<!--= range-end+0-48Ca:share@5 --> and 0.95 to 1.05<!--= d1-3mm-4*:p-cw@1 -->, 6.1e-4<!--=" \
               " stopping-44Ar:through@0 mc -->\n"
        status, _ = self.check(page, "--update")
        self.assertEqual(status, 1)
        updated = (self.root / "doc" / "page.md").read_text(encoding="utf-8")
        self.assertIn("0.71<!--= range-end+0-48Ca:share@5 --> and 0.96 to 1.05<!--=", updated)
        self.assertIn("5.5e-4<!--=", updated)
        self.assertEqual(self.check(updated)[0], 0)


if __name__ == "__main__":
    unittest.main()
