"""The gallery's offscreen pictures: one pair per scene at the asked size, drawn, told apart,
the same bytes on every run, with or without a display, matching the reference pictures; and
its refusals: bad command lines (exit 2, before any window), folders it cannot write, shaders
that do not build and a GL it cannot have (exit 1, nothing left behind).
"""
import os
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

from viewer import (BINARY, DIFFERING_FRACTION, GALLERY_BINARY, GALLERY_SHADERS, SHADER_DIR,
                    differing, pixels, reference_mismatch, scene_names)

SCENES = tuple(scene_names())
REFERENCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference", "gallery")
REFERENCE_SIZE = 256  # pixels a side, as scripts/update-reference-images.sh renders them


def scratch_with_shaders(prefix):
    """A temporary working folder holding the gallery's shader files, as its build folder does."""
    scratch = tempfile.TemporaryDirectory(prefix=prefix)
    for name in GALLERY_SHADERS:
        shutil.copy(os.path.join(SHADER_DIR, name), scratch.name)
    return scratch


def run_gallery(args, cwd, env=None, timeout=120):
    return subprocess.run([GALLERY_BINARY, *args], cwd=cwd, capture_output=True, text=True,
                          timeout=timeout, env=env)


def without_display():
    return {k: v for k, v in os.environ.items() if k != "DISPLAY"}


def png_chunks(path):
    """The chunk types of a PNG file and its IHDR fields (width, height, depth, colour type),
    read straight from the bytes; every chunk's CRC is checked on the way."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    at, types, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), f"{path}: bad CRC in {kind}"
        types.append(kind.decode())
        if kind == b"IHDR":
            header = struct.unpack(">IIBB", body[:10])
        at += 12 + length
    return types, header


def drawn_share(path):
    width, height, rgb = pixels(path)
    white = sum(1 for i in range(0, len(rgb), 3) if rgb[i:i + 3] == b"\xff\xff\xff")
    return 1 - white / (width * height)


class Rendering(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = scratch_with_shaders("velaro-gallery-render-")
        cls.workdir = cls.scratch.name
        cls.runs = [run_gallery(["--render", folder, "--size", f"{REFERENCE_SIZE}x{REFERENCE_SIZE}"],
                                cls.workdir) for folder in ("first/pictures", "second")]

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def picture(self, scene, state, folder="first/pictures"):
        return os.path.join(self.workdir, folder, f"{scene}-{state}.png")

    def test_prints_every_path_it_writes_and_exits_0(self):
        expected = [f"first/pictures/{scene}-{state}.png" for scene in SCENES
                    for state in ("outlines", "filled")] + ["first/pictures/contact-sheet.png"]
        run = self.runs[0]
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.splitlines(), expected)
        self.assertEqual(run.stderr, "")
        self.assertEqual(sorted(os.listdir(os.path.join(self.workdir, "first/pictures"))),
                         sorted(os.path.basename(p) for p in expected))

    def test_each_picture_is_an_rgb_png_of_the_size_with_no_time(self):
        for scene in SCENES:
            for state in ("outlines", "filled"):
                with self.subTest(scene=scene, state=state):
                    types, header = png_chunks(self.picture(scene, state))
                    self.assertEqual(header, (REFERENCE_SIZE, REFERENCE_SIZE, 8, 2))
                    self.assertNotIn("tIME", types)
                    self.assertEqual(types[-1], "IEND")

    def test_each_picture_shows_its_scene(self):
        for scene in SCENES:
            for state in ("outlines", "filled"):
                with self.subTest(scene=scene, state=state):
                    share = drawn_share(self.picture(scene, state))
                    # Outlines are thin (a triangle's three edges are under 1 per cent);
                    # the smallest filled scene, the glyph on its path, framed for its whole
                    # loop, covers about 2.8.
                    self.assertGreater(share, 0.004 if state == "outlines" else 0.02)

    def test_no_two_scenes_look_alike(self):
        filled = [(scene, self.picture(scene, "filled")) for scene in SCENES]
        for i, (first, a) in enumerate(filled):
            for second, b in filled[i + 1:]:
                with self.subTest(first=first, second=second):
                    count, total = differing(a, b)
                    self.assertGreater(count, 10 * DIFFERING_FRACTION * total)

    def test_outlines_and_filled_differ(self):
        for scene in SCENES:
            with self.subTest(scene=scene):
                count, total = differing(self.picture(scene, "outlines"),
                                         self.picture(scene, "filled"))
                self.assertGreater(count, DIFFERING_FRACTION * total)

    def test_a_second_run_writes_the_same_bytes(self):
        self.assertEqual(self.runs[1].returncode, 0, self.runs[1].stderr)
        names = [f"{s}-{state}.png" for s in SCENES for state in ("outlines", "filled")]
        for name in names + ["contact-sheet.png"]:
            with self.subTest(name=name):
                with open(os.path.join(self.workdir, "first/pictures", name), "rb") as f:
                    first = f.read()
                with open(os.path.join(self.workdir, "second", name), "rb") as f:
                    self.assertEqual(f.read(), first)

    def test_contact_sheet_is_a_grid_of_four_columns(self):
        types, header = png_chunks(os.path.join(self.workdir, "first/pictures/contact-sheet.png"))
        # 14 cells of 256 pixels, 4 across and 4 down, with a 4-pixel gap round each; under
        # each picture its name, 8 font pixels high and 2 above and below, each font pixel
        # 2 pixels a side.
        self.assertEqual(header, (4 * 256 + 5 * 4, 4 * (256 + 24) + 5 * 4, 8, 2))

    # Under each picture its name, in black on the grey ground: each strip has black
    # pixels, and no two strips are alike.
    def test_contact_sheet_names_every_picture(self):
        width, _, rgb = pixels(os.path.join(self.workdir, "first/pictures/contact-sheet.png"))
        strips = []
        for i in range(len(SCENES)):
            left, top = 4 + (i % 4) * (256 + 4), 4 + (i // 4) * (256 + 24 + 4) + 256
            strip = b"".join(rgb[3 * (y * width + left):3 * (y * width + left + 256)]
                             for y in range(top, top + 24))
            self.assertIn(b"\x00\x00\x00", strip, SCENES[i])
            strips.append(strip)
        self.assertEqual(len(set(strips)), len(SCENES))

    # Kept in the repo, so that a broken draw of any model or shape fails here.
    def test_each_filled_picture_matches_its_reference(self):
        for scene in SCENES:
            with self.subTest(scene=scene):
                reference = os.path.join(REFERENCE_DIR, f"{scene}-filled.png")
                self.assertIsNone(reference_mismatch(self.picture(scene, "filled"), reference))


class RenderingOptions(unittest.TestCase):
    def setUp(self):
        self.scratch = scratch_with_shaders("velaro-gallery-options-")
        self.addCleanup(self.scratch.cleanup)
        self.workdir = self.scratch.name

    def test_one_scene_at_a_size_and_time(self):
        run = run_gallery(["--render=out", "--scene=car", "--size=96x48", "--time", "0"],
                          self.workdir)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.splitlines(),
                         ["out/car-outlines.png", "out/car-filled.png", "out/contact-sheet.png"])
        for name in ("car-outlines.png", "car-filled.png"):
            self.assertEqual(png_chunks(os.path.join(self.workdir, "out", name))[1],
                             (96, 48, 8, 2))
        self.assertEqual(png_chunks(os.path.join(self.workdir, "out/contact-sheet.png"))[1],
                         (96 + 8, 48 + 12 + 8, 8, 2))  # the name under the picture

    # The glyph's key-frame dots keep their share of the picture: 6 pixels across at 512
    # pixels high would cover 41 per cent of a 17-pixel picture; at 1 pixel the glyph, its
    # path and its dots cover about 8.
    def test_the_key_frame_dots_shrink_with_the_picture(self):
        run = run_gallery(["--render", "small", "--scene", "sa", "--size", "17x17"], self.workdir)
        self.assertEqual(run.returncode, 0, run.stderr)
        for state in ("outlines", "filled"):
            with self.subTest(state=state):
                share = drawn_share(os.path.join(self.workdir, f"small/sa-{state}.png"))
                self.assertLess(share, 0.15)

    # The models move with the simulated clock: another time, another picture.
    def test_the_time_moves_the_models(self):
        for ms in ("0", "1500"):
            run = run_gallery(["--render", ms, "--scene", "solar", "--size", "64x64", "--time",
                               ms], self.workdir)
            self.assertEqual(run.returncode, 0, run.stderr)
        count, total = differing(os.path.join(self.workdir, "0/solar-filled.png"),
                                 os.path.join(self.workdir, "1500/solar-filled.png"))
        self.assertGreater(count, DIFFERING_FRACTION * total)

    def leftovers(self):
        found = []
        for root, _, files in os.walk(self.workdir):
            found += [os.path.join(root, f) for f in files if f.endswith((".png", ".tmp"))]
        return found

    def test_a_folder_that_cannot_be_made_gives_1_and_leaves_nothing(self):
        with open(os.path.join(self.workdir, "plain-file"), "w") as f:
            f.write("not a folder\n")
        # Tests may run as root, whom permissions do not stop: a file in the way does.
        cases = [
            ("under a regular file", "plain-file/pictures",
             "velaro-gallery: cannot create plain-file/pictures: Not a directory\n"),
            ("a regular file", "plain-file",
             "velaro-gallery: cannot create plain-file: Not a directory\n"),
            ("deep under a regular file", "plain-file/a/b",
             "velaro-gallery: cannot create plain-file/a: Not a directory\n"),
        ]
        for name, folder, message in cases:
            with self.subTest(name):
                run = run_gallery(["--render", folder, "--size", "32x32"], self.workdir)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(run.stderr, message)
                self.assertEqual(run.stdout, "")
                self.assertEqual(self.leftovers(), [])

    # A picture whose name is taken by a folder cannot be renamed into place: the error
    # names it, and its temporary goes.
    def test_a_picture_that_cannot_be_put_in_place_leaves_no_temporary(self):
        os.makedirs(os.path.join(self.workdir, "out", "cube-filled.png"))
        run = run_gallery(["--render", "out", "--scene", "cube", "--size", "32x32"], self.workdir)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, "out/cube-outlines.png\n")
        self.assertRegex(run.stderr, r"^velaro-gallery: cannot rename out/cube-filled\.png\.tmp "
                         r"to out/cube-filled\.png: [^\n]+\n$")
        self.assertEqual(sorted(os.listdir(os.path.join(self.workdir, "out"))),
                         ["cube-filled.png", "cube-outlines.png"])
        self.assertTrue(os.path.isdir(os.path.join(self.workdir, "out", "cube-filled.png")))


class Frames(unittest.TestCase):
    """--from/--to/--step: numbered frames of one scene, filled, for a video."""

    SIZE = ["--size", "64x48"]
    TIMES = (200, 500, 800)  # --from 200 --to 1000 --step 300: 1000 is not on a step

    @classmethod
    def setUpClass(cls):
        cls.scratch = scratch_with_shaders("velaro-gallery-frames-")
        cls.workdir = cls.scratch.name
        frames = ["--scene", "solar", "--from", "200", "--to", "1000", "--step", "300", *cls.SIZE]
        cls.runs = [run_gallery(["--render", "frames/a", *frames], cls.workdir),
                    run_gallery(["--render", "b", *frames], cls.workdir, env=without_display())]
        cls.stills = [run_gallery(["--render", f"at-{ms}", "--scene", "solar", "--time", str(ms),
                                   *cls.SIZE], cls.workdir) for ms in cls.TIMES]

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_prints_each_frame_it_writes_in_time_order(self):
        expected = ["frames/a/solar-00000.png", "frames/a/solar-00001.png",
                    "frames/a/solar-00002.png"]
        for run in self.runs:
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(run.stderr, "")
        self.assertEqual(self.runs[0].stdout.splitlines(), expected)
        self.assertEqual(sorted(os.listdir(os.path.join(self.workdir, "frames/a"))),
                         [os.path.basename(p) for p in expected])
        self.assertEqual(png_chunks(os.path.join(self.workdir, expected[0]))[1], (64, 48, 8, 2))

    def test_a_second_run_without_a_display_writes_the_same_bytes(self):
        names = sorted(os.listdir(os.path.join(self.workdir, "frames/a")))
        self.assertEqual(sorted(os.listdir(os.path.join(self.workdir, "b"))), names)
        for name in names:
            with self.subTest(name=name):
                with open(os.path.join(self.workdir, "frames/a", name), "rb") as first, \
                        open(os.path.join(self.workdir, "b", name), "rb") as second:
                    self.assertEqual(second.read(), first.read())

    # Seeking on from the previous frame reaches each time as --render --time does.
    def test_each_frame_is_the_filled_picture_at_its_time(self):
        for index, (ms, still) in enumerate(zip(self.TIMES, self.stills)):
            with self.subTest(ms=ms):
                self.assertEqual(still.returncode, 0, still.stderr)
                with open(os.path.join(self.workdir, f"frames/a/solar-{index:05d}.png"),
                          "rb") as frame, \
                        open(os.path.join(self.workdir, f"at-{ms}/solar-filled.png"),
                             "rb") as filled:
                    self.assertEqual(frame.read(), filled.read())

    def test_frames_of_a_scene_whose_shaders_do_not_build_write_nothing(self):
        scratch = scratch_with_shaders("velaro-gallery-frames-broken-")
        self.addCleanup(scratch.cleanup)
        break_syntax("LightShading.frag")(scratch.name)
        run = run_gallery(["--render", "new", "--scene", "lights", "--from", "0", "--to", "40",
                           "--step", "20", *self.SIZE], scratch.name, env=without_display())
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, "")
        self.assertIn("LightShading.frag: does not compile", run.stderr.splitlines()[-1])
        self.assertFalse(os.path.exists(os.path.join(scratch.name, "new")))


class RenderingWithoutDisplay(unittest.TestCase):
    # The pictures come from a GL context of their own, not a window's: a display server is
    # not needed, and one being there changes no byte.
    def test_the_same_bytes_with_and_without_a_display(self):
        self.assertIn("DISPLAY", os.environ, "run under scripts/with-display.sh")
        scratch = scratch_with_shaders("velaro-gallery-nodisplay-")
        self.addCleanup(scratch.cleanup)
        for folder, env in (("with", None), ("without", without_display())):
            run = run_gallery(["--render", folder, "--size", "96x64"], scratch.name, env=env)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(run.stderr, "")
        names = sorted(os.listdir(os.path.join(scratch.name, "with")))
        self.assertEqual(len(names), 2 * len(SCENES) + 1)
        self.assertEqual(sorted(os.listdir(os.path.join(scratch.name, "without"))), names)
        for name in names:
            with self.subTest(name=name):
                pictures = [os.path.join(scratch.name, folder, name)
                            for folder in ("with", "without")]
                with open(pictures[0], "rb") as first, open(pictures[1], "rb") as second:
                    self.assertEqual(second.read(), first.read())
                if name != "contact-sheet.png":
                    # As in test_each_picture_shows_its_scene: the glyph on its path,
                    # its dots a pixel across at this height, covers about 2.5 per cent.
                    minimum = 0.004 if name.endswith("-outlines.png") else 0.02
                    self.assertGreater(drawn_share(pictures[1]), minimum)


def remove(name):
    return lambda folder: os.remove(os.path.join(folder, name))


def break_syntax(name):
    def change(folder):
        with open(os.path.join(folder, name), "a") as f:
            f.write("\nvoid broken( {\n")
    return change


# name, what is done to the working folder, extra arguments, the file at fault and why,
# whether the compiler's log comes first.
SHADER_FAULTS = [
    ("missing vertex shader", remove("BasicShading.vert"), [], "BasicShading.vert: missing",
     False),
    ("fragment shader with a syntax error", break_syntax("LightShading.frag"), [],
     "LightShading.frag: does not compile", True),
    ("the one scene's own pair broken", break_syntax("LightShading.frag"), ["--scene", "lights"],
     "LightShading.frag: does not compile", True),
]


class RenderingRefusals(unittest.TestCase):
    """A render that cannot draw writes nothing: DIR is not made, and what DIR already
    holds stays as it was, byte for byte."""

    def setUp(self):
        self.scratch = scratch_with_shaders("velaro-gallery-refusals-")
        self.addCleanup(self.scratch.cleanup)
        self.workdir = self.scratch.name
        self.kept = os.path.join(self.workdir, "kept")
        os.mkdir(self.kept)
        self.earlier = {"cube-filled.png": b"an earlier picture", "notes.txt": b"mine\n"}
        for name, data in self.earlier.items():
            with open(os.path.join(self.kept, name), "wb") as f:
                f.write(data)

    def assert_left_alone(self, run):
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, "")
        self.assertFalse(os.path.exists(os.path.join(self.workdir, "new")))
        self.assertEqual(sorted(os.listdir(self.kept)), sorted(self.earlier))
        for name, data in self.earlier.items():
            with open(os.path.join(self.kept, name), "rb") as f:
                self.assertEqual(f.read(), data, name)

    def test_shaders_that_do_not_build_name_the_file_and_the_folder(self):
        folder = os.path.realpath(self.workdir)
        for name, change, args, fault, logged in SHADER_FAULTS:
            with self.subTest(name):
                for shader in GALLERY_SHADERS:
                    shutil.copy(os.path.join(SHADER_DIR, shader), self.workdir)
                change(self.workdir)
                for target in ("new/pictures", "kept"):
                    run = run_gallery(["--render", target, "--size", "32x32", *args],
                                      self.workdir, env=without_display())
                    self.assert_left_alone(run)
                    lines = run.stderr.splitlines()
                    self.assertEqual(lines[-1], f"velaro-gallery: cannot render: {fault} "
                                                f"(shader files are read from {folder})")
                    if logged:
                        self.assertIn("error", "\n".join(lines[:-1]))
                    else:
                        self.assertEqual(len(lines), 1, run.stderr)

    # Only the pair the asked scene draws with has to build.
    def test_a_scene_needs_only_its_own_pair(self):
        break_syntax("LightShading.frag")(self.workdir)
        run = run_gallery(["--render", "new", "--scene", "cube", "--size", "32x32"],
                          self.workdir, env=without_display())
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.splitlines(),
                         ["new/cube-outlines.png", "new/cube-filled.png", "new/contact-sheet.png"])

    # The GL dispatch library (glvnd) is pointed at no driver: there is no context to draw with.
    def test_no_gl_context_is_said_and_nothing_written(self):
        env = dict(without_display(), __EGL_VENDOR_LIBRARY_FILENAMES="/nonexistent/vendor.json")
        for target in ("new/pictures", "kept"):
            with self.subTest(target):
                run = run_gallery(["--render", target, "--size", "32x32"], self.workdir, env=env)
                self.assert_left_alone(run)
                self.assertRegex(run.stderr, r"^velaro-gallery: no offscreen GL context: [^\n]+\n$")


# name, arguments, the first line of stderr. Each runs without a display: a gallery that
# tried to open its window before refusing would fail differently.
BAD_LINES = [
    ("unknown option", ["--bogus"], "velaro-gallery: unknown option '--bogus'"),
    ("unknown scene", ["--scene", "boat"],
     "velaro-gallery: unknown scene 'boat': one of " + ", ".join(SCENES)),
    ("missing value", ["--render"], "velaro-gallery: option '--render' needs a value"),
    ("malformed size", ["--render", "d", "--size", "64by64"],
     "velaro-gallery: bad size '64by64': want WxH, each 16 to 4096"),
    ("size out of bounds", ["--render=d", "--size=8x8"],
     "velaro-gallery: bad size '8x8': want WxH, each 16 to 4096"),
    ("negative time", ["--render=d", "--time=-5"],
     "velaro-gallery: bad time '-5': want milliseconds, 0 to 3600000"),
    ("flag with a value", ["--fps=2"], "velaro-gallery: option '--fps' takes no value"),
    ("stray argument", ["mobile"], "velaro-gallery: unexpected argument 'mobile'"),
    ("watch while rendering", ["--render", "d", "--watch"],
     "velaro-gallery: --watch, --fps and --window apply only without --render"),
    ("window while rendering", ["--render", "d", "--window", "64x64"],
     "velaro-gallery: --watch, --fps and --window apply only without --render"),
    ("window out of bounds", ["--window=4097x64"],
     "velaro-gallery: bad window size '4097x64': want WxH, each 16 to 4096"),
    ("frames of every scene", ["--render=d", "--from=0", "--to=100", "--step=20"],
     "velaro-gallery: --from, --to and --step need --scene: frames are of one scene"),
    ("frames past the bound", ["--render=d", "--scene=car", "--from=0", "--to=3600000",
                               "--step=20"],
     "velaro-gallery: 180001 frames asked for, at most 10000: a longer --step or a shorter span"),
]


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="velaro-gallery-cli-")
        self.addCleanup(self.scratch.cleanup)
        self.env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}

    def test_bad_lines_exit_2_with_the_message_and_the_usage(self):
        for name, args, message in BAD_LINES:
            with self.subTest(name):
                run = run_gallery(args, self.scratch.name, env=self.env, timeout=10)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, "")
                lines = run.stderr.splitlines()
                self.assertEqual(lines[0], message)
                self.assertTrue(lines[1].startswith("usage: velaro-gallery"), run.stderr)
                self.assertEqual(os.listdir(self.scratch.name), [])

    def test_help_lists_options_keys_and_scenes_and_exits_0(self):
        run = run_gallery(["--help"], self.scratch.name, env=self.env, timeout=10)
        self.assertEqual(run.returncode, 0)
        self.assertEqual(run.stderr, "")
        for word in ("--scene", "--watch", "--fps", "--render", "--size", "--time", "--window",
                     "--list-scenes", "--help", "Page Down", "Esc", "left drag", "right drag",
                     "wheel", *SCENES):
            self.assertIn(word, run.stdout)


class BuildFolder(unittest.TestCase):
    """Both programs read their shaders from the working folder, and the run script starts
    them in the build folder: the build must have put every shader file there. The other
    tests copy them from the source tree, so only this one sees one missing."""

    def test_every_shader_file_lies_next_to_both_programs_as_in_the_source_tree(self):
        names = sorted(name for name in os.listdir(SHADER_DIR)
                       if name.endswith((".vert", ".frag")))
        self.assertTrue(set(GALLERY_SHADERS) <= set(names), names)
        for binary in (BINARY, GALLERY_BINARY):
            folder = os.path.dirname(os.path.abspath(binary))
            for name in names:
                with self.subTest(program=os.path.basename(binary), shader=name):
                    copy = os.path.join(folder, name)
                    self.assertTrue(os.path.isfile(copy), copy + " is missing")
                    with open(copy, "rb") as built, \
                            open(os.path.join(SHADER_DIR, name), "rb") as source:
                        self.assertEqual(built.read(), source.read(), copy)


if __name__ == "__main__":
    unittest.main()
