"""The gallery's frame cap, measured from outside: a preloaded library writes the time of
each swap of a running window, and the window swaps at most 60 times a second.
"""
import os
import tempfile
import time
import unittest

from viewer import gallery

SWAP_CLOCK = os.environ.get("VELARO_SWAP_CLOCK")
CAP = 60.0  # frames a second
SETTLE = 0.5  # seconds after the window shows, left out: start-up's frames are not paced yet
MEASURED = 3.0  # seconds of swaps measured


def swap_times(path):
    with open(path) as log:
        return [float(line) for line in log if line.strip()]


@unittest.skipUnless(SWAP_CLOCK, "VELARO_SWAP_CLOCK names no library to preload")
class FramePace(unittest.TestCase):
    def test_a_running_scene_swaps_at_most_60_times_a_second(self):
        with tempfile.TemporaryDirectory(prefix="velaro-pace-") as scratch:
            log = os.path.join(scratch, "swaps.txt")
            viewer = gallery("--scene", "mobile")
            viewer.env.update(LD_PRELOAD=SWAP_CLOCK, VELARO_SWAP_LOG=log)
            with viewer:
                time.sleep(SETTLE + MEASURED)
                self.assertEqual(viewer.quit(), 0)
            times = swap_times(log)
        self.assertGreater(len(times), 10, "the window hardly swapped")
        start = times[0] + SETTLE
        paced = [t for t in times if t >= start]
        self.assertGreater(len(paced), 10)
        rate = (len(paced) - 1) / (paced[-1] - paced[0])
        # 1.5% over the cap allows for a late first swap; a period of whole milliseconds,
        # 16 instead of 16.67, would give 62.5.
        self.assertLessEqual(rate, CAP * 1.015, f"{rate:.2f} swaps a second over {len(paced)}")


if __name__ == "__main__":
    unittest.main()
