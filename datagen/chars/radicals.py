#!/usr/bin/env python3
"""Writes data/chars/radicals.txt: the radical of every GB2312 hanzi, for the dictionary page.

Source: Unihan kRSUnicode (Debian unicode-data) for the radical number of each character, and
CJKRadicals.txt of the same package for the character that writes the radical. A simplified
radical ("120'") is written with its simplified form (纟). Characters in the order of
platform_readings.txt (GB2312 order); one line per character: character, blank, radical.

Usage: python3 datagen/chars/radicals.py
"""
import bz2
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def package_file(package, suffix):
    listing = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True, text=True).stdout
    return next(line for line in listing.splitlines() if line.endswith(suffix))


def main():
    radicals = {}
    with open(package_file("unicode-data", "/CJKRadicals.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            number, _, ideograph = [p.strip() for p in line.split(";")]
            if ideograph:
                radicals[number] = chr(int(ideograph, 16))
    rs = {}
    with bz2.open(package_file("unicode-data", "Unihan_IRGSources.txt.bz2"), "rt", encoding="utf-8") as f:
        for line in f:
            p = line.rstrip("\n").split("\t")
            if len(p) == 3 and p[1] == "kRSUnicode":
                rs[chr(int(p[0][2:], 16))] = p[2].split()[0].split(".")[0]
    out = []
    with open(os.path.join(ROOT, "data", "chars", "platform_readings.txt"), encoding="utf-8") as f:
        for line in f:
            c = line.split(" ")[0]
            radical = radicals.get(rs.get(c, ""), "")
            if not radical:
                continue
            try:
                radical.encode("gbk")
            except UnicodeEncodeError:
                continue
            out.append(f"{c} {radical}\n")
    with open(os.path.join(ROOT, "data", "chars", "radicals.txt"), "w", encoding="utf-8", newline="") as f:
        f.writelines(out)
    print(f"{len(out)} characters")


if __name__ == "__main__":
    main()
