#!/usr/bin/env python3
"""A display server that takes connections and never says a word, as a hung
one does. Usage: silent_x_server.py local|tcp NAME_FILE [welcome]. It
listens on the first free display number from 100 up (local: the socket
/tmp/.X11-unix/X<n>; tcp: 127.0.0.1, port 6000 + n), writes the display's
name (":n" or "127.0.0.1:n") into NAME_FILE, then holds every connection
until it is ended. With "welcome" it answers each connection's setup with
the head of an acceptance and nothing more, and hangs up: a probe is let
in, the X library cannot go on. Standard library only."""

import os
import signal
import socket
import sys

FIRST_NUMBER = 100
LOCAL_FOLDER = "/tmp/.X11-unix"


def free_local(number):
    """The socket of a display number no server uses, in the file system or
    in the abstract namespace (which the X library tries first)."""
    path = f"{LOCAL_FOLDER}/X{number}"
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.bind("\0" + path)
    except OSError:
        return None
    finally:
        probe.close()
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        listener.bind(path)
    except OSError:
        listener.close()
        return None
    return listener, path, f":{number}"


def free_tcp(number):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    try:
        listener.bind(("127.0.0.1", 6000 + number))
    except OSError:
        listener.close()
        return None
    return listener, None, f"127.0.0.1:{number}"


def main():
    kind, name_file = sys.argv[1], sys.argv[2]
    if kind == "local":
        os.makedirs(LOCAL_FOLDER, mode=0o1777, exist_ok=True)
    take = free_local if kind == "local" else free_tcp
    for number in range(FIRST_NUMBER, FIRST_NUMBER + 500):
        taken = take(number)
        if taken:
            break
    else:
        sys.exit("no free display number")
    listener, path, display = taken

    def end(*_):
        if path:
            os.unlink(path)
        sys.exit(0)

    signal.signal(signal.SIGTERM, end)
    signal.signal(signal.SIGINT, end)
    listener.listen(16)
    with open(name_file + ".part", "w") as out:
        out.write(display + "\n")
    os.rename(name_file + ".part", name_file)
    welcome = sys.argv[3:] == ["welcome"]
    held = []
    while True:
        connection, _ = listener.accept()
        if welcome:
            try:
                connection.recv(4096)
                connection.sendall(bytes([1, 0, 11, 0, 0, 0, 0, 0]))
            except OSError:
                pass
            connection.close()
        else:
            held.append(connection)


if __name__ == "__main__":
    main()
