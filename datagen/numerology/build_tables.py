#!/usr/bin/env python3
"""Assembles the numerology tables of data/numerology/ from the readings in source/.

    python3 datagen/numerology/build_tables.py [--source DIR] [--out DIR] [--verdicts-only]

Inputs (UTF-8, written by us): numbers.txt, talents_*.txt, relations.txt, traits.txt.
Outputs (UTF-8 with CR LF line ends; the build embeds them as GBK):
    number_table.txt      |N|short|verdict|hint|long|           81 lines
    number_verdicts.txt   |1|大吉|2|大凶|...|81|大吉|             one line
    talent_table.txt      125 three-talent records
    talent_verdicts.txt   |combination|talent|base|success|      125 lines
    relation_table.txt    |d1|d2|text|verdict|                   100 lines
    relation_verdicts.txt |d1|d2|verdict|                        100 lines, same order
    trait_table.txt       |d|text                                10 lines

Verdicts are not taken from the readings: they follow from the 81-number verdict list and the
element rules below. Any missing, doubled or malformed record stops the run with a message
naming the file and the record; nothing is written then.

--verdicts-only writes the four verdict tables alone (they need no readings).
"""
import argparse
import glob
import os
import re
import sys

CRLF = "\r\n"
FULL_BLANKS = "\u3000\u3000"
ELEMENTS = "金木水火土"

# ---------------------------------------------------------------------------------------------
# Verdicts

NUMBER_VERDICTS = {
    "大吉": [1, 3, 5, 11, 13, 15, 16, 18, 21, 23, 24, 25, 31, 32, 33, 35, 37, 39, 41, 45, 47, 48,
             52, 57, 61, 63, 65, 67, 81],
    "吉": [7, 8],
    "半吉": [6, 17, 26, 27, 29, 30, 38, 49, 51, 55, 58, 71, 72, 75, 77],
    "凶": [4, 9, 10, 12, 14, 19, 20, 22, 28, 36, 40, 42, 43, 44, 46, 50, 53, 54, 56, 59, 60, 62,
           64, 66, 68, 69, 70, 73, 74, 76, 78, 79, 80],
    "大凶": [2, 34],
}

TALENT_GOOD = ("土火木,土火土,土土火,土土土,土土金,土金土,土金金,金土土,金土金,金金土,金水金,水木木,"
               "水木土,木木木,木木火,木木土,木火木,木火土,木水木,火木木,火木火,火木土,火火木,火土火,"
               "火土土,水金土").split(",")
TALENT_FAIR = ("土木木,土木火,土火火,土火金,金土木,金土火,水木火,木火火,木土火,木水水,火火火,火土木,"
               "水金金").split(",")

GENERATES = {"木": "火", "火": "土", "土": "金", "金": "水", "水": "木"}
DIGIT_ELEMENT = "水木木火火土土金金水"  # by last digit 0..9


def relation_of(a, b):
    if a == b:
        return "same"
    if GENERATES[a] == b or GENERATES[b] == a:
        return "generates"
    return "conquers"


# A metal or water person grid that feeds the earth grid (金生水, 水生木) spends itself on the
# base as a doubled metal or water grid does (金金, 水水 are 凶): the base is 凶. Wood and fire
# persons gain by giving (木木, 火火 are 吉, and so is 火生土 of 木火土).
DRAINED_PERSONS = {"金", "水"}


def base_luck(person, earth):
    r = relation_of(person, earth)
    if r == "generates":
        if GENERATES[person] == earth and person in DRAINED_PERSONS:
            return "凶"
        return "吉"
    if r == "conquers":
        return "凶"
    return {"木": "吉", "火": "吉", "土": "平"}.get(person, "凶")


# Combinations whose success luck is not what the element rule gives: three wood grids
# form one grove and the heaven grid carries the person fully; a wood person that feeds its
# fire heaven while its metal earth cuts it keeps only a fair success (its reading says
# "成功尚可期望"). The rule with both gives the counts 吉 50, 凶 65, 平 10.
SUCCESS_EXCEPTIONS = {"木木木": "吉", "火木金": "平"}


def success_luck(heaven, person, earth=None):
    if earth is not None and heaven + person + earth in SUCCESS_EXCEPTIONS:
        return SUCCESS_EXCEPTIONS[heaven + person + earth]
    r = relation_of(heaven, person)
    if r == "generates":
        return "吉"
    if r == "conquers":
        return "凶"
    return {"木": "平", "火": "平"}.get(heaven, "凶")


def talent_verdict(combo):
    if combo in TALENT_GOOD:
        return "吉"
    if combo in TALENT_FAIR:
        return "平"
    return "凶"


def relation_verdict(d1, d2):
    e1, e2 = DIGIT_ELEMENT[d1], DIGIT_ELEMENT[d2]
    same_parity = d1 % 2 == d2 % 2
    r = relation_of(e1, e2)
    if r == "generates":
        return "吉"
    if r == "conquers":
        return "凶" if same_parity else "平"
    if same_parity:
        return "平"
    return "吉" if e1 == "土" else "凶"


# Record order of the three-talent table: the first seven are fixed, the rest follow the
# element order 金 木 水 火 土 by heaven, person, earth.
TALENT_ORDER_HEAD = "金金火,火水木,火水火,火水土,火水金,火水水,土木木".split(",")
# Records written on a single line (all seven fields on the key's line).
TALENT_ONE_LINE = {"土金木", "金金木"}


def talent_order():
    order = list(TALENT_ORDER_HEAD)
    for h in ELEMENTS:
        for p in ELEMENTS:
            for e in ELEMENTS:
                c = h + p + e
                if c not in order:
                    order.append(c)
    return order


def relation_order():
    # 3,8 first, then the pairs walked with a fixed stride so the table is not in digit order.
    pairs = [(3, 8)]
    k = 38
    for _ in range(99):
        k = (k + 37) % 100
        while (k // 10, k % 10) in pairs:
            k = (k + 1) % 100
        pairs.append((k // 10, k % 10))
    return pairs


# ---------------------------------------------------------------------------------------------
# Reading the sources


class SourceError(Exception):
    pass


def read_text(path):
    if not os.path.exists(path):
        raise SourceError(f"{path}: file missing")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.startswith("\ufeff"):
        text = text[1:]
    return text.replace("\r\n", "\n").replace("\r", "\n")


def check_field(where, value):
    if not value.strip():
        raise SourceError(f"{where}: empty text")
    if "|" in value:
        raise SourceError(f"{where}: text holds the field separator '|'")
    try:
        value.encode("gbk")
    except UnicodeEncodeError as e:
        raise SourceError(f"{where}: character {value[e.start]!r} has no GBK form")
    return value.strip()


def blocks(path):
    """Yields (key, lines, first line number) for every '## key' block of a file."""
    text = read_text(path)
    key, lines, start = None, [], 0
    for no, line in enumerate(text.split("\n"), 1):
        if line.startswith("## "):
            if key is not None:
                yield key, lines, start
            key, lines, start = line[3:].strip(), [], no
        elif line.strip():
            if key is None:
                raise SourceError(f"{path}:{no}: text before the first '## ' heading")
            lines.append((no, line.rstrip()))
    if key is not None:
        yield key, lines, start


def labelled(path, key, lines, labels, sep="："):
    """Matches the block's lines one to one with the labels, in order."""
    if len(lines) != len(labels):
        got = ", ".join(l.split(sep, 1)[0] for _, l in lines)
        raise SourceError(f"{path}: record {key}: expected {len(labels)} lines "
                          f"({', '.join(labels)}), found {len(lines)} ({got})")
    values = []
    for (no, line), label in zip(lines, labels):
        if not line.startswith(label + sep):
            raise SourceError(f"{path}:{no}: record {key}: expected a line '{label}{sep}...'")
        values.append(check_field(f"{path}:{no}", line[len(label) + len(sep):]))
    return values


NUMBER_LABELS = ["名称", "短评", "暗示", "诗曰", "基业", "家庭", "健康", "含义"]


def read_numbers(path):
    numbers = {}
    for key, lines, start in blocks(path):
        if not re.fullmatch(r"[1-9][0-9]?", key) or not 1 <= int(key) <= 81:
            raise SourceError(f"{path}:{start}: '{key}' is not a number from 1 to 81")
        n = int(key)
        if n in numbers:
            raise SourceError(f"{path}:{start}: number {n} appears twice")
        name, short, hint, poem, base, family, health, meaning = labelled(path, key, lines,
                                                                          NUMBER_LABELS)
        if not short.endswith("。"):
            raise SourceError(f"{path}: number {n}: 短评 must end with '。'")
        numbers[n] = {
            "short": f"（{name}）{short}",
            "hint": hint,
            "long": "<BR>".join([f"诗曰：{poem}", f"基业：{base}", f"家庭：{family}",
                                 f"健康：{health}", f"含义：{meaning}"]),
        }
    missing = [n for n in range(1, 82) if n not in numbers]
    if missing:
        raise SourceError(f"{path}: numbers missing: {missing}")
    if not numbers[41]["short"].endswith("此数为最大好运数。"):
        raise SourceError(f"{path}: number 41: 短评 must end with '此数为最大好运数。'")
    return numbers


TALENT_HEADINGS = ["总论", "性格", "事业", "财运", "婚姻", "子女", "健康", "人际", "家庭", "少年运",
                   "中年运", "老运"]
FIRST_TALENT_TEXT = "虽得成功发展,但因心身过刚而易生脑溢血、肺病等。境遇不安,离乱灾祸,变动殊多。"


def read_talents(paths):
    talents = {}
    if not paths:
        raise SourceError("talents_*.txt: no three-talent source files")
    for path in paths:
        for key, lines, start in blocks(path):
            if len(key) != 3 or any(c not in ELEMENTS for c in key):
                raise SourceError(f"{path}:{start}: '{key}' is not a three-element combination")
            if key in talents:
                raise SourceError(f"{path}:{start}: combination {key} appears twice")
            if len(lines) != 15:
                raise SourceError(f"{path}: record {key}: expected 15 lines (三才, 12 paragraphs, "
                                  f"基础运, 成功运), found {len(lines)}")
            (talent,) = labelled(path, key, lines[:1], ["三才"])
            paragraphs = []
            for i, (no, line) in enumerate(lines[1:13]):
                prefix = f"{i + 1}、{TALENT_HEADINGS[i]}"
                m = re.match(re.escape(prefix) + r"[:：]", line)
                if not m:
                    raise SourceError(f"{path}:{no}: record {key}: expected '{prefix}:...'")
                body = check_field(f"{path}:{no}", line[m.end():])
                paragraphs.append(f"{prefix}:{body}")
            base, success = labelled(path, key, lines[13:], ["基础运", "成功运"])
            talents[key] = {"talent": talent, "long": "<br />    ".join(paragraphs),
                            "base": base, "success": success}
    missing = [c for c in talent_order() if c not in talents]
    if missing:
        raise SourceError(f"talents_*.txt: combinations missing ({len(missing)}): "
                          f"{','.join(missing)}")
    if talents["金金火"]["talent"] != FIRST_TALENT_TEXT:
        raise SourceError(f"talents_*.txt: 金金火 三才 must read exactly '{FIRST_TALENT_TEXT}'")
    return talents


FIRST_RELATION = "虚荣心强，快热快冷，无感情倾向，多受外部刺激，易浪费，易外伤。数佳者，可安全。"


def read_pairs(path, key_count, count):
    rows = {}
    for no, line in enumerate(read_text(path).split("\n"), 1):
        if not line.strip():
            continue
        parts = line.split("|", key_count)
        if len(parts) != key_count + 1 or not all(re.fullmatch(r"[0-9]", p) for p in parts[:-1]):
            raise SourceError(f"{path}:{no}: expected {'d|' * key_count}text")
        key = tuple(int(p) for p in parts[:-1])
        if key in rows:
            raise SourceError(f"{path}:{no}: {'|'.join(map(str, key))} appears twice")
        rows[key] = check_field(f"{path}:{no}", parts[-1])
    if len(rows) != count:
        raise SourceError(f"{path}: expected {count} lines, found {len(rows)}")
    return rows


def read_relations(path):
    rows = read_pairs(path, 2, 100)
    if rows[(3, 8)] != FIRST_RELATION:
        raise SourceError(f"{path}: the line 3|8 must read exactly '{FIRST_RELATION}'")
    return rows


def read_traits(path):
    rows = read_pairs(path, 1, 10)
    if not rows[(6,)].startswith("其表面温和，内心刚毅。"):
        raise SourceError(f"{path}: the line for 6 must begin '其表面温和，内心刚毅。'")
    return rows


# ---------------------------------------------------------------------------------------------
# Writing the tables


def number_verdict(n):
    for verdict, numbers in NUMBER_VERDICTS.items():
        if n in numbers:
            return verdict
    raise AssertionError(n)


def verdict_tables():
    tables = {}
    tables["number_verdicts.txt"] = "|" + "".join(f"{n}|{number_verdict(n)}|"
                                                  for n in range(1, 82)) + CRLF
    tables["talent_verdicts.txt"] = "".join(
        f"|{c}|{talent_verdict(c)}|{base_luck(c[1], c[2])}|{success_luck(c[0], c[1], c[2])}|" + CRLF
        for c in talent_order())
    tables["relation_verdicts.txt"] = "".join(f"|{a}|{b}|{relation_verdict(a, b)}|" + CRLF
                                              for a, b in relation_order())
    return tables


def text_tables(numbers, talents, relations, traits):
    tables = {}
    tables["number_table.txt"] = "".join(
        f"|{n}|{numbers[n]['short']}|{number_verdict(n)}|{numbers[n]['hint']}|"
        f"{numbers[n]['long']}|" + CRLF for n in range(1, 82))
    out = []
    for c in talent_order():
        t = talents[c]
        v = (talent_verdict(c), base_luck(c[1], c[2]), success_luck(c[0], c[1], c[2]))
        text = t["talent"] + FULL_BLANKS
        if c in TALENT_ONE_LINE:
            out.append(f"|{c}|{text}|{v[0]}|{t['long']}|{t['base']}|{v[1]}|{t['success']}|{v[2]}|"
                       + CRLF)
        else:
            out.append(f"|{c}|{CRLF}{text}|{v[0]}|{CRLF}{t['long']}|{CRLF}{t['base']}|{v[1]}|"
                       f"{CRLF}{t['success']}|{v[2]}|{CRLF}")
    tables["talent_table.txt"] = "".join(out)
    tables["relation_table.txt"] = "".join(
        f"|{a}|{b}|{relations[(a, b)]}{FULL_BLANKS}|{relation_verdict(a, b)}|" + CRLF
        for a, b in relation_order())
    tables["trait_table.txt"] = "".join(f"|{d}|{traits[(d,)]}" + CRLF for d in range(10))
    return tables


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--source", default=os.path.join(here, "source"))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "data", "numerology"))
    ap.add_argument("--verdicts-only", action="store_true")
    args = ap.parse_args()

    tables = verdict_tables()
    if not args.verdicts_only:
        try:
            src = args.source
            tables.update(text_tables(
                read_numbers(os.path.join(src, "numbers.txt")),
                read_talents(sorted(glob.glob(os.path.join(src, "talents_*.txt")))),
                read_relations(os.path.join(src, "relations.txt")),
                read_traits(os.path.join(src, "traits.txt"))))
        except SourceError as e:
            print(f"build_tables: {e}", file=sys.stderr)
            return 1
    args.out = os.path.normpath(args.out)
    os.makedirs(args.out, exist_ok=True)
    for name, text in sorted(tables.items()):
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
        print(f"wrote {os.path.join(args.out, name)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
