"""Writes a sheet larger than the one given: its pixels at the top-left of a
24-bit picture of WIDTH x HEIGHT, black elsewhere, and then zero bytes after
the pixel rows until the file is FILE_BYTES long (when given).

usage: pad_sheet.py SHEET OUT WIDTH HEIGHT [FILE_BYTES]
"""
import struct
import sys

from frames import read_bmp


def main():
    source, out, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    file_bytes = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    src_width, src_height, rows = read_bmp(source)
    if width < src_width or height < src_height:
        raise SystemExit(f"{source}: {src_width}x{src_height} does not fit in {width}x{height}")
    stride = (width * 3 + 3) & ~3
    pixel_bytes = stride * height
    with open(out, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + pixel_bytes, 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, pixel_bytes, 2835, 2835, 0, 0))
        black = bytes(stride)
        for y in range(height - 1, -1, -1):  # bottom row first
            if y < src_height:
                row = rows[y] + bytes(stride - src_width * 3)
                f.write(row)
            else:
                f.write(black)
        size = 54 + pixel_bytes
        if file_bytes > size:
            f.write(bytes(file_bytes - size))


if __name__ == "__main__":
    main()
