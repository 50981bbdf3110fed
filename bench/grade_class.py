#!/usr/bin/env python3
"""Grades a made-up class with the gallery's --check and times it, without a display.

The class (200 learners by default) is made in a temporary folder from one lesson: every
other learner hands in the lesson's solution, the rest each one of its mistakes in turn.
Three measurements, each run --rounds times, medians with min-max:

- the class graded by one --check --submissions, which runs a check process per learner,
  as many at once as there are processors;
- the same learners graded one at a time, one --check --json after another, for comparison;
- one learner's whole check (--check on the solution), start to exit.

Every verdict is checked against what the learner handed in, so a fast wrong grading does
not pass for a fast one.
"""
import argparse
import csv
import io
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LESSONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lessons")


def make_class(lesson_dir, size, folder):
    """size learner folders in folder; returns {learner: expected verdict}."""
    subject = os.path.basename(lesson_dir).split("-", 1)[1]
    mistakes_dir = os.path.join(lesson_dir, "mistakes")
    mistakes = sorted(os.listdir(mistakes_dir)) if os.path.isdir(mistakes_dir) else []
    expected = {}
    for i in range(size):
        name = f"learner-{i:03d}"
        if i % 2 == 0 or not mistakes:
            source, verdict = os.path.join(lesson_dir, "solution"), "pass"
        else:
            source, verdict = os.path.join(mistakes_dir, mistakes[(i // 2) % len(mistakes)]), "fail"
        target = os.path.join(folder, name)
        os.makedirs(target)
        for ending in (".vert", ".frag"):
            # A mistake folder may hold only the file it gets wrong: the other is the solution's.
            path = os.path.join(source, subject + ending)
            if not os.path.exists(path):
                path = os.path.join(lesson_dir, "solution", subject + ending)
            shutil.copy(path, target)
        expected[name] = verdict
    return expected


def env():
    return {k: v for k, v in os.environ.items() if k != "DISPLAY"}


def children_cpu():
    """CPU seconds, user and system, of every child process waited for so far."""
    times = os.times()
    return times.children_user + times.children_system


def timed(command, **kwargs):
    started = time.monotonic()
    result = subprocess.run(command, capture_output=True, env=env(), **kwargs)
    return time.monotonic() - started, result


def grade_at_once(binary, lesson, lessons, folder, expected):
    seconds, result = timed([binary, "--check", lesson, "--lessons", lessons, "--submissions",
                             folder], timeout=3600)
    rows = list(csv.reader(io.StringIO(result.stdout.decode(), newline="")))
    got = {row[0]: row[1] for row in rows[1:]}
    if got != expected:
        wrong = sorted(name for name in expected if got.get(name) != expected[name])
        sys.exit(f"--submissions graded {len(wrong)} learners wrongly, e.g. {wrong[:5]}: "
                 f"{result.stderr.decode(errors='replace')[-2000:]}")
    return seconds


def grade_one_by_one(binary, lesson, lessons, folder, expected):
    started = time.monotonic()
    for name, verdict in sorted(expected.items()):
        result = subprocess.run([binary, "--check", lesson, "--lessons", lessons, "--shaders",
                                 os.path.join(folder, name), "--json"], capture_output=True,
                                env=env(), timeout=600)
        if (result.returncode == 0) != (verdict == "pass"):
            sys.exit(f"{name}: exit {result.returncode}, expected {verdict}")
    return time.monotonic() - started


def one_check(binary, lesson, lessons, lesson_dir):
    seconds, result = timed([binary, "--check", lesson, "--lessons", lessons, "--shaders",
                             os.path.join(lesson_dir, "solution")], timeout=600)
    if result.returncode != 0:
        sys.exit(f"the solution's check failed: {result.stdout.decode()}"
                 f"{result.stderr.decode(errors='replace')}")
    return seconds


def summary(values):
    return f"{statistics.median(values):8.2f} s  ({min(values):.2f}-{max(values):.2f})"


def measured(rounds, grade):
    """Wall seconds of each round, and the CPU seconds a round took on median."""
    walls, cpus = [], []
    for _ in range(rounds):
        cpu = children_cpu()
        walls.append(grade())
        cpus.append(children_cpu() - cpu)
    return walls, statistics.median(cpus)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build folder holding velaro-gallery")
    parser.add_argument("--lesson", default="04-diffuse")
    parser.add_argument("--lessons", default=LESSONS)
    parser.add_argument("--learners", type=int, default=200)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--no-sequential", action="store_true",
                        help="skip grading the learners one at a time")
    args, _ = parser.parse_known_args()

    binary = os.path.join(args.build, "velaro-gallery")
    lessons = os.path.abspath(args.lessons)
    lesson_dir = os.path.join(lessons, args.lesson)
    views = sum(1 for line in open(os.path.join(lesson_dir, "views.txt"))
                if line.strip() and not line.lstrip().startswith("#"))
    with tempfile.TemporaryDirectory(prefix="velaro-bench-class-") as folder:
        expected = make_class(lesson_dir, args.learners, folder)
        passing = sum(1 for v in expected.values() if v == "pass")
        print(f"{args.lesson}: {views} views; a class of {len(expected)} learners, {passing} "
              f"handing in the solution; {os.cpu_count()} processors, load average "
              f"{os.getloadavg()[0]:.2f} at the start")
        single = [one_check(binary, args.lesson, lessons, lesson_dir) for _ in range(3 * args.rounds)]
        print(f"one learner's whole check        {summary(single)}")
        at_once, cpu = measured(args.rounds, lambda: grade_at_once(binary, args.lesson, lessons,
                                                                   folder, expected))
        print(f"the class, --submissions         {summary(at_once)}  "
              f"{statistics.median(at_once) / len(expected) * 1000:.0f} ms a learner, "
              f"CPU {cpu:.1f} s")
        if not args.no_sequential:
            one_by_one, cpu = measured(args.rounds, lambda: grade_one_by_one(
                binary, args.lesson, lessons, folder, expected))
            print(f"the class, one check at a time   {summary(one_by_one)}  "
                  f"{statistics.median(one_by_one) / len(expected) * 1000:.0f} ms a learner, "
                  f"CPU {cpu:.1f} s")
            print(f"speed-up of --submissions        "
                  f"{statistics.median(one_by_one) / statistics.median(at_once):8.2f}x")


if __name__ == "__main__":
    main()
