#!/usr/bin/env python3
"""Builds the poem corpus and the other generated files of the poetry window.

    python3 datagen/poetry/generate.py [--out DIR]        (default DIR: data/poetry)

Reads npm chinese-poetry 2.0.1 (node_modules/ beside this script: `npm ci` in datagen/poetry),
converts the traditional sets to simplified with OpenCC (`opencc -c t2s.json`, Debian opencc
1.1.6), drops poems that GBK cannot show, removes duplicates and orders poems and poets by fame.
Writes into DIR

    poems.tsv.xz       id <TAB> set <TAB> author <TAB> title <TAB> lines joined by "|"
    poets.txt          one poet a line, most famous first
    README.md          counts of what was kept and dropped
    naming_chars.txt   the characters ticked at first in the grid (naming_chars.py)
    backpic.gif        the poem page background (backpic.py)

Running it twice gives the same bytes: every order is total and xz (5.4.1) runs single-threaded
at a fixed preset (-9). On this project's shared two-core machine under load two runs took 30
and 24 minutes (5 minutes of CPU, most of it xz) and 1.3 GB of memory, and both matched the
committed files byte for byte. data/poetry/wordhelp.htm is written by hand.
"""

import argparse
import glob
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DIST = os.path.join(HERE, "node_modules", "chinese-poetry", "dist")
OUT = os.path.join(ROOT, "data", "poetry")

# Poets placed first by editorial choice; the rest follow by the fame measure below.
LEADING_POETS = ["李白", "白居易", "李清照", "杜甫", "苏轼", "王维", "辛弃疾", "陆游",
                 "李商隐", "杜牧", "孟浩然", "王昌龄", "柳永", "欧阳修", "晏殊", "纳兰性德",
                 "屈原", "陶渊明", "刘禹锡", "岳飞", "王安石", "范仲淹", "秦观", "韩愈",
                 "柳宗元", "贺知章", "王之涣", "岑参", "高适", "温庭筠", "李煜", "姜夔"]

# Punctuation spellings that GBK lacks but has a plain equivalent for.
PUNCT = {"\u30fb": "\u00b7", "\u2027": "\u00b7", "\u2022": "\u00b7", "\uff5e": "~",
         "\u2e3a": "\u2014\u2014", "\u00a0": "", "\u3000": "", "\u200b": "", "\ufeff": ""}


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def files(pattern):
    # Numeric order of the split files (poet.tang.0, .1000, .2000, ...).
    def key(p):
        parts = os.path.basename(p).split(".")
        nums = [int(x) for x in parts if x.isdigit()]
        return (nums[0] if nums else -1, p)
    return sorted(glob.glob(os.path.join(DIST, pattern)), key=key)


def read_sets():
    """Yields (set, author, title, lines, traditional?, rank_kind) in source order."""
    for p in files("shijing/shijing.json"):
        for e in load(p):
            yield "诗经", "诗经", e["title"], e["content"], False, None
    for p in files("chuci/chuci.json"):
        for e in load(p):
            yield "楚辞", e.get("author") or "佚名", e["title"], e["content"], False, None
    for p in files("caocaoshiji/*.json"):
        for e in load(p):
            yield "曹操诗集", "曹操", e["title"], e["paragraphs"], False, None
    for p in files("quantangshi/poet.tang.*.json"):
        for e in load(p):
            yield "全唐诗", e["author"], e["title"], e["paragraphs"], True, "tang"
    for p in files("wudaishici/huajianji/huajianji-*-juan.json"):
        for e in load(p):
            yield "花间集", e["author"], e["title"], e["paragraphs"], False, None
    for p in files("wudaishici/nantang/poetrys.json"):
        for e in load(p):
            yield "南唐二主词", e["author"], e["title"], e["paragraphs"], False, None
    for p in files("quantangshi/poet.song.*.json"):
        for e in load(p):
            yield "全宋诗", e["author"], e["title"], e["paragraphs"], True, "song"
    for p in files("songci/ci.song.*.json"):
        if "2019y" in p:
            continue
        for e in load(p):
            yield "全宋词", e["author"], e["rhythmic"], e["paragraphs"], False, "ci"
    for p in files("yuanqu/yuanqu.json"):
        for e in load(p):
            yield "元曲", e["author"], e["title"], e["paragraphs"], False, None
    for p in files("nalanxingde/*.json"):
        for e in load(p):
            yield "纳兰性德诗集", "纳兰性德", e["title"], e["para"], False, None


def read_ranks():
    """Search-hit fame of (kind, author, title) as the log of the geometric mean of four engines."""
    ranks = {}
    for kind, pattern in (("tang", "rank/poet/poet.tang.rank.*.json"),
                          ("song", "rank/poet/poet.song.rank.*.json"),
                          ("ci", "rank/ci/ci.song.rank.*.json")):
        for p in files(pattern):
            for e in load(p):
                title = e.get("title") or e.get("rhythmic") or ""
                hits = [e.get(k) or 0 for k in ("baidu", "so360", "google", "bing")]
                score = sum(math.log1p(h) for h in hits) / len(hits)
                k = (kind, e["author"], title)
                ranks[k] = max(ranks.get(k, 0.0), score)
    return ranks


def t2s(texts):
    """Converts a list of one-line texts with OpenCC t2s, in one run."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.txt")
        dst = os.path.join(tmp, "out.txt")
        with open(src, "w", encoding="utf-8") as f:
            for t in texts:
                f.write(t + "\n")
        subprocess.run(["opencc", "-c", "t2s.json", "-i", src, "-o", dst], check=True)
        with open(dst, encoding="utf-8") as f:
            out = f.read().split("\n")
    assert len(out) == len(texts) + 1, "opencc changed the number of lines"
    return out[:-1]


def clean(text):
    text = "".join(PUNCT.get(c, c) for c in text)
    for c in "\t\r\n|":
        text = text.replace(c, "")
    return text.strip()


def gbk_ok(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def main():
    ap = argparse.ArgumentParser(description="Builds the poem corpus and the poet list.")
    ap.add_argument("--out", default=OUT, help="output folder (default: data/poetry)")
    out_dir = ap.parse_args().out

    raw = list(read_sets())
    ranks = read_ranks()

    # One OpenCC run for every traditional text: author, title, then the lines of each poem.
    trad = []
    for s, author, title, lines, is_trad, _ in raw:
        if is_trad:
            trad.append(author.replace("\n", " "))
            trad.append(title.replace("\n", " "))
            trad.extend(l.replace("\n", " ") for l in lines)
    conv = iter(t2s(trad))

    poems = []
    dropped_gbk = {}
    dropped_empty = 0
    dup = 0
    seen = set()
    for order, (s, author, title, lines, is_trad, kind) in enumerate(raw):
        fame = ranks.get((kind, author, title), None) if kind else None
        if is_trad:
            author = next(conv)
            title = next(conv)
            lines = [next(conv) for _ in lines]
        author = clean(author) or "佚名"
        title = clean(title) or "无题"
        lines = [clean(l) for l in lines]
        lines = [l for l in lines if l]
        if not lines:
            dropped_empty += 1
            continue
        if not all(gbk_ok(t) for t in [author, title] + lines):
            dropped_gbk[s] = dropped_gbk.get(s, 0) + 1
            continue
        key = (author, "".join(lines))
        if key in seen:
            dup += 1
            continue
        seen.add(key)
        if fame is None:
            # Unranked sets: the classics of 诗经 and 楚辞 count as well known, the rest as obscure.
            fame = 9.0 if s in ("诗经", "楚辞") else 0.0
        poems.append({"set": s, "author": author, "title": title, "lines": lines,
                      "fame": fame, "order": order})

    # Search hits of a generic title ("句", "无题") mostly belong to other poems of that title:
    # the fame of a title shared by many poems is discounted by the log of their number, and
    # fragments and damaged texts (with "□") go to the end.
    title_count = {}
    for p in poems:
        title_count[p["title"]] = title_count.get(p["title"], 0) + 1
    for p in poems:
        text = "".join(p["lines"])
        p["fame"] -= math.log(title_count[p["title"]])
        if "□" in text or len(text) < 10:
            p["fame"] -= 10.0

    # Poems: most famous first; equal fame keeps the source order.
    poems.sort(key=lambda p: (-round(p["fame"], 6), p["order"]))
    for i, p in enumerate(poems, 1):
        p["id"] = i

    # Poets: the leading list, then by the sum of their ten most famous poems.
    by_poet = {}
    for p in poems:
        by_poet.setdefault(p["author"], []).append(p["fame"])
    poet_fame = {a: sum(max(0.0, x) for x in sorted(f, reverse=True)[:10]) for a, f in by_poet.items()}
    first_seen = {}
    for p in poems:
        first_seen.setdefault(p["author"], p["id"])
    lead = [a for a in LEADING_POETS if a in by_poet]
    rest = sorted((a for a in by_poet if a not in lead),
                  key=lambda a: (-round(poet_fame[a], 6), first_seen[a]))
    poets = lead + rest

    os.makedirs(out_dir, exist_ok=True)
    tsv = "".join("%d\t%s\t%s\t%s\t%s\n" % (p["id"], p["set"], p["author"], p["title"], "|".join(p["lines"]))
                  for p in poems).encode("utf-8")
    xz = subprocess.run(["xz", "--format=xz", "-9", "--threads=1", "--check=crc64", "-c"],
                        input=tsv, stdout=subprocess.PIPE, check=True).stdout
    with open(os.path.join(out_dir, "poems.tsv.xz"), "wb") as f:
        f.write(xz)
    with open(os.path.join(out_dir, "poets.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(a + "\n" for a in poets))

    per_set = {}
    for p in poems:
        per_set[p["set"]] = per_set.get(p["set"], 0) + 1
    chars = sum(len(l) for p in poems for l in p["lines"])
    with open(os.path.join(out_dir, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Poem corpus\n\n")
        f.write("Made by `python3 datagen/poetry/generate.py` from npm chinese-poetry 2.0.1 (MIT, "
                "Copyright (c) 2016 JackeyGao), simplified with OpenCC t2s.\n\n")
        f.write("| set | poems kept | dropped (not GBK) |\n|---|---|---|\n")
        for s in sorted(set(per_set) | set(dropped_gbk), key=lambda s: -per_set.get(s, 0)):
            f.write("| %s | %d | %d |\n" % (s, per_set.get(s, 0), dropped_gbk.get(s, 0)))
        f.write("\n- poems: %d; poets: %d; characters in lines: %d\n" % (len(poems), len(poets), chars))
        f.write("- duplicates removed (same author and text): %d; empty poems removed: %d\n" % (dup, dropped_empty))
        f.write("- dropped because a character is outside GBK: %d\n" % sum(dropped_gbk.values()))
        f.write("- poems.tsv: %d bytes; poems.tsv.xz: %d bytes\n" % (len(tsv), len(xz)))
    for helper in ("naming_chars.py", "backpic.py"):
        subprocess.run([sys.executable, os.path.join(HERE, helper), "--out", out_dir], check=True)
    print("poems %d poets %d gbk-dropped %d dup %d tsv %d xz %d" %
          (len(poems), len(poets), sum(dropped_gbk.values()), dup, len(tsv), len(xz)))


if __name__ == "__main__":
    sys.exit(main())
