#!/usr/bin/env python3
"""Writes the seed pictures of fuzz/corpus/frame_picture: small RGBA and RGB PNGs with a
transparent opening, without transparency, and with transparency but no opening."""
import os
import struct
import zlib


def png(width, height, colour_type, pixel):
    """A PNG of `pixel(x, y)` tuples: colour type 6 (RGBA) or 2 (RGB), 8 bits."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))
                    for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def framed(border):
    """Opaque wood-brown border, fully transparent inside, half-transparent seam."""
    def pixel(x, y, w=120, h=90):
        edge = min(x, y, w - 1 - x, h - 1 - y)
        if edge < border:
            return (120, 80, 40, 255)
        return (200, 200, 200, 128) if edge == border else (0, 0, 0, 0)
    return pixel


seeds = {
    "opening_120x90.png": png(120, 90, 6, framed(12)),
    "narrow_opening_120x90.png": png(120, 90, 6, framed(40)),
    "opaque_rgba_64x64.png": png(64, 64, 6, lambda x, y: (x * 4, y * 4, 90, 255)),
    "rgb_no_alpha_64x48.png": png(64, 48, 2, lambda x, y: (x * 4, 100, y * 5)),
    "tiny_transparent_8x8.png": png(8, 8, 6, lambda x, y: (0, 0, 0, (x + y) * 16)),
}
folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "frame_picture")
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
