"""Grading without a window: --check on one learner's shaders (its lines, its JSON, its HTML
report and its exit codes), a shader that never finishes or a renderer that dies, and
--submissions grading a class into a CSV. Everything runs without a display, on a small
lesson made here with references rendered by the gallery from the lesson's solution.
"""
import csv
import io
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from viewer import GALLERY_BINARY

LESSON = "07-fixture"
VIEWS = [("sphere", "0 10 13 0"), ("torus", "60 30 12 0"), ("cube", "-40 20 9 0"),
         ("robot", "30 15 12 1500")]
SIZE = "64x64"  # pixels: small, as the check's cost grows with the picture
PASS_SCORE = 0.975  # gallery/LessonCheck.h's kPassScore

VERTEX = """#version 330 core
layout(location = 0) in vec3 vertexPosition;
uniform mat4 gProjection;
uniform mat4 gView;
uniform mat4 gModel;
void main() {
    gl_Position = gProjection * gView * gModel * vec4(vertexPosition, 1.0);
}
"""


def fragment(body):
    return ("#version 330 core\nuniform vec3 gLightPosition;\nuniform vec4 gMaterialDiffuseColor;\n"
            "out vec4 fragColor;\nvoid main() {\n" + body + "\n}\n")


SOLUTION = fragment("    fragColor = gMaterialDiffuseColor;")
WRONG = fragment("    fragColor = vec4(0.5 * gMaterialDiffuseColor.rgb, 1.0);")
BROKEN = fragment("    fragColor = vec4(colour, 1.0);")  # line 6: no such variable
# The preprocessor copies an #error line into the log as it is: quotes, a backslash, a
# Latin-1 byte and an escape byte that JSON and HTML must carry safely.
NASTY = ("#version 330 core\n#error caf\xe9 \"<b>quoted</b>\" back\\slash \x1b end\n"
         "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n").encode("latin-1")
# A loop that never ends by itself. llvmpipe cuts every loop off after a fixed number of
# turns, so a bare endless loop is over in about a second; with this much work in each turn
# the cut-off loops take many minutes for one 64x64 view.
ENDLESS_LOOP = ("    while (x > 0.0) {\n" +
                "        x += abs(sin(x * gLightPosition.y)) + 1.0;\n" * 16 + "    }\n")
STUCK = fragment("    float x = 1.0;\n" + ENDLESS_LOOP * 4 +
                 "    fragColor = vec4(gMaterialDiffuseColor.rgb * min(x, 1.0), 1.0);")

TIME_LIMIT = 3  # seconds a view may take in these tests


def without_display():
    return {k: v for k, v in os.environ.items() if k != "DISPLAY"}


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(text if isinstance(text, bytes) else text.encode())


def learner(folder, frag):
    write(folder, "fixture.vert", VERTEX)
    write(folder, "fixture.frag", frag)
    return folder


def run(args, timeout=120):
    return subprocess.run([GALLERY_BINARY, *args], capture_output=True, timeout=timeout,
                          env=without_display())


def processes_mentioning(text):
    """Pids of the processes whose command line holds text (this test's temp folder)."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if text.encode() in f.read():
                    found.append(int(pid))
        except OSError:
            pass
    return found


def cpu_seconds(pid):
    """User and system time a process has spent, from /proc."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class LessonCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="velaro-check-")
        cls.root = cls.scratch.name
        cls.lessons = os.path.join(cls.root, "lessons")
        folder = os.path.join(cls.lessons, LESSON)
        write(folder, "lesson.md", "# A fixture <with> \"markup\"\n\nEvery part in its colour.\n")
        write(folder, "views.txt", "".join(f"{scene} {pose} {SIZE}\n" for scene, pose in VIEWS))
        learner(folder, fragment("    fragColor = vec4(0.5);"))
        learner(os.path.join(folder, "solution"), SOLUTION)
        made = run(["--render", os.path.join(folder, "reference"), "--lesson", LESSON,
                    "--lessons", cls.lessons, "--shaders", os.path.join(folder, "solution")])
        assert made.returncode == 0, made.stderr.decode(errors="replace")
        cls.solution = learner(os.path.join(cls.root, "solution"), SOLUTION)
        cls.wrong = learner(os.path.join(cls.root, "wrong"), WRONG)
        cls.broken = learner(os.path.join(cls.root, "broken"), BROKEN)
        cls.nasty = learner(os.path.join(cls.root, "nasty"), NASTY)
        cls.stuck = learner(os.path.join(cls.root, "stuck"), STUCK)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def check(self, shaders, *extra, timeout=120):
        return run(["--check", "fixture", "--lessons", self.lessons, "--shaders", shaders,
                    "--time-limit", str(TIME_LIMIT), *extra], timeout=timeout)

    def scratch_folder(self):
        folder = tempfile.mkdtemp(prefix="case-", dir=self.root)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        return folder

    def test_solution_passes_every_view_and_exits_0(self):
        result = self.check(self.solution)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        lines = result.stdout.decode().splitlines()
        self.assertEqual(len(lines), len(VIEWS) + 1, lines)
        for number, ((scene, _), line) in enumerate(zip(VIEWS, lines), start=1):
            self.assertRegex(line, rf"^view {number} \({scene}\): 1\.0000 pass$")
        self.assertEqual(lines[-1], f"{LESSON}: pass, {len(VIEWS)} of {len(VIEWS)} views")

    def test_wrong_colour_fails_with_scores_in_json(self):
        result = self.check(self.wrong, "--json")
        self.assertEqual(result.returncode, 1, result.stderr.decode(errors="replace"))
        document = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual(set(document), {"lesson", "title", "passed", "error", "problem", "views",
                                         "diagnostics"})
        self.assertEqual(document["lesson"], LESSON)
        self.assertEqual(document["title"], 'A fixture <with> "markup"')
        self.assertIs(document["passed"], False)
        self.assertEqual(document["error"], "")
        self.assertEqual(document["diagnostics"], [])
        self.assertEqual([(v["view"], v["scene"]) for v in document["views"]],
                         [(i, scene) for i, (scene, _) in enumerate(VIEWS, start=1)])
        for view in document["views"]:
            self.assertEqual(set(view), {"view", "scene", "score", "passed", "problem"})
            self.assertIsInstance(view["score"], float)
            self.assertLess(view["score"], PASS_SCORE, view)
            self.assertIs(view["passed"], False)
            self.assertEqual(view["problem"], "")

    def test_shaders_that_do_not_build_exit_1_with_the_log(self):
        text = self.check(self.broken)
        self.assertEqual(text.returncode, 1)
        self.assertIn(b"colour", text.stderr, "the compiler's log goes to stderr")
        lines = text.stdout.decode().splitlines()
        self.assertEqual(lines[:len(VIEWS)], [
            f"view {i} ({scene}): not checked: the shaders did not build"
            for i, (scene, _) in enumerate(VIEWS, start=1)])
        self.assertRegex(lines[-1], rf"^{LESSON}: fail, 0 of {len(VIEWS)} views pass "
                                    r"\(did not build: fixture\.frag line 6: .*colour")

        result = self.check(self.broken, "--json")
        self.assertEqual(result.returncode, 1)
        document = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual(document["error"], "did not build")
        [diagnostic] = document["diagnostics"]
        self.assertEqual((diagnostic["file"], diagnostic["line"]), ("fixture.frag", 6))
        self.assertIn("colour", diagnostic["message"])
        self.assertIn("colour", diagnostic["log"])
        for view in document["views"]:
            self.assertIsNone(view["score"])
            self.assertIs(view["passed"], False)

    def test_json_stays_valid_whatever_bytes_the_log_holds(self):
        result = self.check(self.nasty, "--json")
        self.assertEqual(result.returncode, 1)
        # Strict UTF-8 and strict JSON.
        document = json.loads(result.stdout.decode("utf-8"))
        [diagnostic] = document["diagnostics"]
        self.assertEqual(diagnostic["file"], "fixture.frag")
        self.assertIn('"<b>quoted</b>" back\\slash \x1b end', diagnostic["log"])
        self.assertIn("caf\ufffd", diagnostic["log"], "a byte that is not UTF-8 is replaced")

    def test_a_shader_that_never_finishes_is_stopped_within_the_limit(self):
        started = time.monotonic()
        result = self.check(self.stuck, timeout=60)
        elapsed = time.monotonic() - started
        self.assertEqual(result.returncode, 1)
        lines = result.stdout.decode().splitlines()
        self.assertEqual(lines[0], f"view 1 (sphere): stopped after {TIME_LIMIT} s "
                                   "(the shader did not finish)")
        for line in lines[1:len(VIEWS)]:
            self.assertRegex(line, r": not checked: the check stopped at view 1$")
        self.assertEqual(lines[-1], f"{LESSON}: fail, 0 of {len(VIEWS)} views pass (stopped: "
                                    f"view 1 did not finish within {TIME_LIMIT} s)")
        # The limit, the build before it and a margin for a busy machine; never the hang.
        self.assertLess(elapsed, 2 * TIME_LIMIT + 10)
        self.assertEqual(processes_mentioning(self.stuck), [], "the renderer was left running")

    def test_a_renderer_that_dies_is_a_crash_not_a_pass(self):
        process = subprocess.Popen(
            [GALLERY_BINARY, "--check", "fixture", "--lessons", self.lessons, "--shaders",
             self.stuck, "--time-limit", "30"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=without_display())
        try:
            # The forked renderer has the same command line; kill it once it is stuck.
            deadline = time.monotonic() + 20
            while True:
                children = [pid for pid in processes_mentioning(self.stuck) if pid != process.pid]
                if children or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            self.assertEqual(len(children), 1, "no renderer process to kill")
            # Past its build and into the endless view: it has spent a second of CPU there.
            while cpu_seconds(children[0]) < 1 and time.monotonic() < deadline:
                time.sleep(0.1)
            # SIGKILL, as a sanitizer would turn a SIGSEGV into an exit of its own.
            os.kill(children[0], signal.SIGKILL)
            out, _ = process.communicate(timeout=30)
        finally:
            process.kill()
            process.wait()
        self.assertEqual(process.returncode, 1)
        lines = out.decode().splitlines()
        self.assertRegex(lines[0], r"^view 1 \(sphere\): crashed: the renderer killed by signal 9")
        self.assertRegex(lines[-1], r"\(crashed: the renderer killed by signal 9 .* at view 1\)$")

    def test_a_check_killed_while_a_shader_runs_leaves_no_renderer_behind(self):
        process = subprocess.Popen(
            [GALLERY_BINARY, "--check", "fixture", "--lessons", self.lessons, "--shaders",
             self.stuck, "--time-limit", "60"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=without_display())
        try:
            deadline = time.monotonic() + 20
            while len(processes_mentioning(self.stuck)) < 2 and time.monotonic() < deadline:
                time.sleep(0.1)
            [renderer] = [pid for pid in processes_mentioning(self.stuck) if pid != process.pid]
            # Into the endless view, past the writes that would fail once its check is gone.
            while cpu_seconds(renderer) < 1 and time.monotonic() < deadline:
                time.sleep(0.1)
        finally:
            process.kill()
            process.wait()
        deadline = time.monotonic() + 10
        while processes_mentioning(self.stuck) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(processes_mentioning(self.stuck), [], "the renderer outlived its check")

    def test_a_check_that_cannot_grade_fails_and_says_why(self):
        cases = [
            ("no GL", self.solution, {"__EGL_VENDOR_LIBRARY_FILENAMES": "/nonexistent/vendor.json"},
             "(no GL: ", "cannot check: "),
            ("no files", self.scratch_folder(), {}, "(did not build: fixture.vert: missing)",
             "the learner's files are read from "),
        ]
        for name, shaders, env, verdict, said in cases:
            with self.subTest(name):
                result = subprocess.run(
                    [GALLERY_BINARY, "--check", "fixture", "--lessons", self.lessons, "--shaders",
                     shaders], capture_output=True, timeout=60, env=dict(without_display(), **env))
                self.assertEqual(result.returncode, 1)
                self.assertIn(verdict, result.stdout.decode().splitlines()[-1])
                self.assertIn(said, result.stderr.decode())

    def test_report_holds_each_views_pictures_and_escaped_text(self):
        report = os.path.join(self.scratch_folder(), "new", "report")
        result = self.check(self.wrong, "--report", report)
        self.assertEqual(result.returncode, 1)
        names = sorted(os.listdir(report))
        expected = sorted(["index.html"] + [f"view-{i}-{kind}.png" for i in range(1, len(VIEWS) + 1)
                                            for kind in ("reference", "theirs", "difference")])
        self.assertEqual(names, expected)
        for name in (n for n in names if n.endswith(".png")):
            with open(os.path.join(report, name), "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", name)
        with open(os.path.join(report, "index.html"), encoding="utf-8") as f:
            html = f.read()
        links = re.findall(r'src="([^"]*)"', html)
        self.assertEqual(sorted(links), sorted(n for n in names if n.endswith(".png")))
        self.assertNotIn("<with>", html)
        self.assertIn("A fixture &lt;with&gt; &quot;markup&quot;", html)
        self.assertIn(f"{LESSON}: fail, 0 of {len(VIEWS)} views pass", html)

        broken = os.path.join(self.scratch_folder(), "broken")
        self.assertEqual(self.check(self.nasty, "--report", broken).returncode, 1)
        with open(os.path.join(broken, "index.html"), encoding="utf-8") as f:
            html = f.read()
        self.assertIn("&quot;&lt;b&gt;quoted&lt;/b&gt;&quot; back\\slash", html)
        self.assertNotIn("<b>quoted", html)

    def test_bad_use_exits_2_with_one_clear_line(self):
        no_references = os.path.join(self.scratch_folder(), "lessons")
        shutil.copytree(os.path.join(self.lessons, LESSON), os.path.join(no_references, LESSON),
                        ignore=shutil.ignore_patterns("view-3.png"))
        a_file = os.path.join(self.scratch_folder(), "file")
        write(os.path.dirname(a_file), "file", "not a folder")
        cases = [
            ("no such lesson", ["--check", "nothing", "--lessons", self.lessons],
             "no lesson 'nothing'"),
            ("a missing reference", ["--check", "fixture", "--lessons", no_references],
             f"lesson {LESSON} has no reference picture for view 3"),
            ("a report under a file",
             ["--check", "fixture", "--lessons", self.lessons, "--shaders", self.solution,
              "--report", os.path.join(a_file, "report")], "cannot write the report"),
            ("a bad option", ["--check", "fixture", "--time-limit", "0"], "bad time limit '0'"),
            ("no learners", ["--check", "fixture", "--lessons", self.lessons, "--submissions",
                             self.scratch_folder()], "has no learner's folder"),
        ]
        for name, args, message in cases:
            with self.subTest(name):
                result = run(args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr.decode())
                self.assertEqual(result.stdout, b"")

    def test_a_class_is_graded_into_a_csv_each_learner_on_their_own(self):
        submissions = self.scratch_folder()
        for name, frag in [("ann", SOLUTION), ("bob", WRONG), ("cy", BROKEN), ("dee", STUCK),
                           ("eve, jr", SOLUTION), (".hidden", WRONG)]:
            learner(os.path.join(submissions, name), frag)
        write(submissions, "notes.txt", "not a learner")
        result = run(["--check", "fixture", "--lessons", self.lessons, "--submissions",
                      submissions, "--time-limit", str(TIME_LIMIT)], timeout=180)
        self.assertEqual(result.returncode, 1, result.stderr.decode(errors="replace"))
        rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
        header = ["learner", "verdict"] + [f"view {i}" for i in range(1, len(VIEWS) + 1)]
        self.assertEqual(rows[0], header + ["problem"])
        by_name = {row[0]: row for row in rows[1:]}
        self.assertEqual([row[0] for row in rows[1:]], ["ann", "bob", "cy", "dee", "eve, jr"])
        for row in rows[1:]:
            self.assertEqual(len(row), len(header) + 1, row)
        self.assertEqual(by_name["ann"][1:], ["pass"] + ["1.0000"] * len(VIEWS) + [""])
        self.assertEqual(by_name["eve, jr"][1:], by_name["ann"][1:])
        self.assertEqual(by_name["bob"][1], "fail")
        for score in by_name["bob"][2:-1]:
            self.assertRegex(score, r"^0\.\d{4}$")
            self.assertLess(float(score), PASS_SCORE)
        self.assertEqual(by_name["bob"][-1], "")
        self.assertEqual(by_name["cy"][1:-1], ["error"] + [""] * len(VIEWS))
        self.assertRegex(by_name["cy"][-1], r"^did not build: fixture\.frag line 6: .*colour")
        self.assertEqual(by_name["dee"][1:-1], ["error"] + [""] * len(VIEWS))
        self.assertEqual(by_name["dee"][-1],
                         f"stopped: view 1 did not finish within {TIME_LIMIT} s")
        progress = result.stderr.decode(errors="replace")
        for name in ("ann", "bob", "cy", "dee", "eve, jr"):
            self.assertIn(f"] {name}: ", progress)

        passing = self.scratch_folder()
        for name in ("one", "two"):
            learner(os.path.join(passing, name), SOLUTION)
        everyone = run(["--check", "fixture", "--lessons", self.lessons, "--submissions", passing])
        self.assertEqual(everyone.returncode, 0, everyone.stderr.decode(errors="replace"))
        self.assertEqual(everyone.stdout.decode().splitlines()[1:],
                         [f"{name},pass," + ",".join(["1.0000"] * len(VIEWS)) + ","
                          for name in ("one", "two")])


if __name__ == "__main__":
    unittest.main()
