"""A storm of everything the user can do, for a while, under a GL call trace: memory stays
flat after warm-up, no GL object is made after the first frame, and "q" still leaves with 0.

VELARO_SOAK_SECONDS sets the length (scripts/soak.sh runs it long).
"""
import os
import random
import re
import statistics
import subprocess
import time
import unittest

from viewer import Viewer, xdotool

SECONDS = float(os.environ.get("VELARO_SOAK_SECONDS", "35"))
WARM_UP = 0.3  # share of the run before memory must hold still
SLACK_KB = 16 * 1024  # allocator noise tolerated after warm-up: one large frame buffer

# Every key the viewer handles but the quit keys, and a few it ignores.
KEYS = (["space", "g"] + [f"F{n}" for n in range(1, 11)]
        + ["Up", "Down", "Left", "Right", "Home", "End"]
        + ["F11", "F12", "Prior", "Next", "Insert", "a", "G", "1"])
SIZES = [(1, 1), (2000, 2000), (37, 900), (900, 37), (1, 2000), (512, 512)]
CREATES = re.compile(r"^\d+ (gl(?:Gen|Create)\w*)\(")
SWAP = re.compile(r"^\d+ glXSwapBuffers\(")


def vm_rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS")


def traced_child(pid, timeout=10):
    """The viewer's pid: apitrace starts it as its child."""
    end = time.time() + timeout
    while time.time() < end:
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                children = f.read().split()
        except FileNotFoundError:
            children = []
        if children:
            return int(children[0])
        time.sleep(0.05)
    raise AssertionError("apitrace started no viewer")


def storm(viewer, rng):
    """One round: keys, drags and clicks, then resizes down to 1x1 and up to 2000x2000."""
    keys = KEYS * 2
    rng.shuffle(keys)
    xdotool("key", "--clearmodifiers", "--delay", 2, *keys)
    for button in (1, 2):
        points = [(rng.randrange(512), rng.randrange(512)) for _ in range(8)]
        chain = ["mousemove", "--window", viewer.window, *points[0], "mousedown", button]
        for x, y in points[1:]:
            chain += ["mousemove", "--window", viewer.window, x, y]
        xdotool(*chain, "mouseup", button)
    xdotool("click", 4, "click", 5, "mouseup", 3)  # wheel and a right release alone
    for width, height in SIZES:
        xdotool("windowsize", viewer.window, width, height)
        time.sleep(0.05)
    return keys.count("g")


def scan_trace(path):
    """Names of the GL objects made before and after the first swap, and the swap count."""
    before, after, swaps = [], [], 0
    with subprocess.Popen(["apitrace", "dump", "--color=never", path],
                          stdout=subprocess.PIPE, text=True, errors="replace") as dump:
        for line in dump.stdout:
            if SWAP.match(line):
                swaps += 1
                continue
            made = CREATES.match(line)
            if made:
                (after if swaps else before).append(made.group(1))
    assert dump.returncode == 0, "apitrace dump failed"
    return before, after, swaps


class Soak(unittest.TestCase):
    def test_storms_leave_memory_flat_make_no_gl_objects_and_quit_with_0(self):
        trace = None
        # Under ASan, freed blocks wait in a quarantine that would fill for minutes and
        # look like growth: a small one reaches its ceiling during warm-up.
        asan = os.environ.get("ASAN_OPTIONS", "")
        viewer = Viewer(deadline=120, wrapper=("apitrace", "trace", "-o", "velaro.trace"),
                        env={"ASAN_OPTIONS": f"{asan}:quarantine_size_mb=8".lstrip(":")})
        try:
            trace = viewer.path("velaro.trace")
            viewer.start()
            pid = traced_child(viewer.process.pid)
            rng = random.Random(11)
            start = time.time()
            samples, g_sent = [], 0
            while time.time() - start < SECONDS:
                g_sent += storm(viewer, rng)
                time.sleep(0.2)  # the last resize settles before memory is read
                self.assertTrue(viewer.is_running())
                samples.append((time.time() - start, vm_rss_kb(pid)))
            self.assertEqual(viewer.quit(), 0)

            # A leak climbs round after round; noise comes and goes. Compare the typical
            # figure early after warm-up with the typical one at the end.
            settled = [kb for t, kb in samples if t >= WARM_UP * SECONDS]
            self.assertGreaterEqual(len(settled), 8)
            quarter = len(settled) // 4
            early = statistics.median(settled[:quarter])
            late = statistics.median(settled[-quarter:])
            print(f"\nsoak: {time.time() - start:.0f} s, {len(samples)} rounds; VmRSS after the "
                  f"first round {samples[0][1]} kB, after warm-up {settled[0]} kB (median "
                  f"{early:.0f}), at most {max(settled)} kB, at the end {samples[-1][1]} kB "
                  f"(median {late:.0f})", flush=True)
            self.assertLessEqual(late - early, SLACK_KB)

            self.assertEqual(viewer.read_stdout().count("g_geometrymode="), g_sent)
            stderr = "".join(line for line in viewer.read_stderr().splitlines(True)
                             if not line.startswith("apitrace: "))
            self.assertEqual(stderr, "")

            before, after, swaps = scan_trace(trace)
            print(f"soak: {swaps} frames traced, {len(before)} GL objects made at start-up, "
                  f"{len(after)} after", flush=True)
            self.assertIn("glCreateProgram", before)
            self.assertGreater(swaps, len(samples))
            self.assertEqual(after, [])
        finally:
            viewer.close()


if __name__ == "__main__":
    unittest.main()
