#!/usr/bin/env python3
"""A paced drawing on a real terminal (a tmux pane of a server of its own,
braille symbols at 160 x 50, a dot for each pixel), at a multiple of the
8088's speed so that it takes seconds:
  drawn   part way the pane shows fewer lit dots than at the end, every one
          of them lit at the end too; the end shows the whole picture, the
          same as an unpaced run's, and so is the snapshot at the end; a key
          then ends the run with status 0;
  finish  Alt+End part way finishes the drawing at once, long before its
          modelled end (at the 8088's own speed), with the same whole picture;
  typed   a key typed during the drawing ends the wait as soon as the prompt
          is reached, with no key after it.
  paced_drawing.py VORDEL SCENARIO"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

VORDEL, SCENARIO = os.path.abspath(sys.argv[1]), sys.argv[2]
SOCKET = f"vordel-paced-{os.getpid()}"
PROMPT = "PRESS ANY KEY TO CONTINUE"
# 46.9 s on the 8088 by the model: 4.7 s at ten times its speed.
PACE = "8088:10"
MODELLED_S = 4.69
# 46.9 s: a finish within seconds is the key's, however loaded the machine.
SLOW_PACE = "8088:1"


def tmux(*arguments, check=True):
    return subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", *arguments], check=check,
                          capture_output=True, text=True).stdout


def capture():
    return tmux("capture-pane", "-p")


def dots(text):
    """The lit braille dots of a capture, by cell: {(row, column): bits}."""
    lit = {}
    for row, line in enumerate(text.split("\n")):
        for column, character in enumerate(line):
            if 0x2801 <= ord(character) <= 0x28FF:
                lit[(row, column)] = ord(character) - 0x2800
    return lit


def count(lit):
    return sum(bin(bits).count("1") for bits in lit.values())


def wait_for(condition, timeout_s):
    end = time.monotonic() + timeout_s
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return False


def run(work, pace):
    """Starts the program in the pane, with a snapshot at the end named by
    its pace; its status lands in work/status."""
    status = os.path.join(work, "status")
    snapshot = os.path.join(work, f"{pace or 'unpaced'}.png")
    command = (f"env TERM=xterm-256color VORDEL_PICTURE=braille {VORDEL} --display=terminal"
               f" --snapshot={snapshot} {'--pace=' + pace if pace else ''};"
               f" echo $? >{status}.part; mv {status}.part {status}")
    tmux("new-session", "-d", "-x", "160", "-y", "50", "-c", work, command)
    return status


def finished(status):
    return os.path.exists(status)


def whole_picture(work):
    """The picture an unpaced run shows, once its prompt is there."""
    status = run(work, None)
    if not wait_for(lambda: PROMPT in capture(), 10):
        sys.exit("FAIL: the unpaced run shows no prompt")
    picture = dots(capture())
    tmux("send-keys", "x")
    wait_for(lambda: finished(status), 10)
    os.remove(status)
    return picture


def prompt_cells(work):
    """The cells of the unpaced run's last screen that hold text."""
    status = run(work, None)
    wait_for(lambda: PROMPT in capture(), 10)
    lines = capture().split("\n")
    tmux("send-keys", "x")
    wait_for(lambda: finished(status), 10)
    os.remove(status)
    return {(row, column) for row, line in enumerate(lines) for column, character in enumerate(line)
            if character.strip() and not 0x2800 <= ord(character) <= 0x28FF}


def main():
    if shutil.which("tmux") is None:
        print("SKIP: tmux is not installed")
        return 77
    work = tempfile.mkdtemp()
    failures = []
    try:
        final = whole_picture(work)
        text_cells = prompt_cells(work)
        started = time.monotonic()
        status = run(work, SLOW_PACE if SCENARIO == "finish" else PACE)
        if SCENARIO == "drawn":
            # The first frame that shows points, however late a loaded
            # machine starts the run: the drawing is seconds long.
            wait_for(lambda: count(dots(capture())) > 0, MODELLED_S + 10)
            part = dots(capture())
            if not 0 < count(part) < count(final):
                failures.append(f"part way {count(part)} dots lit, at the end {count(final)}")
            # The prompt's cells hold its text at the end, not the points.
            stray = [cell for cell, bits in part.items() if bits & ~final.get(cell, 0) and cell not in text_cells]
            if stray:
                failures.append(f"{len(stray)} cells part way light dots the picture does not, as at {stray[0]}")
            if not wait_for(lambda: PROMPT in capture(), MODELLED_S + 10):
                failures.append("no prompt")
            if dots(capture()) != final:
                failures.append("the paced picture is not the unpaced one")
            if time.monotonic() - started < MODELLED_S - 0.5:
                failures.append(f"drawn in {time.monotonic() - started:.1f} s, before its modelled time")
            tmux("send-keys", "x")
            wait_for(lambda: finished(status), 10)
            with open(os.path.join(work, "unpaced.png"), "rb") as unpaced, \
                    open(os.path.join(work, f"{PACE}.png"), "rb") as paced:
                if unpaced.read() != paced.read():
                    failures.append("the paced run's snapshot is not the unpaced one's")
        elif SCENARIO == "finish":
            time.sleep(1.0)
            tmux("send-keys", "M-End")
            if not wait_for(lambda: PROMPT in capture(), 10):
                failures.append("Alt+End did not finish the drawing")
            elif dots(capture()) != final:
                failures.append("the finished picture is not the whole one")
            tmux("send-keys", "x")
        elif SCENARIO == "typed":
            time.sleep(1.0)
            tmux("send-keys", "x")
            if not wait_for(lambda: finished(status), MODELLED_S + 10):
                failures.append("the key typed during the drawing did not end the wait")
            elif time.monotonic() - started < MODELLED_S - 0.5:
                failures.append("the run ended before the drawing reached the prompt")
        if not wait_for(lambda: finished(status), 10):
            failures.append("the run did not end")
        elif open(status).read().strip() != "0":
            failures.append(f"status {open(status).read().strip()}")
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print(f"FAIL ({SCENARIO}): {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
