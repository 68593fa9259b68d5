#!/usr/bin/env python3
"""Checks of build_tables.py on small generated sources: python3 test_build_tables.py"""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import build_tables as bt  # noqa: E402


def number_block(n):
    short = "数之短评。" + ("此数为最大好运数。" if n == 41 else "")
    return (f"## {n}\n名称：第{n}数\n短评：{short}\n暗示：吉运\n诗曰：甲，乙，丙，丁。\n"
            "基业：基业。\n家庭：家庭。\n健康：健康。\n含义：含义。")


def talent_block(c):
    text = bt.FIRST_TALENT_TEXT if c == "金金火" else "三才之文。"
    paras = "\n".join(f"{i + 1}、{h}:{h}之文。" for i, h in enumerate(bt.TALENT_HEADINGS))
    return f"## {c}\n三才：{text}\n{paras}\n基础运：基础之文。\n成功运：成功之文。"


def write_sources(folder, numbers=None, talents=None, relations=None, traits=None):
    numbers = numbers if numbers is not None else [number_block(n) for n in range(1, 82)]
    talents = talents if talents is not None else [talent_block(c) for c in bt.talent_order()]
    if relations is None:
        relations = [f"3|8|{bt.FIRST_RELATION}"] + [
            f"{a}|{b}|人际之文。" for a in range(10) for b in range(10) if (a, b) != (3, 8)]
    if traits is None:
        traits = ["6|其表面温和，内心刚毅。"] + [f"{d}|性格之文。" for d in range(10) if d != 6]
    files = {"numbers.txt": "\n\n".join(numbers), "talents_a.txt": "\n\n".join(talents),
             "relations.txt": "\n".join(relations), "traits.txt": "\n".join(traits)}
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text + "\n")


def run(src, out):
    return subprocess.run([sys.executable, os.path.join(HERE, "build_tables.py"), "--source", src,
                           "--out", out], capture_output=True, text=True)


class BuildTables(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.tmp.name, "src")
        self.out = os.path.join(self.tmp.name, "out")
        os.makedirs(self.src)

    def tearDown(self):
        self.tmp.cleanup()

    def read(self, name):
        with open(os.path.join(self.out, name), encoding="utf-8", newline="") as f:
            return f.read()

    def test_complete_sources_give_every_row(self):
        write_sources(self.src)
        r = run(self.src, self.out)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(self.read("number_table.txt").count("\r\n"), 81)
        self.assertTrue(self.read("number_table.txt").startswith("|1|（第1数）数之短评。|大吉|吉运|诗曰：甲"))
        talents = self.read("talent_table.txt")
        self.assertTrue(talents.startswith("|金金火|\r\n" + bt.FIRST_TALENT_TEXT + "\u3000\u3000|凶|\r\n1、总论:"))
        self.assertEqual(talents.count("|土金木|三才之文。\u3000\u3000|凶|1、总论:"), 1)
        order = [line.split("|")[1] for line in self.read("talent_verdicts.txt").split("\r\n")[:-1]]
        self.assertEqual(order[:7], bt.TALENT_ORDER_HEAD)
        self.assertEqual(sorted(order), sorted(bt.talent_order()))
        rel = self.read("relation_table.txt").split("\r\n")
        self.assertEqual(rel[0], f"|3|8|{bt.FIRST_RELATION}\u3000\u3000|平|")
        self.assertEqual(len(rel), 101)

    def test_shipped_tables_are_current(self):
        src = os.path.join(HERE, "source")
        shipped = os.path.join(HERE, "..", "..", "data", "numerology")
        r = run(src, self.out)
        self.assertEqual(r.returncode, 0, r.stderr)
        for name in sorted(os.listdir(self.out)):
            with open(os.path.join(shipped, name), "rb") as f:
                old = f.read()
            with open(os.path.join(self.out, name), "rb") as f:
                new = f.read()
            self.assertEqual(old, new, f"{name} is stale: run build_tables.py")

    def test_missing_or_malformed_records_stop_the_run(self):
        numbers = [number_block(n) for n in range(1, 82)]
        talents = [talent_block(c) for c in bt.talent_order()]
        cases = {
            "numbers missing: [17]": dict(numbers=numbers[:16] + numbers[17:]),
            "appears twice": dict(numbers=numbers + [numbers[4]]),
            "expected a line '健康：": dict(numbers=numbers[:2] + [numbers[2].replace("健康：", "身体：")] + numbers[3:]),
            "field separator": dict(numbers=[numbers[0].replace("基业。", "基|业。")] + numbers[1:]),
            "combinations missing (1): 水火土": dict(talents=[t for t in talents if not t.startswith("## 水火土")]),
            "expected '5、婚姻:": dict(talents=[talents[0].replace("5、婚姻:", "5、婚嫁:")] + talents[1:]),
            "expected 100 lines": dict(relations=[f"3|8|{bt.FIRST_RELATION}"]),
            "expected d|text": dict(traits=["6|其表面温和，内心刚毅。", "x|文"]),
        }
        for message, sources in cases.items():
            with self.subTest(message):
                write_sources(self.src, **sources)
                r = run(self.src, self.out)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(message, r.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.out, "number_table.txt")))


if __name__ == "__main__":
    unittest.main()
