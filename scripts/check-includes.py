#!/usr/bin/env python3
"""Compares every folder's includes with the rule its README states.

A README says what its folder includes from outside itself in a line
    Includes: `engine/`, `foundation/`, `fighters/WeaponType.h`.
(engine/README.md states one per module: "- Includes of engine/ui: `engine/core`, `engine/render`.").
A name ending in .h allows that header alone, any other name the folder below it; "nothing"
allows nothing. The check fails on an include the rule does not allow, on a name in the rule that
no include uses (the README must say what the folder really uses), on a folder with code and no
rule, and on any include that climbs out with "..".
Usage: check-includes.py SOURCE_DIR
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
TOP = {"engine", "foundation", "fighters", "match", "profile", "menus", "tutorial", "services", "content", "app"}
RULE = re.compile(r"^(?:- )?Includes(?: of ([\w/]+))?: (.*)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(header):
    parts = header.split("/")
    return "/".join(parts[:2]) if parts[0] == "engine" else parts[0]


rules = {}  # folder -> (README, allowed names)
for readme in sorted(root.glob("**/README.md")):
    rel = readme.parent.relative_to(root).as_posix()
    if rel.split("/")[0] not in TOP:
        continue
    lines = readme.read_text().splitlines()
    for i, line in enumerate(lines):
        m = RULE.match(line.strip())
        if not m:
            continue
        # The list runs on over the next lines up to its full stop.
        text = m.group(2)
        for more in lines[i + 1:]:
            if re.search(r"\.(\s|$)", text) or not more.strip() or more.startswith("- "):
                break
            text += " " + more.strip()
        text = re.split(r"\.(?:\s|$)", text)[0]
        names = re.findall(r"`([^`]+)`", text)
        rules[m.group(1) or rel] = (readme.relative_to(root), [n.rstrip("/") for n in names])

faults = []
folders = sorted({f"engine/{p.name}" for p in (root / "engine").iterdir() if p.is_dir()} | (TOP - {"engine"}))
for folder in folders:
    sources = sorted(p for p in (root / folder).rglob("*") if p.suffix in (".h", ".cpp"))
    if not sources:
        continue
    if folder not in rules:
        faults.append(f"{folder}/: no README line says what it includes")
        continue
    readme, allowed = rules[folder]
    used = set()
    for src in sources:
        text = src.read_text()
        for m in INCLUDE.finditer(text):
            header = m.group(1)
            line = text.count("\n", 0, m.start()) + 1
            where = f"{src.relative_to(root)}:{line}"
            if ".." in header.split("/"):
                faults.append(f'{where}: "{header}" climbs out of its folder')
                continue
            if header.split("/")[0] not in TOP or folder_of(header) == folder:
                continue
            hits = [n for n in allowed if header == n or header.startswith(n + "/")]
            if not hits:
                faults.append(f'{where}: "{header}" is not in what {readme} allows')
            used.update(hits)
    for name in allowed:
        if name not in used:
            faults.append(f"{readme}: {folder}/ is said to include `{name}`, but nothing does")

for fault in faults:
    print(fault)
print(f"{len(faults)} fault(s) in the includes of {len(rules)} folder rules")
sys.exit(1 if faults else 0)
