#!/usr/bin/env python3
"""Checks that the source tree keeps its layers (run by CTest as SourceTreeLayers).

Each top-level folder is one layer; a file may include only headers of its own layer and of
the layers below it. tests/<folder>, bench/<folder> and fuzz/<folder> stand at the layer of
<folder> (they may also include tests/support and fuzz/support). Each folder with an
orso_library() is one library; its project includes and its CMake DEPS must not close a cycle
between libraries. The calculation core never includes Qt.

Usage: check_layers.py [source root]   (exit status 1 and one line per fault when broken)
"""
import os
import re
import sys

# Lowest first, as the README's layout table.
LAYERS = [
    "platform", "numerics", "settings", "distributions", "physics", "separator", "models",
    "transport", "montecarlo", "documents", "datasets",
    "plot", "dialogs", "commands", "tools", "app",
]
# Layers and folders that must not reach Qt.
CORE_LAYERS = set(LAYERS[:LAYERS.index("datasets") + 1])
QT_FOLDERS = ("platform/owl", "platform/http")
# Qt-free folders of the higher layers.
QT_FREE_FOLDERS = ("commands/core/",)

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
LIBRARY = re.compile(r"orso_library\(\s*(\w+)(.*?)\)", re.S)


def layer_of(path):
    """(layer index or None, kind, path within the layers) of a repository path; kind is
    'source', 'tests', 'bench' or 'fuzz'."""
    kind = "source"
    head, _, rest = path.partition("/")
    if head in ("tests", "bench", "fuzz") and "/" in rest:
        kind, path = head, rest
    layer = path.split("/")[0]
    return (LAYERS.index(layer) if layer in LAYERS else None), kind, path


def project_files(root):
    files = set()
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders if not s.startswith(".") and s != "build"]
        for name in names:
            if name.endswith(SOURCE_SUFFIXES):
                files.add(os.path.relpath(os.path.join(folder, name), root))
    return files


def resolve(include, including_file, files):
    for candidate in (os.path.join(os.path.dirname(including_file), include), include):
        candidate = os.path.normpath(candidate)
        if candidate in files:
            return candidate
    return None


def libraries(root):
    """Library name -> (folder, CMake DEPS that are our own libraries)."""
    found = {}
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = [s for s in subfolders if not s.startswith(".") and s != "build"]
        if "CMakeLists.txt" not in names or os.path.relpath(folder, root).startswith(("tests", "bench", "fuzz")):
            continue
        text = open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8").read()
        for name, arguments in LIBRARY.findall(text):
            deps = arguments.split("DEPS", 1)[1].split() if "DEPS" in arguments else []
            found[name] = (os.path.relpath(folder, root), [d for d in deps if d.startswith("orso_")])
    return found


def library_of(path, folders):
    """The library whose folder is the deepest one holding the path."""
    best = None
    for name, folder in folders.items():
        if (path.startswith(folder + "/") or folder == ".") and (best is None or len(folder) > len(folders[best])):
            best = name
    return best


def find_cycle(graph):
    """One cycle of the graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for successor in sorted(graph.get(node, ())):
            if state.get(successor) == "open":
                return stack[stack.index(successor):] + [successor]
            if successor not in state:
                cycle = visit(successor)
                if cycle:
                    return cycle
        state[node] = "done"
        stack.pop()
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def check(root):
    faults = []
    files = project_files(root)
    libs = libraries(root)
    folders = {name: folder for name, (folder, _) in libs.items()}
    graph = {name: set() for name in libs}

    for name, (folder, deps) in libs.items():
        own_layer = layer_of(folder)[0]
        for dep in deps:
            if dep not in libs:
                continue
            dep_layer = layer_of(libs[dep][0])[0]
            if own_layer is not None and dep_layer is not None and dep_layer > own_layer:
                faults.append(f"{folder}/CMakeLists.txt: {name} depends on {dep} of a higher layer")
            if dep != name:
                graph[name].add(dep)

    for path in sorted(files):
        own_layer, kind, logical = layer_of(path)
        own_library = library_of(path, folders) if kind == "source" else None
        core = (kind == "source" and own_layer is not None and LAYERS[own_layer] in CORE_LAYERS
                and not logical.startswith(QT_FOLDERS)) or (
                    kind == "source" and logical.startswith(QT_FREE_FOLDERS))
        text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
        for line_number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, include = match.groups()
            where = f"{path}:{line_number}"
            if bracket == "<":
                if core and re.match(r"Q[A-Za-z]|Qt", include):
                    faults.append(f"{where}: the calculation core includes Qt <{include}>")
                continue
            target = resolve(include, path, files)
            if target is None:
                continue
            if target.startswith(("tests/support/", "fuzz/support/")):
                continue
            target_layer, target_kind, _ = layer_of(target)
            if target_kind != "source" and kind == "source":
                faults.append(f"{where}: a source file includes the test file {target}")
            if own_layer is not None and target_layer is not None and target_layer > own_layer:
                faults.append(f"{where}: {LAYERS[own_layer]} includes {target} of the higher layer "
                              f"{LAYERS[target_layer]}")
            if own_library:
                target_library = library_of(target, folders)
                if target_library and target_library != own_library:
                    graph[own_library].add(target_library)

    cycle = find_cycle(graph)
    if cycle:
        faults.append("library cycle: " + " -> ".join(cycle))
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layer fault(s); the layers, lowest first: {', '.join(LAYERS)}")
        return 1
    print("Layers kept: " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
