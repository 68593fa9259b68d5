#!/usr/bin/env python3
"""Writes the two link icons of the name-attribute pages as small GIF files.

    python3 datagen/favourites/icons.py data/favourites

arrow_200.gif.bin   an orange arrow pointing right ("加入自选")
button_prvs.gif.bin a grey arrow pointing left ("删除自选")

The pictures are drawn here pixel by pixel; the GIF encoder below emits a clear code every two
pixels so every code stays three bits wide (larger files, but no LZW table to manage).
"""
import struct
import sys
from pathlib import Path

SIZE = 16


def arrow(right):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            xx = x if right else SIZE - 1 - x
            dy = abs(y - 7.5)
            shaft = 2 <= xx <= 8 and dy <= 2
            head = 8 <= xx <= 14 and dy <= (14 - xx) + 0.5
            row.append(1 if shaft or head else 0)
        rows.append(row)
    return rows


def lzw_codes(pixels):
    clear, end = 4, 5
    codes = []
    for i in range(0, len(pixels), 2):
        codes.append(clear)
        codes.extend(pixels[i:i + 2])
    codes.append(end)
    bits = 0
    nbits = 0
    out = bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 3
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(picture, colour):
    palette = bytes([255, 255, 255]) + bytes(colour) + bytes(6)
    data = lzw_codes([p for row in picture for p in row])
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return (b"GIF89a" + struct.pack("<HHBBB", SIZE, SIZE, 0x81, 0, 0) + palette
            + b"\x21\xf9\x04\x01\x00\x00\x00\x00"  # colour 0 is transparent
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0) + b"\x02" + blocks + b"\x00\x3b")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "data/favourites")
    (out / "arrow_200.gif.bin").write_bytes(gif(arrow(True), (0xFE, 0xA0, 0x10)))
    (out / "button_prvs.gif.bin").write_bytes(gif(arrow(False), (0x80, 0x80, 0x80)))


if __name__ == "__main__":
    main()
