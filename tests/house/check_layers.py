#!/usr/bin/env python3
"""The layers' arrows point down: a product file includes its own layer or one below, from the
repository's top; a window includes no other window; the batch command stands on calc alone.
The CMake libraries link the same way. Prints each wrong include or link and fails.

Usage: check_layers.py SOURCE_DIR"""
import pathlib
import re
import sys

# Bottom to top; folders of the same rank are windows, which never include one another.
LAYERS = [["calc"], ["core"], ["kit"], ["printer"], ["report"],
          ["Impression", "formules", "Propos", "programme"], ["app"]]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
WINDOWS = set(LAYERS[5])
# Besides the layers: what a folder may include, whatever its rank.
APART = {"batch": {"calc", "batch"}, "assets": {"assets"}}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def allowed(source, target):
    if source in APART:
        return target in APART[source]
    if target not in RANK:
        return target == source
    if source in WINDOWS and target in WINDOWS:
        return source == target
    return RANK[target] <= RANK[source]


def check_includes(root):
    faults = []
    folders = set(RANK) | set(APART)
    for folder in sorted(folders):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8")
            for line, target in ((text.count("\n", 0, m.start()) + 1, m.group(1))
                                 for m in INCLUDE.finditer(text)):
                where = f"{path.relative_to(root)}:{line}"
                top = target.split("/")[0]
                if "/" not in target:
                    # Only generated headers (forms, moc output) go by bare names.
                    if any((root / f / target).exists() for f in folders):
                        faults.append(f'{where}: "{target}" is not named from the top')
                elif top in folders and not allowed(folder, top):
                    faults.append(f'{where}: {folder}/ includes "{target}"')
    return faults


def check_links(root):
    owner, links = {}, {}
    for cmake in sorted(root.glob("*/CMakeLists.txt")):
        folder = cmake.parent.name
        text = re.sub(r"#[^\n]*", "", cmake.read_text(encoding="utf-8"))
        for m in re.finditer(r"add_(?:library|executable)\(\s*([\w-]+)", text):
            owner[m.group(1)] = folder
        for m in re.finditer(r"target_link_libraries\(\s*([\w-]+)([^)]*)\)", text):
            links.setdefault(m.group(1), []).extend(re.findall(r"\bmensolin[\w-]*", m.group(2)))
    faults = []
    for target, deps in sorted(links.items()):
        source = owner.get(target)
        if source not in RANK and source not in APART:
            continue
        for dep in deps:
            folder = owner.get(dep)
            if folder and folder != "assets" and not allowed(source, folder):
                faults.append(f"{source}/CMakeLists.txt: {target} links {dep} ({folder}/)")
    return faults


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    faults = check_includes(root) + check_links(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
