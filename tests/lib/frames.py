"""Checks a replay frame against the sheets it was composed from.

usage: frames.py FRAME SHEET_DIR LAYER...
Each LAYER is drawn, in order, onto an expected picture that starts as the
frame itself; then every pixel that a layer covered must match the frame.
  opaque:SHEET:SX:SY:DX:DY:W:H        copy of the sheet rectangle at (SX, SY)
  masked:SHEET:MX:MY:PX:PY:DX:DY:W:H  AND of the mask at (MX, MY), then OR of the picture
SHEET is screen, hero or enemy. The frame must be an uncompressed 24-bit 640x480 BMP.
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
    width, height, _planes, bpp, compression = struct.unpack_from("<iiHHI", data, 18)
    if bpp != 24 or compression != 0:
        raise SystemExit(f"{path}: not an uncompressed 24-bit BMP")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        src_y = abs(height) - 1 - y if height > 0 else y
        start = offset + src_y * stride
        row = data[start:start + width * 3]
        rows.append([row[i + 2] << 16 | row[i + 1] << 8 | row[i] for i in range(0, width * 3, 3)])
    return width, abs(height), rows


def main():
    frame_path, sheet_dir, layers = sys.argv[1], sys.argv[2], sys.argv[3:]
    width, height, frame = read_bmp(frame_path)
    if (width, height) != (640, 480):
        raise SystemExit(f"{frame_path}: {width}x{height}, not 640x480")
    expected = [row[:] for row in frame]
    sheets = {}
    covered = set()
    for layer in layers:
        kind, name, *numbers = layer.split(":")
        if name not in sheets:
            sheets[name] = read_bmp(f"{sheet_dir}/{NAMES[name]}")[2]
        sheet = sheets[name]
        values = list(map(int, numbers))
        if kind == "opaque":
            sx, sy, dx, dy, w, h = values
            pixel = lambda x, y, old: sheet[sy + y][sx + x]
        elif kind == "masked":
            mx, my, px, py, dx, dy, w, h = values
            pixel = lambda x, y, old: (old & sheet[my + y][mx + x]) | sheet[py + y][px + x]
        else:
            raise SystemExit(f"unknown layer {layer}")
        for y in range(h):
            for x in range(w):
                if 0 <= dx + x < 640 and 0 <= dy + y < 480:
                    expected[dy + y][dx + x] = pixel(x, y, expected[dy + y][dx + x])
                    covered.add((dx + x, dy + y))
    wrong = sorted((y, x) for (x, y) in covered if expected[y][x] != frame[y][x])
    if wrong:
        y, x = wrong[0]
        print(f"FAIL: {frame_path}: {len(wrong)} pixels differ, first at ({x}, {y}): "
              f"{frame[y][x]:06x} where {expected[y][x]:06x} was expected")
        sys.exit(1)


if __name__ == "__main__":
    main()
