#!/bin/bash
# Writes the page that the simulated board's display shows as a PNG, from the
# frame-buffer memory (<board dir>/fb0) and the shown page the simulated
# device records (<board dir>/fb0.shown), turned upright as the program draws
# (<board dir>/fb0.rotation). Works on a running or a stopped board.
#
#   screenshot.sh <board dir> <file.png>
set -euo pipefail
if [[ $# -ne 2 ]]; then
    echo "usage: $0 <board dir> <file.png>" >&2
    exit 2
fi
board=$1
out=$2
for file in fb0 fb0.shown; do
    if [[ ! -f "$board/$file" ]]; then
        echo "error: $board/$file not found (has the program drawn on this board yet?)" >&2
        exit 1
    fi
done
# The system's Python where there is one: a python3 found first on the path
# may be a version manager's wrapper, which takes seconds to start.
python=/usr/bin/python3
[[ -x "$python" ]] || python=python3
exec "$python" - "$board" "$out" <<'PYTHON'
import struct
import sys
import zlib

board, out = sys.argv[1], sys.argv[2]
with open(board + "/fb0.shown") as f:
    page, width, height = (int(v) for v in f.read().split()[:3])
try:
    with open(board + "/fb0.rotation") as f:
        rotation = int(f.read().split()[0]) & 3
except (OSError, ValueError, IndexError):
    rotation = 0
size = width * height * 2
with open(board + "/fb0", "rb") as f:
    f.seek(page * size)
    data = f.read(size)
if len(data) != size:
    sys.exit("error: the frame-buffer memory is shorter than the shown page")
pixels = struct.unpack("<%dH" % (width * height), data)

# As the program maps a logical point to the frame buffer.
def device(x, y):
    if rotation == 1:
        return width - 1 - y, x
    if rotation == 2:
        return width - 1 - x, height - 1 - y
    if rotation == 3:
        return y, x
    return x, y

portrait = rotation in (1, 3)
w, h = (height, width) if portrait else (width, height)
rows = bytearray()
for y in range(h):
    rows.append(0)
    for x in range(w):
        dx, dy = device(x, y)
        p = pixels[dy * width + dx]
        r, g, b = (p >> 11) & 31, (p >> 5) & 63, p & 31
        rows += bytes(((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)))

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
with open(out, "wb") as f:
    f.write(png)
print("%s: page %d, %d x %d" % (out, page, w, h))
PYTHON
