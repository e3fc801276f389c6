#!/usr/bin/python3
"""Reads a running program over the desktop's accessibility bus (AT-SPI) and acts on it.

    atspi_probe.py PID STEP...

Steps, run in order:
    dump LABEL        print one JSON line {"dump": LABEL, "objects": [...]} listing every
                      showing object of the program: role, name, description, actions,
                      text, and the role of its parent
    press NAME        do the action "Press" of the showing push button called NAME
    wait NAME         wait (up to 15 s) until a showing object called NAME exists
    sleep SECONDS     let the program run
Exits 1 with a message on stderr when the program cannot be found or a step fails.
"""
import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def fail(message):
    print("atspi_probe: " + message, file=sys.stderr)
    sys.exit(1)


def find_application(pid, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    fail("no application with process id %d on the accessibility bus" % pid)


def showing(node):
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except Exception:
        return False


def walk(node, depth=0):
    """Every showing descendant (and the windows at the top, showing or not)."""
    if depth == 0:
        node.clear_cache()
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if depth == 0 or showing(child):
            yield child
            yield from walk(child, depth + 1)


def describe(node):
    actions = []
    try:
        action = node.get_action_iface()
        if action is not None:
            actions = [action.get_action_name(i) for i in range(action.get_n_actions())]
    except Exception:
        pass
    text = None
    try:
        iface = node.get_text_iface()
        if iface is not None:
            text = iface.get_text(0, -1)
    except Exception:
        pass
    parent = node.get_parent()
    return {
        "parent": parent.get_role_name() if parent is not None else "",
        "role": node.get_role_name(),
        "name": node.get_name() or "",
        "description": node.get_description() or "",
        "actions": actions,
        "text": text,
    }


def find(app, name, role=None):
    for node in walk(app):
        if node.get_name() == name and showing(node) and (role is None or node.get_role_name() == role):
            return node
    return None


def main():
    if len(sys.argv) < 3:
        fail("usage: atspi_probe.py PID STEP...")
    Atspi.set_timeout(5000, 15000)
    app = find_application(int(sys.argv[1]))
    # Without a main loop the client never hears of changes: read everything afresh.
    app.set_cache_mask(Atspi.Cache.NONE)
    steps = sys.argv[2:]
    i = 0
    while i < len(steps):
        step, argument = steps[i], steps[i + 1] if i + 1 < len(steps) else None
        i += 2
        if argument is None:
            fail("step %s needs an argument" % step)
        if step == "dump":
            objects = [describe(node) for node in walk(app)]
            print(json.dumps({"dump": argument, "objects": objects}, ensure_ascii=False), flush=True)
        elif step == "press":
            node = find(app, argument, "push button")
            if node is None:
                fail("no showing push button called %s" % argument)
            action = node.get_action_iface()
            names = [action.get_action_name(k) for k in range(action.get_n_actions())] if action else []
            if "Press" not in names:
                fail("the button %s has no Press action (%s)" % (argument, names))
            action.do_action(names.index("Press"))
        elif step == "wait":
            end = time.time() + 15
            while find(app, argument) is None:
                if time.time() > end:
                    fail("nothing called %s appeared" % argument)
                time.sleep(0.2)
        elif step == "sleep":
            time.sleep(float(argument))
        else:
            fail("unknown step " + step)


main()
