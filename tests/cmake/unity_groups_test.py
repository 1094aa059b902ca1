#!/usr/bin/env python3
"""Batches of the unity build (cmake/unity_groups.py): which files may share a translation unit."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake"))
import unity_groups  # noqa: E402


def local_keys(text):
    return unity_groups.namespace_scope_names(text)[0]


def collide(first, second):
    return unity_groups.keys_collide(local_keys(first), local_keys(second))


class SharedBatch(unittest.TestCase):
    CASES = [
        # (what, first file, second file, whether they must be kept apart)
        ("one constant twice", "namespace { constexpr int kRows = 3; }",
         "namespace { constexpr int kRows = 4; }", True),
        ("one static function twice", "static int Twice(int x) { return 2 * x; }",
         "static int Twice(int y) { return y + y; }", True),
        ("overloads of one parameter count", "namespace { double Half(double x) { return x / 2; } }",
         "namespace { int Half(int x) { return x / 2; } }", True),
        ("overloads of other parameter counts", "namespace { int Request(int a) { return a; } }",
         "namespace { int Request(int a, int b) { return a + b; } }", False),
        ("a variadic template beside a function", "namespace { template <typename... A> int F(const char* f, A... a); }",
         "namespace { int F(const char* f, double x); }", True),
        ("printers of each file's own case", "namespace { struct LinkCase { const char* name; };\n"
         "void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; } }",
         "namespace { struct UnitCase { const char* name; };\n"
         "void PrintTo(const UnitCase& c, std::ostream* out) { *out << c.name; } }", False),
        ("one alias alike", "namespace { using K = TControlKind; }", "namespace { using K = TControlKind; }", False),
        ("one alias of two types", "namespace { using K = TControlKind; }", "namespace { using K = int; }", True),
        ("a declaration after a macro's call without semicolon",
         "namespace { struct A {}; PRINT_CASE_AS_NAME(A)\nconst A kCases[] = {A{}}; }",
         "namespace { const int kCases[] = {1}; }", True),
    ]

    def test_files_are_kept_apart_only_where_a_name_would_be_defined_twice(self):
        for what, first, second, apart in self.CASES:
            with self.subTest(what):
                self.assertEqual(collide(first, second), apart)

    def test_braced_values_in_a_macros_arguments_declare_nothing(self):
        text = ("namespace {\nINSTANTIATE_TEST_SUITE_P(Positions, Tuning,\n"
                "    testing::Values(TuningCase{\"zero\", 0}, TuningCase{\"one\", 1}),\n    CaseName());\n}\n")
        self.assertEqual(local_keys(text), set())


class Batching(unittest.TestCase):
    def test_colliding_files_go_to_different_batches_and_the_others_share_one(self):
        with tempfile.TemporaryDirectory() as folder:
            sources = {"a.cpp": "namespace { constexpr int kRows = 1; }",
                       "b.cpp": "namespace { constexpr int kRows = 2; }",
                       "c.cpp": "namespace { int Only(int x) { return x; } }"}
            for name, text in sources.items():
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
            paths = [os.path.join(folder, name) for name in sources]
            output = self.run_main(["16"] + paths)
        batch = dict(reversed(line.split("=", 1)) for line in output.splitlines())
        self.assertNotEqual(batch[paths[0]], batch[paths[1]])
        self.assertEqual(batch[paths[0]], batch[paths[2]])

    def run_main(self, arguments):
        out = io.StringIO()
        saved = sys.argv
        sys.argv = ["unity_groups.py"] + arguments
        try:
            with contextlib.redirect_stdout(out):
                unity_groups.main()
        finally:
            sys.argv = saved
        return out.getvalue()


if __name__ == "__main__":
    unittest.main()
