"""What the real binary hands to OpenGL, recorded by apitrace at the GL boundary."""
import glob
import os
import re
import struct
import subprocess
import time
import unittest

from viewer import Viewer

VERTEX = 24  # bytes: position then normal, three floats each
TRIANGLES, STRIP = "GL_TRIANGLES", "GL_TRIANGLE_STRIP"

# Every buffer start-up uploads, in order: the shape list, then the car, robot, solar
# system and mobile, whose eight shapes are each generated twice (built, then recoloured).
BOX, TORUS, SPHERE = 36 * VERTEX, 3072 * VERTEX, 1088 * VERTEX
STARTUP_BUFFERS = (
    [6 * VERTEX, BOX, SPHERE, 34 * VERTEX, TORUS, BOX]  # quad ... parallelepiped
    + [BOX, TORUS]                                      # car: body, wheel
    + [34 * VERTEX, BOX]                                # robot: base, arm
    + [SPHERE] * 3                                      # sun, planet, moon
    + [BOX] * 8 + [BOX] * 2 + [TORUS] * 2 + [SPHERE] * 2 + [10 * VERTEX] * 2)  # mobile

# The first vertex of each shape-list buffer: position, then normal.
FIRST_VERTICES = [
    (-2.5, -2.5, 1, 0, 0, 1),       # quad
    (-2.25, -2.25, 2.25, 0, 0, 1),  # cube
    (0, 0, 4.5, 0, 0, 1),           # sphere: the north pole
    (4.5, -2, 0, 1, 0, 0),          # cylinder
    (5, 0, 0, 1, 0, 0),             # torus
    (0, 0, 0, 0, 0, 21),            # parallelepiped: the normal is as long as the face's area
]

FRAME_UPLOADS = ["gMVP", "gProjection", "gView", "gModel", "gEyePosition", "gLightPosition",
                 "gMaterialAmbientColor", "gMaterialDiffuseColor", "gMaterialSpecularColor",
                 "gSpecularShininess"]
# The mobile: the rods share one model matrix, each solid has its own.
MOBILE_UPLOADS = (["gProjection", "gView", "gModel"] + ["gMaterialDiffuseColor"] * 4
                  + ["gModel", "gMaterialDiffuseColor"] * 4)
MOBILE_DRAWS = [(TRIANGLES, 36)] * 5 + [(TRIANGLES, 3072), (STRIP, 1088), (STRIP, 10)]


def function(line):
    return line.split("(", 1)[0]


class GlTrace(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.viewer = Viewer(deadline=60)
        cls.addClassCleanup(cls.viewer.close)  # also when set-up fails, unlike tearDownClass
        trace = cls.viewer.path("velaro.trace")
        cls.viewer.wrapper = ["apitrace", "trace", "--output", trace]
        cls.viewer.start()
        time.sleep(1.0)
        cls.viewer.key("space")
        time.sleep(0.5)
        cls.exit_code = cls.viewer.quit()
        dump = subprocess.run(["apitrace", "dump", "--call-nos=no", "--arg-names=no", trace],
                              capture_output=True, text=True, check=True).stdout
        # The windowing library makes the context current before each callback and flushes
        # before it swaps: those calls are its own, not ours.
        cls.calls = [line for line in dump.splitlines()
                     if re.match(r"^gl\w*\(", line) and not line.startswith("glFlush(")
                     and (not line.startswith("glX") or line.startswith("glXSwapBuffers("))]
        subprocess.run(["apitrace", "dump", "--blobs", trace], cwd=cls.viewer.workdir,
                       capture_output=True, check=True)
        cls.blobs = sorted(glob.glob(os.path.join(cls.viewer.workdir, "blob_call*.bin")),
                           key=lambda p: int(re.search(r"(\d+)\.bin$", p).group(1)))
        first_clear = next(i for i, c in enumerate(cls.calls) if function(c) == "glClear")
        cls.startup = cls.calls[:first_clear]
        cls.frames = []
        frame = []
        for call in cls.calls[first_clear:]:
            frame.append(call)
            if function(call) == "glXSwapBuffers":
                cls.frames.append(frame)
                frame = []

    def test_the_run_ends_cleanly_after_several_frames(self):
        self.assertEqual(self.exit_code, 0)
        self.assertGreater(len(self.frames), 5)

    def test_start_up_compiles_links_and_uses_the_program(self):
        shading = [c for c in self.startup if re.match(
            r"gl(Create|Compile|Attach|Link|Use)\w*\(|glGet(Shader|Program)iv", c)]
        self.assertEqual([function(c) for c in shading], [
            "glCreateProgram", "glCreateShader", "glCompileShader", "glGetShaderiv",
            "glCreateShader", "glCompileShader", "glGetShaderiv", "glAttachShader",
            "glAttachShader", "glLinkProgram", "glGetProgramiv", "glUseProgram"])
        self.assertIn("GL_VERTEX_SHADER", shading[1])
        self.assertIn("GL_FRAGMENT_SHADER", shading[4])
        # Each stage attached once to the program made first: the vertex shader, then the
        # fragment shader, by the ids their glCreateShader calls returned.
        program = re.fullmatch(r"glCreateProgram\(\) = (\d+)", shading[0]).group(1)
        vertex = re.fullmatch(r"glCreateShader\(GL_VERTEX_SHADER\) = (\d+)", shading[1]).group(1)
        fragment = re.fullmatch(r"glCreateShader\(GL_FRAGMENT_SHADER\) = (\d+)",
                                shading[4]).group(1)
        self.assertNotEqual(vertex, fragment)
        self.assertEqual(shading[7:9], [f"glAttachShader({program}, {vertex})",
                                        f"glAttachShader({program}, {fragment})"])
        self.assertEqual(shading[9], f"glLinkProgram({program})")

    def test_start_up_uploads_every_buffer_in_order(self):
        sizes = [int(re.match(r"glBufferData\(GL_ARRAY_BUFFER, (\d+),", c).group(1))
                 for c in self.startup if function(c) == "glBufferData"]
        self.assertEqual(sizes, STARTUP_BUFFERS)
        for c in self.startup:
            if function(c) == "glBufferData":
                self.assertTrue(c.endswith("GL_STATIC_DRAW)"), c)
        self.assertEqual(len(self.blobs), len(STARTUP_BUFFERS))
        for path, expected in zip(self.blobs, FIRST_VERTICES):
            with open(path, "rb") as f:
                first = struct.unpack("<6f", f.read(VERTEX))
            self.assertEqual(first, tuple(map(float, expected)), path)
        with open(self.blobs[0], "rb") as f:  # the whole quad
            quad = [struct.unpack("<6f", f.read(VERTEX))[:3] for _ in range(6)]
        self.assertEqual(quad, [(-2.5, -2.5, 1), (2.5, -2.5, 1), (2.5, 2.5, 1),
                                (-2.5, -2.5, 1), (2.5, 2.5, 1), (-2.5, 2.5, 1)])

    def test_start_up_ends_with_the_fixed_state(self):
        state = [c for c in self.startup if function(c) in
                 ("glEnable", "glDepthFunc", "glClearColor", "glCullFace", "glBlendFunc")]
        self.assertEqual(state, ["glEnable(GL_DEPTH_TEST)", "glDepthFunc(GL_LESS)",
                                 "glClearColor(1, 1, 1, 1)"])

    def test_every_frame_draws_the_mobile_as_the_frame_prescribes(self):
        modes = set()
        for frame in self.frames:
            names = [function(c) for c in frame]
            self.assertEqual(frame[0], "glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT)")
            self.assertTrue(frame[1].startswith("glPolygonMode(GL_FRONT_AND_BACK, "), frame[1])
            modes.add(frame[1])
            self.assertEqual(frame[2], "glUseProgram(1)")
            uploads = [re.search(r'"(\w+)"', c).group(1) for c in frame
                       if function(c) == "glGetUniformLocation"]
            self.assertEqual(uploads, FRAME_UPLOADS + MOBILE_UPLOADS)
            self.assertIn("glUniform1i(", "".join(c for c in frame if "glUniform1i(" in c))
            draws = [re.match(r"glDrawArrays\((\w+), 0, (\d+)\)", c).groups() for c in frame
                     if function(c) == "glDrawArrays"]
            self.assertEqual([(m, int(n)) for m, n in draws], MOBILE_DRAWS)
            self.assertEqual(names[-3:], ["glBindVertexArray", "glDisableVertexAttribArray",
                                          "glXSwapBuffers"])
            self.assertEqual(frame[-3:-1], ["glBindVertexArray(0)",
                                            "glDisableVertexAttribArray(0)"])
        self.assertEqual(modes, {"glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)",
                                 "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)"})

    def test_no_gl_object_is_made_after_start_up(self):
        made = [c for frame in self.frames for c in frame
                if re.match(r"gl(Gen|Create)\w*\(|glBufferData\(", c)]
        self.assertEqual(made, [])


if __name__ == "__main__":
    unittest.main()
