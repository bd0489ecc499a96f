#!/usr/bin/env python3
"""Draws the icon pictures of the menus into ICON_DIR (app/icons of the
device folder): one 64 x 64 PNG per instrument class and orientation
("", "_hor", "_ver") and one per key panel ("Button" + orientation). Each
icon is a plain motif on a dark tile: bars, a needle, numbers, a radar, a
scope, a spectrum or keys. Beside them the two needle-meter dials
("Moving_Coil_VU_1000Pix.png", "Moving_Coil_British_ohne_Knopf_1000Pix.png",
1000 x 630): a bezel around a plain face (cream for VU, black for the
British PPM) with the needles' pivot cover at the bottom; the program draws
the scale onto the face, whose scale area starts 87/1000 of the width in from
the left and top edges. Files that exist are kept.

    make-icons.py ICON_DIR
"""
import os
import struct
import sys
import zlib

SIZE = 64
BACKGROUND = (40, 40, 40)
FRAME = (113, 113, 113)
GREEN = (60, 200, 80)
YELLOW = (230, 200, 40)
RED = (220, 50, 40)
WHITE = (235, 235, 235)
BLUE = (70, 140, 230)

# Instrument class name -> motif.
INSTRUMENTS = {
    "ProgramMeterInstrument": "bars",
    "LoudnessSumInstrument": "bars",
    "LoudnessInstrument": "bars",
    "SplSumInstrument": "bars",
    "GainReductionInstrument": "bars",
    "LraInstrument": "bars",
    "DialnormInstrument": "numbers",
    "LoudnessNumericInstrument": "numbers",
    "TimecodeReaderInstrument": "numbers",
    "ClockInstrument": "numbers",
    "MovingCoilInstrument": "needle",
    "StereocorrelatorInstrument": "needle",
    "CorrelatorInstrument": "needle",
    "MulticorrelatorInstrument": "needle",
    "RadarInstrument": "radar",
    "VectorscopeInstrument": "scope",
    "RtaInstrument": "spectrum",
    "SsaInstrument": "spectrum",
    "ItuChartrecorderInstrument": "spectrum",
    "GlobalKeyboardInstrument": "keys",
    "MonitoringInstrument": "keys",
    "AesEbuStatusInstrument": "info",
    "SdiInterfaceInstrument": "info",
    "HardwareStatusInstrument": "info",
    "MessageBoxInstrument": "info",
    "InfoInstrument": "info",
}
ORIENTATIONS = ("", "_hor", "_ver")


class Canvas:
    def __init__(self, width=SIZE, height=SIZE):
        self.width = width
        self.height = height
        self.pixels = [[BACKGROUND] * width for _ in range(height)]

    def rect(self, x, y, w, h, colour):
        for row in range(max(y, 0), min(y + h, SIZE)):
            for col in range(max(x, 0), min(x + w, SIZE)):
                self.pixels[row][col] = colour

    def line(self, x0, y0, x1, y1, colour, width=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            self.rect(x - width // 2, y - width // 2, width, width, colour)

    def ring(self, cx, cy, r, colour):
        for row in range(SIZE):
            for col in range(SIZE):
                d = (col - cx) ** 2 + (row - cy) ** 2
                if (r - 1) ** 2 <= d <= (r + 1) ** 2:
                    self.pixels[row][col] = colour

    def frame(self, colour):
        self.rect(0, 0, SIZE, 2, colour)
        self.rect(0, SIZE - 2, SIZE, 2, colour)
        self.rect(0, 0, 2, SIZE, colour)
        self.rect(SIZE - 2, 0, 2, SIZE, colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in self.pixels)
        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def bars(c, horizontal):
    # Each bar red to its level, yellow to 40, green to 30, drawn in that
    # order so that the lower parts lie on top.
    for i, level in enumerate((40, 28, 46, 34)):
        for part, colour in ((level, RED), (min(level, 40), YELLOW), (min(level, 30), GREEN)):
            if horizontal:
                c.rect(8, 10 + i * 12, part, 8, colour)
            else:
                c.rect(10 + i * 12, 56 - part, 8, part, colour)


def numbers(c, horizontal):
    # Two seven-segment style digits "-23".
    c.rect(8, 30, 10, 4, WHITE)
    for x0 in (22, 40):
        c.rect(x0, 16, 12, 3, WHITE)
        c.rect(x0 + 10, 16, 3, 16, WHITE)
        c.rect(x0, 30, 12, 3, WHITE)
        c.rect(x0 + 10, 30, 3, 16, WHITE)
        c.rect(x0, 44, 12, 3, WHITE)
    c.rect(22, 30, 3, 16, WHITE)


def needle(c, horizontal):
    c.ring(32, 56, 40, FRAME)
    c.line(32, 56, 46, 20, RED, 3)
    c.rect(28, 52, 8, 8, WHITE)


def radar(c, horizontal):
    for r in (10, 18, 26):
        c.ring(32, 32, r, GREEN if r < 26 else YELLOW)
    c.line(32, 32, 50, 14, WHITE, 2)


def scope(c, horizontal):
    c.line(8, 32, 56, 32, FRAME, 1)
    c.line(32, 8, 32, 56, FRAME, 1)
    c.line(20, 44, 44, 20, GREEN, 3)
    c.line(24, 24, 40, 40, BLUE, 2)


def spectrum(c, horizontal):
    heights = (20, 34, 44, 38, 26, 30, 18, 10)
    for i, h in enumerate(heights):
        c.rect(6 + i * 7, 56 - h, 5, h, BLUE if i % 2 else GREEN)


def keys(c, horizontal):
    for row in range(2 if horizontal else 3):
        for col in range(3 if horizontal else 2):
            c.rect(10 + col * 16, 12 + row * 16, 12, 12, WHITE)


def info(c, horizontal):
    c.rect(29, 14, 6, 6, WHITE)
    c.rect(29, 24, 6, 26, WHITE)


MOTIFS = {"bars": bars, "numbers": numbers, "needle": needle, "radar": radar,
          "scope": scope, "spectrum": spectrum, "keys": keys, "info": info}


def icon(motif, orientation, key_panel):
    c = Canvas()
    horizontal = orientation == "_hor"
    if key_panel:
        keys(c, horizontal)
    else:
        MOTIFS[motif](c, horizontal)
    c.frame(FRAME)
    return c.png()


DIAL_WIDTH = 1000
DIAL_HEIGHT = 630
# (bezel, face at the top, face at the bottom, pivot cover) of each dial.
DIALS = {
    "Moving_Coil_VU_1000Pix.png": ((52, 50, 48), (238, 214, 140), (222, 192, 108), (36, 36, 36)),
    "Moving_Coil_British_ohne_Knopf_1000Pix.png": ((70, 70, 74), (26, 26, 28), (12, 12, 12),
                                                   (58, 58, 60)),
}


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def dial(bezel, face_top, face_bottom, cover):
    """The dial: the bezel, a face inset by 30 pixels with rounded corners,
    and a half disc of 110 pixels over the pivot, edges antialiased."""
    c = Canvas(DIAL_WIDTH, DIAL_HEIGHT)
    inset, corner, cover_radius = 30, 40, 110
    left, top = inset, inset
    right, bottom = DIAL_WIDTH - inset, DIAL_HEIGHT - inset
    rim = mix(bezel, (255, 255, 255), 0.25)
    for y in range(DIAL_HEIGHT):
        face = mix(face_top, face_bottom, y / DIAL_HEIGHT)
        row = c.pixels[y]
        for x in range(DIAL_WIDTH):
            # Distance outside the face's rounded rectangle (negative inside).
            dx = max(left + corner - x - 0.5, x + 0.5 - (right - corner), 0)
            dy = max(top + corner - y - 0.5, y + 0.5 - (bottom - corner), 0)
            outside = (dx * dx + dy * dy) ** 0.5 - corner if dx and dy else max(
                left - x - 0.5, x + 0.5 - right, top - y - 0.5, y + 0.5 - bottom)
            if outside > 2.5:
                colour = bezel
            elif outside > 0.5:
                colour = mix(rim, bezel, (outside - 0.5) / 2)
            else:
                colour = mix(face, rim, min(max(outside + 0.5, 0), 1))
            d = ((x + 0.5 - DIAL_WIDTH / 2) ** 2 + (y + 0.5 - DIAL_HEIGHT) ** 2) ** 0.5
            coverage = min(max(cover_radius - d + 0.5, 0), 1)
            if coverage:
                colour = mix(colour, cover, coverage)
            row[x] = colour
    return c.png()


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, motif in INSTRUMENTS.items():
        for orientation in ORIENTATIONS:
            for key_panel in (False, True):
                file = os.path.join(folder, name + ("Button" if key_panel else "") + orientation + ".png")
                if not os.path.exists(file):
                    with open(file, "wb") as out:
                        out.write(icon(motif, orientation, key_panel))
    for name, colours in DIALS.items():
        file = os.path.join(folder, name)
        if not os.path.exists(file):
            with open(file, "wb") as out:
                out.write(dial(*colours))
    return 0


if __name__ == "__main__":
    sys.exit(main())
