#!/usr/bin/env python3
"""Adds up the GoogleTest XML reports in the given folders and prints 'N passed, N failed'.
Exits non-zero when a test failed or when no report holds any test."""
import glob
import os
import sys
import xml.etree.ElementTree as ET

passed = failed = 0
for folder in sys.argv[1:]:
    for path in sorted(glob.glob(os.path.join(folder, "*.xml"))):
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError:
            print(f"unreadable report: {path}")
            failed += 1
            continue
        for case in root.iter("testcase"):
            if case.get("status") == "notrun" or case.find("skipped") is not None:
                continue
            if case.find("failure") is not None or case.find("error") is not None:
                failed += 1
            else:
                passed += 1
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed or not passed else 0)
