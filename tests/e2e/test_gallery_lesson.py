"""A lesson in the gallery's window: --lesson starts the learner's files from the lesson's
without touching one that is there; m changes what is shown (yours, the reference, the slide,
the flicker, the heat map) and the left button moves the slide's divider; c checks every view
and says how each did, on screen and on stdout; the learner's edit to the solution passes."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from viewer import GALLERY_BINARY, differing, gallery, xdotool

LESSONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lessons")
LESSON = "01-flat-color"
VERTEX, FRAGMENT = "flat-color.vert", "flat-color.frag"
# The window shows the lesson's 256 x 256 views at twice their size; the lines about the
# lesson stand over the top of it, the picture alone below them.
TEXT_ROWS = 200
WINDOW = "512x512"


def lesson_folder():
    """A copy of the lesson in a folder of lessons of its own, with its reference pictures
    (rendered from its solution when the lesson has none yet). Removed by the caller."""
    lessons = tempfile.mkdtemp(prefix="velaro-e2e-lessons-")
    folder = os.path.join(lessons, LESSON)
    shutil.copytree(os.path.join(LESSONS, LESSON), folder)
    if not os.path.isdir(os.path.join(folder, "reference")):
        subprocess.run([GALLERY_BINARY, "--render", os.path.join(folder, "reference"),
                        "--lessons", lessons, "--lesson", LESSON,
                        "--shaders", os.path.join(folder, "solution")],
                       check=True, capture_output=True, timeout=120)
    return lessons


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Lesson(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lessons = lesson_folder()
        cls.folder = os.path.join(cls.lessons, LESSON)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.lessons)

    def start(self, *args, learner_files=None):
        """The lesson's window; learner_files (name: bytes) are in its working folder first."""
        viewer = gallery("--lesson", LESSON, "--lessons", self.lessons, "--window", WINDOW,
                         *args)
        self.addCleanup(viewer.close)
        for name, data in (learner_files or {}).items():
            os.makedirs(os.path.dirname(viewer.path(name)), exist_ok=True)
            with open(viewer.path(name), "wb") as f:
                f.write(data)
        viewer.start()
        xdotool("windowmove", viewer.window, 0, 0)
        viewer.key("Tab")  # the panel hidden: the lesson's picture alone, whole
        return viewer

    def shot(self, viewer, name, settle=0.4):
        return viewer.screenshot(viewer.path(name + ".png"), settle=settle)

    def picture_differs(self, first, second):
        """Whether the pictures differ below the text, in more than a few pixels."""
        return differing(first, second, skip_top=TEXT_ROWS)[0] > 200

    def wait_for_stdout(self, viewer, text, timeout=10):
        end = time.time() + timeout
        while time.time() < end:
            if text in viewer.read_stdout():
                return
            time.sleep(0.1)
        self.fail(f"{text!r} never came on stdout: {viewer.read_stdout()!r}")

    def test_starting_files_are_copied_once_and_a_learners_file_is_left_alone(self):
        viewer = self.start()
        self.assertEqual(viewer.title(), f"velaro-gallery: lesson {LESSON}")
        for name in (VERTEX, FRAGMENT):
            self.assertEqual(read(viewer.path(name)), read(os.path.join(self.folder, name)))
        self.assertEqual(viewer.quit(), 0)
        out = viewer.read_stdout().splitlines()
        self.assertIn(f"copied {self.folder}/{VERTEX} to ./{VERTEX}", out)
        self.assertIn(f"copied {self.folder}/{FRAGMENT} to ./{FRAGMENT}", out)

        # The learner's own fragment shader, not even one that builds, stays byte for byte;
        # only the missing file is copied, into the folder --shaders names.
        mine = b"#version 330 core\n// mine, half done\nout vec4 fragColor;\n\xff\n"
        viewer = self.start("--shaders", "work", learner_files={f"work/{FRAGMENT}": mine})
        self.assertEqual(viewer.quit(), 0)
        self.assertEqual(read(viewer.path(os.path.join("work", FRAGMENT))), mine)
        self.assertEqual(read(viewer.path(os.path.join("work", VERTEX))),
                         read(os.path.join(self.folder, VERTEX)))
        self.assertEqual(viewer.read_stdout().splitlines()[0],
                         f"copied {self.folder}/{VERTEX} to work/{VERTEX}")
        self.assertNotIn(FRAGMENT, viewer.read_stdout())

    def test_each_way_of_showing_changes_the_picture_and_the_mouse_moves_the_divider(self):
        viewer = self.start()
        shots = {"yours": self.shot(viewer, "yours")}
        for shown in ("reference", "slide"):
            viewer.key("m")
            shots[shown] = self.shot(viewer, shown)
        # The divider from the middle to a quarter of the way across.
        viewer.drag(1, [(256, 300), (200, 300), (128, 300)])
        shots["slide moved"] = self.shot(viewer, "slide moved")
        viewer.key("m")
        # Flicker: within two turns it shows each picture once at least.
        flicker = [self.shot(viewer, f"flicker{i}", settle=0.3) for i in range(5)]
        viewer.key("m")
        shots["heat map"] = self.shot(viewer, "heat map")
        viewer.key("m")
        shots["yours again"] = self.shot(viewer, "yours again")
        self.assertEqual(viewer.quit(), 0)

        order = ["yours", "reference", "slide", "slide moved", "heat map"]
        for i, first in enumerate(order):
            for second in order[i + 1:]:
                with self.subTest(first=first, second=second):
                    self.assertTrue(self.picture_differs(shots[first], shots[second]))
        self.assertFalse(self.picture_differs(shots["yours"], shots["yours again"]))
        seen = {("yours" if not self.picture_differs(s, shots["yours"]) else
                 "reference" if not self.picture_differs(s, shots["reference"]) else "other")
                for s in flicker}
        self.assertEqual(seen, {"yours", "reference"})

    def test_check_shows_each_view_and_the_solution_passes(self):
        viewer = self.start()
        before = self.shot(viewer, "before")
        viewer.key("c")
        self.wait_for_stdout(viewer, " views pass")
        after = self.shot(viewer, "after")
        # The check's lines are the panel's (and stdout's, below); the picture stays.
        self.assertFalse(self.picture_differs(before, after))
        lines = viewer.read_stdout().splitlines()
        views = [line for line in lines if line.startswith("view ")]
        self.assertEqual(len(views), 5, lines)
        self.assertRegex(views[0], r"^view 1 of 5 \(mobile\): \d\.\d{4} fail$")
        self.assertIn("0 of 5 views pass", lines)

        # The learner writes the solution: rebuilt as they save, then every view passes.
        for name in (VERTEX, FRAGMENT):
            shutil.copy(os.path.join(self.folder, "solution", name), viewer.path(name + ".new"))
            os.replace(viewer.path(name + ".new"), viewer.path(name))
        self.wait_for_stdout(viewer, "reloaded ")
        time.sleep(0.5)  # both files' builds, should the watcher see them apart
        viewer.key("c")
        self.wait_for_stdout(viewer, "5 of 5 views pass")
        self.assertEqual(viewer.quit(), 0)
        self.assertEqual(viewer.read_stderr(), "")
