#!/usr/bin/env python3
"""Runs every test function of the suite's Qt Test programs by itself, each in a process of its
own with the environment ctest gives its test, and prints those that fail: a function that
passes only after another one has run is a fault. Takes a few minutes; not part of the test
command.

Usage: test-each-alone.py BUILD_DIR [JOBS]

The private X servers, the compositor and the CUPS schedulers are started once, as ctest's
fixtures start them, and stopped at the end; the runs that share a server take turns on it."""
import concurrent.futures
import json
import os
import subprocess
import sys

build = sys.argv[1]
jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
tests = json.loads(subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, check=True,
                                  capture_output=True, text=True).stdout)["tests"]


def properties(test):
    return {p["name"]: p["value"] for p in test.get("properties", [])}


def environment(props):
    env = dict(os.environ)
    for setting in props.get("ENVIRONMENT", []):
        name, _, value = setting.partition("=")
        env[name] = value
    for change in props.get("ENVIRONMENT_MODIFICATION", []):
        name, _, rest = change.partition("=")
        op, _, value = rest.partition(":")
        if op == "unset":
            env.pop(name, None)
        elif op == "set":
            env[name] = value
    return env


fixtures = [t for t in tests if properties(t).get("FIXTURES_SETUP") or
            properties(t).get("FIXTURES_CLEANUP")]
runs = []
for test in tests:
    if test in fixtures or "command" not in test:
        continue
    props = properties(test)
    env = environment(props)
    command = test["command"]
    wd = props.get("WORKING_DIRECTORY", build)
    listed = subprocess.run(command[:1] + ["-functions"], env=env, cwd=wd, capture_output=True,
                            text=True)
    functions = [line.strip()[:-2] for line in listed.stdout.splitlines()
                 if line.strip().endswith("()")]
    if not functions:
        continue  # not a Qt Test program (the grid's comparison, the checks in Python)
    if len(command) > 1:
        # A variant that runs some functions only: each of them by itself.
        functions, command = [a for a in command[1:] if a in functions], command[:1]
    # Tests that share a server (their resource lock) take turns.
    locks = sorted(props.get("RESOURCE_LOCK", []))
    turn = next((lock for lock in locks if not lock.startswith("cups")), None) or \
        (locks[0] if locks else None)
    for function in functions:
        runs.append((turn or f"{test['name']} {function}", test["name"], command, env, wd,
                     function))

for test in fixtures:
    if properties(test).get("FIXTURES_SETUP"):
        subprocess.run(test["command"], check=True, stdout=subprocess.DEVNULL)

turns = {}
for run in runs:
    turns.setdefault(run[0], []).append(run[1:])


def take_turns(queue):
    results = []
    for name, command, env, wd, function in queue:
        done = subprocess.run(command + [function], env=env, cwd=wd, capture_output=True,
                              text=True, timeout=900)
        results.append((name, function, done.returncode, done.stdout + done.stderr))
    return results


failed = 0
try:
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for results in pool.map(take_turns, turns.values()):
            for name, function, code, output in results:
                if code != 0:
                    failed += 1
                    print(f"FAIL {name} {function} (status {code})\n{output[-2000:]}", flush=True)
finally:
    for test in fixtures:
        if properties(test).get("FIXTURES_CLEANUP"):
            subprocess.run(test["command"], stdout=subprocess.DEVNULL)
print(f"{len(runs) - failed} of {len(runs)} test functions pass alone")
sys.exit(1 if failed else 0)
