#!/usr/bin/env python3
"""Writes data/poetry/naming_chars.txt (or OUT/naming_chars.txt with --out OUT): the characters of good meaning that start out ticked in
the poetry window's grid. Our opening line first, then the characters of
datagen/chars/name_chars.txt in their order, then those of the classic name lists; each once,
at most 1,600, 40 a line."""
import argparse
import os

HEAD = "彬忆晓弘国威勋安启欧宇杰拓俊佑永轩庭渊帆毅"
# Characters of name_chars.txt left out here: their meaning is weak or unwelcome in a name.
LEAVE_OUT = set("亡死病丧哀凶恶鬼厄灾悲苦贫愁泪孤寡残")
COUNT = 1600

def in_gbk(c):
    try:
        c.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ap = argparse.ArgumentParser(description="Writes the naming characters of the poetry window.")
ap.add_argument("--out", default=os.path.join(root, "data", "poetry"), help="output folder")
out_dir = ap.parse_args().out
chars = []
for c in HEAD:
    if c not in chars:
        chars.append(c)
with open(os.path.join(root, "datagen", "chars", "name_chars.txt"), encoding="utf-8") as f:
    for line in f:
        if line.startswith("#"):
            continue
        for c in line.strip():
            if "\u4e00" <= c <= "\u9fff" and c not in chars and c not in LEAVE_OUT and in_gbk(c):
                chars.append(c)
# Then the given-name characters of the shipped classic name lists, the most used first.
counts = {}
for name in ("classic_boys_two.txt", "classic_girls_two.txt", "classic_boys_one.txt", "classic_girls_one.txt"):
    with open(os.path.join(root, "data", "generation", name), encoding="utf-8") as f:
        for full in f.read().split():
            for c in full[1:]:
                counts[c] = counts.get(c, 0) + 1
for c in sorted(counts, key=lambda c: (-counts[c], c)):
    if "\u4e00" <= c <= "\u9fff" and c not in chars and c not in LEAVE_OUT and in_gbk(c):
        chars.append(c)
chars = chars[:COUNT]
assert len(chars) >= 1500, len(chars)
os.makedirs(out_dir, exist_ok=True)
with open(os.path.join(out_dir, "naming_chars.txt"), "w", encoding="utf-8", newline="\n") as f:
    for i in range(0, len(chars), 40):
        f.write("".join(chars[i:i + 40]) + "\n")
print(len(chars), "characters")
