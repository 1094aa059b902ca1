#!/usr/bin/env python3
"""Splits the sources of one target into the batches of its unity build.

A unity build compiles a batch of .cpp files as one translation unit, so two files of a batch
must not define the same file-local name: a name in an anonymous namespace, a static function
or variable, a const or constexpr variable at namespace scope, a macro. This script reads each
file's file-local names and puts the files into batches of at most BATCH_SIZE files in which
no name is defined twice (first fit, in the order given).

Usage: unity_groups.py [--cache FILE] BATCH_SIZE SOURCE...
Prints one line "GROUP=FILE" per file. The reading of declarations is a heuristic made for
this code base's layout; a name it misses shows as a compile error in the unity build.
"""
import os
import pickle
import re
import sys

IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
KEYWORDS = {"const", "constexpr", "static", "inline", "thread_local", "volatile", "unsigned",
            "signed", "struct", "class", "enum", "union", "typename", "template", "operator",
            "return", "if", "while", "for", "switch", "sizeof", "decltype", "noexcept",
            "extern", "using", "namespace", "friend", "virtual", "explicit", "mutable",
            "auto", "void", "int", "double", "float", "char", "bool", "long", "short"}


COMMENT_OR_LITERAL = re.compile(
    r"//[^\n]*|/\*.*?\*/"                       # comments
    r'|\bR"([^(\s]*)\(.*?\)\1"'                  # raw string literals
    r'|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',  # string and character literals
    re.S)


def strip_comments_and_literals(text):
    """The text with comments, string and character literals blanked (newlines kept)."""
    def blank(m):
        kept = "" if m.group().startswith("/") else '""'
        return kept + "\n" * m.group().count("\n")
    return COMMENT_OR_LITERAL.sub(blank, text)


def declared_name(statement):
    """The name a namespace-scope declaration or definition introduces, or None."""
    statement = re.sub(r"\[\[[^\]]*\]\]", " ", statement).strip()
    statement = re.sub(r"^template\s*<.*?>\s*(?=[A-Za-z_])", "", statement, flags=re.S)
    kind = re.match(r"(?:enum\s+(?:class|struct)\s+|enum\s+|struct\s+|class\s+|union\s+)"
                    r"([A-Za-z_]\w*)", statement)
    if kind:
        return kind.group(1)
    alias = re.match(r"using\s+([A-Za-z_]\w*)\s*=", statement)
    if alias:
        return alias.group(1)
    if statement.startswith(("using", "namespace", "extern", "friend", "static_assert")):
        return None
    # The declarator ends before "(", "=", "[", "{" or the end; its name is the identifier
    # just before that, and must not be qualified (a definition of a class member).
    head = re.split(r"[(=\[{;]", statement, maxsplit=1)[0]
    if "operator" in head:
        return None
    names = IDENTIFIER.findall(head)
    if not names or names[-1] in KEYWORDS or re.search(r"::\s*~?\s*" + names[-1] + r"\s*$", head):
        return None
    if re.fullmatch(r"[A-Z][A-Z0-9_]*", names[-1]) and len(names) == 1:
        return None  # a macro's call, as TEST_F(...) { ... }
    return names[-1]


def read_source(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def namespace_scope_names(raw):
    """(file-local names, all names) declared at namespace scope in a source text, with the
    enumerators of unscoped enumerations."""
    local = set(re.findall(r"^\s*#\s*define\s+([A-Za-z_]\w*)", raw, flags=re.M))
    every = set(local)
    text = strip_comments_and_literals(raw)
    text = re.sub(r"^\s*#.*$", "", text, flags=re.M)  # preprocessor lines
    # A stack of the open scopes: "anon", "ns" (named namespace or the file), "enum" (the body
    # of an unscoped enumeration at namespace scope) or "block".
    scopes = ["ns"]
    statement_start = 0
    for m in re.finditer(r"[{};]", text):
        token = m.group()
        statement = text[statement_start:m.start()]
        at_namespace_scope = scopes[-1] in ("anon", "ns")
        if token == "{":
            if re.fullmatch(r"\s*(?:inline\s+)?namespace\s*", statement):
                scopes.append("anon")
            elif re.fullmatch(r"\s*(?:inline\s+)?namespace\s+[\w:]+\s*", statement):
                scopes.append("ns")
            elif re.fullmatch(r'\s*extern\s*""\s*', statement):
                scopes.append("ns")
            else:
                if at_namespace_scope:
                    note_declaration(statement, scopes, local, every)
                unscoped_enum = re.match(r"\s*(?:typedef\s+)?enum(?!\s+(?:class|struct)\b)\b", statement)
                scopes.append("enum" if at_namespace_scope and unscoped_enum else "block")
        elif token == "}":
            if scopes[-1] == "enum":
                enumerators = {e.group(1) for e in re.finditer(r"(?:^|,)\s*([A-Za-z_]\w*)", statement)}
                every |= enumerators
                if "anon" in scopes:
                    local |= enumerators
            if len(scopes) > 1:
                scopes.pop()
        elif at_namespace_scope:
            note_declaration(statement, scopes, local, every)
        if scopes[-1] != "enum" or token == "{":
            statement_start = m.end()
    return local, every


def note_declaration(statement, scopes, local, every):
    """Adds the name of a namespace-scope declaration, to local too when it is file-local."""
    words = statement.split()
    if not words:
        return
    name = declared_name(statement)
    if not name:
        return
    every.add(name)
    internal = words[0] == "static" or (
        words[0] in ("const", "constexpr") and "inline" not in words and "extern" not in words
        and "(" not in statement.split("=")[0])
    if "anon" in scopes or internal:
        local.add(name)


class SourceTree:
    """The names each source defines and each project header makes visible. What a header
    declares and includes is kept in a cache file between runs (one run per target), renewed
    when the header changes."""

    def __init__(self, root, cache_path):
        self.root = root
        self.cache_path = cache_path
        self.headers = {}  # path: (modification time, included headers, declared names)
        if cache_path and os.path.isfile(cache_path):
            try:
                with open(cache_path, "rb") as f:
                    self.headers = pickle.load(f)
            except (OSError, pickle.PickleError, EOFError):
                self.headers = {}

    def save(self):
        if self.cache_path:
            with open(self.cache_path + ".new", "wb") as f:
                pickle.dump(self.headers, f)
            os.replace(self.cache_path + ".new", self.cache_path)

    def included_headers(self, raw):
        paths = []
        for name in re.findall(r'^\s*#\s*include\s+"([^"]+)"', raw, flags=re.M):
            path = os.path.join(self.root, name)
            if os.path.isfile(path):
                paths.append(path)
        return paths

    def header(self, path):
        modified = os.stat(path).st_mtime_ns
        known = self.headers.get(path)
        if known is None or known[0] != modified:
            raw = read_source(path)
            known = (modified, self.included_headers(raw), namespace_scope_names(raw)[1])
            self.headers[path] = known
        return known

    def visible_names(self, includes):
        """Every namespace-scope name of the project headers included, transitively."""
        names, seen, pending = set(), set(), list(includes)
        while pending:
            path = pending.pop()
            if path in seen:
                continue
            seen.add(path)
            _, nested, declared = self.header(path)
            names |= declared
            pending.extend(nested)
        return names

    def source(self, path):
        """(file-local names, names visible from the headers) of a .cpp file."""
        raw = read_source(path)
        local, _ = namespace_scope_names(raw)
        return local, self.visible_names(self.included_headers(raw)) - local


def main():
    arguments = sys.argv[1:]
    cache_path = None
    if arguments[0] == "--cache":
        cache_path, arguments = arguments[1], arguments[2:]
    batch_size, sources = int(arguments[0]), arguments[1:]
    tree = SourceTree(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), cache_path)
    # Each batch: the file-local names of its files, the names their headers make visible,
    # and its files. A file joins the first batch in which none of its file-local names is
    # defined or visible and none of the batch's file-local names is visible to it.
    batches = []
    for path in sources:
        local, visible = tree.source(path)
        for batch_local, batch_visible, files in batches:
            if (len(files) < batch_size and not (batch_local & local)
                    and not (batch_visible & local) and not (batch_local & visible)):
                batch_local |= local
                batch_visible |= visible
                files.append(path)
                break
        else:
            batches.append((set(local), set(visible), [path]))
    for index, (_, _, files) in enumerate(batches):
        for path in files:
            print(f"{index}={path}")
    tree.save()


if __name__ == "__main__":
    main()
