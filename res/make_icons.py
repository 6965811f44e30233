#!/usr/bin/env python3
"""Draws the player's icons and cursor as 32 x 32 two-colour files.

play.ico (1004): black triangle pointing right on white.
stop.ico (1005): black square on white.
hand.cur (1003): pointing hand, hot spot at the fingertip (column 6, row 0).
app.ico: the application icon, a question mark in a box.
Run it from any folder; it writes next to itself.
"""
import os
import struct

SIZE = 32


def blank(ch=' '):
    return [[ch] * SIZE for _ in range(SIZE)]


def play_picture():
    rows = blank('.')
    # 11 rows high (11..21), widest in the middle row.
    for y in range(11, 22):
        half = 5 - abs(y - 16)
        for x in range(12, 12 + 2 * half + 1):
            rows[y][x] = '#'
    return rows


def stop_picture():
    rows = blank('.')
    for y in range(11, 21):
        for x in range(11, 21):
            rows[y][x] = '#'
    return rows


HAND = [
    "     ##",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..###",
    "    #..#..###",
    "    #..#..#..##",
    "    #..#..#..#.#",
    " ## #..#..#..#..#",
    " #.##........#..#",
    " #..#...........#",
    "  #.............#",
    "  #.............#",
    "   #............#",
    "   #...........#",
    "    #..........#",
    "    #.........#",
    "     #........#",
    "     #........#",
    "     ##########",
]


def hand_picture():
    # '#' black, '.' white, ' ' transparent; the fingertip's top pixel is at column 6.
    rows = blank(' ')
    for y, line in enumerate(HAND):
        for x, ch in enumerate(line):
            rows[y][x + 1] = ch
    return rows


APP = [
    "################################",
    "#..............................#",
    "#..........##########..........#",
    "#........##############........#",
    "#.......######....######.......#",
    "#.......#####......#####.......#",
    "#...................#####......#",
    "#...................#####......#",
    "#..................#####.......#",
    "#................######........#",
    "#..............######..........#",
    "#.............#####............#",
    "#.............####.............#",
    "#.............####.............#",
    "#..............................#",
    "#.............####.............#",
    "#.............####.............#",
    "#..............................#",
]


def app_picture():
    rows = blank('.')
    for y in range(SIZE):
        rows[y][0] = rows[y][SIZE - 1] = '#'
    for x in range(SIZE):
        rows[0][x] = rows[SIZE - 1][x] = '#'
    for y, line in enumerate(APP[1:]):
        for x, ch in enumerate(line):
            rows[y + 6][x] = ch
    return rows


def bits(rows, test):
    """Bottom-up rows of 1-bit pixels, 4 bytes a row."""
    out = b''
    for row in reversed(rows):
        value = 0
        for x, ch in enumerate(row):
            if test(ch):
                value |= 1 << (31 - x)
        out += struct.pack('>I', value)
    return out


def image(rows):
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack('<4B4B', 0, 0, 0, 0, 255, 255, 255, 0)
    # Colour bit 1 is white; the mask bit 1 lets the screen show through.
    colour = bits(rows, lambda ch: ch == '.')
    mask = bits(rows, lambda ch: ch == ' ')
    return header + palette + colour + mask


def write(name, rows, kind, hotspot=(1, 1)):
    data = image(rows)
    if kind == 1:
        planes, count = 1, 1
    else:
        planes, count = hotspot
    directory = struct.pack('<HHH', 0, kind, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 2, 0, planes, count, len(data), 6 + 16)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), 'wb') as f:
        f.write(directory + entry + data)


if __name__ == '__main__':
    write('play.ico', play_picture(), 1)
    write('stop.ico', stop_picture(), 1)
    write('hand.cur', hand_picture(), 2, hotspot=(6, 0))
    write('app.ico', app_picture(), 1)
