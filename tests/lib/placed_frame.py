"""Checks a screenshot of a whole client area against a 640x480 frame.

usage: placed_frame.py SHOT FRAME SCALE X Y BORDER [MARK_X MARK_Y MARK_W MARK_H]
The shot must hold FRAME magnified SCALE times with its top-left corner at
(X, Y), every other pixel the colour BORDER (black, white or any to leave
them unchecked). With a MARK rectangle, the shot must differ from the
frame somewhere inside it and equal it everywhere else. Both pictures are
uncompressed 24-bit BMPs. Exit code 0 when all holds, 1 with the first
difference otherwise."""
import struct
import sys


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit(f"{path}: not a BMP")
    offset, = struct.unpack_from("<I", data, 10)
    _header, width, height, _planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    if bpp != 24 or compression != 0:
        sys.exit(f"{path}: not an uncompressed 24-bit BMP")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        src_y = abs(height) - 1 - y if height > 0 else y
        start = offset + src_y * stride
        rows.append(data[start:start + width * 3])
    return width, abs(height), rows


def main():
    if len(sys.argv) not in (7, 11):
        sys.exit(__doc__)
    shot_w, shot_h, shot = read_bmp(sys.argv[1])
    frame_w, frame_h, frame = read_bmp(sys.argv[2])
    scale, x0, y0 = (int(v) for v in sys.argv[3:6])
    border = {"black": b"\0\0\0", "white": b"\xff\xff\xff", "any": None}[sys.argv[6]]
    mark = [int(v) for v in sys.argv[7:11]] if len(sys.argv) == 11 else None
    marked = False
    for y in range(shot_h):
        row = shot[y]
        fy = (y - y0) // scale if y >= y0 else -1
        for x in range(shot_w):
            pixel = row[3 * x:3 * x + 3]
            fx = (x - x0) // scale if x >= x0 else -1
            if 0 <= fx < frame_w and 0 <= fy < frame_h:
                want = frame[fy][3 * fx:3 * fx + 3]
                inside = mark is not None and mark[0] <= x < mark[0] + mark[2] and mark[1] <= y < mark[1] + mark[3]
                if inside:
                    marked = marked or pixel != want
                    continue
                if pixel != want:
                    sys.exit(f"pixel ({x}, {y}) is {pixel.hex()}, the frame's ({fx}, {fy}) {want.hex()}")
            elif border is not None and pixel != border:
                sys.exit(f"pixel ({x}, {y}) around the frame is {pixel.hex()}, not {border.hex()}")
    if mark is not None and not marked:
        sys.exit("nothing is drawn inside the mark's rectangle")


if __name__ == "__main__":
    main()
