#!/usr/bin/env python3
"""Writes every character the game can draw: printable ASCII and every other character found in
the given source and resource files. The file is rewritten only when that set changes, so the
font subset is cut again only when a text gains a character."""
import sys

out, sources = sys.argv[1], sys.argv[2:]
chars = {chr(c) for c in range(0x20, 0x7F)}
for path in sources:
    with open(path, encoding="utf-8", errors="replace") as f:
        chars.update(c for c in f.read() if ord(c) >= 0xA0 and c != "\ufffd")
text = "".join(sorted(chars))
try:
    with open(out, encoding="utf-8") as f:
        if f.read() == text:
            sys.exit(0)
except FileNotFoundError:
    pass
with open(out, "w", encoding="utf-8") as f:
    f.write(text)
