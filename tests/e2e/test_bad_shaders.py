"""Whatever lies in the shader files' place, the viewer says what went wrong, opens its
window, keeps drawing and leaves with 0 on "q"."""
import os
import random
import re
import time
import unittest

from viewer import SHADER_DIR, Viewer, pixels, xdotool

VERT, FRAG = "BasicShading.vert", "BasicShading.frag"


def read_failed(name):
    return re.escape(f"Failed to read {name}\n")


def not_compiled(name):
    # The driver's log follows the two line breaks; it names an error.
    return (re.escape(f"Error! Shader file {name} wasn't compiled! The compiler returned:\n\n")
            + r"[^\n]*error[^\x00]*")


def original(name):
    with open(os.path.join(SHADER_DIR, name), "rb") as f:
        return f.read()


def write(data):
    def put(path):
        with open(path, "wb") as f:
            f.write(data)
    return put


def huge(path):
    # The shader text after 64 MiB of blank lines: it compiles only if read whole.
    text = original(VERT)
    with open(path, "wb") as f:
        f.write(b"\n" * (64 * 1024 * 1024 - len(text)))
        f.write(text)


# name, the file to replace, how to make what takes its place (None: nothing), and the
# whole standard error expected.
CASES = [
    ("missing", VERT, None, read_failed(VERT)),
    ("missing fragment", FRAG, None, read_failed(FRAG)),
    ("empty", VERT, write(b""), not_compiled(VERT)),
    ("single NUL byte", VERT, write(b"\0"), not_compiled(VERT)),
    ("text after a NUL byte", VERT, lambda p: write(b"\0" + original(VERT))(p), not_compiled(VERT)),
    ("binary garbage", VERT, write(random.Random(7).randbytes(4096)), not_compiled(VERT)),
    ("directory", VERT, os.mkdir, read_failed(VERT)),
    ("FIFO", VERT, os.mkfifo, read_failed(VERT)),
    ("64 MiB", VERT, huge, ""),
    ("syntax error", FRAG, write(b"#version 330 core\nout vec4 c;\nvoid main() { c = ; }\n"),
     not_compiled(FRAG)),
    ("no main", VERT, write(b"#version 330 core\nvoid helper() {}\n"),
     re.escape("Shader program failed to link\n\n") + r"[^\x00]*main[^\x00]*"),
]


def white_share(path):
    width, height, rgb = pixels(path)
    white = sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] == b"\xff\xff\xff")
    return white / (width * height)


def drawn(viewer, timeout=60):
    """True once the window shows a frame: cleared to white and swapped, drawn or not."""
    end = time.time() + timeout
    while time.time() < end and viewer.is_running():
        if white_share(viewer.screenshot(viewer.path("shot.png"), settle=0.3)) > 0.5:
            return True
    return False


class BadShaders(unittest.TestCase):
    def test_every_bad_shader_file_is_reported_and_the_viewer_runs_on(self):
        for name, target, make, expected in CASES:
            with self.subTest(name):
                viewer = Viewer(deadline=60)
                try:
                    path = viewer.path(target)
                    os.remove(path)
                    if make:
                        make(path)
                    viewer.start()
                    self.assertTrue(drawn(viewer))
                    # Focus again: a slow start-up maps the window after start() focused it.
                    xdotool("windowfocus", viewer.window, check=False)
                    viewer.key("space", "g", "space")
                    self.assertTrue(drawn(viewer))
                    self.assertEqual(viewer.quit(), 0)
                    self.assertRegex(viewer.read_stderr(), f"^{expected}$")
                    self.assertEqual(viewer.read_stdout(), "g_geometrymode=1\n")
                finally:
                    viewer.close()


if __name__ == "__main__":
    unittest.main()
