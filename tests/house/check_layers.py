#!/usr/bin/env python3
"""The layers' arrows point down: a product file includes its own layer or one below, from the
repository's top; a window includes no other window; the batch command stands on calc alone and
the printing layer on Qt and libcups alone. The CMake libraries link the same way. The ranges of
heights and weights are written in calc/MeasurementRanges.h and the main window's form only, and
the form's spin limits are that header's window range. Prints each fault and fails.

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
# printer/ sits above kit in the order the libraries are built, but stands on Qt and libcups
# alone: the sheet's report toolkit reaches it, it reaches nothing of the program.
APART = {"batch": {"calc", "batch"}, "assets": {"assets"}, "printer": {"printer"}}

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


PRODUCT = ["app", "batch", "calc", "core", "kit", "programme", "printer", "report", "Impression",
           "formules", "Propos"]
RANGES_HEADER = "calc/MeasurementRanges.h"
# A bound of the ranges written out: 250 or 200 as an integer, in code or in a text, or 30 next to
# a height. A decimal (200.0) is some other quantity.
RANGE_LITERAL = re.compile(r"(?<![\w.])(?:250|200)(?![\w.])|(?<![\w.])30(?![\w.]).*\bcm\b")
# The same numbers meaning something else, each named where it is.
NOT_A_RANGE = {
    "kit/TChart.h": re.compile(r"sizeHint\(\)"),
    "printer/JobReaper.cpp": re.compile(r"\bkPause\{250\}"),
}


def check_range_literals(root):
    faults = []
    for folder in PRODUCT:
        for path in sorted((root / folder).rglob("*")):
            name = path.relative_to(root).as_posix()
            if path.suffix not in (".h", ".cpp") or name == RANGES_HEADER:
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                code = line.split("//")[0]
                if RANGE_LITERAL.search(code) and not (name in NOT_A_RANGE
                                                       and NOT_A_RANGE[name].search(code)):
                    faults.append(f"{name}:{number}: a bound of the heights or weights written "
                                  f"out, not taken from {RANGES_HEADER}: {line.strip()}")
    return faults


def check_form_limits(root):
    ranges = (root / RANGES_HEADER).read_text(encoding="utf-8")
    form = (root / "programme/Tprogramform.ui").read_text(encoding="utf-8")
    faults = []
    for field, constant in (("EDITTAILLE", "kWindowTaille"), ("EDITPOIDS", "kWindowPoids")):
        m = re.search(rf"\b{constant}\{{\s*(-?\d+)\s*,\s*(-?\d+)\s*\}}", ranges)
        if not m:
            faults.append(f"{RANGES_HEADER}: {constant} not found")
            continue
        widget = re.search(rf'<widget [^>]*name="{field}">(.*?)</widget>', form, re.S)
        limits = {}
        for prop in ("minValue", "maxValue"):
            v = widget and re.search(rf'<property name="{prop}">\s*<number>(-?\d+)</number>',
                                     widget.group(1))
            limits[prop] = int(v.group(1)) if v else None
        want = {"minValue": int(m.group(1)), "maxValue": int(m.group(2))}
        if limits != want:
            faults.append(f"programme/Tprogramform.ui: {field} {limits}, but {constant} is "
                          f"{{{want['minValue']}, {want['maxValue']}}}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    faults = (check_includes(root) + check_links(root) + check_range_literals(root)
              + check_form_limits(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
