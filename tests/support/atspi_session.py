#!/usr/bin/python3
"""Drives the installed program through the accessibility bus, as a screen reader does.

Usage: atspi_session.py EXE STEP...   (run inside dbus-run-session, with DISPLAY set)
Steps: dump            every visible object: one JSON line {"step", "window", "role", "name",
                       "description", "actions"}
       press:NAME      runs the "press" action of the push button or link called NAME
       key:KEYSYM      sends one key to the program's newest X window (xdotool)
       focus           one JSON line with the role, name, description and text (the Text
                       interface's, or "") of the focused object
       wait:NAME       waits until a window called NAME is shown
       text:NAME       one JSON line {"step", "name", "text"}: the text of the object called NAME
       value:NAME      one JSON line {"step", "name", "value", "minimum", "maximum", "increment"}
                       from the Value interface of the object called NAME
       extents         (extents:ANYTHING alike) one JSON line per shown window {"step",
                       "window", "extents": [x, y, w, h]} on the screen, then {"step",
                       "xwindows": [[x, y, w, h]...]}: the program's visible X windows as
                       xwininfo reads them
       windows         {"step", "count"}: how many X windows of the program are visible
       listen          starts recording the value and description changes the program reports
       heard           {"step", "values": [name...], "descriptions": [[name, text]...]}: the
                       objects whose value changed since listen, once per change, and each
                       description that changed, with its new text (what Orca reads out when
                       the object has the focus)
       ended           waits for the program to end: {"step", "code"} (null if it still runs)
       pause           half a second in which nothing is asked: for the steps whose point is
                       that nothing happens after a key
       newjob:DIR      waits (20 s at most) until DIR holds a PDF it did not hold when the
                       driver started, so that a print is through before the program is ended:
                       {"step", "found"}
A step may end with #TAG, which only tells its lines apart from those of the same step.
A key step returns once the key is sent, before the program has read it: a step that reads
after a key waits for what it should read. MENSOLIN_ATSPI_AWAIT, a JSON object {step: value},
names it. The value is a text, the focused name or a count for the text, focus and windows
steps, or an object of fields the step's line must hold ({"name": ..., "text": ...} for focus,
{"values": [...]} for heard). Those steps poll until they read it (10 s at most) and print what
they read last; heard, without one, listens for a second. The program is started first and
ended at the end."""
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

exe, steps = sys.argv[1], sys.argv[2:]


def pdfs(folder):
    return {f for f in os.listdir(folder) if f.endswith(".pdf")} if os.path.isdir(folder) else set()


jobs_before = {s.partition("#")[0].partition(":")[2]: None for s in steps
               if s.startswith("newjob:")}
for folder in jobs_before:
    jobs_before[folder] = pdfs(folder)
awaited = json.loads(os.environ.get("MENSOLIN_ATSPI_AWAIT", "{}"))
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
program = subprocess.Popen([exe], env=env)


def application():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == program.pid and app.childCount:
                return app
        time.sleep(0.1)
    sys.exit("the program never showed on the accessibility bus")


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def walk(obj, window):
    for child in obj:
        if child is None or not showing(child):
            continue
        yield child, window
        yield from walk(child, window)


def objects():
    for window in application():
        if window is not None and showing(window):
            yield window, window.name
            yield from walk(window, window.name)


def describe(step, obj, window):
    action = obj.queryAction() if "Action" in pyatspi.listInterfaces(obj) else None
    names = [action.getName(i) for i in range(action.nActions)] if action else []
    return {"step": step, "window": window, "role": obj.getRoleName(), "name": obj.name,
            "description": obj.description, "actions": names}


def xwindows():
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                          capture_output=True, text=True).stdout.split()


def xgeometry(window):
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    value = {}
    for line in info.splitlines():
        key, _, rest = line.strip().partition(":")
        value[key] = rest.strip()
    return [int(value.get(k, "0")) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                            "Width", "Height")]


def named(name, interface):
    return next(o for o, _ in objects()
                if o.name == name and interface in pyatspi.listInterfaces(o))


heard = []
descriptions = []


def on_value_change(event):
    if event.source is not None:
        heard.append(event.source.name)


def on_description_change(event):
    # any_data does not carry the text through pyatspi here: the object's description is read
    # as the event is handled, while the focus (and so the announcement) has not moved.
    if event.source is not None:
        descriptions.append([event.source.name, event.source.description])


def text_of(obj):
    if "Text" not in pyatspi.listInterfaces(obj):
        return ""
    return obj.queryText().getText(0, -1)


def emit(record):
    print(json.dumps(record, ensure_ascii=False), flush=True)


def reads_awaited(step, record, value):
    """Whether a step's reading is the awaited one (or nothing is awaited of it)."""
    if step not in awaited:
        return True
    expected = awaited[step]
    if isinstance(expected, dict):
        return all(record.get(field) == want for field, want in expected.items())
    return value == expected


def emit_reading(step, read):
    """read() gives (record, value); polled until the reading is the awaited one."""
    record, value = read()
    deadline = time.time() + 10
    while not reads_awaited(step, record, value) and time.time() < deadline:
        time.sleep(0.05)
        record, value = read()
    emit(record)


def focused(step):
    found = [dict(describe(step, o, w), text=text_of(o)) for o, w in objects()
             if o.getState().contains(pyatspi.STATE_FOCUSED)]
    record = found[0] if found else {"step": step, "role": "", "name": ""}
    return record, record["name"]


def named_text(step, name):
    text = named(name, "Text").queryText().getText(0, -1)
    return {"step": step, "name": name, "text": text}, text


def window_count(step):
    count = len(xwindows())
    return {"step": step, "count": count}, str(count)


try:
    application()
    time.sleep(0.5)
    for step in steps:
        # "#..." at the end tags a step's lines apart from another of the same step.
        verb, _, arg = step.partition("#")[0].partition(":")
        if verb == "dump":
            for obj, window in objects():
                emit(describe(step, obj, window))
        elif verb == "press":
            target = next(o for o, _ in objects() if o.name == arg
                          and o.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK))
            action = target.queryAction()
            action.doAction(next(i for i in range(action.nActions) if action.getName(i).lower() == "press"))
        elif verb == "key":
            # No window manager gives the focus: hand it to the program's newest window.
            windows = xwindows()
            if windows:
                subprocess.run(["xdotool", "windowfocus", "--sync", windows[-1]], check=True)
            subprocess.run(["xdotool", "key", arg], check=True)
        elif verb == "pause":
            time.sleep(0.5)
        elif verb == "newjob":
            deadline = time.time() + 20
            while not pdfs(arg) - jobs_before[arg] and time.time() < deadline:
                time.sleep(0.05)
            emit({"step": step, "found": bool(pdfs(arg) - jobs_before[arg])})
        elif verb == "focus":
            emit_reading(step, lambda: focused(step))
        elif verb == "wait":
            deadline = time.time() + 10
            while not any(o.name == arg for o, w in objects() if o.getRoleName() in ("frame", "window", "filler", "dialog") and w == o.name):
                if time.time() > deadline:
                    sys.exit("no window " + arg)
                time.sleep(0.1)
        elif verb == "text":
            emit_reading(step, lambda: named_text(step, arg))
        elif verb == "value":
            value = named(arg, "Value").queryValue()
            emit({"step": step, "name": arg, "value": value.currentValue,
                  "minimum": value.minimumValue, "maximum": value.maximumValue,
                  "increment": value.minimumIncrement})
        elif verb == "extents":
            for window in application():
                if window is not None and showing(window):
                    box = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    emit({"step": step, "window": window.name,
                          "extents": [box.x, box.y, box.width, box.height]})
            emit({"step": step, "xwindows": [xgeometry(w) for w in xwindows()]})
        elif verb == "listen":
            pyatspi.Registry.registerEventListener(on_value_change,
                                                   "object:property-change:accessible-value")
            pyatspi.Registry.registerEventListener(
                on_description_change, "object:property-change:accessible-description")
            # The program learns of the listener through the registry before it reports.
            time.sleep(0.5)
        elif verb == "heard":
            # The events wait on the bus until the loop runs: it runs until what is awaited has
            # come, or for a second when nothing is.
            def record():
                return {"step": step, "values": heard, "descriptions": descriptions}
            started = time.time()

            def check():
                done = (reads_awaited(step, record(), None) if step in awaited
                        else time.time() - started >= 1) or time.time() - started >= 10
                if done:
                    pyatspi.Registry.stop()
                return not done
            GLib.timeout_add(50, check)
            pyatspi.Registry.start()
            emit(record())
        elif verb == "windows":
            emit_reading(step, lambda: window_count(step))
        elif verb == "ended":
            try:
                code = program.wait(10)
            except subprocess.TimeoutExpired:
                code = None
            emit({"step": step, "code": code})
        else:
            sys.exit("unknown step " + step)
finally:
    program.terminate()
    program.wait(10)
