"""The lessons as shipped: each one's solution passes --check against its committed reference
pictures, and its starting files and every mistake it keeps build and fail on some view. A
change of the renderer, of a lesson's views or of its solution that leaves the references
stale fails here, as does a mistake that no view catches any more."""
import json
import os
import subprocess
import unittest

from viewer import GALLERY_BINARY

LESSONS = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "lessons"))
MIN_MISTAKES = 2  # a lesson teaches by the mistakes its check is known to catch


def lesson_names():
    return sorted(name for name in os.listdir(LESSONS)
                  if os.path.isfile(os.path.join(LESSONS, name, "lesson.md")))


def check(name, shaders):
    """The check's exit code and its JSON verdict for the shader pair in shaders."""
    result = subprocess.run([GALLERY_BINARY, "--check", name, "--lessons", LESSONS,
                             "--shaders", shaders, "--json"],
                            capture_output=True, text=True, timeout=240)
    try:
        verdict = json.loads(result.stdout)
    except ValueError:
        verdict = None
    return result.returncode, verdict, result.stderr


def scores(verdict):
    return ", ".join("%d: %.4f" % (view["view"], view["score"]) for view in verdict["views"])


class Lessons(unittest.TestCase):
    def test_there_are_lessons(self):
        self.assertGreaterEqual(len(lesson_names()), 8)

    def test_each_solution_passes_every_view(self):
        for name in lesson_names():
            with self.subTest(lesson=name):
                code, verdict, stderr = check(name, os.path.join(LESSONS, name, "solution"))
                self.assertIsNotNone(verdict, stderr)
                self.assertEqual(code, 0, scores(verdict) + "\n" + stderr)
                self.assertTrue(all(view["passed"] for view in verdict["views"]))

    def test_starting_files_and_each_mistake_build_and_fail_on_a_view(self):
        for name in lesson_names():
            folder = os.path.join(LESSONS, name)
            mistakes_dir = os.path.join(folder, "mistakes")
            mistakes = sorted(os.listdir(mistakes_dir)) if os.path.isdir(mistakes_dir) else []
            with self.subTest(lesson=name):
                self.assertGreaterEqual(len(mistakes), MIN_MISTAKES)
            pairs = [("starting files", folder)]
            pairs += [(kind, os.path.join(mistakes_dir, kind)) for kind in mistakes]
            for kind, shaders in pairs:
                with self.subTest(lesson=name, pair=kind):
                    code, verdict, stderr = check(name, shaders)
                    self.assertIsNotNone(verdict, stderr)
                    # A pair that does not build fails too, but teaches nothing: it must
                    # draw, and a view must tell its picture from the reference's.
                    self.assertEqual(verdict["diagnostics"], [], stderr)
                    self.assertEqual(code, 1, scores(verdict))
                    failed = [view for view in verdict["views"]
                              if not view["passed"] and not view["problem"]]
                    self.assertTrue(failed, scores(verdict))


if __name__ == "__main__":
    unittest.main()
