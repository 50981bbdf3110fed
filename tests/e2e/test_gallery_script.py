"""scripts/start-gallery.sh, where scripts/gallery.sh ends once it has built: a relative
--render folder is the caller's and every printed path opens from there; without a display
and without --render it shows the gallery for a moment and says where its screenshot is,
and a command line the gallery refuses still ends with the gallery's status."""
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

from viewer import GALLERY_BINARY, GALLERY_SHADERS, SHADER_DIR, pixels

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "start-gallery.sh")
WHITE = b"\xff\xff\xff"


def page_chunks(path):
    """The chunks of a PNG that place it on a larger page (an offset, a virtual page)."""
    with open(path, "rb") as f:
        data = f.read()
    at, found = 8, []
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind in (b"oFFs", b"vpAg", b"caNv"):
            found.append(kind.decode())
        at += 12 + length
    return found


class StartGallery(unittest.TestCase):
    def setUp(self):
        # A build folder of the test's own: the gallery and its shaders, as the build lays
        # them out, so that a screenshot lands here and not in the real build.
        self.build = self.folder("velaro-e2e-build-")
        os.symlink(os.path.abspath(GALLERY_BINARY), os.path.join(self.build, "velaro-gallery"))
        for name in GALLERY_SHADERS:
            shutil.copy(os.path.join(SHADER_DIR, name), self.build)
        self.caller = self.folder("velaro-e2e-caller-")  # where the command is typed

    def folder(self, prefix):
        scratch = tempfile.TemporaryDirectory(prefix=prefix)
        self.addCleanup(scratch.cleanup)
        return scratch.name

    def start(self, *args, env=None):
        return subprocess.run([SCRIPT, self.build, *args], cwd=self.caller, env=env,
                              capture_output=True, text=True, timeout=120)

    def test_a_relative_render_folder_is_the_callers(self):
        for form in (["--render", "pictures"], ["--render=pictures"]):
            with self.subTest(form=form):
                run = self.start(*form, "--scene", "cube", "--size", "32x32")
                self.assertEqual(run.returncode, 0, run.stderr)
                printed = run.stdout.splitlines()
                self.assertEqual(len(printed), 3, run.stdout)  # outlines, filled, contact sheet
                for path in printed:
                    self.assertTrue(os.path.isfile(os.path.join(self.caller, path)), path)
                self.assertEqual(sorted(os.listdir(os.path.join(self.caller, "pictures"))),
                                 ["contact-sheet.png", "cube-filled.png", "cube-outlines.png"])
                self.assertFalse(os.path.exists(os.path.join(self.build, "pictures")))
                shutil.rmtree(os.path.join(self.caller, "pictures"))

    # The screenshot is the gallery's window at the window's size, whatever the size of the
    # screen it ran on, and carries no offset into that screen.
    def test_without_a_display_it_saves_and_names_a_screenshot_of_the_window(self):
        no_display = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        screenshot = os.path.join(self.build, "gallery-screenshot.png")
        for window, size in (([], (512, 512)), (["--window", "300x200"], (300, 200)),
                             (["--window=640x360"], (640, 360))):
            with self.subTest(window=window):
                run = self.start("--scene", "cube", *window, env=no_display)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout.splitlines()[-1], "No display here: the gallery ran "
                                 f"under Xvfb; its screenshot is at {screenshot}")
                width, height, rgb = pixels(screenshot)
                self.assertEqual((width, height), size)
                self.assertEqual(page_chunks(screenshot), [])
                drawn = sum(rgb[i:i + 3] != WHITE for i in range(0, len(rgb), 3))
                self.assertGreater(drawn, 1000)  # the cube's outlines on the white background

    def test_a_refused_command_line_ends_with_the_gallerys_status(self):
        no_display = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        run = self.start("--scene", "nothing", env=no_display)
        self.assertEqual(run.returncode, 2)
        self.assertIn("unknown scene 'nothing'", run.stderr)
        self.assertEqual(run.stdout, "")
        self.assertEqual(os.listdir(self.build).count("gallery-screenshot.png"), 0)


if __name__ == "__main__":
    unittest.main()
