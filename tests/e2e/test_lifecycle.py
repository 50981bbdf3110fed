"""The window, the ways out and the console lines of the real binary."""
import unittest

from viewer import BINARY, Viewer


class Lifecycle(unittest.TestCase):
    def test_window_is_512_square_and_titled_with_argv0(self):
        with Viewer() as viewer:
            self.assertEqual(viewer.title(), BINARY)
            self.assertIn("512x512", viewer.geometry())
            self.assertEqual(viewer.quit(), 0)

    def test_quit_keys_and_right_press_exit_0_without_destructor_lines(self):
        for way in ("q", "Q", "Escape", "right-button"):
            with self.subTest(way=way), Viewer() as viewer:
                if way == "right-button":
                    viewer.click(3)
                    code = viewer.wait()
                else:
                    code = viewer.quit(way)
                self.assertEqual(code, 0)
                self.assertNotIn("~", viewer.read_stdout())
                self.assertEqual(viewer.read_stderr(), "")

    def test_other_buttons_and_right_release_do_nothing(self):
        with Viewer() as viewer:
            viewer.release_alone(3)
            # The key is queued behind the release: its line shows the viewer got past it.
            viewer.key("g")
            self.assertTrue(viewer.is_running(), "the right release ended the viewer")
            viewer.click(1)
            viewer.click(2)
            self.assertTrue(viewer.is_running())
            self.assertEqual(viewer.quit(), 0)
            self.assertEqual(viewer.read_stdout(), "g_geometrymode=1\n")

    def test_g_cycles_the_geometry_mode(self):
        with Viewer() as viewer:
            viewer.key(*["g"] * 6)
            self.assertEqual(viewer.quit(), 0)
            self.assertEqual(viewer.read_stdout(),
                             "".join(f"g_geometrymode={m}\n" for m in (1, 2, 3, 4, 0, 1)))

    def test_missing_shaders_are_reported_and_the_viewer_keeps_drawing(self):
        with Viewer(shaders=()) as viewer:
            viewer.key("space", "g")
            self.assertTrue(viewer.is_running())
            self.assertEqual(viewer.quit(), 0)
            self.assertTrue(viewer.read_stderr().startswith(
                "Failed to read BasicShading.vert\nFailed to read BasicShading.frag\n"))


if __name__ == "__main__":
    unittest.main()
