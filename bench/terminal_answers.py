#!/usr/bin/env python3
"""What a terminal that never answers costs the automatic picture form: the
program runs on a pseudo-terminal that answers its device-attributes
question at once (as any terminal of the last decades does), and on one
that never answers (a bare serial line, a terminal of long ago), in turn,
round after round. For each: the time from the start to the first complete
frame that shows the prompt, and the time from a key to the end: typed at
once, and typed after a second and a half, as a user who looks at the
picture does (the end waits up to a second after its question for an
answer still on its way, so that none reaches the shell). The medians and
the silent side's ratios to the answered side are printed. Standard
library only.

  terminal_answers.py VORDEL [--rounds=20]
"""

import os
import select
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from pty_session import PROMPT, drawn, rest_of_run, start_program  # noqa: E402

DEVICE_ATTRIBUTES_QUERY = b"\x1b[c"
# A VT220-class terminal with nothing else to offer: the symbols are drawn.
ANSWER = b"\x1b[?62;22c"
PATIENCE_S = 30


# When the key is typed after the frame: at once, and as a user would.
KEY_DELAYS_S = (0.0, 1.5)


def one_run(vordel, answering, key_delay_s):
    """Gives (start to frame, key to end) in milliseconds."""

    environment = {key: value for key, value in os.environ.items()
                   if key not in ("TMUX", "STY", "DISPLAY", "WAYLAND_DISPLAY", "COLORTERM", "VORDEL_PICTURE")}
    environment.update(VORDEL_DISPLAY="terminal", TERM="xterm-256color")
    main_side, side = os.openpty()
    started = time.monotonic()
    pid = start_program(vordel, side, 0, environment)
    os.close(side)
    output = bytearray()
    answered = not answering
    framed = typed = None
    status = None
    until = started + PATIENCE_S
    while status is None and time.monotonic() < until:
        if select.select([main_side], [], [], 0.002)[0]:
            try:
                output += os.read(main_side, 1 << 20)
            except OSError:
                pass
        now = time.monotonic()
        if not answered and DEVICE_ATTRIBUTES_QUERY in output:
            answered = True
            os.write(main_side, ANSWER)
        if framed is None and drawn(output, PROMPT):
            framed = now
        if typed is None and framed is not None and now >= framed + key_delay_s:
            typed = now
            os.write(main_side, b"x")
        ended, _ = os.waitpid(pid, os.WNOHANG)
        if ended:
            status = now
    rest_of_run(main_side, pid, None if status is None else 0)
    os.close(main_side)
    if framed is None or status is None:
        sys.exit(f"the run {'answered' if answering else 'silent'} did not draw its prompt and end")
    return (framed - started) * 1000, (status - typed) * 1000


def main():
    vordel = sys.argv[1]
    rounds = next((int(a.split("=", 1)[1]) for a in sys.argv[2:] if a.startswith("--rounds=")), 20)
    sides = {"answered": True, "never answered": False}
    figures = {(name, delay): ([], []) for name in sides for delay in KEY_DELAYS_S}
    for _ in range(rounds):
        for (name, delay), (frames, ends) in figures.items():
            frame_ms, end_ms = one_run(vordel, sides[name], delay)
            frames.append(frame_ms)
            ends.append(end_ms)
    medians = {side: (statistics.median(f), statistics.median(e)) for side, (f, e) in figures.items()}
    print(f"{'terminal':16} {'key typed':>10} {'start to frame':>15} {'key to end':>11}   ({rounds} rounds, medians)")
    for (name, delay), (frame_ms, end_ms) in medians.items():
        print(f"{name:16} {delay:8.1f} s {frame_ms:12.1f} ms {end_ms:8.1f} ms")
    for delay in KEY_DELAYS_S:
        silent, answered = medians[("never answered", delay)], medians[("answered", delay)]
        print(f"never answered / answered, key after {delay:.1f} s: frame {silent[0] / answered[0]:.2f}, "
              f"end {silent[1] / answered[1]:.2f}")


if __name__ == "__main__":
    main()
