#!/usr/bin/env bash
# Writes the BMP fixtures and, beside each NAME.bmp, NAME.rgb: its pixels as ImageMagick
# decodes them (R, G, B bytes, top row first). ImageMagick writes most variants; the header
# forms it cannot write (108, 52 and 56 bytes, bit fields after a 40-byte header, 32-bit and
# 16-bit without masks, top-down rows, RLE4, RLE with delta and literal runs) are made from
# its output or from scratch by the Python below, and ImageMagick still decodes every one.
# The host test checks each file's header, so a different ImageMagick cannot slip in
# another variant unnoticed. Needs ImageMagick 6 (`convert`) and python3.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 13 x 7: an odd width, so every depth needs row padding.
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
w, h = 13, 7
colours = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 160, 64), (32, 64, 255), (250, 200, 20),
           (128, 0, 128), (90, 90, 90), (0, 255, 255), (200, 100, 50), (10, 20, 30),
           (240, 128, 128), (64, 224, 208), (255, 0, 255), (100, 149, 237), (34, 139, 34)]
def write(name, pixel):
    data = b''.join(bytes(pixel(x, y)) for y in range(h) for x in range(w))
    open(f'{work}/{name}.ppm', 'wb').write(b'P6 %d %d 255\n' % (w, h) + data)
write('two', lambda x, y: colours[(x * 3 + y * 5 + x * y % 7) % 2])
write('sixteen', lambda x, y: colours[(x * 3 + y * 5 + x * y % 7) % 16])
write('full', lambda x, y: ((x * 19 + y * 7) % 256, (x * 5 + y * 37) % 256, (x * y * 11 + 3) % 256))
PY

im() { convert "$work/$1.ppm" "${@:2}"; }
im two -type palette BMP3:p1.bmp
im sixteen -type palette BMP3:p4.bmp
im full -colors 40 -type palette -compress None BMP3:p8.bmp
im full -colors 40 -type palette -compress RLE BMP3:rle8.bmp
im two -type palette BMP2:core1.bmp
im sixteen -type palette BMP2:core4.bmp
im full -colors 40 -type palette -compress None BMP2:core8.bmp
im full BMP2:core24.bmp
im full BMP3:rgb24.bmp
im full v5_24.bmp
im full -alpha set -channel A -evaluate set 50% +channel v5_32.bmp
im full -define bmp:subtype=RGB565 v5_565.bmp
im full -define bmp:subtype=RGB555 v5_555.bmp

python3 - <<'PY'
import struct

def read(name):
    return bytearray(open(name, 'rb').read())

def save(name, header, rest):
    # rest: masks, colour table and pixels, laid out as before the info header was changed
    data = bytearray(b'BM') + struct.pack('<IHHI', 14 + len(header) + len(rest), 0, 0, 0)
    data += header + rest
    return data

def with_header(name, source, size, compression=None, masks_after=False):
    """Cuts or rewrites the info header of `source` to `size` bytes."""
    data = read(source)
    old = struct.unpack_from('<I', data, 14)[0]
    offset = struct.unpack_from('<I', data, 10)[0]
    header = bytearray(data[14:14 + old])
    masks = bytes(header[40:52])
    header = header[:size]
    struct.pack_into('<I', header, 0, size)
    if compression is not None:
        struct.pack_into('<I', header, 16, compression)
    extra = masks if masks_after else b''
    rest = extra + data[14 + old:]
    out = save(name, header, rest)
    struct.pack_into('<I', out, 10, offset - old + size + len(extra))
    open(name, 'wb').write(out)

with_header('v4_24.bmp', 'v5_24.bmp', 108)
with_header('h52_565.bmp', 'v5_565.bmp', 52)
with_header('h56_32.bmp', 'v5_32.bmp', 56)
with_header('bf40_565.bmp', 'v5_565.bmp', 40, masks_after=True)
with_header('bf40_32.bmp', 'v5_32.bmp', 40, masks_after=True)
# No masks: 16 bits are 5-5-5, 32 bits are X8-R8-G8-B8 (the alpha bytes stay, to be ignored).
with_header('rgb16.bmp', 'v5_555.bmp', 40, compression=0)
with_header('rgb32.bmp', 'v5_32.bmp', 40, compression=0)

def top_down(name, source):
    data = read(source)
    offset = struct.unpack_from('<I', data, 10)[0]
    width, height, bits = struct.unpack_from('<iiH', data, 18)[0:2] + struct.unpack_from('<H', data, 28)
    stride = (width * bits + 31) // 32 * 4
    rows = [data[offset + i * stride:offset + (i + 1) * stride] for i in range(height)]
    struct.pack_into('<i', data, 22, -height)
    data[offset:offset + stride * height] = b''.join(reversed(rows))
    open(name, 'wb').write(data)

top_down('down24.bmp', 'rgb24.bmp')
top_down('down8.bmp', 'p8.bmp')

# RLE written from scratch, bottom row first, with every kind of escape. Palette entry 0 is
# black, so pixels skipped by a delta look the same whether a decoder leaves them 0 or index 0.
def rle_file(name, bits, rows):
    palette = [(0, 0, 0), (255, 0, 0), (0, 200, 0), (30, 60, 255), (255, 255, 255),
               (250, 200, 20), (128, 0, 128), (0, 255, 255), (90, 90, 90), (200, 100, 50),
               (10, 20, 30), (240, 128, 128), (64, 224, 208), (255, 0, 255), (100, 149, 237),
               (34, 139, 34)]
    table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    body = b''.join(rows)
    header = struct.pack('<IiiHHIIiiII', 40, 13, 7, 1, bits, 1 if bits == 8 else 2, len(body),
                         2835, 2835, 16, 0)
    data = bytearray(b'BM') + struct.pack('<IHHI', 14 + 40 + len(table) + len(body), 0, 0,
                                          14 + 40 + len(table))
    open(name, 'wb').write(data + header + table + body)

EOL, EOB = b'\0\0', b'\0\1'
def delta(dx, dy): return bytes((0, 2, dx, dy))
def literal(indexes, bits):
    if bits == 8:
        packed = bytes(indexes)
    else:
        padded = indexes + [0] * (len(indexes) % 2)
        packed = bytes(padded[i] << 4 | padded[i + 1] for i in range(0, len(padded), 2))
    return bytes((0, len(indexes))) + packed + b'\0' * (len(packed) % 2)
def run(count, value): return bytes((count, value))

rle_file('rle8_escapes.bmp', 8, [
    run(13, 1), EOL,
    literal([2, 3, 4, 5, 6], 8), run(8, 7), EOL,            # odd literal: one pad byte
    run(3, 9), delta(4, 1), run(6, 10), EOL,                # skips the rest of the row
    literal([11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8], 8), EOL,
    run(13, 14), EOL,
    run(2, 15), delta(9, 0), run(6, 3), EOB])               # a gap, then cut at the width
rle_file('rle4_escapes.bmp', 4, [
    run(13, 0x12), EOL,                                     # alternating nibbles
    literal([3, 4, 5, 6, 7], 4), run(8, 0x88), EOL,         # 5 nibbles: 3 bytes + 1 pad
    run(3, 0x99), delta(4, 1), run(6, 0xAB), EOL,
    literal([11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8], 4), EOL,
    run(13, 0xE1), EOL,
    run(2, 0xF0), delta(9, 0), run(5, 0x34), EOB])
PY

for f in *.bmp; do
  convert "$f" -depth 8 "rgb:${f%.bmp}.rgb"
done
