"""The gallery's panel in its window: drawn over the top left of the picture and hidden with
Tab; a slider moved by the mouse changes the picture; s saves the picture without it."""
import time
import unittest

from viewer import differing, gallery, pixels, xdotool

SIZE = 512  # the window's pixels, both sides


def rgb_at(data, width, x, y):
    at = 3 * (y * width + x)
    return tuple(data[at:at + 3])


def panel_pixels(path, right=240, bottom=SIZE):
    """The pixels of the panel's ground: the light theme's grey, which no scene's white
    ground or model near the top left has."""
    width, _, data = pixels(path)
    count = 0
    for y in range(0, bottom, 2):
        for x in range(0, right, 2):
            r, g, b = rgb_at(data, width, x, y)
            if 225 <= r <= 245 and abs(r - g) <= 3 and abs(r - b) <= 3:
                count += 1
    return count


def slider_frames(path, right=240):
    """The wide white frames of the panel (a list that drops down, a slider), from the top:
    each as (middle row, first x, last x). A frame starts a padding's width from the
    panel's left edge; its first row but one is white from end to end (the grab and the
    text start lower)."""
    width, height, data = pixels(path)
    def white(x, y):
        return rgb_at(data, width, x, y) == (255, 255, 255)
    tops = [y for y in range(1, height - 20) if white(14, y) and not white(14, y - 1)]
    frames = []
    for top in tops:
        bottom = top
        while bottom + 1 < height and white(14, bottom + 1):
            bottom += 1
        if bottom - top < 10:
            continue
        row = top + 1
        x0 = 14
        while x0 > 0 and white(x0 - 1, row):
            x0 -= 1
        x1 = 14
        while x1 + 1 < right and white(x1 + 1, row):
            x1 += 1
        if x1 - x0 > 60:
            frames.append(((top + bottom) // 2, x0, x1))
    return frames


class Panel(unittest.TestCase):
    def start(self, *args):
        viewer = gallery(*args).__enter__()
        self.addCleanup(viewer.close)
        xdotool("windowmove", viewer.window, 0, 0)
        return viewer

    def shot(self, viewer, name, settle=0.5):
        return viewer.screenshot(viewer.path(name + ".png"), settle=settle)

    def test_panel_is_drawn_over_the_top_left_and_tab_hides_it(self):
        viewer = self.start("--scene", "cube", "--time", "1500")
        viewer.key("k")
        shown = self.shot(viewer, "shown")
        viewer.key("Tab")
        hidden = self.shot(viewer, "hidden")
        viewer.key("Tab")
        again = self.shot(viewer, "again")
        self.assertGreater(panel_pixels(shown), 5000)
        self.assertEqual(panel_pixels(hidden), 0)
        # Hidden, the top left is the scene's white ground; the right half is the scene's
        # alike whether the panel is shown or not.
        width, _, data = pixels(hidden)
        self.assertTrue(all(rgb_at(data, width, x, y) == (255, 255, 255)
                            for y in range(0, 80, 4) for x in range(0, 200, 4)))
        self.assertEqual(differing(shown, again, tolerance=0)[0], 0)
        self.assertEqual(viewer.quit(), 0)

    def test_a_joint_slider_dragged_by_the_mouse_turns_the_robot(self):
        viewer = self.start("--scene", "robot", "--time", "1500")
        viewer.key("k")
        before = self.shot(viewer, "before")
        # The robot's panel from the top: the scene's list, the clock's time, then its
        # three joints, the base's first.
        frames = slider_frames(before)
        self.assertGreaterEqual(len(frames), 5, frames)
        y, x0, x1 = frames[2]
        # At a hand's pace: ImGui reads the pointer once a frame, so a release must come
        # after a frame has seen where the drag ended.
        xdotool("mousemove", "--window", viewer.window, x0 + 5, y)
        xdotool("mousedown", 1)
        for x in range(x0 + 5, x1 - 4, 20):
            xdotool("mousemove", "--window", viewer.window, x, y)
            time.sleep(0.05)
        time.sleep(0.3)
        xdotool("mouseup", 1)
        xdotool("mousemove", "--window", viewer.window, SIZE - 10, SIZE - 10)
        after = self.shot(viewer, "after")
        self.assertEqual(viewer.quit(), 0)
        width, _, a = pixels(before)
        _, _, b = pixels(after)
        # The slider's grab went from near its left end to its right end: the drag was the
        # panel's. And the robot turned, right of the panel.
        def grab(data):
            return [x for x in range(x0, x1) if rgb_at(data, width, x, y)[2] > 200
                    and rgb_at(data, width, x, y)[0] < 200]
        self.assertTrue(grab(a) and grab(b), (grab(a), grab(b)))
        self.assertGreater(min(grab(b)), max(grab(a)))
        changed = sum(1 for y in range(SIZE) for x in range(250, SIZE)
                      if rgb_at(a, width, x, y) != rgb_at(b, width, x, y))
        self.assertGreater(changed, 200)

    def test_s_saves_the_picture_without_the_panel(self):
        viewer = self.start("--scene", "cube", "--time", "1500")
        viewer.key("k", "s")
        window = self.shot(viewer, "window")
        viewer.key("Tab")
        hidden = self.shot(viewer, "hidden")
        self.assertEqual(viewer.quit(), 0)
        saved = viewer.path("cube-1.png")
        self.assertGreater(panel_pixels(window), 5000)
        self.assertEqual(panel_pixels(saved), 0)
        # The saved picture is the window's without the panel, pixel for pixel.
        self.assertEqual(differing(saved, hidden, tolerance=0)[0], 0)


if __name__ == "__main__":
    unittest.main()
