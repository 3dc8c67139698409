#!/usr/bin/env python3
"""A new player's first minute in a real window: the game runs under Xvfb and is played with real clicks and
typing (a Korean name included) through X, the way a person at the machine would, up to the hub.

usage: window_trial.py GAME [SCREENSHOT_FOLDER]
"""
import ctypes
import os
import select
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

GAME = sys.argv[1]
SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
NAME = "바다a"  # two syllables of Hangul and a Latin letter
PATIENCE = 120.0  # seconds for each step: the sanitized build under a loaded machine is slow


def fail(message):
    print("window trial: " + message, file=sys.stderr)
    sys.exit(1)


class Display:
    """Reads the game window's pixels through Xlib, so the trial sees what a player sees, and gives the keyboard
    keys for the characters it lacks, as a keyboard layout of the player's language would."""

    def __init__(self, display):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        self.x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_int)]
        self.x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                  ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        # Xlib's own handler ends the process on an error; a window that the game makes again while it starts
        # is such an error here, and the next look finds the new one.
        self.ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
        self.x.XSetErrorHandler(self.ignore)
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            fail("cannot open the display " + display)

    def add_keys(self, characters):
        """Puts each character on a key of its own that has none yet."""
        low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        self.x.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        table = self.x.XGetKeyboardMapping(self.display, low.value, count, ctypes.byref(per))
        free = [low.value + code for code in range(count)
                if all(table[code * per.value + level] == 0 for level in range(per.value))]
        if len(free) < len(characters):
            fail("the keyboard has no free keys")
        for code, character in zip(reversed(free), characters):
            keysym = (ctypes.c_ulong * per.value)(*([0x01000000 + ord(character)] * per.value))
            self.x.XChangeKeyboardMapping(self.display, code, per.value, keysym, 1)
        self.x.XFlush(self.display)

    def pixel(self, window, at):
        image = self.x.XGetImage(self.display, window, at[0], at[1], 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return (0, 0, 0)
        value = self.x.XGetPixel(image, 0, 0)
        return ((value >> 16) & 255, (value >> 8) & 255, value & 255)


def near(colour, wanted, slack=24):
    return all(abs(a - b) <= slack for a, b in zip(colour, wanted))


def main():
    folder = tempfile.mkdtemp(prefix="quelbrine-window-")
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    if not select.select([read], [], [], PATIENCE)[0]:
        xvfb.kill()
        fail("Xvfb named no display")
    display = ":" + os.read(read, 16).decode().strip()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"  # the GL driver's own, not the game's
    game = None
    try:
        game = subprocess.Popen([GAME, "--data", folder + "/data"], env=env, stderr=open(folder + "/err", "w"))
        play(display, env, folder, game)
    finally:
        if game and game.poll() is None:
            game.kill()
        xvfb.terminate()
        xvfb.wait()


def play(display, env, folder, game):
    def xdotool(*arguments):
        return subprocess.run(["xdotool", *arguments], env=env, check=True, capture_output=True,
                              text=True).stdout.strip()

    def game_window():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quelbrine$"], env=env,
                               capture_output=True, text=True).stdout.split()
        return int(found[-1]) if found else None

    deadline = time.monotonic() + PATIENCE
    window = None
    while window is None:
        window = game_window()
        if game.poll() is not None:
            fail("the game stopped before its window opened: " + open(folder + "/err").read())
        if time.monotonic() > deadline:
            fail("no window")
        time.sleep(0.2)
    screen = Display(display)

    def click(at):
        xdotool("mousemove", "--window", str(window), str(at[0]), str(at[1]), "click", "1")

    def shot(name):
        if SHOTS:
            subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], env=env)

    def until(what, seen, act=None):
        """Acts (again, as a player would on a button that is not ready yet) until the screen shows the step."""
        nonlocal window
        deadline = time.monotonic() + PATIENCE
        while not seen():
            window = game_window() or window
            if game.poll() is not None:
                fail("the game stopped at " + what + ": " + open(folder + "/err").read())
            if time.monotonic() > deadline:
                fail("never saw " + what)
            if act:
                act()
            time.sleep(1.0)
        shot(what)

    cream, white, dialog = (0xFF, 0xF1, 0xD6), (0xFF, 0xFF, 0xFF), (0x33, 0x45, 0x69)
    popup_open = lambda: near(screen.pixel(window, (300, 260)), cream)
    name_field = lambda: near(screen.pixel(window, (450, 380)), white, 6)
    until("title", lambda: not popup_open() and screen.pixel(window, (640, 560)) != (0, 0, 0))
    until("consent", popup_open, lambda: click((640, 560)))  # Start
    until("name", name_field, lambda: click((800, 510)))  # Agree
    click((640, 380))
    time.sleep(0.5)
    # Keys of their own for the Hangul: a key that xdotool lends for one character and takes back at once may be
    # pressed before the game has learnt its new meaning.
    screen.add_keys([character for character in NAME if ord(character) > 127])
    time.sleep(1.0)
    xdotool("type", "--delay", "150", NAME)
    time.sleep(1.0)
    shot("typed")
    until("intro", lambda: near(screen.pixel(window, (640, 670)), dialog), lambda: click((640, 505)))  # OK
    store = folder + "/data/backend.sqlite"

    def named():
        try:
            with sqlite3.connect("file:" + store + "?mode=ro", uri=True, timeout=5) as db:
                return [row[0] for row in db.execute("SELECT display_name FROM players")] == [NAME]
        except sqlite3.Error:
            return False

    until("named", named)
    until("hub", lambda: not near(screen.pixel(window, (640, 670)), dialog), lambda: click((1170, 48)))  # Skip
    time.sleep(3)
    shot("hub")
    game.send_signal(signal.SIGTERM)
    try:
        status = game.wait(timeout=PATIENCE)
    except subprocess.TimeoutExpired:
        fail("the game did not stop on SIGTERM")
    if status != 0:
        fail("the game stopped with %d: %s" % (status, open(folder + "/err").read()))
    print("window trial: reached the hub as " + NAME)


main()
