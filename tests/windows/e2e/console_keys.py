#!/usr/bin/env python3
"""The Windows program's keys from the console under Wine, whose conhost.exe
makes the console of a pseudo-terminal: without a display the program
draws in memory and waits, asleep, for a key from the console; a key typed
then ends the run with status 0.

  console_keys.py PROGRAM   (a wrapper that runs the exe under Wine)

Nothing shows on the console while it waits, so the key is typed once the
run has had ample time to reach its wait (Wine's start included); typed
earlier it would still end the run, from the console's buffer: no time is
checked.
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from pty_session import follow_run, start_program  # noqa: E402

WAIT_REACHED_S = 8.0


def main():
    environment = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
    environment["VORDEL_DISPLAY"] = "none"
    main_side, side = os.openpty()
    pid = start_program(sys.argv[1], side, 0, environment)
    os.close(side)
    type_at = time.monotonic() + WAIT_REACHED_S
    typed = False

    def respond(_output, _quiet):
        nonlocal typed
        if typed or time.monotonic() < type_at:
            return None
        typed = True
        return b"x"

    _output, status = follow_run(main_side, pid, respond)
    os.close(main_side)
    failure = None
    if status is None:
        failure = "a key from the console did not end the run"
    elif not typed:
        failure = f"the run ended with {status} before a key was typed"
    elif status != 0:
        failure = f"the run ended with {status}, not status 0"
    if failure:
        print(f"FAIL: {failure}")
        return 1
    print("windows console keys: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
