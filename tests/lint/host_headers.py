#!/usr/bin/env python3
"""Fails when a file of the product outside platform/ includes a host
system's header (SDL, chafa, libpng, zlib, termios, Windows). Which layer may
include which is the build's to enforce: each library's include path shows
only its own headers and those of the layers it links."""
import pathlib
import re
import sys

HOST_HEADERS = re.compile(r"#include\s*<(SDL[^>]*|chafa[^>]*|glib[^>]*|png\.h|termios\.h|windows\.h|shlobj\.h|zlib\.h)>", re.IGNORECASE)
# What is not the product: it may include anything.
NOT_PRODUCT = ("tests/", "bench/", "fuzz/", "build", "platform/")


def main(root):
    root = pathlib.Path(root)
    faults = []
    for file in sorted(root.glob("**/*")):
        relative = file.relative_to(root).as_posix()
        if file.suffix not in (".h", ".cpp") or relative.startswith(NOT_PRODUCT):
            continue
        for number, line in enumerate(file.read_text().splitlines(), 1):
            if HOST_HEADERS.match(line.strip()):
                faults.append(f"{relative}:{number}: a host header outside platform/: {line.strip()}")
    for fault in faults:
        print(fault)
    print(f"host headers: {len(faults)} outside platform/")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
