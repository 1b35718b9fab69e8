"""What the end-to-end readers share: the running program's objects on the accessibility bus,
read as a screen reader reads them, and the failure report.

Call attach(pid) first; every function then reads that program.
"""
import collections
import sys
import time

import pyatspi
from gi.repository import GLib

_pid = None

LAYERS = {"1段目": 1, "2段目": 2}

Item = collections.namedtuple("Item", "acc role name description box parent_role")


def attach(pid):
    global _pid
    _pid = pid


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def layer(card):
    """A card's layer, from its description: the layer, then whether it can be taken now."""
    return LAYERS.get(card.description.split("、")[0])


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == _pid:
            return app
    return None


def extents(acc):
    try:
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return None
    return (box.x, box.y, box.width, box.height)


def showing():
    """Every object the program reports as showing, in tree order (hidden branches skipped)."""
    items = []

    def walk(acc, parent_role):
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
                continue
            role = child.getRoleName()
            items.append(Item(child, role, child.name, child.description, extents(child), parent_role))
            walk(child, role)

    app = application()
    if app is not None:
        walk(app, "application")
    return items


def wait_for(what, find, seconds=15):
    """Polls the tree until find(items) gives something; returns it."""
    end = time.monotonic() + seconds
    while True:
        try:
            found = find(showing())
        except Exception:  # an object may go away while it is read
            found = None
        if found:
            return found
        if time.monotonic() > end:
            fail(f"timed out waiting for {what}")
        time.sleep(0.2)


def one(items, **want):
    hits = [it for it in items if all(getattr(it, k) == v for k, v in want.items())]
    return hits[0] if len(hits) == 1 else None


def cards(items):
    return [it for it in items if it.role == "push button" and it.parent_role == "canvas"]


def idiom_list(items):
    """Stage 1's ten idioms, read from the label that lists them in the preview."""
    for it in items:
        words = it.name.split()
        if it.role == "label" and len(words) == 10 and all(len(w) == 4 for w in words):
            return words
    return None


def listen(seconds):
    """Lets the bus hand over the events that arrived meanwhile."""
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
