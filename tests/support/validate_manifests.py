#!/usr/bin/env python3
"""Validates manifests against the builder's schema: validate_manifests.py SCHEMA MANIFEST...
Prints one line per manifest, "valid" or "invalid: <first error>". Comments (// and /* */) are
removed first, as the builder allows them. Exits 2 when the schema itself is not a valid
draft 2020-12 schema."""
import json
import re
import sys

from jsonschema import Draft202012Validator
from jsonschema.exceptions import SchemaError

# A string, or a comment of either form; strings are kept as they are.
TOKENS = re.compile(r'"(?:\\.|[^"\\])*"|//[^\n]*|/\*.*?\*/', re.S)


def without_comments(text):
    return TOKENS.sub(lambda m: m.group(0) if m.group(0).startswith('"') else "", text)


with open(sys.argv[1], encoding="utf-8") as f:
    schema = json.load(f)
try:
    Draft202012Validator.check_schema(schema)
except SchemaError as error:
    print(f"schema: {error.message}")
    sys.exit(2)
validator = Draft202012Validator(schema)
for path in sys.argv[2:]:
    try:
        with open(path, encoding="utf-8") as f:
            manifest = json.loads(without_comments(f.read()))
    except (ValueError, UnicodeDecodeError) as error:
        print("invalid: not JSON: " + str(error)[:200].replace("\n", " "))
        continue
    error = next(iter(validator.iter_errors(manifest)), None)
    # One short line each: a message may quote a whole long value.
    print("valid" if error is None else "invalid: " + error.message[:200].replace("\n", " "))
