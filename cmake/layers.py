#!/usr/bin/env python3
"""Checks every include of the product's code against the layers of the house.

A file may include files of its own layer and of the layers it stands on;
an include running up, an unknown layer, or two units including each other
in a loop (a unit is a file name without .h/.cpp) fails the build.
"""
import os
import re
import sys

# Layer: the layers it may use (besides itself). Longest folder prefix wins.
LAYERS = {
    "base": [],
    "base/win": ["base"],
    "ui/core": ["base"],
    "ui/style": ["base", "ui/core"],
    "ui/controls": ["base", "ui/core", "ui/style"],
    "ui/layout": ["base", "ui/core", "ui/style", "ui/controls"],
    "ui/form": ["base", "ui/core", "ui/style", "ui/controls", "ui/layout"],
    "ui/testing": ["base", "ui/core", "ui/style", "ui/controls", "ui/layout", "ui/form"],
    "ui/win": ["base", "base/win", "ui/core", "ui/style", "ui/controls", "ui/layout", "ui/form"],
}
TOOLKIT = list(LAYERS)
LAYERS["qx"] = TOOLKIT
LAYERS["payment"] = ["base", "base/win", "qx"]
LAYERS["forms"] = TOOLKIT + ["qx", "payment"]
LAYERS["app"] = TOOLKIT + ["qx", "payment", "forms"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
PORTABLE_FORBIDDEN = re.compile(r'^\s*#\s*include\s+<(windows|winuser|wingdi|winhttp|shellapi|objbase|oleacc)\.h>', re.M | re.I)


def layer_of(path):
    best = None
    for layer in LAYERS:
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def unit_of(path):
    return re.sub(r"\.(h|cpp)$", "", path)


def main(root):
    errors = []
    edges = {}
    for top in ("base", "ui", "qx", "payment", "forms", "app"):
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                mine = layer_of(path)
                if mine is None:
                    errors.append(f"{path}: in no layer")
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    text = f.read()
                if ".Win." not in name and PORTABLE_FORBIDDEN.search(text):
                    errors.append(f"{path}: a portable file includes a Windows header")
                for inc in INCLUDE.findall(text):
                    theirs = layer_of(inc)
                    if theirs is None:
                        continue  # the tests' own headers and generated files
                    if theirs != mine and theirs not in LAYERS[mine]:
                        errors.append(f"{path}: includes {inc} ({theirs} is not below {mine})")
                    if unit_of(inc) != unit_of(path):
                        edges.setdefault(unit_of(path), set()).add(unit_of(inc))
    errors += cycles(edges)
    for e in errors:
        print(f"layers: {e}", file=sys.stderr)
    return 1 if errors else 0


def cycles(edges):
    found, state = [], {}

    def visit(unit, stack):
        state[unit] = "open"
        stack.append(unit)
        for nxt in sorted(edges.get(unit, ())):
            if state.get(nxt) == "open":
                found.append("include loop: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[unit] = "done"

    for unit in sorted(edges):
        if unit not in state:
            visit(unit, [])
    return found


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
