"""Checks a replay frame against the sheets it was composed from.

usage: frames.py FRAME SHEET_DIR LAYER...
Each LAYER is drawn, in order, onto an expected picture that starts as the
frame itself; then every pixel that a layer covered must match the frame.
  opaque:SHEET:SX:SY:DX:DY:W:H        copy of the sheet rectangle at (SX, SY)
  masked:SHEET:MX:MY:PX:PY:DX:DY:W:H  AND of the mask at (MX, MY), then OR of the picture
SHEET is screen, hero or enemy. The frame must be an uncompressed 24-bit 640x480 BMP; the sheets may also be 8-bit.
"""
import struct
import sys

NAMES = {
    "screen": "op.bmp",
    "hero": "Tavrin.bmp",
    "enemy": "\u30c1\u30c3\u30d7\u30bb\u30c3\u30c8\uff08\u30d6\u30ea\u30f3\u30c7\uff09.bmp",
}


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise SystemExit(f"{path}: not a BMP")
    offset, = struct.unpack_from("<I", data, 10)
    header, width, height, _planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    if bpp not in (8, 24) or compression != 0:
        raise SystemExit(f"{path}: not an uncompressed 8- or 24-bit BMP")
    # An 8-bit picture's palette: blue, green, red and a spare byte each.
    start = 14 + header
    palette = [data[start + 4 * i:start + 4 * i + 3] for i in range((offset - start) // 4)]
    stride = (width * bpp // 8 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        src_y = abs(height) - 1 - y if height > 0 else y
        start = offset + src_y * stride
        # Rows stay as bytes of blue, green and red: AND and OR are bitwise,
        # so they can work on whole rows as big integers.
        if bpp == 24:
            rows.append(data[start:start + width * 3])
        else:
            rows.append(b"".join(palette[i] for i in data[start:start + width]))
    return width, abs(height), rows


def main():
    frame_path, sheet_dir, layers = sys.argv[1], sys.argv[2], sys.argv[3:]
    width, height, frame = read_bmp(frame_path)
    if (width, height) != (640, 480):
        raise SystemExit(f"{frame_path}: {width}x{height}, not 640x480")
    expected = [bytearray(row) for row in frame]
    sheets = {}
    covered = []  # (x0, x1, y) spans that some layer drew
    for layer in layers:
        kind, name, *numbers = layer.split(":")
        if name not in sheets:
            sheets[name] = read_bmp(f"{sheet_dir}/{NAMES[name]}")[2]
        sheet = sheets[name]
        values = list(map(int, numbers))
        if kind == "opaque":
            sx, sy, dx, dy, w, h = values
        elif kind == "masked":
            mx, my, px, py, dx, dy, w, h = values
        else:
            raise SystemExit(f"unknown layer {layer}")
        x0, x1 = max(0, dx), min(640, dx + w)
        for y in range(max(0, dy), min(480, dy + h)):
            if x0 >= x1:
                break
            row = expected[y]
            a, b = 3 * x0, 3 * x1
            if kind == "opaque":
                row[a:b] = sheet[sy + y - dy][3 * (sx + x0 - dx):3 * (sx + x1 - dx)]
            else:
                mask = sheet[my + y - dy][3 * (mx + x0 - dx):3 * (mx + x1 - dx)]
                picture = sheet[py + y - dy][3 * (px + x0 - dx):3 * (px + x1 - dx)]
                old = int.from_bytes(row[a:b], "big")
                new = (old & int.from_bytes(mask, "big")) | int.from_bytes(picture, "big")
                row[a:b] = new.to_bytes(b - a, "big")
            covered.append((x0, x1, y))
    for x0, x1, y in covered:
        if expected[y][3 * x0:3 * x1] != frame[y][3 * x0:3 * x1]:
            x = next(x for x in range(x0, x1) if expected[y][3 * x:3 * x + 3] != frame[y][3 * x:3 * x + 3])
            print(f"FAIL: {frame_path}: pixels differ from ({x}, {y}) on: BGR "
                  f"{frame[y][3 * x:3 * x + 3].hex()} where {expected[y][3 * x:3 * x + 3].hex()} "
                  "was expected")
            sys.exit(1)


if __name__ == "__main__":
    main()
