#!/usr/bin/env python3
"""Fails on any #include in src/ or tools/ that points upward or sideways against the layers:

    text < platform < script < engine < ui < app
    platform/win32 and platform/fake implement the platform interfaces; only the program's
    entry (app/main.cpp) puts the real ones together, and only the builder tool runs the fakes.

Prints one line per offending include. With --report FILE it also writes the result as a
GoogleTest-style XML report, so the test command counts it with the tests."""
import os
import re
import sys

BELOW = ["text", "platform", "script", "engine", "ui", "app"]
# What each folder may include: its own layer and the ones below it.
ALLOWED = {layer: set(BELOW[: i + 1]) for i, layer in enumerate(BELOW)}
ALLOWED["platform/win32"] = {"text", "platform", "platform/win32"}
ALLOWED["platform/fake"] = {"text", "platform", "platform/fake"}
ALLOWED["tools"] = {"text", "platform", "platform/fake", "script", "engine", "tools"}
# The composition root: creates the real services and hands them to the program.
EXTRA = {"src/app/main.cpp": {"platform/win32"}}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The layer of a file (src/engine/paths.cpp) or of an include ("engine/paths.h")."""
    parts = path.split("/")
    if parts[0] == "src":
        parts = parts[1:]
    if parts[0] == "platform" and len(parts) > 2 and parts[1] in ("win32", "fake"):
        return "platform/" + parts[1]
    return parts[0]


def violations(top):
    for folder in ("src", "tools"):
        for directory, _, names in os.walk(os.path.join(top, folder)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), top)
                allowed = ALLOWED.get(layer_of(path))
                if allowed is None:
                    continue
                allowed = allowed | EXTRA.get(path, set())
                with open(os.path.join(top, path), encoding="latin-1") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if match and layer_of(match.group(1)) not in allowed:
                            yield f"{path}:{number}: includes {match.group(1)}"


def write_report(path, found):
    failure = ""
    if found:
        text = "\n".join(found).replace("&", "&amp;").replace("<", "&lt;")
        failure = f'<failure message="include against the layers">{text}</failure>'
    with open(path, "w", encoding="utf-8") as report:
        report.write(
            '<?xml version="1.0" encoding="UTF-8"?>\n<testsuites><testsuite name="Layers">'
            f'<testcase name="IncludesFollowTheLayers" classname="Layers">{failure}'
            "</testcase></testsuite></testsuites>\n")


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = list(violations(top))
    for line in found:
        print(line)
    if "--report" in sys.argv:
        write_report(sys.argv[sys.argv.index("--report") + 1], found)
    print(f"layer check: {len(found)} include(s) against the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
