#!/usr/bin/env python3
"""Runs ctest in the current build directory, with the given arguments, once.
The real-time tests that fail (label `realtime`: windows, browsers, wine,
sound) run once more, and pass if they pass then; every other test (unit,
replay, golden, package) counts at its first run. Then lists the tests that
needed their retry, and the tests that were skipped with the reason each
gave ("SKIP: ..." from a script, GTEST_SKIP()'s message), and appends both
lists to the file LESSONS_TEST_NOTES names, if set, for the end of the run.

    run_ctest.py CTEST_ARGS...    exits 0 when every test passed or was skipped
"""
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

RETRIED_LABEL = "realtime"


# Runs ctest with ARGS, writing a JUnit report to REPORT; returns its status.
def run_ctest(args, report):
    command = ["ctest", "--output-on-failure", "--test-output-size-passed", "65536",
               "--output-junit", report] + args
    return subprocess.run(command).returncode


# Returns {name: (status, output)} from a JUnit report of ctest, status one
# of "passed", "failed", "skipped". A test that did not run for another
# reason than its own skip (no such program, a fixture that failed) failed.
def read_report(report):
    results = {}
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        output = "".join(e.text or "" for e in case.iter("system-out"))
        skipped = case.find("skipped")
        if skipped is not None and re.match(r"SKIP_|Disabled", skipped.get("message", "")):
            status = "skipped"
        elif skipped is not None or case.find("failure") is not None or case.get("status") != "run":
            status = "failed"
        else:
            status = "passed"
        results[case.get("name")] = (status, output)
    return results


# Returns the names of the tests that ARGS select and carry the label.
def labelled(args, label):
    listing = subprocess.run(["ctest", "--show-only=json-v1"] + args,
                             check=True, capture_output=True, text=True).stdout
    names = set()
    for test in json.loads(listing)["tests"]:
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS" and label in prop["value"]:
                names.add(test["name"])
    return names


# The reason a skipped test gave: a script's "SKIP: ..." line, the message
# after GoogleTest's "Skipped" line, else the last line of its output.
def skip_reason(output):
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines):
            return lines[i + 1]
    for line in reversed(lines):
        match = re.search(r"SKIP: (.*)", line)
        if match:
            return match.group(1)
    return lines[-1] if lines else "(no reason given)"


# Keeps only the arguments that do not choose tests (-j, --timeout ...).
def without_selection(args):
    kept = []
    skip_next = False
    for arg in args:
        if skip_next:
            skip_next = False
        elif arg in ("-R", "-E", "-L", "-LE", "--tests-regex", "--exclude-regex", "--label-regex",
                     "--label-exclude"):
            skip_next = True
        else:
            kept.append(arg)
    return kept


def main():
    args = sys.argv[1:]
    os.makedirs("Testing", exist_ok=True)
    first_report = os.path.abspath("Testing/first-run.xml")
    run_ctest(args, first_report)
    results = read_report(first_report)
    failed = sorted(name for name, (status, _) in results.items() if status == "failed")
    retried = labelled(args, RETRIED_LABEL)
    to_retry = [name for name in failed if name in retried]
    not_retried = [name for name in failed if name not in retried]

    needed_retry = []
    failed_twice = []
    if to_retry:
        print(f"== Running once more (real-time, label {RETRIED_LABEL}): {' '.join(to_retry)}", flush=True)
        pattern = "^(" + "|".join(re.escape(name) for name in to_retry) + ")$"
        second_report = os.path.abspath("Testing/second-run.xml")
        run_ctest(without_selection(args) + ["-R", pattern], second_report)
        second = read_report(second_report)
        for name in to_retry:
            status = second.get(name, ("failed", ""))[0]
            if status == "failed":
                failed_twice.append(name)
            else:
                needed_retry.append(name)
                if status == "skipped":
                    results[name] = second[name]

    skipped = sorted(name for name, (status, _) in results.items() if status == "skipped")
    notes = [f"== {os.getcwd()}: {len(results)} tests, {len(skipped)} skipped, "
             f"{len(needed_retry)} passed on their retry, {len(not_retried) + len(failed_twice)} failed"]
    notes += [f"   needed its retry: {name}" for name in needed_retry]
    notes += [f"   skipped: {name}: {skip_reason(results[name][1])}" for name in skipped]
    notes += [f"   failed: {name}" for name in not_retried]
    notes += [f"   failed twice: {name}" for name in failed_twice]
    print("\n".join(notes), flush=True)
    notes_file = os.environ.get("LESSONS_TEST_NOTES")
    if notes_file:
        with open(notes_file, "a", encoding="utf-8") as out:
            out.write("\n".join(notes) + "\n")
    return 1 if not_retried or failed_twice or not results else 0


if __name__ == "__main__":
    sys.exit(main())
