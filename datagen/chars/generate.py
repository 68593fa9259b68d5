#!/usr/bin/env python3
"""Writes the character tables of data/chars/ from public sources.

Sources (looked up on this machine):
  - Unihan (Debian unicode-data): strokes, radical+residual, readings, GB2312 codes
  - OpenCC STCharacters.ocd2 (Debian libopencc1.1), dumped with opencc_dict: traditional forms
  - npm pinyin-pro (node_modules here): which reading comes first, the compound surnames
  - npm chinese-poetry (node_modules here): the text of the hundred family surnames
Our own inputs beside this script: kangxi_overrides.tsv, element_overrides.tsv, name_chars.txt.

Usage: python3 datagen/chars/generate.py   (from the repository root or anywhere)
"""
import bz2
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from collections import defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "data", "chars")
CRLF = "\r\n"


# ---------------------------------------------------------------- sources

def package_file(package, suffix):
    listing = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        if line.endswith(suffix):
            return line
    sys.exit(f"{package} has no file ending in {suffix}")


def load_unihan(fields):
    """{field: {char: value}} for the wanted Unihan fields."""
    wanted = set(fields)
    data = {f: {} for f in fields}
    for part in ["RadicalStrokeCounts", "IRGSources", "Readings", "OtherMappings", "DictionaryLikeData",
                 "Variants"]:
        path = package_file("unicode-data", f"Unihan_{part}.txt.bz2")
        with bz2.open(path, "rt", encoding="utf-8") as f:
            for line in f:
                if line.startswith("#"):
                    continue
                p = line.rstrip("\n").split("\t")
                if len(p) == 3 and p[1] in wanted:
                    data[p[1]][chr(int(p[0][2:], 16))] = p[2]
    return data


def load_opencc_st():
    """Simplified character -> its traditional candidates, OpenCC's order."""
    ocd2 = package_file("libopencc1.1", "/STCharacters.ocd2")
    with tempfile.TemporaryDirectory() as tmp:
        txt = os.path.join(tmp, "st.txt")
        subprocess.run(["opencc_dict", "-i", ocd2, "-o", txt, "-f", "ocd2", "-t", "text"], check=True)
        table = {}
        with open(txt, encoding="utf-8") as f:
            for line in f:
                key, _, values = line.rstrip("\n").partition("\t")
                if len(key) == 1:
                    table[key] = values.split(" ")
    return table


def opencc_t2s(text):
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "in.txt"), os.path.join(tmp, "out.txt")
        with open(src, "w", encoding="utf-8") as f:
            f.write(text)
        subprocess.run(["opencc", "-c", "t2s.json", "-i", src, "-o", dst], check=True)
        with open(dst, encoding="utf-8") as f:
            return f.read()


def pinyin_pro_dump(chars):
    script = os.path.join(HERE, "pinyin_pro_dump.mjs")
    result = subprocess.run(["node", script], input="\n".join(chars), check=True, capture_output=True,
                            text=True, cwd=HERE)
    return json.loads(result.stdout)


def gbk(c):
    try:
        return c.encode("gbk")
    except UnicodeEncodeError:
        return None


def read_tsv(name):
    rows = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            rows.append(line.rstrip("\n").split("\t"))
    return rows


# ---------------------------------------------------------------- Kangxi counts

# Strokes of each of the 214 radicals in its full original form, by the dictionary's stroke groups.
RADICAL_GROUPS = [(1, 6, 1), (7, 29, 2), (30, 60, 3), (61, 94, 4), (95, 117, 5), (118, 146, 6), (147, 166, 7),
                  (167, 175, 8), (176, 186, 9), (187, 194, 10), (195, 200, 11), (201, 204, 12), (205, 208, 13),
                  (209, 210, 14), (211, 211, 15), (212, 213, 16), (214, 214, 17)]


def radical_strokes(n):
    for lo, hi, strokes in RADICAL_GROUPS:
        if lo <= n <= hi:
            return strokes
    raise ValueError(n)


def radical_residual(value):
    """'75.4' -> (75, 4); a simplified radical mark (120'.3) is dropped: the full form counts."""
    first = value.split(" ")[0]
    rad, _, residual = first.partition(".")
    return int(rad.rstrip("'")), int(residual)


def kangxi_count(unihan, c):
    value = unihan["kRSKangXi"].get(c) or unihan["kRSUnicode"].get(c)
    if not value:
        return 0
    rad, residual = radical_residual(value)
    return radical_strokes(rad) + residual


# ---------------------------------------------------------------- readings

TONE_MARKS = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}


def numbered(marked):
    """'lüè' -> 'lve4', 'ḿ' -> 'm2', 'hng' -> 'hng5'."""
    tone = 5
    out = []
    for ch in unicodedata.normalize("NFD", marked.lower()):
        if ch in TONE_MARKS:
            tone = TONE_MARKS[ch]
        elif ch == "\u0308":
            out[-1] = "v"
        else:
            out.append(ch)
    return "".join(out) + str(tone)


def reading_list(value):
    """Readings of a kXHC1983 / kTGHZ2013 / kHanyuPinyin / kMandarin value, in their order."""
    result = []
    for item in value.split(" "):
        syllables = item.split(":", 1)[1] if ":" in item else item
        for s in syllables.split(","):
            r = numbered(s)
            if r not in result:
                result.append(r)
    return result


def readings_of(unihan, pp, c):
    """The character's readings, the usual one first (see README)."""
    chosen = []
    for field in ["kXHC1983", "kTGHZ2013"]:
        for r in reading_list(unihan[field].get(c, "")) if c in unihan[field] else []:
            if r not in chosen:
                chosen.append(r)
    if not chosen:
        for field in ["kHanyuPinyin", "kMandarin"]:
            if c in unihan[field]:
                chosen = reading_list(unihan[field][c])
                break
    if not chosen:
        return []
    order = []
    pp_first = pp.get(c, [])
    if pp_first:
        r = pp_first[0]
        r = r[:-1] + "5" if r.endswith("0") else (r if r[-1].isdigit() else r + "5")
        order.append(r)
    order += reading_list(unihan["kMandarin"].get(c, "")) if c in unihan["kMandarin"] else []
    if c in unihan["kHanyuPinlu"]:
        counted = re.findall(r"([^ (]+)\((\d+)\)", unihan["kHanyuPinlu"][c])
        order += [numbered(s) for s, _ in sorted(counted, key=lambda x: -int(x[1]))]
    ranked = []
    for r in order + chosen:
        if r in chosen and r not in ranked:
            ranked.append(r)
    return ranked


# ---------------------------------------------------------------- five elements

# Our rule: a character takes the element of its meaning-bearing radical when that radical belongs
# to one of the five groups below; otherwise the element of the initial sound of its first reading.
RADICAL_ELEMENT = {}
for element, radicals in [("金", [167, 18, 62, 69, 154]),               # 金钅 刀刂 戈 斤 贝
                          ("木", [75, 140, 118, 115, 119, 97, 199]),    # 木 艹 竹 禾 米 瓜 麦
                          ("水", [85, 15, 173, 195, 47]),               # 水氵 冫 雨 鱼 川
                          ("火", [86, 72, 155]),                        # 火灬 日 赤
                          ("土", [32, 46, 112, 102, 170, 166, 98])]:    # 土 山 石 田 阜阝 里 瓦
    for r in radicals:
        RADICAL_ELEMENT[r] = element

# Initial sounds: lips 水, tongue tip 火, throat 木, teeth and tongue blade 金, no initial 土.
INITIAL_ELEMENT = [("zh", "金"), ("ch", "金"), ("sh", "金"), ("b", "水"), ("p", "水"), ("m", "水"), ("f", "水"),
                   ("d", "火"), ("t", "火"), ("n", "火"), ("l", "火"), ("g", "木"), ("k", "木"), ("h", "木"),
                   ("j", "金"), ("q", "金"), ("x", "金"), ("z", "金"), ("c", "金"), ("s", "金"), ("r", "金")]
ELEMENTS = "金木水火土"


def element_by_rule(unihan, reading, c):
    if c in ELEMENTS:
        return c
    rs = unihan["kRSUnicode"].get(c)
    if rs:
        rad, _ = radical_residual(rs)
        if rad in RADICAL_ELEMENT:
            return RADICAL_ELEMENT[rad]
    for initial, element in INITIAL_ELEMENT:
        if reading.startswith(initial):
            return element
    return "土"


# ---------------------------------------------------------------- surnames

def surnames(pp_surnames):
    path = os.path.join(HERE, "node_modules", "chinese-poetry", "dist", "mengxue", "baijiaxing.json")
    with open(path, encoding="utf-8") as f:
        book = json.load(f)
    text = "".join(book["paragraphs"])
    text = "".join(ch for ch in text if "\u4e00" <= ch <= "\u9fff")
    # t2s would merge the surname 於 into 于; keep it apart.
    text = opencc_t2s(text.replace("於", "\u3007")).replace("\u3007", "於")
    text = text.removesuffix("百家姓终")  # the closing words of the book, not surnames
    compounds = {s for s in pp_surnames if len(s) == 2} | {"单于", "谷梁", "微生"}
    result, i = [], 0
    while i < len(text):
        if text[i:i + 2] in compounds:
            result.append(text[i:i + 2])
            i += 2
        else:
            result.append(text[i])
            i += 1
    return result


# ---------------------------------------------------------------- writing

def write(name, text, newline_check=True):
    os.makedirs(OUT, exist_ok=True)
    for ch in text:
        if ord(ch) >= 0x80 and gbk(ch) is None:
            sys.exit(f"{name}: {ch!r} cannot be written in GBK")
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="") as f:
        f.write(text)
    print(f"wrote data/chars/{name}: {len(text.encode('gbk'))} GBK bytes")


def main():
    unihan = load_unihan(["kRSKangXi", "kRSUnicode", "kTotalStrokes", "kGB0", "kXHC1983", "kTGHZ2013",
                          "kHanyuPinyin", "kMandarin", "kHanyuPinlu", "kFrequency"])
    st = load_opencc_st()

    gb_code = {}
    for c, v in unihan["kGB0"].items():
        if int(v[:2]) >= 16:
            gb_code[c] = bytes([0xA0 + int(v[:2]), 0xA0 + int(v[2:])])
    hanzi = sorted(gb_code, key=lambda c: gb_code[c])
    assert len(hanzi) == 6763 and all(c.encode("gb2312") == gb_code[c] for c in hanzi)

    listed = []
    with open(os.path.join(HERE, "name_chars.txt"), encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                listed += [ch for ch in line.strip() if gbk(ch) and ch in unihan["kRSUnicode"]]
    # Name characters outside GB2312 (垚, 喆, ...) join the name, element and reading tables.
    extras = sorted({c for c in listed if c not in gb_code}, key=lambda c: gbk(c))
    everyone = hanzi + extras

    dump = pinyin_pro_dump(everyone)
    readings = {c: readings_of(unihan, dump["readings"], c) for c in everyone}

    # Traditional form: OpenCC's first candidate that GBK can write, else the character itself.
    def traditional(c):
        for t in st.get(c, []):
            if gbk(t):
                return t
        return c

    trad = {c: traditional(c) for c in everyone}
    kangxi_rule = {c: kangxi_count(unihan, trad[c]) for c in everyone}
    overrides = {row[0]: (row[1], int(row[2])) for row in read_tsv("kangxi_overrides.tsv")}
    name_trad = dict(trad)
    kangxi = dict(kangxi_rule)
    kangxi["啊"] = 16  # the GB table counts the 阿 inside at its full 13; the other tables agree
    for c, (form, strokes) in overrides.items():
        name_trad[c] = form
        kangxi[c] = strokes

    # ---- simplified strokes: 94 values per GB2312 row, rows 16..87
    strokes = {gb_code[c]: int(unihan["kTotalStrokes"][c].split(" ")[0]) for c in hanzi}
    lines = []
    for row in range(0xB0, 0xF8):
        lines.append(" ".join(str(strokes.get(bytes([row, col]), 0)) for col in range(0xA1, 0xFF)))
    write("simplified_strokes.txt", "\n".join(lines) + "\n")

    # ---- surnames
    surname_list = surnames(dump["surnames"])
    seen, surname_lines = set(), []
    for s in surname_list:
        if s not in seen:
            seen.add(s)
            surname_lines.append(f"|{s}|2009_05_27_{len(surname_lines) + 1}.htm")
    write("surname_pages.txt", CRLF.join(surname_lines) + CRLF)
    single_surnames = [s for s in surname_list if len(s) == 1]

    # ---- name tables
    head_same, last_same = list("健柏金傲煜祺"), "罐"
    head_trad, last_trad = list("轩泽荣鹏"), "鹦"
    order = head_same + head_trad + listed + single_surnames
    # 啊 is left to the GB table, whose unit counts the 阿 inside at its full 13 (16 in all).
    names, seen = [], {"啊"}
    for c in order + [last_same, last_trad]:
        if c not in seen and c in kangxi:
            seen.add(c)
            names.append(c)
    for c in [last_same, last_trad]:
        names.remove(c)
        names.append(c)
    same_form = [c for c in names if name_trad[c] == c]
    with_trad = [c for c in names if name_trad[c] != c]
    write("kangxi_same_form.txt", "".join(f"√{c}|{kangxi[c]}|" for c in same_form))
    write("kangxi_traditional.txt", "".join(f"√{c}|{name_trad[c]}|{kangxi[c]}|" for c in with_trad))

    # ---- GB table: every GB2312 character up to 黛 in code order, counts by the plain rule
    units = []
    late = ["颃", "炜"]
    for c in hanzi:
        if gb_code[c] > "黛".encode("gb2312") or c in late:
            continue
        n = kangxi[c] if c == "啊" else kangxi_rule[c]
        if c == "哎":
            units += ["哎 8 ", "哎11 "]
            continue
        if c == "祁":
            units.append(f"祁{n}\r\n")
            continue
        units.append(f"{c}{n:>2} ")
    units += [f"{c}{kangxi_rule[c]:>2} " for c in late]
    write("kangxi_gb.txt", "".join(units))

    # ---- elements
    element_overrides = {row[0]: row[1] for row in read_tsv("element_overrides.tsv")}
    element = {}
    for c in everyone:
        first = readings[c][0] if readings[c] else ""
        element[c] = element_overrides.get(c) or element_by_rule(unihan, first, c)
    # Traditional forms of the name tables join the table with the element of their simplified form.
    members = {c: kangxi[c] for c in everyone}
    for c in with_trad:
        t = name_trad[c]
        if t not in members and t not in element:
            members[t] = kangxi[c]
            element[t] = element[c]
    sections = defaultdict(lambda: defaultdict(list))
    for c, n in members.items():
        sections[n][element[c]].append(c)
    out = []
    for n in sorted(sections):
        if n <= 0:
            continue
        out.append("{%d}" % n)
        for e in ELEMENTS:
            group = sections[n].get(e)
            if group:
                group.sort(key=lambda ch: (ch != e, ch.encode("gbk")))
                out.append(f"“{e}”：" + "".join(group))
    element_table = CRLF.join(out) + CRLF
    symbols = ",".join(["  ", " ", "/", "\\", "邹", "男2", "女2", "男3_1", "男3_2", "女3_1", "女3_2",
                        "http://127.0.0.1:8080", "namefornewset.htm"])
    container = ("[测试]" + CRLF + CRLF + "符号_1[" + symbols + "]符号_2" + CRLF + CRLF +
                 "汉字五行属性_1[" + element_table + "]汉字五行属性_2" + CRLF + CRLF + CRLF)
    write("table_container.txt", container)

    # ---- pinyin table
    by_reading = defaultdict(list)
    for c in everyone:
        for r in readings[c]:
            if c != "蜮":
                by_reading[r].append(c)
    rank = lambda c: (unihan["kFrequency"].get(c, "9"), c not in gb_code, gbk(c))
    # The first two lines keep the order in which the table has always shown them.
    pinned = {"a1": "阿啊呵腌吖锕", "a2": "啊呵嗄"}
    pin_lines = []
    for r in sorted(by_reading, key=lambda r: (r[:-1], r[-1])):
        order = pinned.get(r, "")
        members = sorted(by_reading[r], key=lambda c: (order.find(c) % 100, rank(c)))
        pin_lines.append(r + " " + "".join(members))
        if r == "yu4":
            pin_lines.append("蜮")
    write("pinyin_table.txt", CRLF.join(pin_lines) + CRLF)

    # ---- what the platform services answer: readings in order and the traditional form
    write("platform_readings.txt", "".join(f"{c} {','.join(readings[c])}\n" for c in hanzi))
    write("traditional_map.txt", "".join(f"{c}{name_trad[c]}\n" for c in hanzi if name_trad[c] != c))

    # ---- dictionary page index: every GBK character, numbered in GBK code order
    keys = ["♀", "ㄛ"]
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail == 0x7F:
                continue
            try:
                ch = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if "\u4e00" <= ch <= "\u9fff" or "\u3400" <= ch <= "\u4dbf" or "\uf900" <= ch <= "\ufaff":
                keys.append(ch)
    write("dictionary_pages.txt", "".join(f"{k}|{i + 1}.html{CRLF}" for i, k in enumerate(keys)))

    covered = sum(1 for c in hanzi if kangxi[c] > 0)
    print(f"GB2312 hanzi {len(hanzi)}: Kangxi {covered}, element {len(element)}, "
          f"readings {sum(1 for c in hanzi if readings[c])}; name tables {len(same_form)} + {len(with_trad)}; "
          f"pinyin lines {len(pin_lines)}; surnames {len(surname_list)} ({len(surname_lines)} distinct)")


if __name__ == "__main__":
    main()
