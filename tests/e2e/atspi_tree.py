#!/usr/bin/python3
# What a screen reader sees of a running program through AT-SPI, for the
# end-to-end tests: the program is found on the accessibility bus by its
# process id.
#
#   atspi_tree.py tree PID      prints the program's tree, one object a line
#   atspi_tree.py listen PID    prints "ready" once listening, then each event
#                               the program sends that a screen reader speaks
#                               on, one a line, until standard input closes
#
# Each line is a JSON object: for the tree "depth", "role", "name",
# "description", "states", "extents" (x, y, width, height on the screen) and
# "value" (a number, or null); for an event "type", "detail1", "role", "name".
import json
import sys

import pyatspi
from gi.repository import GLib

# The events a screen reader such as Orca speaks on for what the program shows.
EVENTS = [
    "object:state-changed:showing",
    "object:property-change:accessible-name",
    "object:property-change:accessible-value",
]
FIND_TIMEOUT_S = 20


def program(pid):
    # The program registers a moment after its window shows.
    deadline = GLib.get_monotonic_time() + FIND_TIMEOUT_S * 1000000
    while GLib.get_monotonic_time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        GLib.usleep(100000)
    sys.exit("no program with process id %d on the accessibility bus" % pid)


def described(acc, depth):
    try:
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        extents = None
    try:
        value = acc.queryValue().currentValue
    except NotImplementedError:
        value = None
    return {
        "depth": depth,
        "role": acc.getRoleName(),
        "name": acc.name,
        "description": acc.description,
        "states": sorted(pyatspi.stateToString(s) for s in acc.getState().getStates()),
        "extents": extents,
        "value": value,
    }


def print_tree(acc, depth=0):
    print(json.dumps(described(acc, depth), ensure_ascii=False))
    for index in range(acc.childCount):
        child = acc.getChildAtIndex(index)
        if child is not None:
            print_tree(child, depth + 1)


def listen(pid):
    def heard(event):
        try:
            if event.host_application.get_process_id() != pid:
                return
            role, name = event.source.getRoleName(), event.source.name
        except Exception:  # the source went meanwhile
            return
        line = {"type": event.type, "detail1": event.detail1, "role": role, "name": name}
        print(json.dumps(line, ensure_ascii=False), flush=True)

    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    # Asked after registering: once the program answers, it has been told
    # that someone listens, and sends these events from now on.
    program(pid)
    print("ready", flush=True)

    def input_closed(*_):
        pyatspi.Registry.stop()
        return False

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_HUP | GLib.IO_IN, input_closed)
    pyatspi.Registry.start()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("tree", "listen"):
        sys.exit("usage: atspi_tree.py tree|listen PID")
    pid = int(sys.argv[2])
    if sys.argv[1] == "tree":
        print_tree(program(pid))
    else:
        listen(pid)


main()
