#!/usr/bin/env python3
"""The key tables that users read, the README's, the manual page's and the program's --help,
against the main window's own: every command key of Tprogramform::commandKeys() is in both, on the line of its command, and
neither lists a command key (a function key or a key with Ctrl, Alt or Maj) the window does not
bind. Keys that act inside a field or a sheet (Haut, Page bas, Échap, Tab) are the controls' own
and are not compared. Prints each difference and fails.

Usage: check_keys.py SOURCE_DIR [PROGRAM]   (with PROGRAM, its --help as well)"""
import importlib.util
import pathlib
import re
import shlex
import subprocess
import sys
import xml.etree.ElementTree as ET

# How the French desktop writes Qt's modifiers and keys.
MODIFIERS = {"CTRL": "Ctrl", "ALT": "Alt", "SHIFT": "Maj"}
KEYS = {"Return": "Entrée", "Enter": "Entrée", "Escape": "Échap"}
COMMAND_KEY = re.compile(r"^(?:(?:Ctrl|Alt|Maj)\+.+|F\d+)$")
# A field's command is named by what it reaches.
FIELDS = {"EDITTAILLE": "taille", "EDITPOIDS": "poids"}


def key_name(sequence):
    parts = [p.strip() for p in sequence.split("|")]
    mods = [MODIFIERS[p.removeprefix("Qt::")] for p in parts if p.removeprefix("Qt::") in MODIFIERS]
    keys = [p.removeprefix("Qt::Key_") for p in parts if p.startswith("Qt::Key_")]
    if len(keys) != 1 or len(mods) + 1 != len(parts):
        raise ValueError(f"a key sequence this check cannot read: {sequence}")
    order = [m for m in ("Ctrl", "Alt", "Maj") if m in mods]
    return "+".join(order + [KEYS.get(keys[0], keys[0])])


def window_keys(root):
    """{key: object} from the table in programme/Tprogramform.cpp."""
    source = (root / "programme/Tprogramform.cpp").read_text(encoding="utf-8")
    body = re.search(r"Tprogramform::commandKeys\(\)\s*\{(.*?)return keys;", source, re.S)
    if not body:
        raise ValueError("programme/Tprogramform.cpp: no commandKeys() table")
    table = {}
    for entry in re.finditer(r'\{\s*"(\w+)",\s*\{(.*?)\},\s*&Tprogramform::\w+\s*\}',
                             body.group(1), re.S):
        for sequence in re.findall(r"QKeySequence\(([^)]*)\)", entry.group(2)):
            table[key_name(sequence)] = entry.group(1)
    if not table:
        raise ValueError("programme/Tprogramform.cpp: commandKeys() lists no key")
    return table


def command_words(root):
    """What a user reads for each object of the table: an icon's caption, a field's noun."""
    found = importlib.util.spec_from_file_location("form_objects", root / "scripts/form-objects.py")
    forms = importlib.util.module_from_spec(found)
    found.loader.exec_module(forms)
    widgets = [forms.Widget(e) for e in ET.parse(root / "programme/Tprogramform.ui").iter("widget")]
    words = dict(FIELDS)
    for widget in widgets:
        if widget.cls == "ClickableImage":
            below = forms.caption_below(widget, widgets)
            if below is not None:
                words[widget.name] = below.string("caption")
    return words


def readme_rows(root):
    """[(keys, effect)] of the README's table headed "| Touche | Effet |"."""
    lines = (root / "README.md").read_text(encoding="utf-8").splitlines()
    start = next(i for i, line in enumerate(lines) if re.match(r"\s*\| Touche \| Effet \|", line))
    rows = []
    for line in lines[start + 2:]:
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not line.strip().startswith("|") or len(cells) != 2:
            break
        rows.append(([k.strip() for k in cells[0].split(",")], cells[1]))
    return rows


def manual_rows(root):
    """[(keys, effect)] of the manual page's TOUCHES section (.TP, the keys, their effect)."""
    text = (root / "packaging/mensolin.1").read_text(encoding="utf-8")
    section = re.search(r"^\.SH TOUCHES\n(.*?)^\.SH ", text, re.S | re.M).group(1)
    rows = []
    for item in section.split(".TP\n")[1:]:
        head, _, effect = item.partition("\n")
        words = shlex.split(re.sub(r"^\.BR?\s+", "", head))
        rows.append(([w for w in words if w.strip(", ")], effect.replace("\n", " ")))
    return rows


def help_rows(program):
    """[(keys, effect)] of the lines under "Touches de la fenêtre :" in PROGRAM --help."""
    run = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30,
                         check=True)
    lines = run.stdout.splitlines()
    start = lines.index("Touches de la fenêtre :")
    rows = []
    for line in lines[start + 1:]:
        m = re.match(r"^  (\S.*?)\s{2,}(\S.*)$", line)
        if not m:
            break
        rows.append(([k.strip() for k in m.group(1).split(",")], m.group(2)))
    return rows


def compare(name, rows, table, words):
    faults = []
    listed = {}
    for keys, effect in rows:
        for key in keys:
            listed[key] = effect
    for key, obj in table.items():
        if key not in listed:
            faults.append(f"{name}: {key} ({obj}) is not in its key table")
        elif words.get(obj) and words[obj].lower() not in listed[key].lower():
            faults.append(f'{name}: {key} is said to do "{listed[key]}", not "{words[obj]}"')
    for key in listed:
        if COMMAND_KEY.match(key) and key not in table:
            faults.append(f"{name}: {key} is in its key table, but the window binds no such key")
    return faults


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    table = window_keys(root)
    words = command_words(root)
    faults = (compare("README.md", readme_rows(root), table, words)
              + compare("packaging/mensolin.1", manual_rows(root), table, words))
    if len(sys.argv) > 2:
        faults += compare("mensolin --help", help_rows(sys.argv[2]), table, words)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
