#!/usr/bin/env python3
"""Writes data/checkup/char_facts.txt: for every GBK hanzi its level in the common-character
standard, its modern stroke count and, outside GB2312, its readings.

Source: Unihan of the Unicode Character Database (Debian unicode-data), fields kTGH (position in
the 2013 standard list of common characters), kTotalStrokes, kMandarin, kXHC1983, kTGHZ2013,
kHanyuPinyin. GB2312 characters take their readings from data/chars/platform_readings.txt, the
character tables' reading list, so both agree.

Usage: python3 datagen/checkup/generate.py
"""
import bz2
import os
import re
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "data", "checkup", "char_facts.txt")


def package_file(package, suffix):
    listing = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        if line.endswith(suffix):
            return line
    sys.exit(f"{package} has no file ending in {suffix}")


def load_unihan(fields):
    wanted = set(fields)
    data = {f: {} for f in fields}
    for part in ["IRGSources", "Readings", "OtherMappings"]:
        with bz2.open(package_file("unicode-data", f"Unihan_{part}.txt.bz2"), "rt", encoding="utf-8") as f:
            for line in f:
                if line.startswith("#"):
                    continue
                p = line.rstrip("\n").split("\t")
                if len(p) == 3 and p[1] in wanted:
                    data[p[1]][chr(int(p[0][2:], 16))] = p[2]
    return data


def numbered(syllable):
    """"zhōng" -> "zhong1", neutral tone 5, ü -> v."""
    tone = 5
    out = ""
    for ch in unicodedata.normalize("NFD", syllable):
        if ch == "\u0304":
            tone = 1
        elif ch in "\u0301":
            tone = 2
        elif ch == "\u030c":
            tone = 3
        elif ch == "\u0300":
            tone = 4
        elif ch == "\u0308":
            out += ":"
        else:
            out += ch
    out = out.replace("u:", "v")
    if not re.fullmatch(r"[a-z]+", out):
        return None
    return f"{out}{tone}"


def readings_of(c, u):
    found = []

    def add(text):
        for s in text:
            n = numbered(s)
            if n and n not in found:
                found.append(n)

    if c in u["kMandarin"]:
        add(u["kMandarin"][c].split())
    for f in ["kXHC1983", "kTGHZ2013"]:
        if c in u[f]:
            add(re.sub(r"[0-9.*,]+:", " ", u[f][c]).replace(",", " ").split())
    if not found and c in u["kHanyuPinyin"]:
        add(re.sub(r"[0-9.*,]+:", " ", u["kHanyuPinyin"][c]).replace(",", " ").split())
    return found


def gbk_hanzi():
    chars = []
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail == 0x7F:
                continue
            try:
                c = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if len(c) == 1 and ("\u4e00" <= c <= "\u9fff" or c == "\u3007" or "\uf900" <= c <= "\ufaff"):
                chars.append((bytes([lead, trail]), c))
    return chars


def main():
    u = load_unihan(["kTGH", "kTotalStrokes", "kMandarin", "kXHC1983", "kTGHZ2013", "kHanyuPinyin", "kGB0"])
    gb2312 = set(c for c, v in u["kGB0"].items() if int(v[:2]) >= 16)
    lines = [
        "# 名字体检用的字表：每个 GBK 汉字的通用规范汉字表级别、现代笔画数，GB2312 以外的字另附读音。",
        "# 级别、笔画、读音取自 Unicode 汉字数据库 Unihan 15.0（Debian unicode-data 15.0.0-1，Unicode License v3，",
        "# Copyright (c) 1991-2022 Unicode, Inc.）的 kTGH、kTotalStrokes、kMandarin、kXHC1983、kTGHZ2013、kHanyuPinyin 字段。",
        "# kTGH 是字在《通用规范汉字表》（2013）中的序号：1-3500 为一级字，3501-6500 为二级字，6501-8105 为三级字。",
        "# 列：字 级别(1/2/3，0 为不在表中) 笔画 读音（数字标调，5 为轻声，v 为 ü；GB2312 字的读音见 chars/platform_readings.txt）",
        "# 由 datagen/checkup/generate.py 生成，请勿手改。",
    ]
    count = {0: 0, 1: 0, 2: 0, 3: 0}
    for raw, c in gbk_hanzi():
        level = 0
        if c in u["kTGH"]:
            n = int(u["kTGH"][c].split()[0].split(":")[1])
            level = 1 if n <= 3500 else 2 if n <= 6500 else 3
        count[level] += 1
        strokes = int(u["kTotalStrokes"].get(c, "0").split()[0])
        line = f"{c} {level} {strokes}"
        if c not in gb2312:
            r = readings_of(c, u)
            if r:
                line += " " + ",".join(r)
        lines.append(line)
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print(f"wrote {OUT}: {sum(count.values())} characters, levels {count}")


if __name__ == "__main__":
    main()
