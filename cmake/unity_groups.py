#!/usr/bin/env python3
"""Splits the sources of one target into the batches of its unity build.

A unity build compiles a batch of .cpp files as one translation unit, so two files of a batch
must not define the same file-local name: a name in an anonymous namespace, a static function
or variable, a const or constexpr variable at namespace scope, a macro. This script reads each
file's file-local names and puts the files into batches of at most BATCH_SIZE files in which
no name is defined twice (first fit, in the order given). Two files may share a batch with
overloads of one function name when no call can take the one for the other: they differ in
their number of parameters, or each takes a type its own file defines; and with one alias
declared alike.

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


# Words that are no type by themselves: what follows them is part of the type, not a name.
TYPE_PREFIXES = ("", "const", "unsigned", "signed", "long", "short")


def parameter_types(parameters):
    """The parameter list of a function declaration without the parameters' names and default
    values: "(const Case& c, int n = 2)" gives "(const Case&,int)"."""
    types = []
    for parameter in re.split(r",(?![^<]*>)", parameters.strip()[1:-1]):
        parameter = " ".join(parameter.split("=")[0].split())
        named = re.fullmatch(r"(.*[\s&*>])([A-Za-z_]\w*)", parameter)
        type_words = named and named.group(1).strip()
        if named and named.group(2) not in KEYWORDS and type_words not in TYPE_PREFIXES:
            parameter = type_words
        types.append(parameter.replace(" &", "&").replace(" *", "*"))
    return "(" + ",".join(types) + ")"


def declared_name(statement):
    """The name a namespace-scope declaration or definition introduces and the key under which
    it collides in one translation unit, or None. Functions collide only with the same
    parameter types (other ones are overloads), aliases only with another type."""
    name = simple_declared_name(statement)
    if name is None:
        return None
    alias = re.match(r"\s*using\s+" + name + r"\s*=(.*)", statement, flags=re.S)
    if alias:
        return name, "using " + name + "=" + "".join(alias.group(1).split())
    function = re.search(r"\b" + name + r"\s*(\((?:[^()]|\([^()]*\))*\))\s*(?:const\s*)?(?:noexcept\s*)?(?:->.*)?$",
                         statement, flags=re.S)
    if function and not re.match(r"\s*(?:static\s+)?(?:constexpr|const)\b", statement):
        return name, name + parameter_types(function.group(1))
    return name, name


def simple_declared_name(statement):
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
    """(keys of the file-local names, all names) declared at namespace scope in a source text,
    with the enumerators of unscoped enumerations (declared_name gives the keys)."""
    local = set(re.findall(r"^\s*#\s*define\s+([A-Za-z_]\w*)", raw, flags=re.M))
    every = set(local)
    text = strip_comments_and_literals(raw)
    text = re.sub(r"^\s*#.*$", "", text, flags=re.M)  # preprocessor lines
    # A stack of the open scopes: "anon", "ns" (named namespace or the file), "enum" (the body
    # of an unscoped enumeration at namespace scope) or "block".
    scopes = ["ns"]
    statement_start = 0
    # Braces and semicolons within parentheses belong to an expression (a braced initialiser
    # or a lambda in a macro's arguments), not to the namespace's statements.
    parentheses = 0
    for m in re.finditer(r"[{};()]", text):
        token = m.group()
        if token in "()":
            parentheses = max(0, parentheses + (1 if token == "(" else -1))
            continue
        if parentheses:
            continue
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
    return mark_own_type_overloads(local), every


def mark_own_type_overloads(keys):
    """The keys with " own" after each function that takes a type the file defines itself: no
    other file's call can reach such an overload."""
    own_types = {key for key in keys if "(" not in key and not key.startswith("using ")}
    def marked(key):
        if "(" in key and own_types & set(IDENTIFIER.findall(key[key.index("("):])):
            return key + " own"
        return key
    return {marked(key) for key in keys}


MACRO_CALLS = re.compile(r"^\s*(?:[A-Z][A-Z0-9_]*\s*\((?:[^()]|\([^()]*\))*\)\s*)+")


def note_declaration(statement, scopes, local, every):
    """Adds the name of a namespace-scope declaration, to local too when it is file-local."""
    # A macro's call ends without a semicolon, as PRINT_CASE_AS_NAME(Case): the declaration
    # follows it.
    statement = MACRO_CALLS.sub("", statement)
    words = statement.split()
    if not words:
        return
    declared = declared_name(statement)
    if not declared:
        return
    name, key = declared
    every.add(name)
    internal = words[0] == "static" or (
        words[0] in ("const", "constexpr") and "inline" not in words and "extern" not in words
        and "(" not in statement.split("=")[0])
    if "anon" in scopes or internal:
        local.add(key)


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
        """(keys of the file-local names, names visible from the headers) of a .cpp file."""
        raw = read_source(path)
        local, _ = namespace_scope_names(raw)
        return local, self.visible_names(self.included_headers(raw)) - key_names(local)


def key_name(key):
    return re.match(r"(?:using )?(\w+)", key).group(1)


def key_names(keys):
    return {key_name(key) for key in keys}


def parameter_count(key):
    """The number of parameters of a function key, or None for a variadic one."""
    parameters = key[key.index("(") + 1:key.rindex(")")]
    if "..." in parameters:
        return None
    depth, count = 0, 1 if parameters else 0
    for character in parameters:
        if character in "<(":
            depth += 1
        elif character in ">)":
            depth -= 1
        elif character == "," and depth == 0:
            count += 1
    return count


def distinct_overloads(key, other):
    """Whether two file-local functions of one name are overloads that no call of either file
    can mistake: they differ in their number of parameters, or each takes a type of its own
    file."""
    if key.endswith(" own") and other.endswith(" own"):
        return key != other
    counts = parameter_count(key), parameter_count(other)
    return None not in counts and counts[0] != counts[1]


def keys_collide(keys, other_keys):
    """Whether two sets of file-local keys define a name twice: distinct overloads of a
    function and one alias declared twice alike do not."""
    for name in key_names(keys) & key_names(other_keys):
        mine = {key for key in keys if key_name(key) == name}
        others = {key for key in other_keys if key_name(key) == name}
        overloads = all("(" in key and "(" in other and distinct_overloads(key, other)
                        for key in mine for other in others)
        same_alias = all(key.startswith("using ") for key in mine | others) and mine == others
        if not (overloads or same_alias):
            return True
    return False


def main():
    arguments = sys.argv[1:]
    cache_path = None
    if arguments[0] == "--cache":
        cache_path, arguments = arguments[1], arguments[2:]
    batch_size, sources = int(arguments[0]), arguments[1:]
    tree = SourceTree(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), cache_path)
    # Each batch: the keys of its files' file-local names, the names their headers make
    # visible, and its files. A file joins the first batch in which none of its file-local
    # names is defined or visible and none of the batch's file-local names is visible to it.
    batches = []
    for path in sources:
        local, visible = tree.source(path)
        for batch_local, batch_visible, files in batches:
            if (len(files) < batch_size and not keys_collide(batch_local, local)
                    and not (batch_visible & key_names(local)) and not (key_names(batch_local) & visible)):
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
