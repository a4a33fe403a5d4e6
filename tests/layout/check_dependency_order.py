#!/usr/bin/env python3
"""Checks that the sources include one another only down the subsystem order:
core <- materials <- engine <- equivk <- input <- reports, dxf <- shell <- windows <- programs,
and core <- draw <- reports.
Prints every include that runs the other way and exits 1 when there is one."""
import pathlib
import re
import sys

# Each headless folder and the folders below it that it may include (besides itself).
BELOW = {
    "core": [],
    "draw": ["core"],
    "materials": ["core"],
    "engine": ["core", "materials"],
    "equivk": ["core", "materials", "engine"],
    "input": ["core", "materials", "engine", "equivk"],
    "reports": ["core", "draw", "materials", "engine", "equivk", "input"],
    "dxf": ["core", "materials", "engine", "equivk", "input"],
    "shell": ["core", "draw", "materials", "engine", "equivk", "input", "reports", "dxf"],
}
HEADLESS = list(BELOW)
MAIN_WINDOW = "shell/ui"  # opens every other window

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+(?:/ui)?)/[^"]+"', re.MULTILINE)


def allowed(folder):
    if folder == "app":
        return None  # the programs sit on top of everything
    if folder.endswith("/ui"):
        windows = {f for f in ALL_FOLDERS if f.endswith("/ui")} if folder == MAIN_WINDOW else {folder}
        return set(HEADLESS) | windows
    return set(BELOW[folder]) | {folder}


def main(src):
    global ALL_FOLDERS
    src = pathlib.Path(src)
    files = [p for p in src.rglob("*") if p.suffix in (".h", ".cpp")]
    ALL_FOLDERS = {str(p.parent.relative_to(src)) for p in files}
    wrong = []
    for path in sorted(files):
        folder = str(path.parent.relative_to(src))
        if folder not in BELOW and folder != "app" and not folder.endswith("/ui"):
            wrong.append(f"{path}: folder {folder} has no place in the order")
            continue
        permitted = allowed(folder)
        if permitted is None:
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if target not in permitted:
                wrong.append(f"{path}: includes {target}/, which is above {folder}/")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
