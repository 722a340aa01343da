#!/usr/bin/env python3
"""Adds up the GoogleTest XML reports in the given folders and prints 'N passed, N failed' as its
last line, after one such line for each folder given as LABEL=FOLDER. Exits non-zero when a test
failed or when no report holds any test."""
import glob
import os
import sys
import xml.etree.ElementTree as ET


def count(folder):
    passed = failed = 0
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
    return passed, failed


passed = failed = 0
for argument in sys.argv[1:]:
    label, _, folder = argument.rpartition("=")
    folder_passed, folder_failed = count(folder)
    if label:
        print(f"  {label}: {folder_passed} passed, {folder_failed} failed")
    passed += folder_passed
    failed += folder_failed
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed or not passed else 0)
