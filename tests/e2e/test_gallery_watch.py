"""--watch: a shader file that changes on disk is reloaded while the gallery draws on. A good
one shows within a second and says so on stdout; a broken one prints its log and a last line
that the last good program stays; a file replaced by a folder, a FIFO, a huge file or nothing
is named once and drawing goes on. The outcome shows over the picture too. q still leaves
with 0."""
import ctypes
import os
import re
import shutil
import time
import unittest

from viewer import SHADER_DIR, differing, gallery, pixels, xdotool

FRAG = "BasicShading.frag"
BLUE = b"\x00\x00\xff"
# Every fragment one colour, whatever the uniforms.
ONE_COLOUR = b"#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(0, 0, 1, 1); }\n"
BROKEN = b"#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = ; }\n"
KEPT = "velaro-gallery: BasicShading.frag: {}; keeping the last good shaders\n"
RELOADED = "reloaded BasicShading.vert and BasicShading.frag\n"
FAILED = ("velaro-gallery: BasicShading.vert and BasicShading.frag failed to build; "
          "keeping the last good shaders\n")


def huge(path):
    # 2 MiB of holes: a file that size, never read, costs no disk.
    with open(path, "wb") as f:
        f.truncate(2 * 1024 * 1024)


# "N frames in S seconds = X FPS"
FPS_LINE = re.compile(r"(\d+) frames in (\d+\.\d) seconds = (\d+\.\d) FPS")

_libc = ctypes.CDLL(None, use_errno=True)
AT_FDCWD, RENAME_EXCHANGE = -100, 2


def exchange(first, second):
    """Swaps two paths in one step (Linux renameat2), whatever each of them is."""
    if _libc.renameat2(AT_FDCWD, os.fsencode(first), AT_FDCWD, os.fsencode(second),
                       RENAME_EXCHANGE) != 0:
        error = ctypes.get_errno()
        raise OSError(error, os.strerror(error), second)


def remove(path):
    if os.path.isdir(path) and not os.path.islink(path):
        os.rmdir(path)
    elif os.path.lexists(path):
        os.remove(path)


def centre(path):
    width, height, rgb = pixels(path)
    at = 3 * ((height // 2) * width + width // 2)
    return rgb[at:at + 3]


class Watch(unittest.TestCase):
    def replace(self, viewer, make):
        """Puts something new in the fragment shader's place in one step, so that the
        watcher never sees the gap between the old and the new: made beside it, then
        exchanged with what is there (a folder and a file cannot be renamed over each
        other), and the old thing removed. With no make, the file is only removed."""
        path = viewer.path(FRAG)
        if not make:
            remove(path)
            return
        beside = path + ".new"
        make(beside)
        if os.path.lexists(path):
            exchange(beside, path)
            remove(beside)
        else:
            os.rename(beside, path)

    def write(self, data):
        def put(path):
            with open(path, "wb") as f:
                f.write(data)
        return put

    def centre_becomes(self, viewer, colour, within):
        end = time.time() + within
        while True:
            seen = centre(viewer.screenshot(viewer.path("shot.png"), settle=0.05))
            if seen == colour or time.time() > end:
                return seen

    def frames_drawn(self, viewer, after):
        """The frame counts --fps reported after the given number of report lines, each
        line checked: a period of about 5 seconds, and the rate its frames over its
        seconds, within the rounding of the printed figures."""
        text = viewer.read_stdout()
        reports = [line for line in text[:text.rfind("\n") + 1].splitlines()  # whole lines
                   if line.endswith(" FPS")]
        counts = []
        for line in reports[after:]:
            match = FPS_LINE.fullmatch(line)
            self.assertIsNotNone(match, line)
            frames, seconds, rate = int(match[1]), float(match[2]), float(match[3])
            self.assertGreaterEqual(seconds, 5.0, line)
            self.assertLessEqual(seconds, 5.5, line)  # a report a frame late, on a busy machine
            # The printed seconds are rounded to 0.1 and the rate to 0.1.
            lowest = frames / (seconds + 0.05) - 0.05
            highest = frames / (seconds - 0.05) + 0.05
            self.assertTrue(lowest <= rate <= highest, f"{line}: want {lowest:.2f}-{highest:.2f}")
            counts.append(frames)
        return counts

    def said(self, viewer):
        """The lines on stdout other than --fps's reports."""
        return [line + "\n" for line in viewer.read_stdout().splitlines()
                if not line.endswith(" FPS")]

    def test_reloads_good_shaders_and_keeps_the_last_good_one_otherwise(self):
        with gallery("--watch", "--fps", "--scene", "cube") as viewer:
            xdotool("windowmove", viewer.window, 0, 0)
            viewer.key("space", "Tab")  # the picture alone, without the panel
            cube = centre(viewer.screenshot(viewer.path("cube.png")))
            self.assertNotEqual(cube, BLUE)

            # A good shader: within a second of the change (the screenshot adds its own time).
            self.replace(viewer, self.write(ONE_COLOUR))
            self.assertEqual(self.centre_becomes(viewer, BLUE, within=1.5), BLUE)
            self.assertEqual(viewer.read_stderr(), "")
            self.assertEqual(self.said(viewer), [RELOADED])
            reloaded = viewer.screenshot(viewer.path("reloaded.png"))

            # A broken one: the compiler's log, a line that the blue program stays, and the
            # same over the picture.
            self.replace(viewer, self.write(BROKEN))
            time.sleep(1.0)
            self.assertRegex(viewer.read_stderr(), re.escape(
                "Error! Shader file BasicShading.frag wasn't compiled! The compiler returned:\n\n")
                + r"[^\n]*error[^\n]*\n" + re.escape(FAILED) + "$")
            kept = viewer.screenshot(viewer.path("kept.png"))
            self.assertEqual(centre(kept), BLUE)
            self.assertEqual(self.said(viewer), [RELOADED])
            # The message is the panel's: the picture is unchanged.
            self.assertEqual(differing(reloaded, kept)[0], 0)

            # What is not a readable file: named once per change, never read, drawing on.
            reports = len(viewer.read_stdout().splitlines())
            cases = [
                ("a folder", os.mkdir, "not a regular file"),
                ("a FIFO", os.mkfifo, "not a regular file"),
                ("a huge file", huge, "larger than 1 MiB"),
                ("nothing", None, "missing"),
            ]
            for name, make, problem in cases:
                with self.subTest(name):
                    before = viewer.read_stderr()
                    self.replace(viewer, make)
                    time.sleep(1.0)
                    self.assertEqual(viewer.read_stderr()[len(before):], KEPT.format(problem))
                    self.assertTrue(viewer.is_running())
                    self.assertEqual(centre(viewer.screenshot(viewer.path("kept.png"))), BLUE)
            end = time.time() + 8  # --fps reports every 5 seconds
            while not self.frames_drawn(viewer, reports) and time.time() < end:
                time.sleep(0.2)
            drawn = self.frames_drawn(viewer, reports)
            self.assertTrue(drawn and all(count > 0 for count in drawn), drawn)

            # The original again: the lit cube is back.
            self.replace(viewer, lambda p: shutil.copy(os.path.join(SHADER_DIR, FRAG), p))
            self.assertEqual(self.centre_becomes(viewer, cube, within=1.5), cube)
            self.assertEqual(self.said(viewer), [RELOADED, RELOADED])
            self.assertEqual(viewer.quit(), 0)

    # r reloads by hand, without --watch, through the same checks.
    def test_r_reloads_without_watching(self):
        with gallery("--scene", "cube") as viewer:
            xdotool("windowmove", viewer.window, 0, 0)
            viewer.key("space")
            self.replace(viewer, self.write(ONE_COLOUR))
            time.sleep(0.6)
            self.assertNotEqual(centre(viewer.screenshot(viewer.path("before.png"))), BLUE)
            viewer.key("r")
            self.assertEqual(centre(viewer.screenshot(viewer.path("after.png"))), BLUE)
            # r reloads every pair the window draws with.
            self.assertEqual(viewer.read_stdout(), "".join(
                f"reloaded {name}.vert and {name}.frag\n"
                for name in ("BasicShading", "LightShading", "NormalShading")))
            self.replace(viewer, os.mkdir)
            viewer.key("r")
            self.assertEqual(viewer.read_stderr(), KEPT.format("not a regular file"))
            self.assertEqual(viewer.quit(), 0)


if __name__ == "__main__":
    unittest.main()
