#!/usr/bin/env python3
"""Runs a command in a session of its own whose controlling terminal is a
new pseudo-terminal, its standard streams left as they are (redirected by
the caller): the program finds a terminal to draw on only through
/dev/tty. What it draws there is read as it comes, so that it never waits
on a full terminal, and kept in DRAWN. Ends with the command's status.
Standard library only.

  with_terminal.py DRAWN COMMAND [ARG...]
"""

import fcntl
import os
import sys
import termios

from pty_session import follow_run


def main():
    drawn_path, command = sys.argv[1], sys.argv[2:]
    main_side, side = os.openpty()
    pid = os.fork()
    if pid == 0:
        try:
            os.setsid()
            fcntl.ioctl(side, termios.TIOCSCTTY, 0)
            os.close(side)
            os.close(main_side)
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    # Kept open here too, so that the terminal stays up between the
    # program's own openings of it.
    drawn, status = follow_run(main_side, pid, lambda _output, _quiet: None, patience_s=None)
    os.close(side)
    with open(drawn_path, "wb") as out:
        out.write(drawn)
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main())
