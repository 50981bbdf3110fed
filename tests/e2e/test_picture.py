"""What the window shows at the start-up camera, against reference pictures kept in the repo.

The references are written only by scripts/update-reference-images.sh, on purpose; this test
reads them and never writes them. It captures into a temporary folder that it always removes.
On a mismatch it keeps the captured picture and a difference image in the build tree, under
test_picture/ in ARTIFACTS_DIR (VELARO_ARTIFACTS_DIR, which CTest sets to
<build>/e2e-artifacts), and names them; each run first clears what the last one kept.
"""
import os
import shutil
import subprocess
import tempfile
import unittest

from viewer import (ARTIFACTS_DIR, DIFFERING_FRACTION, Viewer, differing, pixels,
                    reference_mismatch, xdotool)

REFERENCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference")
KEPT_DIR = os.path.join(ARTIFACTS_DIR, "test_picture")
STATES = ("outlines", "shaded")  # at start, then after one space

def capture(viewer, folder, settle=1.0):
    """Captures both states of one run into folder as <state>.png, each taken twice a
    moment apart (<state>-again.png) to show that the picture holds still."""
    # Without a window manager the window sits at (-1, -1), one row and column off screen.
    xdotool("windowmove", viewer.window, 0, 0)
    shots = {}
    for state in STATES:
        if state == "shaded":
            viewer.key("space")
        shots[state] = viewer.screenshot(os.path.join(folder, f"{state}.png"), settle=settle)
        shots[state + "-again"] = viewer.screenshot(
            os.path.join(folder, f"{state}-again.png"), settle=0.5)
    return shots


class Picture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scratch = tempfile.TemporaryDirectory(prefix="velaro-picture-")
        cls.addClassCleanup(scratch.cleanup)
        cls.folder = scratch.name
        shutil.rmtree(KEPT_DIR, ignore_errors=True)
        with Viewer() as viewer:
            cls.shots = capture(viewer, cls.folder)
            viewer.quit()

    def keep_for_inspection(self, state):
        os.makedirs(KEPT_DIR, exist_ok=True)
        kept = shutil.copy(self.shots[state], os.path.join(KEPT_DIR, f"{state}.png"))
        diff = os.path.join(KEPT_DIR, f"{state}-diff.png")
        subprocess.run(["compare", "-fuzz", "5%", kept,
                        os.path.join(REFERENCE_DIR, f"{state}.png"), diff], capture_output=True)
        return f"captured {kept}, difference {diff}"

    def test_each_state_matches_its_reference(self):
        for state in STATES:
            with self.subTest(state=state):
                reference = os.path.join(REFERENCE_DIR, f"{state}.png")
                problem = reference_mismatch(self.shots[state], reference)
                if problem:  # keeps the evidence only then
                    self.fail(f"{state}: {problem}; " + self.keep_for_inspection(state))

    # The spin reaches only gMVP, which the shaders do not read, and no model animates.
    def test_picture_holds_still_from_frame_to_frame(self):
        for state in STATES:
            with self.subTest(state=state):
                count, _ = differing(self.shots[state], self.shots[state + "-again"], tolerance=0)
                self.assertEqual(count, 0)

    # The rods' boxes carry inward normals: lit from the side they are seen from, each shows
    # well above the ambient grey of 51 in its own colour. Holds even for new references.
    def test_rods_are_lit_in_their_colours(self):
        width, _, rgb = pixels(self.shots["shaded"])
        rods = (("rod 0", (267, 85), 1), ("rod 1", (212, 188), 1), ("rod 2", (300, 170), 2),
                ("rod 3", (267, 200), 0))  # channel 0 red, 1 green, 2 blue
        for name, (x, y), channel in rods:
            with self.subTest(rod=name):
                pixel = rgb[3 * (y * width + x): 3 * (y * width + x) + 3]
                self.assertGreater(pixel[channel], 100, f"{name} at {x},{y} is {tuple(pixel)}")
                # A white pixel, where nothing is drawn, passes the first check but not this.
                others = max(pixel[c] for c in range(3) if c != channel)
                self.assertLess(others + 50, pixel[channel], f"{name} is {tuple(pixel)}")

    # Guards the comparison itself on this run's pictures: it must tell the two states apart.
    # A viewer that ignores space or draws nothing fails here even against references
    # regenerated from it.
    def test_captured_states_are_told_apart(self):
        count, total = differing(*(self.shots[state] for state in STATES))
        self.assertGreater(count, 10 * DIFFERING_FRACTION * total)


if __name__ == "__main__":
    unittest.main()
