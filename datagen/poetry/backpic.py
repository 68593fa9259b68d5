#!/usr/bin/env python3
"""Draws the poem page background "backpic.gif": a pale rice-paper tile with faint fibres.

Writes data/poetry/backpic.gif (or OUT/backpic.gif with --out OUT); the same bytes on every run.
"""
import argparse
import os

W = H = 64
PALETTE = [(0xFB, 0xF7, 0xEC), (0xF6, 0xF0, 0xE0), (0xF0, 0xE8, 0xD4), (0xE9, 0xDF, 0xC8)]


def pixels():
    seed = 12345
    img = [[0] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            r = seed >> 16
            img[y][x] = 1 if r % 7 == 0 else 0
    # A few fibres: short diagonal runs in the darker tones.
    for k in range(14):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        x0, y0 = (seed >> 8) % W, (seed >> 18) % H
        length = 4 + (seed % 9)
        for i in range(length):
            img[(y0 + i // 2) % H][(x0 + i) % W] = 2 if i % 3 else 3
    return [c for row in img for c in row]


def lzw(data, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code, size = end + 1, min_code_size + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    w = b""
    for c in data:
        wc = w + bytes([c])
        if wc in table:
            w = wc
            continue
        emit(table[w])
        if next_code < 4096:
            table[wc] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            next_code, size = end + 1, min_code_size + 1
        w = bytes([c])
    if w:
        emit(table[w])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def main():
    data = lzw(pixels(), 2)
    gif = bytearray(b"GIF89a")
    gif += W.to_bytes(2, "little") + H.to_bytes(2, "little") + bytes([0x81, 0, 0])
    for r, g, b in PALETTE:
        gif += bytes([r, g, b])
    gif += b"," + bytes(4) + W.to_bytes(2, "little") + H.to_bytes(2, "little") + b"\x00"
    gif += b"\x02"
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        gif += bytes([len(chunk)]) + chunk
    gif += b"\x00;"
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    ap = argparse.ArgumentParser(description="Draws the poem page background.")
    ap.add_argument("--out", default=os.path.join(root, "data", "poetry"), help="output folder")
    out_dir = ap.parse_args().out
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "backpic.gif"), "wb") as f:
        f.write(gif)
    print(len(gif), "bytes")


if __name__ == "__main__":
    main()
