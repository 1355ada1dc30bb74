#!/usr/bin/env python3
"""check_png.py ICON...: each icon is a PNG whose every chunk's CRC holds,
8-bit RGBA of the size its folder names (.../48x48/...), that inflates to
exactly its rows, each with filter byte 0 as the encoder writes them, fully
transparent in its top-left corner and opaque in its middle."""
import re
import struct
import sys
import zlib


def check(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "no PNG signature"
    chunks, at = {}, 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if crc != zlib.crc32(kind + body):
            return "bad CRC in " + kind.decode()
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    size = int(re.search(r"/(\d+)x\1/", path).group(1))
    if (width, height, depth, colour) != (size, size, 8, 6):
        return f"{width}x{height}, depth {depth}, colour type {colour}; wanted {size}x{size} RGBA"
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = 1 + 4 * width
    if len(raw) != stride * height or any(raw[y * stride] != 0 for y in range(height)):
        return "the pixel rows do not inflate to the image"
    alpha = lambda x, y: raw[y * stride + 1 + 4 * x + 3]
    if alpha(0, 0) != 0 or alpha(width // 2, height // 2) != 255:
        return "corner not transparent or middle not opaque"
    return None


def main():
    problems = [f"{p}: {why}" for p in sys.argv[1:] for why in [check(p)] if why]
    if problems:
        sys.exit("\n".join(problems))
    print(f"{len(sys.argv) - 1} sound PNGs")


if __name__ == "__main__":
    main()
