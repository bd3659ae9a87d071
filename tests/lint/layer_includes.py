#!/usr/bin/env python3
"""Fails when a file of the product includes a header of a layer above its
own, or a host header outside the host layer. The layers are listed here,
once: each with the folders (or files) that make it, lowest first, and the
layers it stands on."""
import pathlib
import re
import sys

# (layer, the paths that belong to it, the layers below it that it may include)
LAYERS = [
    ("platform", ["platform/"], []),
    ("posix", ["platform/posix/"], ["platform"]),
    ("headless", ["platform/headless/"], ["platform", "posix"]),
    ("terminal", ["platform/terminal/"], ["platform", "posix"]),
    # What every window host shares, the SDL one and the Win32 one: the
    # options, the 4:3 fit, the snapshots' names.
    ("window shared", ["platform/window/window_options.h", "platform/window/window_scaling.h",
                       "platform/window/window_scaling.cpp", "platform/window/window_snapshot_name.h",
                       "platform/window/window_snapshot_name.cpp"], ["platform"]),
    ("window", ["platform/window/"], ["platform", "posix", "window shared"]),
    ("browser", ["platform/browser/"], ["platform"]),
    ("windows", ["platform/windows/"], ["platform", "window shared"]),
    ("runtime core", ["runtime/"], ["platform"]),
    ("screen", ["screen/"], ["platform", "runtime core"]),
    ("frame", ["frame/"], ["platform", "runtime core", "screen"]),
    ("app", ["app/"], ["platform", "posix", "headless", "terminal", "window shared", "window", "windows", "runtime core",
             "screen", "frame"]),
]
HOST_HEADERS = re.compile(r"#include\s*<(SDL[^>]*|chafa[^>]*|glib[^>]*|png\.h|termios\.h|windows\.h|shlobj\.h|zlib\.h)>")
INCLUDE = re.compile(r'#include\s*"([^"]+)"')


def layer_of(path):
    """The layer of a path inside the project: the longest matching prefix."""
    best = None
    for name, prefixes, _ in LAYERS:
        for prefix in prefixes:
            if path == prefix or (prefix.endswith("/") and path.startswith(prefix)):
                if best is None or len(prefix) > best[1]:
                    best = (name, len(prefix))
    return best[0] if best else None


def main(root):
    root = pathlib.Path(root)
    allowed = {name: set(below) | {name} for name, _, below in LAYERS}
    faults = []
    for file in sorted(root.glob("**/*")):
        relative = file.relative_to(root).as_posix()
        if file.suffix not in (".h", ".cpp") or relative.startswith(("tests/", "bench/", "fuzz/", "build")):
            continue
        own = layer_of(relative)
        if own is None:
            continue
        for number, line in enumerate(file.read_text().splitlines(), 1):
            included = INCLUDE.match(line.strip())
            if included:
                target = layer_of(included.group(1))
                if target is not None and target not in allowed[own]:
                    faults.append(f"{relative}:{number}: {own} includes {included.group(1)} of {target}")
            if HOST_HEADERS.match(line.strip()) and not relative.startswith("platform/"):
                faults.append(f"{relative}:{number}: a host header outside platform/: {line.strip()}")
    for fault in faults:
        print(fault)
    print(f"layer includes: {len(faults)} upward or host includes")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
