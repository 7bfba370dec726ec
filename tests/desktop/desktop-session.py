#!/usr/bin/python3
# The program as today's Linux desktops run it: a Wayland client of a headless compositor (no X11
# to fall back on), seen and driven through the accessibility bus as a screen reader sees it.
#   desktop-session.py wayland FYLO     start, open the About box and close it, quit: three
#                                       times, and the settings' Position is as it was
#   desktop-session.py accessible FYLO  walk every window (main window, its pop-up menu,
#                                       Statistics, help, group list, a dialog): no control
#                                       without a name, no window exposed as a filler
# Run under a private session bus (dbus-run-session). Exits 77 when no compositor can start here.
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
SETTINGS = """[Data]
FileName={catalog}
CatType=0
[Options]
ByGroup=0
Toolbar=1
Header=1
Statusbar=1
Hints=1
SavePos=1
[Position]
Top=120
Left=210
Height=520
Width=710
"""
ROWS = ["README   TXT DOC", "LETTER   TXT DOC", "SETUP    EXE PRG", "PICTURE  BMP IMG"]
GROUPS = ["DOC Documents", "PRG Programs", "IMG Pictures"]

# Roles a user operates or reads, each of which must say what it is.
NAMED_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box", "list",
               "list item", "table", "tree table", "text", "entry", "menu item", "check menu item",
               "menu", "page tab", "slider", "spin button", "tool bar", "status bar", "scroll bar"}
WINDOW_ROLES = {"frame", "window", "dialog", "alert", "file chooser"}
# Parts whose name is the text they hold or that stand for their parent's name.
UNNAMED_OK = {"scroll bar", "text", "entry", "list item"}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start_compositor(runtime):
    weston = shutil.which("weston")
    if not weston:
        print("SKIP: weston is not installed")
        sys.exit(SKIP)
    log = open(os.path.join(runtime, "weston.log"), "w")
    proc = subprocess.Popen([weston, "--backend=headless-backend.so", "--use-pixman", "--socket=fylo-test",
                             "--width=1280", "--height=1024", "--idle-time=0"],
                            env=dict(os.environ, XDG_RUNTIME_DIR=runtime), stdout=log, stderr=log)
    for _ in range(100):
        if os.path.exists(os.path.join(runtime, "fylo-test")):
            return proc
        if proc.poll() is not None:
            break
        time.sleep(0.1)
    proc.kill()
    print("SKIP: weston cannot start here: " + open(log.name).read()[-400:])
    sys.exit(SKIP)


def accessibility_bus_ready():
    # The accessibility bus and its registry start on first use. A program that looks for them while
    # they are still starting (a busy machine) is never seen, so the test starts them first.
    import pyatspi
    end = time.time() + 60
    while time.time() < end:
        try:
            pyatspi.Registry.getDesktop(0).childCount
            return
        except Exception:
            time.sleep(0.2)
    fail("the accessibility registry did not start")


class Session:
    def __init__(self, program, reuse=None):
        # reuse: the folder of a session whose compositor, program copy and files are already made.
        self.dir = reuse or tempfile.mkdtemp(prefix="fylo-session-")
        self.runtime = os.path.join(self.dir, "run")
        self.program = os.path.join(self.dir, "fylo")
        self.settings = os.path.join(self.dir, "fylo.INI")
        self.proc = None
        self.compositor = None
        if reuse:
            return
        os.mkdir(self.runtime, 0o700)
        self.compositor = start_compositor(self.runtime)
        # The settings file lives beside the executable: a copy of it in the folder of the test.
        shutil.copy(program, self.program)
        self.catalog = os.path.join(self.dir, "cat.fya")
        with open(self.catalog, "w", newline="") as f:
            f.write("".join(r + "\r\n" for r in ROWS))
        with open(os.path.join(self.dir, "cat.fyg"), "w", newline="") as f:
            f.write("".join(g + "\r\n" for g in GROUPS))
        with open(self.settings, "w", newline="") as f:
            f.write(SETTINGS.format(catalog=self.catalog).replace("\n", "\r\n"))

    def position(self):
        with open(self.settings, newline="") as f:
            text = f.read()
        return text[text.index("[Position]") + len("[Position]"):].split("[")[0].split()

    def start(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="fylo-test", XDG_RUNTIME_DIR=self.runtime,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8")
        env.pop("LC_ALL", None)
        self.log = open(os.path.join(self.dir, "fylo.log"), "a")
        accessibility_bus_ready()
        self.proc = subprocess.Popen([self.program], env=env, stdout=self.log, stderr=self.log)
        app = self.find_application()
        if app is None:
            fail("the program never appeared on the accessibility bus: " + open(self.log.name).read()[-600:])
        return app

    def find_application(self):
        import pyatspi
        # A program built with the sanitizers, on a machine busy with other tests, can take
        # many seconds to show its first window.
        for tick in range(450):
            if self.proc.poll() is not None:
                fail("the program ended at its start: " + open(self.log.name).read()[-600:])
            desktop = pyatspi.Registry.getDesktop(0)
            if tick % 20 == 19:
                # The desktop's list of programs is kept from the registry's signals; one missed
                # under load would hide the program, so the list is asked for again now and then.
                try:
                    desktop.clear_cache()
                except Exception:
                    pass
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app and app.get_process_id() == self.proc.pid and app.childCount > 0:
                        return app
                except Exception:
                    pass
            time.sleep(0.1)
        return None

    def wait_end(self):
        try:
            self.proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            fail("the program did not end when asked to")

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
        if self.compositor:
            self.compositor.send_signal(signal.SIGTERM)
            self.compositor.wait()
            shutil.rmtree(self.dir, ignore_errors=True)


def role(node):
    return node.getRoleName()


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role_name, name, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        for node, _ in walk(root):
            if role(node) == role_name and node.name == name:
                return node
        time.sleep(0.1)
    return None


def press(node):
    """Does the node's first action. A command that opens a modal dialog answers only once the
    dialog is closed: the answer is not waited for."""
    from gi.repository import Atspi, GLib
    action = node.queryAction()
    if action.nActions == 0:
        fail("%s %r has no action" % (role(node), node.name))
    Atspi.set_timeout(1000, -1)
    try:
        action.doAction(0)
    except GLib.Error:
        pass
    finally:
        Atspi.set_timeout(-1, -1)


def choose_menu_item(app, name):
    item = find(app, "menu item", name)
    if item is None:
        fail("no menu item %r" % name)
    press(item)


def wayland_start(folder, number):
    # One start of a session made by wayland(): open the About box and close it, quit.
    session = Session(None, reuse=folder)
    try:
        app = session.start()
        choose_menu_item(app, "About...")
        box = find(app, "dialog", "About this program")
        if box is None:
            fail("the About box did not open (start %s)" % number)
        press(find(box, "push button", "OK"))
        choose_menu_item(app, "Exit")
        session.wait_end()
    finally:
        session.close()


def wayland(program):
    session = Session(program)
    try:
        before = session.position()
        for start in range(3):
            # Each start on a session bus of its own. On a busy machine, about one start in ten runs
            # normally (gdb shows it idle in its event loop) but is never listed by the
            # accessibility registry, whatever the bus; such a start is killed, which writes no
            # settings, and made once more, twice at most.
            for attempt in range(3):
                done = subprocess.run([shutil.which("dbus-run-session"), "--", sys.executable,
                                       os.path.abspath(__file__), "wayland-start", session.dir, str(start + 1)],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                if done.returncode == 0:
                    break
                if "never appeared on the accessibility bus" not in done.stdout or attempt == 2:
                    fail("start %d: %s" % (start + 1, done.stdout[-1500:]))
                print("start %d was not listed on the accessibility bus; made again" % (start + 1))
            after = session.position()
            if after != before:
                fail("start %d changed the settings' Position from %s to %s" % (start + 1, before, after))
        print("ok: three Wayland starts kept Position " + " ".join(before))
    finally:
        session.close()


def problems_of(app, seen):
    found = []
    for i in range(app.childCount):
        top = app.getChildAtIndex(i)
        if top is not None and role(top) == "filler":
            found.append("window %r is exposed as a filler" % top.name)
    for node, depth in walk(app):
        r = role(node)
        try:
            if not node.getState().contains(__import__("pyatspi").STATE_SHOWING):
                continue
        except Exception:
            continue
        key = (r, node.name, depth)
        if key in seen:
            continue
        seen.add(key)
        if r in NAMED_ROLES and r not in UNNAMED_OK and not node.name.strip():
            parent = node.parent
            found.append("a %s without a name (in %s %r)" % (r, role(parent) if parent else "-",
                                                               parent.name if parent else ""))
    return found


def accessible(program):
    import pyatspi
    session = Session(program)
    try:
        app = session.start()
        seen = set()
        problems = problems_of(app, seen)
        # The windows and menus a user opens from the keyboard, each walked while it is open.
        for item, window in (("Statistics...", "Statistics"), ("Index", None), ("Group list", "Group list")):
            choose_menu_item(app, item)
            time.sleep(1.0)
            problems += problems_of(app, seen)
            if window:
                shown = find(app, "dialog", window, 3) or find(app, "frame", window, 3) or \
                        find(app, "window", window, 3)
                if shown is None:
                    problems.append("the %s window is not exposed as a window" % window)
        for node, _ in walk(app):
            if role(node) == "list" and node.name == "Catalog entries":
                break
        else:
            problems.append("the list of entries is not named \"Catalog entries\"")
        for wanted in ("tool bar", "status bar"):
            if not [n for n, _ in walk(app) if role(n) == wanted and n.name]:
                problems.append("the main window has no named %s" % wanted)
        charts = [n for n, _ in walk(app) if n.name.startswith("Entries per") and role(n) in ("list", "table")]
        if len(charts) < 2:
            problems.append("the charts are not exposed as lists of bars")
        else:
            bars = [charts[0].getChildAtIndex(i).name for i in range(charts[0].childCount)]
            if not any(b.startswith("DOC") and "2 entries" in b for b in bars):
                problems.append("the group chart's bars say %r" % bars)
        if problems:
            fail("\n  ".join(sorted(set(problems))))
        print("ok: every window and control of the program has a name and a role")
    finally:
        session.close()


if __name__ == "__main__":
    try:
        import pyatspi  # noqa: F401  (python3-pyatspi)
    except ImportError:
        fail("python3-pyatspi is not installed")
    if len(sys.argv) == 4 and sys.argv[1] == "wayland-start":
        wayland_start(sys.argv[2], sys.argv[3])
        sys.exit(0)
    if len(sys.argv) != 3 or sys.argv[1] not in ("wayland", "accessible"):
        print(__doc__ or "usage: desktop-session.py wayland|accessible FYLO")
        sys.exit(2)
    {"wayland": wayland, "accessible": accessible}[sys.argv[1]](os.path.abspath(sys.argv[2]))
