#!/usr/bin/env python3
"""Writes data/tools/english_names.txt from the hand-written lists in datagen/tools/english/.

Each source line is "name,sex,chinese,origin,meaning,famous" with sex m (男), f (女) or
u (中性) and an origin code from ORIGINS. The names are English given names in use today (public
name lists, taken as facts); the Chinese forms follow the usual English-to-Chinese
transliteration of names; the meanings and notes are written by us.

Output, one name a line: name|性别|中文|来源|含义|名人 (GBK-safe, no "/" inside a field),
sorted by name, then sex.

    python3 datagen/tools/make_english_names.py
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "datagen/tools/english"

SEXES = {"m": "男", "f": "女", "u": "中性"}
ORIGINS = {
    "H": "希伯来语", "G": "希腊语", "L": "拉丁语", "OE": "古英语", "Ge": "日耳曼语",
    "F": "法语", "Ir": "爱尔兰语", "Sc": "苏格兰语", "W": "威尔士语", "C": "凯尔特语",
    "ON": "古诺尔斯语", "Ar": "阿拉伯语", "It": "意大利语", "Sp": "西班牙语", "R": "俄语",
    "P": "波斯语", "Sa": "梵语", "Am": "美国新造名", "En": "英语", "Ha": "夏威夷语",
    "Af": "非洲斯瓦希里语", "Tu": "土耳其语", "Ja": "日语", "Sl": "斯拉夫语",
    "Co": "康沃尔语", "Du": "荷兰语", "Sw": "瑞典语", "Ara": "阿拉米语", "Eg": "古埃及语",
    "Nat": "美洲原住民语", "Da": "丹麦语",
}


def main():
    rows, seen, problems = [], set(), []
    for path in sorted(SOURCE.glob("*.txt")):
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split(",")
            where = f"{path.name}:{n}"
            if len(parts) != 6:
                problems.append(f"{where}: {len(parts)} fields")
                continue
            name, sex, chinese, origin, meaning, famous = (p.strip() for p in parts)
            if sex not in SEXES or origin not in ORIGINS or not chinese or not meaning:
                problems.append(f"{where}: incomplete {line}")
                continue
            if not name.isascii() or not name.replace("-", "").isalpha():
                problems.append(f"{where}: name {name}")
            key = (name, sex)
            if key in seen:
                problems.append(f"{where}: repeated {name} {sex}")
                continue
            seen.add(key)
            fields = [name, SEXES[sex], chinese, ORIGINS[origin], meaning, famous]
            for f in fields:
                if "/" in f or "|" in f or "<" in f:
                    problems.append(f"{where}: separator in {f}")
                try:
                    f.encode("gbk")
                except UnicodeEncodeError:
                    problems.append(f"{where}: outside GBK {f}")
            rows.append(fields)
    if problems:
        sys.exit("\n".join(problems))
    rows.sort(key=lambda r: (r[0].lower(), r[1]))
    out = ROOT / "data/tools/english_names.txt"
    out.write_text("".join("|".join(r) + "\n" for r in rows), encoding="utf-8")
    count = {s: sum(r[1] == s for r in rows) for s in SEXES.values()}
    print(f"{len(rows)} names: " + ", ".join(f"{k} {v}" for k, v in count.items()) +
          f"; {sum(bool(r[5]) for r in rows)} with famous bearers")


if __name__ == "__main__":
    main()
