"""The gallery in its window: the scene keys change the title and the picture, a camera key
changes the picture, and q leaves with 0."""
import unittest

from viewer import DIFFERING_FRACTION, differing, gallery, xdotool


class Shell(unittest.TestCase):
    def shot(self, viewer, name):
        return viewer.screenshot(viewer.path(name + ".png"), settle=0.4)

    def assertPicturesDiffer(self, first, second):
        count, total = differing(first, second)
        self.assertGreater(count, DIFFERING_FRACTION * total)

    def test_scene_keys_step_through_the_table_and_wrap(self):
        # key, the title after it; the shapes hold still, so a picture changes only with
        # the scene.
        steps = [("n", "velaro-gallery: quad (7/14)"), ("Next", "velaro-gallery: cube (8/14)"),
                 ("p", "velaro-gallery: quad (7/14)"), ("Prior", "velaro-gallery: circle (6/14)")]
        with gallery("--scene", "circle") as viewer:
            xdotool("windowmove", viewer.window, 0, 0)
            self.assertEqual(viewer.title(), "velaro-gallery: circle (6/14)")
            viewer.key("space")  # filled
            before = self.shot(viewer, "start")
            for i, (key, title) in enumerate(steps):
                with self.subTest(key=key):
                    viewer.key(key)
                    self.assertEqual(viewer.title(), title)
                    after = self.shot(viewer, f"step{i}")
                    self.assertPicturesDiffer(before, after)
                    before = after
            self.assertEqual(viewer.quit(), 0)

        with gallery("--scene=lights") as viewer:
            self.assertEqual(viewer.title(), "velaro-gallery: lights (14/14)")
            viewer.key("n")
            self.assertEqual(viewer.title(), "velaro-gallery: mobile (1/14)")
            viewer.key("p", "p")
            self.assertEqual(viewer.title(), "velaro-gallery: sa (13/14)")
            self.assertEqual(viewer.quit("Escape"), 0)

    def test_a_camera_key_moves_the_view_and_a_scene_change_resets_it(self):
        with gallery("--scene", "cube") as viewer:
            xdotool("windowmove", viewer.window, 0, 0)
            start = self.shot(viewer, "start")
            count, _ = differing(start, self.shot(viewer, "still"), tolerance=0)
            self.assertEqual(count, 0)  # nothing moves by itself
            viewer.key("Up", "Up", "Left")
            moved = self.shot(viewer, "moved")
            self.assertPicturesDiffer(start, moved)
            viewer.key("n", "p")  # away and back: the cube's own framing again
            count, _ = differing(start, self.shot(viewer, "back"), tolerance=0)
            self.assertEqual(count, 0)
            self.assertEqual(viewer.quit("Q"), 0)

    # The right button does nothing special: the gallery is still there.
    def test_the_right_button_does_not_quit(self):
        with gallery() as viewer:
            viewer.click(3)
            self.assertTrue(viewer.is_running())
            self.assertEqual(viewer.quit(), 0)
            self.assertEqual(viewer.read_stderr(), "")


if __name__ == "__main__":
    unittest.main()
