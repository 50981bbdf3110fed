"""The gallery in its window: the scene keys change the title and the picture; the camera keys,
the mouse's orbit, pan and zoom change the picture and the frame key brings it back; the clock
pauses, steps and jumps; the joint keys move the robot; s saves the picture without the text;
h shows the help; a resized window keeps the picture's proportions; q leaves with 0."""
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from viewer import (DIFFERING_FRACTION, GALLERY_BINARY, GALLERY_SHADERS, SHADER_DIR, STATUS_ROWS,
                    Viewer, differing, gallery, pixels, scene_names, xdotool)

SCENES = scene_names()
START_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                            "start-gallery.sh")


def processor_seconds(viewer, seconds):
    """The processor time the window's process and its threads take over the next seconds."""
    def used():
        with open(f"/proc/{viewer.process.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime, stime
    before = used()
    time.sleep(seconds)
    return used() - before


def title(scene):
    index = SCENES.index(scene)
    return f"velaro-gallery: {scene} ({index + 1}/{len(SCENES)})"


def extent(path):
    """The width and height of the box round the picture's coloured pixels: the lit cube's,
    not the white ground's nor the black and white text's."""
    width, height, rgb = pixels(path)
    xs, ys = [], []
    for y in range(height):
        row = 3 * y * width
        for x in range(width):
            pixel = rgb[row + 3 * x:row + 3 * x + 3]
            if max(pixel) - min(pixel) > 25:
                xs.append(x)
                ys.append(y)
    return max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def dark_in_corner(path, width=80, height=70):
    """The dark pixels of the picture's top left corner, where the status text goes."""
    full_width, _, rgb = pixels(path)
    return sum(1 for y in range(height) for x in range(width)
               if max(rgb[3 * (y * full_width + x):3 * (y * full_width + x) + 3]) < 128)


class Shell(unittest.TestCase):
    def shot(self, viewer, name, settle=0.4):
        return viewer.screenshot(viewer.path(name + ".png"), settle=settle)

    def changed(self, first, second):
        """Pixels of the scene (not the status text) that differ between two pictures."""
        return differing(first, second, tolerance=0, skip_top=STATUS_ROWS)[0]

    def assertPicturesDiffer(self, first, second):
        count, total = differing(first, second, skip_top=STATUS_ROWS)
        self.assertGreater(count, DIFFERING_FRACTION * total)

    def assertPicturesSame(self, first, second):
        self.assertEqual(self.changed(first, second), 0)

    def start(self, *args):
        """The window with its panel hidden (Tab): the scene's picture alone, whole."""
        viewer = gallery(*args).__enter__()
        self.addCleanup(viewer.close)
        xdotool("windowmove", viewer.window, 0, 0)
        viewer.key("Tab")
        return viewer

    def test_list_scenes_prints_one_name_a_line_without_a_window(self):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        run = subprocess.run([GALLERY_BINARY, "--list-scenes"], capture_output=True, text=True,
                             timeout=10, env=env)
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stderr, "")
        names = run.stdout.split("\n")
        self.assertEqual(names[-1], "")  # every line ends
        names = names[:-1]
        self.assertEqual(len(names), 14)
        self.assertEqual(len(set(names)), 14)
        for name in names:
            self.assertRegex(name, r"^[a-z]+$")
        # The same scenes, in the same order, as the help lists them.
        help_text = subprocess.run([GALLERY_BINARY, "--help"], capture_output=True, text=True,
                                   timeout=10, env=env).stdout
        self.assertEqual(help_text.split("scenes:\n")[1].split(), names)

    def test_scene_keys_step_through_the_table_and_wrap(self):
        # key, the scene after it; the shapes hold still, so a picture changes only with
        # the scene.
        steps = [("n", "quad"), ("Next", "cube"), ("p", "quad"), ("Prior", "circle")]
        viewer = self.start("--scene", "circle")
        self.assertEqual(viewer.title(), title("circle"))
        viewer.key("space")  # filled
        before = self.shot(viewer, "start")
        for i, (key, scene) in enumerate(steps):
            with self.subTest(key=key):
                viewer.key(key)
                self.assertEqual(viewer.title(), title(scene))
                after = self.shot(viewer, f"step{i}")
                self.assertPicturesDiffer(before, after)
                before = after
        self.assertEqual(viewer.quit(), 0)

        viewer = self.start(f"--scene={SCENES[-1]}")
        self.assertEqual(viewer.title(), title(SCENES[-1]))
        viewer.key("n")
        self.assertEqual(viewer.title(), title(SCENES[0]))
        viewer.key("p", "p")
        self.assertEqual(viewer.title(), title(SCENES[-2]))
        self.assertEqual(viewer.quit("Escape"), 0)

    # Each way of moving the camera changes the picture; the frame key, or a scene change,
    # gives the scene's own framing back exactly.
    def test_camera_keys_and_mouse_move_the_view_and_framing_resets_it(self):
        viewer = self.start("--scene", "cube")
        viewer.key("space")
        start = self.shot(viewer, "start")
        self.assertPicturesSame(start, self.shot(viewer, "still"))  # nothing moves by itself
        moves = [
            ("camera keys", lambda: viewer.key("Up", "Up", "Left")),
            ("left drag", lambda: viewer.drag(1, [(256, 256), (300, 270), (340, 290)])),
            ("right drag", lambda: viewer.drag(3, [(256, 256), (220, 230), (180, 200)])),
            ("shift and left drag", lambda: self.shift_drag(viewer)),
            ("wheel in", lambda: viewer.wheel(3)),
            ("wheel out", lambda: viewer.wheel(-3)),
        ]
        for i, (name, move) in enumerate(moves):
            with self.subTest(name):
                move()
                self.assertPicturesDiffer(start, self.shot(viewer, f"moved{i}"))
                viewer.key("f")
                self.assertPicturesSame(start, self.shot(viewer, f"framed{i}"))
        viewer.key("Up", "n", "p")  # away and back: the cube's own framing again
        self.assertPicturesSame(start, self.shot(viewer, "back"))
        # The camera keys still work after the mouse.
        viewer.drag(1, [(256, 256), (300, 256)])
        dragged = self.shot(viewer, "dragged")
        viewer.key("Up")
        self.assertPicturesDiffer(dragged, self.shot(viewer, "walked"))
        self.assertEqual(viewer.quit("Q"), 0)
        self.assertEqual(viewer.read_stderr(), "")

    def shift_drag(self, viewer):
        xdotool("keydown", "shift")
        try:
            viewer.drag(1, [(256, 256), (290, 240), (320, 230)])
        finally:
            xdotool("keyup", "shift")

    # Paused, the picture holds; a step of 20 ms or a jump of a second moves it, and a step
    # or jump back returns to the same picture (replayed from 0 in 20 ms steps, which may
    # round an edge pixel differently from the real time's steps that got there).
    def test_pause_holds_the_picture_and_steps_move_it(self):
        viewer = self.start("--scene", "sa")  # the glyph travels on its path
        viewer.key("space", "k")
        held = self.shot(viewer, "held", settle=1.0)  # the last running frame is gone
        # Each frame repairs the camera's axes again, which may move an edge pixel or two.
        near = 20  # pixels
        self.assertLess(self.changed(held, self.shot(viewer, "still", settle=0.6)), near)
        viewer.key("period")
        stepped = self.shot(viewer, "stepped")
        self.assertGreater(self.changed(held, stepped), 10 * near)
        viewer.key("comma")
        self.assertLess(self.changed(held, self.shot(viewer, "back")), near)
        viewer.key("l")
        self.assertPicturesDiffer(held, self.shot(viewer, "jumped"))
        viewer.key("j")
        self.assertLess(self.changed(held, self.shot(viewer, "jumped back")), near)
        viewer.key("k")  # running again
        self.assertPicturesDiffer(held, self.shot(viewer, "running", settle=1.0))
        self.assertEqual(viewer.quit(), 0)

    def test_joint_keys_move_the_robot(self):
        viewer = self.start("--scene", "robot")
        viewer.key("space", "k")
        before = self.shot(viewer, "before")
        for key in ("1", "3", "5"):
            viewer.key(key, key, key)
            after = self.shot(viewer, f"after{key}")
            with self.subTest(key=key):
                self.assertPicturesDiffer(before, after)
            before = after
        self.assertEqual(viewer.quit(), 0)

    # s writes the picture at the window's size without the text over it, as NAME-N.png in the
    # working folder, each press the next free number, and names it whole on stdout.
    def test_s_saves_the_window_without_the_text(self):
        viewer = self.start("--scene", "cube", "--window", "400x300")
        viewer.key("space", "k")
        viewer.key("s", "s")
        window = self.shot(viewer, "window")
        self.assertEqual(viewer.quit(), 0)
        folder = os.path.realpath(viewer.workdir)
        self.assertEqual(viewer.read_stdout(), f"{folder}/cube-1.png\n{folder}/cube-2.png\n")
        saved = viewer.path("cube-1.png")
        self.assertEqual(pixels(saved)[:2], (400, 300))
        self.assertEqual(pixels(window)[:2], (400, 300))
        # The window with its panel hidden, pixel for pixel; test_gallery_panel saves one
        # with the panel shown.
        self.assertEqual(differing(saved, window, tolerance=0)[0], 0)
        self.assertEqual(dark_in_corner(saved), 0)

    def test_h_shows_the_help_in_the_panel_and_hides_it_again(self):
        viewer = self.start("--scene", "cube")
        viewer.key("space", "k", "Tab")  # the help is the panel's
        plain = self.shot(viewer, "plain")
        viewer.key("h")
        self.assertPicturesDiffer(plain, self.shot(viewer, "help"))
        viewer.key("h")
        self.assertPicturesSame(plain, self.shot(viewer, "hidden"))
        self.assertEqual(viewer.quit(), 0)

    # The normals view colours the cube's faces by their directions: neither the lit cube nor
    # the outlines.
    def test_v_cycles_lit_normals_outlines(self):
        viewer = self.start("--scene", "cube")
        outlines = self.shot(viewer, "outlines")
        shots = {}
        for name in ("lit", "normals", "outlines again"):
            viewer.key("v")
            shots[name] = self.shot(viewer, name)
        self.assertPicturesDiffer(outlines, shots["lit"])
        self.assertPicturesDiffer(shots["lit"], shots["normals"])
        self.assertPicturesDiffer(outlines, shots["normals"])
        self.assertPicturesSame(outlines, shots["outlines again"])
        self.assertEqual(viewer.quit(), 0)

    # A wider window shows more of the scene beside it, not the scene stretched: the cube's
    # box keeps its proportions, and --window opens the window at the size asked.
    def test_resizing_keeps_the_pictures_proportions(self):
        viewer = self.start("--scene", "cube", "--window", "512x512")
        viewer.key("space")
        square = extent(self.shot(viewer, "square"))
        for width, height in ((768, 384), (440, 480)):  # the cube whole in each
            with self.subTest(f"{width}x{height}"):
                viewer.resize(width, height)
                shot = self.shot(viewer, f"{width}x{height}")
                self.assertEqual(pixels(shot)[:2], (width, height))
                box = extent(shot)
                self.assertAlmostEqual(box[0] / box[1], square[0] / square[1], delta=0.05)
        self.assertEqual(viewer.quit(), 0)

        viewer = self.start("--scene", "cube", "--window", "640x360")
        self.assertRegex(viewer.geometry(), re.compile(r"Geometry: 640x360"))
        self.assertEqual(viewer.quit(), 0)

    # Started through the script from another folder, the gallery works in its build folder:
    # the path it prints for a screenshot opens from the folder it was started in.
    def test_a_screenshot_path_opens_from_where_the_script_was_started(self):
        build = tempfile.TemporaryDirectory(prefix="velaro-e2e-build-")
        self.addCleanup(build.cleanup)
        os.symlink(os.path.abspath(GALLERY_BINARY), os.path.join(build.name, "velaro-gallery"))
        for name in GALLERY_SHADERS:
            shutil.copy(os.path.join(SHADER_DIR, name), build.name)
        viewer = Viewer(shaders=(), binary=START_SCRIPT, args=(build.name, "--scene", "cube"),
                        window_name="^velaro-gallery: ").__enter__()
        self.addCleanup(viewer.close)
        viewer.key("s")
        self.assertEqual(viewer.quit(), 0)
        printed = viewer.read_stdout().splitlines()
        self.assertEqual(len(printed), 1, printed)
        self.assertTrue(os.path.isfile(os.path.join(viewer.workdir, printed[0])), printed[0])
        self.assertEqual(os.path.dirname(printed[0]), os.path.realpath(build.name))

    # Paused and untouched, the window draws nothing: it takes next to no processor time,
    # where a running clock draws sixty frames a second; a key wakes it. The mobile, filled,
    # costs the window about 40 % of a core running, so a still window that drew anyway
    # could not hide in the timer's and the accounting's own small noise.
    def test_a_paused_window_draws_only_when_something_changes(self):
        viewer = self.start("--scene", "mobile")
        viewer.key("space", "k")
        held = self.shot(viewer, "held")
        time.sleep(1.5)  # the frames the keys and the screenshot asked for are over
        paused = processor_seconds(viewer, 4.0)
        viewer.key("l")  # a second on: the mobile turns
        self.assertPicturesDiffer(held, self.shot(viewer, "jumped"))
        viewer.key("k")
        running = processor_seconds(viewer, 2.0)
        print(f"processor time: paused {paused:.3f} s over 4 s, running {running:.3f} s over 2 s")
        self.assertLess(paused, 0.15)
        self.assertGreater(running / 2.0, 5 * paused / 4.0)
        self.assertEqual(viewer.quit(), 0)

    # The window starts the first scene's clock at --time: the glyph, three seconds into its
    # six-second loop, stands elsewhere than at the start.
    def test_time_starts_the_windows_clock_there(self):
        shots = {}
        for ms in ("0", "3000"):
            viewer = self.start("--scene", "sa", "--time", ms)
            viewer.key("space", "k")
            shots[ms] = self.shot(viewer, f"at{ms}")
            self.assertEqual(viewer.quit(), 0)
            self.assertEqual(viewer.read_stderr(), "")
        self.assertPicturesDiffer(shots["0"], shots["3000"])

    # The right button does nothing special: the gallery is still there.
    def test_the_right_button_does_not_quit(self):
        viewer = self.start()
        viewer.click(3)
        self.assertTrue(viewer.is_running())
        self.assertEqual(viewer.quit(), 0)
        self.assertEqual(viewer.read_stderr(), "")


if __name__ == "__main__":
    unittest.main()
