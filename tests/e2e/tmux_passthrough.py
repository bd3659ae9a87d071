#!/usr/bin/env python3
"""A kitty picture asked for inside a real tmux reaches the terminal tmux
runs in, through tmux's passthrough, when tmux allows passthrough, and
nothing of it does when tmux does not; so does a sixel picture in a tmux
that does not draw sixels itself (before 3.4). The bytes a tmux client
writes to its own terminal (a pseudo-terminal here) are read and looked at.
Standard library only.

  tmux_passthrough.py VORDEL
"""

import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

# How each picture's image begins, as the outer terminal must get it.
IMAGES = {"kitty": b"\x1b_Ga=T", "sixel": b"\x1bP0;1;0q"}
PATIENCE_S = 30


def run_case(vordel, form, allow, work):
    socket = f"vordel-passthrough-{os.getpid()}-{form}-{allow}"
    tmux = ["tmux", "-L", socket, "-f", "/dev/null"]
    ended = os.path.join(work, f"ended-{form}-{allow}")
    subprocess.run(tmux + ["new-session", "-d", "-x", "120", "-y", "40", "bash --norc --noprofile"], check=True)
    try:
        subprocess.run(tmux + ["set-option", "-g", "status", "off"], check=True)
        subprocess.run(tmux + ["set-option", "-g", "allow-passthrough", allow], check=True)
        pid, client = pty.fork()
        if pid == 0:
            os.environ["TERM"] = "xterm-256color"
            os.environ.pop("TMUX", None)
            os.execvp("tmux", tmux + ["attach"])
        seen = bytearray()

        def read_for(seconds, until=None):
            deadline = time.monotonic() + seconds
            while time.monotonic() < deadline:
                if until is not None and until(seen):
                    return True
                ready, _, _ = select.select([client], [], [], 0.1)
                if ready:
                    try:
                        seen.extend(os.read(client, 65536))
                    except OSError:
                        return until is not None and until(seen)
            return until is not None and until(seen)

        # The client is attached once it has drawn the pane.
        read_for(PATIENCE_S, lambda bytes_seen: len(bytes_seen) > 0)
        command = f"env VORDEL_DISPLAY=terminal {vordel} --picture={form}; touch {ended}"
        subprocess.run(tmux + ["send-keys", "-l", command], check=True)
        subprocess.run(tmux + ["send-keys", "Enter"], check=True)
        shown = read_for(PATIENCE_S if allow == "on" else 3, lambda bytes_seen: IMAGES[form] in bytes_seen)
        subprocess.run(tmux + ["send-keys", "x"], check=True)
        deadline = time.monotonic() + PATIENCE_S
        while not os.path.exists(ended) and time.monotonic() < deadline:
            read_for(0.1)
        return shown, os.path.exists(ended)
    finally:
        subprocess.run(tmux + ["kill-server"], stderr=subprocess.DEVNULL)


def main():
    if shutil.which("tmux") is None:
        print("SKIP: tmux is not installed")
        return 77
    vordel = os.path.abspath(sys.argv[1])
    version = subprocess.run(["tmux", "-V"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.(\d+)", version)
    forms = ["kitty"]
    # From 3.4 on tmux may draw sixels itself, and nothing goes through.
    if found and (int(found[1]), int(found[2])) < (3, 4):
        forms.append("sixel")
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for form in forms:
            for allow, expected in (("on", True), ("off", False)):
                shown, ended = run_case(vordel, form, allow, work)
                if shown != expected:
                    print(f"{form}, allow-passthrough {allow}: the image "
                          f"{'did not reach' if expected else 'reached'} the outer terminal")
                    failures += 1
                if not ended:
                    print(f"{form}, allow-passthrough {allow}: the program did not end on a key")
                    failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
