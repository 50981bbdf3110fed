"""Drives the real velaro binary (or the gallery) in a real window under the current X display.

Every run is bounded: the idle loop never rests, so a viewer that does not exit by
itself is killed after its deadline and the test fails.

Each run works in a temporary folder that close() removes; what a test keeps on purpose
goes under ARTIFACTS_DIR, in the build tree.
"""
import os
import shutil
import subprocess
import tempfile
import time

BINARY = os.environ.get("VELARO_BINARY", "velaro")
GALLERY_BINARY = os.environ.get("VELARO_GALLERY_BINARY", "velaro-gallery")
SHADER_DIR = os.environ.get("VELARO_SHADER_DIR", "shaders")
GALLERY_SHADERS = ("BasicShading.vert", "BasicShading.frag", "LightShading.vert",
                   "LightShading.frag", "NormalShading.vert", "NormalShading.frag")
# Evidence kept after a failure: CTest passes a folder of the build tree; by hand, it is
# e2e-artifacts next to the binary.
ARTIFACTS_DIR = (os.environ.get("VELARO_ARTIFACTS_DIR")
                 or os.path.join(os.path.dirname(os.path.abspath(BINARY)), "e2e-artifacts"))


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                            timeout=10)
    if check and result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
    return result.stdout.strip()


class Viewer:
    """One run of the viewer in a scratch working directory of its own: velaro by default,
    or another binary with its arguments whose window title matches window_name."""

    def __init__(self, shaders=("BasicShading.vert", "BasicShading.frag"), deadline=30,
                 env=None, wrapper=(), binary=None, args=(), window_name=None):
        self.binary = binary or BINARY
        self.args = list(args)
        self.window_name = window_name or "^" + self.binary.replace(".", "\\.") + "$"
        # Removed by close(), or failing that when the object is collected.
        self._scratch = tempfile.TemporaryDirectory(prefix="velaro-e2e-")
        self.workdir = self._scratch.name
        for name in shaders:
            shutil.copy(os.path.join(SHADER_DIR, name), self.workdir)
        self.deadline = deadline
        self.env = dict(os.environ, **(env or {}))
        self.wrapper = list(wrapper)
        self.process = None
        self.window = None
        self.stdout_path = os.path.join(self.workdir, "stdout.txt")
        self.stderr_path = os.path.join(self.workdir, "stderr.txt")

    def path(self, name):
        return os.path.join(self.workdir, name)

    def start(self):
        self.stdout = open(self.stdout_path, "wb")
        self.stderr = open(self.stderr_path, "wb")
        self.process = subprocess.Popen([*self.wrapper, self.binary, *self.args], cwd=self.workdir,
                                        stdout=self.stdout, stderr=self.stderr, env=self.env)
        self.window = self._wait_for_window()
        # Without a window manager nothing gives focus: take it before sending keys.
        xdotool("windowfocus", self.window, check=False)
        time.sleep(0.3)
        return self

    def _wait_for_window(self, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            if self.process.poll() is not None:
                raise RuntimeError(f"{self.binary} exited early with {self.process.returncode}: "
                                   f"{self.read_stderr()}")
            found = xdotool("search", "--pid", self.process.pid, check=False).split()
            if not found:
                found = xdotool("search", "--name", self.window_name, check=False).split()
            if found:
                return found[-1]
            time.sleep(0.1)
        raise RuntimeError(f"{self.binary} opened no window")

    def title(self):
        return xdotool("getwindowname", self.window)

    def geometry(self):
        return xdotool("getwindowgeometry", self.window)

    def key(self, *keys, delay=0.15):
        for key in keys:
            xdotool("key", "--clearmodifiers", key)
            time.sleep(delay)

    def click(self, button, down=True, up=True):
        xdotool("mousemove", "--window", self.window, 256, 256)
        if down:
            xdotool("mousedown", button)
        if up:
            xdotool("mouseup", button)
        time.sleep(0.2)

    def release_alone(self, button):
        """Releases the button over the window without pressing it there. X drops the release
        of a button that is not down, so the press happens outside the window, where no client
        takes it; the release then goes to the window under the pointer."""
        xdotool("mousemove", "--window", self.window, 700, 256)  # right of the 512-wide window
        xdotool("mousedown", button)
        xdotool("mousemove", "--window", self.window, 256, 256)
        xdotool("mouseup", button)
        time.sleep(0.2)

    def drag(self, button, points):
        xdotool("mousemove", "--window", self.window, *points[0])
        xdotool("mousedown", button)
        for x, y in points[1:]:
            xdotool("mousemove", "--window", self.window, x, y)
            time.sleep(0.02)
        xdotool("mouseup", button)

    def wheel(self, steps):
        """Turns the wheel over the window's middle: positive steps away from the user (X's
        button 4), towards the scene."""
        self.pointer(256, 256)
        for _ in range(abs(steps)):
            xdotool("click", 4 if steps > 0 else 5)
            time.sleep(0.05)

    def pointer(self, x, y):
        xdotool("mousemove", "--window", self.window, x, y)

    def resize(self, width, height):
        xdotool("windowsize", self.window, width, height)
        time.sleep(0.3)

    def screenshot(self, path, settle=0.5):
        """Saves the window's pixels as PNG."""
        time.sleep(settle)
        subprocess.run(["import", "-window", self.window, path], check=True, timeout=20)
        return path

    def is_running(self):
        return self.process.poll() is None

    def wait(self, timeout=None):
        """Waits for the viewer to exit; kills it at the deadline. Returns the exit code."""
        try:
            return self.process.wait(timeout=timeout or self.deadline)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("velaro did not exit before its deadline")

    def quit(self, key="q"):
        self.key(key)
        return self.wait()

    def read_stdout(self):
        self.stdout.flush()
        with open(self.stdout_path, "rb") as f:
            return f.read().decode(errors="replace")

    def read_stderr(self):
        self.stderr.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for stream in (getattr(self, "stdout", None), getattr(self, "stderr", None)):
            if stream:
                stream.close()
        self._scratch.cleanup()

    def __enter__(self):
        try:
            return self.start()
        except BaseException:
            self.close()  # __exit__ runs only once __enter__ has returned
            raise

    def __exit__(self, *exc):
        self.close()


def scene_names():
    """The gallery's scenes in key order, as it lists them."""
    run = subprocess.run([GALLERY_BINARY, "--list-scenes"], capture_output=True, text=True,
                         check=True, timeout=10)
    return run.stdout.splitlines()


def gallery(*args):
    """One run of the gallery with these arguments, its title naming the scene."""
    return Viewer(shaders=GALLERY_SHADERS, binary=GALLERY_BINARY, args=args,
                  window_name="^velaro-gallery: ")


def pixels(path):
    """Width, height and the RGB bytes of an image, through ImageMagick."""
    out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                          text=True, check=True).stdout.split()
    return int(size[0]), int(size[1]), out


# A software renderer gives the same picture run after run on one machine; the tolerance
# leaves room for rounding in another build of it, not for a changed scene.
CHANNEL_TOLERANCE = 12       # per colour channel, out of 255
DIFFERING_FRACTION = 0.0025  # of the 512 x 512 pixels, about 655


# The gallery's window writes its status in the top left: the scene, the clock, the frame
# rate and the last shader message. Pictures of the scene alone leave these rows out.
STATUS_ROWS = 90


def differing(first, second, tolerance=CHANNEL_TOLERANCE, skip_top=0):
    """The number of pixels of two equally sized pictures that differ in some channel by
    more than the tolerance, and the pixel count; rows above skip_top are left out of both."""
    w1, h1, a = pixels(first)
    w2, h2, b = pixels(second)
    if (w1, h1) != (w2, h2):
        raise AssertionError(f"{first} is {w1}x{h1}, {second} is {w2}x{h2}")
    count = 0
    for i in range(3 * w1 * skip_top, len(a), 3):
        if (abs(a[i] - b[i]) > tolerance or abs(a[i + 1] - b[i + 1]) > tolerance
                or abs(a[i + 2] - b[i + 2]) > tolerance):
            count += 1
    return count, w1 * (h1 - skip_top)


def reference_mismatch(picture, reference):
    """What keeps a picture from matching its reference within the tolerance, or None."""
    if not os.path.exists(reference):
        return f"{reference} is missing: run scripts/update-reference-images.sh"
    count, total = differing(picture, reference)
    if count > DIFFERING_FRACTION * total:
        return f"{count} of {total} pixels differ from {reference}"
    return None
