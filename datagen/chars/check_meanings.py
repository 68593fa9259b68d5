#!/usr/bin/env python3
"""Checks data/chars/char_meanings.txt, the glosses and naming senses we write by hand.

Every character of the naming pools (high-score and super-auspicious, both sexes), the classic
name lists, the nickname list and level 1 of the common-character standard needs a gloss; every
pool and classic-list character also needs a naming sense. Glosses stay within 40 characters,
naming senses within 30, every text must encode as GBK. Prints the counts; exits 1 and lists
what is missing or wrong when anything is.

    python3 datagen/chars/check_meanings.py [--missing]
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
GLOSS_MAX, SENSE_MAX = 40, 30


def read(rel):
    return (DATA / rel).read_text(encoding="utf-8")


def is_hanzi(ch):
    return "\u4e00" <= ch <= "\u9fff"


def ordered(chars):
    return list(dict.fromkeys(chars))


def pool_chars():
    pools = read("filters/super_pools.txt")
    chars = []
    for key in ("男", "女"):
        m = re.search(key + r"\{(.*?)\}", pools, re.S)
        chars += [c for c in m.group(1).split("/") if c]
    field = read("generation/parameters.txt").split("/")[3]
    for part in field.split("{|}"):
        chars += [c for c in part.split("\\") if c]
    return ordered(chars)


def classic_chars():
    chars = []
    for name in ("boys_one", "boys_two", "girls_one", "girls_two"):
        for shown in read(f"generation/classic_{name}.txt").split():
            chars += list(shown[1:])  # the placeholder surname goes first
    return ordered(c for c in chars if is_hanzi(c))


def nickname_chars():
    return ordered(c for c in read("tools/nicknames.txt") if is_hanzi(c))


def level1_chars():
    chars = []
    for line in read("checkup/char_facts.txt").splitlines():
        if line.startswith("#") or not line.strip():
            continue
        fields = line.split()
        if fields[1] == "1":
            chars.append(fields[0])
    return chars


def main():
    problems, table = [], {}
    for no, line in enumerate(read("chars/char_meanings.txt").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("|")
        where = f"line {no}"
        if len(fields) < 2 or len(fields) > 4 or len(fields[0]) != 1 or not fields[1]:
            problems.append(f"{where}: expected 字|字义[|寓意[|忌]]: {line}")
            continue
        ch, gloss, sense = (fields + [""])[:3]
        bad = len(fields) == 4 and fields[3] != "忌"
        if bad or (len(fields) == 4 and sense):
            problems.append(f"{where}: the mark is 忌 and an unfortunate character has no naming sense")
        if ch in table:
            problems.append(f"{where}: {ch} written twice")
        if len(gloss) > GLOSS_MAX:
            problems.append(f"{where}: gloss of {ch} has {len(gloss)} characters (max {GLOSS_MAX})")
        if len(sense) > SENSE_MAX:
            problems.append(f"{where}: naming sense of {ch} has {len(sense)} characters (max {SENSE_MAX})")
        try:
            line.encode("gbk")
        except UnicodeEncodeError as e:
            problems.append(f"{where}: outside GBK: {line[e.start:e.end]}")
        table[ch] = (gloss, sense, len(fields) == 4)

    pools, classic = pool_chars(), classic_chars()
    naming = ordered(pools + classic)
    sets = [("pools", pools), ("classic lists", classic), ("nicknames", nickname_chars()),
            ("common level 1", level1_chars())]
    needed = ordered(c for _, chars in sets for c in chars)
    no_gloss = [c for c in needed if c not in table]
    no_sense = [c for c in naming if c in table and not table[c][1]]
    for label, chars in sets:
        have = sum(c in table for c in chars)
        print(f"{label}: {have}/{len(chars)} glossed")
    print(f"naming senses: {len(naming) - len(no_sense) - sum(c not in table for c in naming)}"
          f"/{len(naming)} pool and classic characters")
    print(f"table: {len(table)} characters, {sum(bool(v[1]) for v in table.values())} naming senses,"
          f" {sum(v[2] for v in table.values())} marked unfortunate")
    if no_gloss:
        problems.append(f"{len(no_gloss)} characters without a gloss")
    if no_sense:
        problems.append(f"{len(no_sense)} pool or classic characters without a naming sense: "
                        + "".join(no_sense))
    for p in problems:
        print(p, file=sys.stderr)
    if no_gloss and "--missing" in sys.argv:
        print("".join(no_gloss), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
