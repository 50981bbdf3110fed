#!/usr/bin/env python3
"""Measures velaro against the hand-written floor and a bare window, all under the one
X display of the caller, and prints medians with min-max and the verdicts.

Every program runs with the swap shim preloaded (bench/swapshim.c): the shim times the
first swap, counts swaps and CPU time over a window of frames, sends the space key to
switch velaro to filled drawing, and sends "q" at the end. Runs are bounded by timeouts
and alternate between the programs, round after round.

The gallery's CPU time and memory over long runs are measured from outside, from /proc
and the kernel's accounting of the child, with no shim (--gallery-only runs just these).

The lesson metric (SSIM) is timed with Google Benchmark beside ssim.js in Node, on one
512x512 pair that tests/ssim/ssim_pairs writes (--ssim-only runs just this).
"""
import argparse
import glob
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

KEY_SWAP = 10        # swap after which space goes to the window (filled runs)
START_SWAP = 150     # the measured window opens here, well after the key
MEASURED_SWAPS = 600
RUN_TIMEOUT = 60     # seconds, per timed run
CALLGRIND_START, CALLGRIND_SWAPS = 15, 10
CALLGRIND_TIMEOUT = 400
GALLERY_CPU_SECONDS = 10    # the gallery open on mobile, per run
SA_RSS_SECONDS = 60         # the sa scene in the window, RSS sampled throughout
SA_RSS_SAMPLE = 0.5         # seconds between samples
SA_RENDER_TIME_MS = 3600000  # the longest --time the gallery takes: one simulated hour


def configs(build):
    velaro = [os.path.join(build, "velaro")]
    floor = [os.path.join(build, "bench", "velaro_floor")]
    bare = [os.path.join(build, "bench", "velaro_bare")]
    # --fps: drawing as often as velaro's idle loop does, not at the window's 60 a second.
    gallery = [os.path.join(build, "velaro-gallery"), "--scene", "mobile", "--fps"]
    # name: (command, whether space is sent)
    return {
        "velaro outlines": (velaro, False),
        "floor outlines": (floor, False),
        "velaro filled": (velaro, True),
        "floor filled": (floor + ["--filled"], True),  # space is ignored by the floor
        "bare window": (bare, False),
        "gallery outlines": (gallery, False),
        "gallery filled": (gallery, True),
        "gallery watch outlines": (gallery + ["--watch"], False),
        "gallery watch filled": (gallery + ["--watch"], True),
    }


def time_renders(build, rounds):
    """Wall time of one --render of every scene at the default size, per round."""
    times = []
    for _ in range(rounds):
        with tempfile.TemporaryDirectory(prefix="velaro-bench-render-") as folder:
            started = time.monotonic()
            subprocess.run([os.path.join(build, "velaro-gallery"), "--render", folder],
                           cwd=build, stdout=subprocess.DEVNULL, check=True,
                           timeout=RUN_TIMEOUT * 5)
            times.append(time.monotonic() - started)
    return times


def read_figures(path):
    figures = {}
    with open(path) as text:
        for line in text:
            key, _, value = line.strip().partition("=")
            figures[key] = int(value)
    return figures


def run_once(build, command, send_space, shim, extra_env=None, start=START_SWAP,
             swaps=MEASURED_SWAPS, wrapper=(), timeout=RUN_TIMEOUT):
    """One run in the build folder (the shaders are there); returns the shim's figures,
    with the first swap made relative to the moment the process was started."""
    out = tempfile.NamedTemporaryFile(prefix="velaro-bench-", suffix=".txt", delete=False)
    out.close()
    os.unlink(out.name)
    env = dict(os.environ)
    env.update({
        "LD_PRELOAD": os.path.join(build, "bench", shim),
        "VELARO_BENCH_OUT": out.name,
        "VELARO_BENCH_KEY": str(KEY_SWAP if send_space else 0),
        "VELARO_BENCH_START": str(start),
        "VELARO_BENCH_END": str(start + swaps),
    })
    env.update(extra_env or {})
    started = time.monotonic_ns()
    process = subprocess.Popen([*wrapper, *command], cwd=build, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        _, stderr = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        raise RuntimeError(f"{' '.join(command)} did not finish within {timeout} s")
    if not os.path.exists(out.name):
        raise RuntimeError(f"{' '.join(command)} exited with {process.returncode} before the "
                           f"measured frames: {stderr.decode(errors='replace')[-500:]}")
    figures = read_figures(out.name)
    os.unlink(out.name)
    figures["first_frame_ms"] = (figures["first_swap_ns"] - started) / 1e6
    if figures["swaps"] > 0 and figures["wall_ns"] > 0:
        figures["fps"] = figures["swaps"] / (figures["wall_ns"] / 1e9)
        figures["cpu_ms_per_frame"] = figures["cpu_ns"] / figures["swaps"] / 1e6
    figures["peak_rss_mib"] = figures["peak_rss_kb"] / 1024
    return figures


def summary(values):
    return statistics.median(values), min(values), max(values)


def fmt(values, digits=1):
    median, low, high = summary(values)
    return f"{median:.{digits}f} ({low:.{digits}f}-{high:.{digits}f})"


# ---- the trace check: same GL work per frame, and no GL object made per frame ----

DRAW = re.compile(r"glDrawArrays\(mode = (\w+), first = 0, count = (\d+)\)")
MAKES = re.compile(r"\b(glGen\w+|glCreate\w+)\(")


def trace_frames(build, command, send_space, workdir):
    """Traces a few frames with apitrace; returns the calls of each frame after the first."""
    trace = os.path.join(workdir, "run.trace")
    env = dict(os.environ, LD_PRELOAD=os.path.join(build, "bench", "libvelaro_swapshim.so"),
               VELARO_BENCH_OUT=os.path.join(workdir, "trace.txt"),
               VELARO_BENCH_KEY=str(2 if send_space else 0),
               VELARO_BENCH_START="5", VELARO_BENCH_END="10")
    subprocess.run(["apitrace", "trace", "-o", trace, *command], cwd=build, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=RUN_TIMEOUT)
    dump = subprocess.run(["apitrace", "dump", "--color=never", trace], capture_output=True,
                          text=True, timeout=RUN_TIMEOUT).stdout
    os.unlink(trace)
    frames = dump.split("glXSwapBuffers(")
    return frames[4:9]  # past the key, before the quit


def check_traces(build):
    if not shutil.which("apitrace"):
        print("apitrace missing: GL work not compared")
        return {}
    workdir = tempfile.mkdtemp(prefix="velaro-trace-")
    results = {}
    for filled in (False, True):
        mode = "filled" if filled else "outlines"
        velaro = trace_frames(build, [os.path.join(build, "velaro")], filled, workdir)
        floor = trace_frames(build, [os.path.join(build, "bench", "velaro_floor")] +
                             (["--filled"] if filled else []), filled, workdir)
        velaro_draws = DRAW.findall(velaro[-1])
        floor_draws = DRAW.findall(floor[-1])
        made = sum(len(MAKES.findall(frame)) for frame in velaro)
        polygon = re.findall(r"glPolygonMode\(face = \w+, mode = (\w+)\)", velaro[-1])
        results[mode] = {
            "same draws": velaro_draws == floor_draws,
            "velaro draws": velaro_draws,
            "floor draws": floor_draws,
            "GL objects made in 5 frames": made,
            "velaro polygon mode": polygon,
            "velaro lookups per frame": velaro[-1].count("glGetUniformLocation("),
            "velaro GL calls per frame": len(re.findall(r"^\d+ gl", velaro[-1], re.M)),
            "floor GL calls per frame": len(re.findall(r"^\d+ gl", floor[-1], re.M)),
        }
    shutil.rmtree(workdir, ignore_errors=True)
    return results


# ---- callgrind: instructions per frame, split by object ----

def classify(path):
    name = os.path.basename(path)
    if name in ("velaro", "velaro_floor"):
        return "ours"
    if re.match(r"(libc|libm|libstdc\+\+|libgcc_s|ld-linux)", name):
        return "C/C++ run-time"
    if re.match(r"(libglut|libX|libxcb)", name):
        return "window system"
    if name.startswith("vgpreload") or name.startswith("libvelaro_"):
        return "tools"
    return "driver"  # libGL*, libglapi, the DRI driver, LLVM and its generated code (???)


def callgrind_split(path):
    objects, current, skip = {}, None, False
    self_cost = {}
    with open(path) as dump:
        for line in dump:
            if line.startswith(("ob=", "cob=")):
                match = re.match(r"c?ob=\((\d+)\)(?: (.*))?", line.strip())
                if match.group(2):
                    objects[match.group(1)] = match.group(2)
                if line.startswith("ob="):
                    current = match.group(1)
            elif line.startswith("calls="):
                skip = True  # the next cost line is the call's inclusive cost
            elif line[:1].isdigit() or line[:1] in "+-*":
                if skip:
                    skip = False
                    continue
                self_cost[current] = self_cost.get(current, 0) + int(line.split()[-1])
    split = {}
    for key, cost in self_cost.items():
        group = classify(objects.get(key, "???"))
        split[group] = split.get(group, 0) + cost
    return split


def callgrind_run(build, command, send_space, outdir, label, start=CALLGRIND_START,
                  swaps=CALLGRIND_SWAPS):
    """Instructions per object between swap `start` and swap `start + swaps`, per swap.
    A start before the first swap counts from the process's start instead."""
    out = os.path.join(outdir, label.replace(" ", "_") + ".out")
    wrapper = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
               "--smc-check=all-non-file", "--dump-instr=no", "--dump-line=no"]
    # One rasterising thread: the driver's work happens on the counted thread.
    run_once(build, command, send_space, "libvelaro_swapshim.so",
             {"LP_NUM_THREADS": "0", "VELARO_BENCH_CALLGRIND": "1"},
             start=start, swaps=swaps, wrapper=wrapper, timeout=CALLGRIND_TIMEOUT)
    dumps = sorted(glob.glob(out + ".*"))
    split = callgrind_split(dumps[0])
    frames = swaps if start > 0 else 1
    return {group: cost / frames for group, cost in split.items()}


def print_split(name, split):
    total = sum(split.values())
    parts = ", ".join(f"{group} {cost / 1e3:.1f} k" for group, cost in
                      sorted(split.items(), key=lambda item: -item[1]))
    print(f"{name:16} total {total / 1e6:.3f} M: {parts}")
    return total


# ---- the gallery over seconds: CPU with and without the frame cap, memory of sa ----

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system time of a live process, all its threads, from /proc."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError(f"no VmRSS for process {pid}")


def stop(process):
    process.kill()
    process.wait()


def send_keys(title, keys):
    """Keys to the gallery's window, found by its title; without a window manager the
    window takes the focus first."""
    window = subprocess.run(["xdotool", "search", "--sync", "--name", title],
                            capture_output=True, text=True, timeout=20).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", window], timeout=10)
    time.sleep(0.3)
    for key in keys:
        subprocess.run(["xdotool", "key", "--window", window, key], check=True, timeout=10)
        time.sleep(0.2)


def gallery_cpu(build, extra_args, keys=(), scene="mobile"):
    """CPU seconds the gallery spends open on a scene for GALLERY_CPU_SECONDS after the
    keys, if any, were sent, with the frame rate its --fps reports after them, if any."""
    gallery = os.path.join(build, "velaro-gallery")
    with tempfile.TemporaryFile() as out:
        process = subprocess.Popen([gallery, "--scene", scene, *extra_args], cwd=build,
                                   stdout=out, stderr=subprocess.DEVNULL)
        try:
            time.sleep(1.5)
            send_keys(f"^velaro-gallery: {scene} ", keys)
            out.seek(0, os.SEEK_END)
            after_keys = out.tell()
            start = cpu_seconds(process.pid)
            time.sleep(GALLERY_CPU_SECONDS)
            if process.poll() is not None:
                raise RuntimeError(f"velaro-gallery {' '.join(extra_args)} exited with "
                                   f"{process.returncode}")
            cpu = cpu_seconds(process.pid) - start
        finally:
            stop(process)
        out.seek(after_keys)
        rates = [float(m.group(1)) for m in
                 re.finditer(rb"frames in [0-9.]+ seconds = ([0-9.]+) FPS", out.read())]
    return cpu, rates


def gallery_sa_window(build):
    """RSS of the sa scene in the window, sampled over SA_RSS_SECONDS: after its first
    second, the highest, and at the end (MiB)."""
    process = subprocess.Popen([os.path.join(build, "velaro-gallery"), "--scene", "sa"],
                               cwd=build, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples = []
    try:
        started = time.monotonic()
        time.sleep(1.0)
        while time.monotonic() - started < SA_RSS_SECONDS:
            if process.poll() is not None:
                raise RuntimeError(f"velaro-gallery --scene sa exited with {process.returncode}")
            samples.append(rss_mib(process.pid))
            time.sleep(SA_RSS_SAMPLE)
    finally:
        stop(process)
    return samples[0], max(samples), samples[-1]


def gallery_sa_render(build):
    """Peak RSS (MiB, from the kernel's accounting of the child) and wall seconds of the
    sa pictures at the longest simulated time."""
    with tempfile.TemporaryDirectory(prefix="velaro-bench-sa-") as folder:
        started = time.monotonic()
        process = subprocess.Popen([os.path.join(build, "velaro-gallery"), "--render", folder,
                                    "--scene", "sa", "--time", str(SA_RENDER_TIME_MS)],
                                   cwd=build, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        wall = time.monotonic() - started
        stderr = process.stderr.read().decode(errors="replace")
        process.stderr.close()
        if process.returncode != 0:
            raise RuntimeError(f"velaro-gallery --render --scene sa exited with "
                               f"{process.returncode}: {stderr[-500:]}")
    return usage.ru_maxrss / 1024, wall


def measure_gallery(build, rounds):
    """The gallery's CPU running with the frame cap (its default), paused and untouched
    with its panel shown and hidden, and --fps (uncapped) with its panel shown and hidden,
    in alternating runs of the same bench, then the memory of the sa scene."""
    runs = {  # label: (options, keys, scene)
        "mobile, running (frame cap), panel shown": ([], (), "mobile"),
        "mobile, running (frame cap), panel hidden": ([], ("Tab",), "mobile"),
        "mobile, paused and untouched, panel shown": ([], ("k",), "mobile"),
        "mobile, paused and untouched, panel hidden": ([], ("k", "Tab"), "mobile"),
        "mobile, --fps (uncapped), panel shown": (["--fps"], (), "mobile"),
        "mobile, --fps (uncapped), panel hidden": (["--fps"], ("Tab",), "mobile"),
        "robot, --fps (uncapped), panel shown": (["--fps"], (), "robot"),
        "robot, --fps (uncapped), panel hidden": (["--fps"], ("Tab",), "robot"),
    }
    cpu = {name: [] for name in runs}
    rates = {name: [] for name in runs}
    for _ in range(rounds):
        for name, (options, keys, scene) in runs.items():
            seconds, reported = gallery_cpu(build, options, keys, scene)
            cpu[name].append(seconds)
            rates[name] += reported
        print("gallery CPU round done", flush=True)
    window = gallery_sa_window(build)
    render = gallery_sa_render(build)

    print(f"\n== The gallery over seconds (CPU: user + system of every thread, {rounds} "
          f"run(s) of {GALLERY_CPU_SECONDS} s each after the keys; RSS in MiB) ==")
    print(f"{'what':48} figure")
    for name in runs:
        share = [x / GALLERY_CPU_SECONDS * 100 for x in cpu[name]]
        figure = f"CPU {fmt(cpu[name], 2)} s = {fmt(share, 0)} % of one core"
        if rates[name]:
            figure += f"; {fmt(rates[name])} frames/s"
        print(f"{name:48} {figure}")
    for scene in ("mobile", "robot"):
        shown = rates[f"{scene}, --fps (uncapped), panel shown"]
        hidden = rates[f"{scene}, --fps (uncapped), panel hidden"]
        if shown and hidden:
            ratio = statistics.median(shown) / statistics.median(hidden)
            print(f"{scene + ', frames/s with the panel shown / hidden':48} {ratio:.3f}")
    print(f"{f'sa in the window, {SA_RSS_SECONDS} s: RSS start / max / end':48} "
          f"{window[0]:.1f} / {window[1]:.1f} / {window[2]:.1f} "
          f"(+{window[2] - window[0]:.1f} MiB)")
    print(f"{f'--render --scene sa --time {SA_RENDER_TIME_MS}: peak RSS':48} "
          f"{render[0]:.1f} MiB ({render[1]:.1f} s)")


def measure_ssim(build):
    """The lesson metric on one 512x512 pair that tests/ssim/ssim_pairs writes: the project's
    (Google Benchmark) beside ssim.js in Node (bench/ssim_bench.mjs) on the same bytes.
    Returns the verdict: the project's three channels against ssim.js's, same algorithm."""
    generator = os.path.join(build, "tests", "ssim_pairs")
    native = os.path.join(build, "bench", "velaro_ssim_bench")
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ssim_bench.mjs")
    for needed in (generator, native):
        if not os.path.exists(needed):
            raise RuntimeError(f"{needed} is missing: build with -DVELARO_BUILD_TESTS=ON "
                               f"-DVELARO_BUILD_BENCH=ON")
    print("\n== The lesson metric (SSIM) on one 512x512 pair, ms per comparison ==", flush=True)
    with tempfile.TemporaryDirectory(prefix="velaro-bench-ssim-") as folder:
        subprocess.run([generator, folder, "512", "512"], check=True, timeout=60)
        ours_json = os.path.join(folder, "ours.json")
        subprocess.run([native, folder, "--benchmark_min_time=0.5",
                        f"--benchmark_out={ours_json}", "--benchmark_out_format=json"],
                       check=True, timeout=300)
        theirs_json = os.path.join(folder, "theirs.json")
        subprocess.run(["node", script, folder, theirs_json], check=True, timeout=600)
        with open(ours_json) as text:
            ours = {b["name"]: b["real_time"] for b in json.load(text)["benchmarks"]}
        with open(theirs_json) as text:
            theirs = json.load(text)
    one, three = ours["BM_SsimOneChannel"], ours["BM_SsimThreeChannels"]
    print(f"velaro one channel {one:.2f} ms, three {three:.2f} ms; ssim.js (same algorithm) "
          f"one {theirs['original']['one']:.1f} ms, three {theirs['original']['three']:.1f} ms: "
          f"{theirs['original']['three'] / three:.0f}x faster")
    return ("SSIM three channels faster than ssim.js", three < theirs["original"]["three"],
            f"{three:.2f} ms against {theirs['original']['three']:.1f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", help="build folder with velaro and bench/")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--no-callgrind", action="store_true")
    parser.add_argument("--no-micro", action="store_true")
    parser.add_argument("--gallery-only", action="store_true",
                        help="only the gallery's CPU and memory over seconds")
    parser.add_argument("--ssim-only", action="store_true",
                        help="only the lesson metric beside ssim.js")
    parser.add_argument("--gallery-rounds", type=int, default=2,
                        help="runs of each of the gallery's CPU measurements")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if args.ssim_only:
        target, met, figure = measure_ssim(build)
        print(f"\n{'MET   ' if met else 'MISSED'} {target}: {figure}")
        return 0
    if args.gallery_only:
        measure_gallery(build, args.gallery_rounds)
        return 0
    table = configs(build)
    threads = os.environ.get("LP_NUM_THREADS", "driver default (one per core)")
    print(f"LP_NUM_THREADS: {threads}; rounds: {args.rounds}; window: 512x512; measured swaps "
          f"{START_SWAP}-{START_SWAP + MEASURED_SWAPS}; {os.cpu_count()} cores")

    runs = {name: [] for name in table}
    names = list(table)
    for round_index in range(args.rounds):
        order = names[round_index % len(names):] + names[:round_index % len(names)]
        for name in order:
            command, space = table[name]
            runs[name].append(run_once(build, command, space, "libvelaro_swapshim.so"))
        print(f"round {round_index + 1} done", flush=True)

    print("\n== Timed runs: median (min-max) ==")
    print(f"{'program':18} {'frames/s':>22} {'CPU ms/frame':>22} {'first frame ms':>22} "
          f"{'peak RSS MiB':>22}")
    for name in names:
        r = runs[name]
        print(f"{name:18} {fmt([x['fps'] for x in r]):>22} "
              f"{fmt([x['cpu_ms_per_frame'] for x in r], 3):>22} "
              f"{fmt([x['first_frame_ms'] for x in r]):>22} "
              f"{fmt([x['peak_rss_mib'] for x in r]):>22}")

    def med(name, key):
        return statistics.median(x[key] for x in runs[name])

    print("\n== velaro / floor (ratios of medians) ==")
    verdicts = []
    for mode in ("outlines", "filled"):
        v, f = f"velaro {mode}", f"floor {mode}"
        fps = med(v, "fps") / med(f, "fps")
        cpu = med(v, "cpu_ms_per_frame") / med(f, "cpu_ms_per_frame")
        print(f"{mode:9} frames/s {fps:.3f}   CPU/frame {cpu:.3f}")
        verdicts.append((f"frames/s {mode} >= 0.97 x floor", fps >= 0.97, f"{fps:.3f}"))
    first = min(med(f"velaro {m}", "first_frame_ms") for m in ("outlines",)) / \
        med("floor outlines", "first_frame_ms")
    first_all = statistics.median([x["first_frame_ms"] for x in runs["velaro outlines"] +
                                   runs["velaro filled"]]) / \
        statistics.median([x["first_frame_ms"] for x in runs["floor outlines"] +
                           runs["floor filled"]])
    print(f"first frame {first_all:.3f} (all velaro runs / all floor runs; outlines only "
          f"{first:.3f})")
    verdicts.append(("first frame <= 1.10 x floor", first_all <= 1.10, f"{first_all:.3f}"))
    print("\n== gallery mobile / velaro (ratios of medians) ==")
    for mode in ("outlines", "filled"):
        for watch in ("", "watch "):
            g, v = f"gallery {watch}{mode}", f"velaro {mode}"
            fps = med(g, "fps") / med(v, "fps")
            print(f"{watch + mode:15} frames/s {fps:.3f}")
            verdicts.append((f"gallery {watch}{mode} frames/s >= 0.97 x velaro", fps >= 0.97,
                             f"{fps:.3f}"))
    renders = time_renders(build, 3)
    print(f"gallery --render of every scene, outlines and filled, 512x512: {fmt(renders, 2)} s")
    rss_v = statistics.median([x["peak_rss_mib"] for x in runs["velaro outlines"] +
                               runs["velaro filled"]])
    rss_f = statistics.median([x["peak_rss_mib"] for x in runs["floor outlines"] +
                               runs["floor filled"]])
    print(f"peak RSS velaro {rss_v:.1f} MiB, floor {rss_f:.1f} MiB: +{rss_v - rss_f:.2f} MiB")
    verdicts.append(("peak RSS <= floor + 4 MiB", rss_v - rss_f <= 4.0,
                     f"+{rss_v - rss_f:.2f} MiB"))

    print("\n== Allocations per measured frame (malloc-counting shim, one run each) ==")
    # The gallery's own code should add none to velaro's names; its text over the picture
    # goes through the driver's bitmap path, whose allocations show as eight of each size.
    for name in ("velaro outlines", "velaro filled", "floor outlines", "gallery filled"):
        command, space = table[name]
        r = run_once(build, command, space, "libvelaro_allocshim.so")
        sizes = {int(k[len("main_size_"):]): v for k, v in r.items()
                 if k.startswith("main_size_")}
        per_size = ", ".join(f"{size} B x {count / r['swaps']:.2f}"
                             for size, count in sorted(sizes.items()))
        print(f"{name:16} main thread {r['main_allocs'] / r['swaps']:.2f}, driver threads "
              f"{r['other_allocs'] / r['swaps']:.2f}; main-thread sizes: {per_size or 'none'}")

    print("\n== GL work per frame (apitrace) ==")
    for mode, check in check_traces(build).items():
        print(f"{mode}: same draws as the floor: {check['same draws']} "
              f"({len(check['velaro draws'])} draws); GL objects made in 5 frames after "
              f"start-up: {check['GL objects made in 5 frames']}; polygon mode "
              f"{check['velaro polygon mode']}; lookups/frame "
              f"{check['velaro lookups per frame']}; GL calls/frame velaro "
              f"{check['velaro GL calls per frame']}, floor {check['floor GL calls per frame']}")
        if not check["same draws"]:
            print(f"  velaro {check['velaro draws']}\n  floor  {check['floor draws']}")
        verdicts.append((f"no GL object made per frame ({mode})",
                         check["GL objects made in 5 frames"] == 0,
                         str(check["GL objects made in 5 frames"])))

    if not args.no_callgrind:
        print(f"\n== Instructions per frame under callgrind (LP_NUM_THREADS=0, {CALLGRIND_SWAPS} "
              f"frames; the run-time's share is mostly memcpy called by the driver) ==",
              flush=True)
        outdir = tempfile.mkdtemp(prefix="velaro-callgrind-")
        # One at a time: two callgrind runs side by side gave one of them a dump that was
        # not the measured frames' alone.
        jobs = {name: callgrind_run(build, *table[name], outdir, name) for name in names[:4]}
        for name, split in jobs.items():
            print_split(name, split)
        # The deterministic side of the time to the first frame: everything the process
        # executes from its start to the return of its first swap (start=-1: never zeroed,
        # dumped at swap 1).
        print("\n== Instructions from process start to the first swapped frame "
              "(callgrind, LP_NUM_THREADS=0) ==", flush=True)
        startup = {name: print_split(name, callgrind_run(build, *table[name], outdir,
                                                          name + " start", start=-1, swaps=2))
                   for name in ("velaro outlines", "floor outlines", "bare window")}
        print(f"velaro / floor: {startup['velaro outlines'] / startup['floor outlines']:.4f}")
        shutil.rmtree(outdir, ignore_errors=True)

    if not args.no_micro:
        print("\n== Start-up micro-benchmarks (Google Benchmark) ==", flush=True)
        subprocess.run([os.path.join(build, "bench", "velaro_microbench"),
                        "--benchmark_min_time=0.2"], cwd=build, timeout=300, check=False)

    measure_gallery(build, args.gallery_rounds)
    verdicts.append(measure_ssim(build))

    print("\n== Verdicts ==")
    for target, met, figure in verdicts:
        print(f"{'MET   ' if met else 'MISSED'} {target}: {figure}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
