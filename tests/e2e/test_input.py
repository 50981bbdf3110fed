"""Keys, buttons and window changes on the real binary, judged by what the window shows."""
import unittest

from viewer import Viewer, pixels


def differing(first, second, tolerance=24):
    """How many pixels differ by more than the tolerance in some channel."""
    w1, h1, a = pixels(first)
    w2, h2, b = pixels(second)
    assert (w1, h1) == (w2, h2), f"{w1}x{h1} against {w2}x{h2}"
    count = 0
    for i in range(0, len(a), 3):
        if max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])) > tolerance:
            count += 1
    return count


def drawn_columns(path):
    """The leftmost and rightmost columns holding a non-white pixel."""
    width, height, rgb = pixels(path)
    columns = [x for x in range(width)
               if any(min(rgb[3 * (y * width + x): 3 * (y * width + x) + 3]) < 200
                      for y in range(0, height, 2))]
    return min(columns), max(columns)


class Input(unittest.TestCase):
    def setUp(self):
        self.viewer = Viewer()
        self.addCleanup(self.viewer.close)  # also when start fails, unlike tearDown
        self.viewer.start()
        self.shot = lambda name: self.viewer.screenshot(self.viewer.path(name))

    def test_space_fills_and_a_second_space_brings_the_outlines_back(self):
        outlines = self.shot("outlines.png")
        self.viewer.key("space")
        filled = self.shot("filled.png")
        self.viewer.key("space")
        again = self.shot("again.png")
        self.assertGreater(differing(outlines, filled), 10000)
        self.assertLess(differing(outlines, again), 50)
        self.assertEqual(self.viewer.quit(), 0)

    def test_camera_keys_move_the_view_and_their_opposites_undo_it(self):
        self.viewer.key("space")
        start = self.shot("start.png")
        for forward, back in (("F5", "F6"), ("Up", "Down"), ("F1", "F2"), ("F3", "F4"),
                              ("F7", "F8"), ("Left", "Right"), ("F9", "F10"), ("Home", "End")):
            with self.subTest(keys=(forward, back)):
                self.viewer.key(*[forward] * 4, delay=0.05)
                moved = self.shot(f"{forward}.png")
                self.assertGreater(differing(start, moved), 1000)
                self.viewer.key(*[back] * 4, delay=0.05)
                self.assertLess(differing(start, self.shot(f"{back}.png")), 200)
        self.assertEqual(self.viewer.quit(), 0)

    def test_resize_draws_across_the_whole_window_stretched(self):
        self.viewer.key("space")
        self.viewer.resize(800, 400)
        wide = self.shot("wide.png")
        width, height, _ = pixels(wide)
        # Without a window manager the server may round the size by a pixel.
        self.assertLessEqual(abs(width - 800) + abs(height - 400), 2)
        left, right = drawn_columns(wide)
        # The square projection is stretched: the scene spans well beyond 512 columns.
        self.assertGreater(right - left, 560)
        self.viewer.resize(512, 0 + 1)  # a sliver of a window: nothing breaks
        self.viewer.resize(512, 512)
        self.assertTrue(self.viewer.is_running())
        self.assertEqual(self.viewer.quit(), 0)

    def test_mouse_drags_and_other_keys_change_nothing_lasting(self):
        self.viewer.key("space")
        start = self.shot("start.png")
        self.viewer.drag(1, [(100, 100), (200, 150), (300, 300)])
        self.viewer.key("a", "G", "F12", "Prior", "Insert")
        self.assertLess(differing(start, self.shot("after.png")), 50)
        self.assertEqual(self.viewer.read_stdout(), "")
        self.assertEqual(self.viewer.quit(), 0)


if __name__ == "__main__":
    unittest.main()
