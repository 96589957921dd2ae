#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_canvas into corpus/fuzz_canvas/.

The byte format is fuzz_canvas.cpp's: a field header, then events of one
byte (a kind) or three (a mouse event's kind, x and y). Run it again after
changing that format.
"""
import os

LEFT_PRESS, RIGHT_PRESS, LEFT_RELEASE, RIGHT_RELEASE, MOVE = 0, 1, 2, 3, 4
DOUBLE_CLICK, MIDDLE_PRESS = 6, 7
NEW_GAME, MARKS_TOGGLE, JUDGE_TOGGLE, TICK, PAINT, LEVEL, NEW_FIELD, LET_GO = 8, 9, 10, 11, 12, 13, 14, 15
MARKS, JUDGE = 1, 2


def level(n, options=JUDGE):
    return bytes([(n - 1) << 2 | options])


def custom(columns, rows, mines, options=JUDGE):
    return bytes([3 << 2 | options, columns - 8, rows - 8, mines - 1])


def px(cell, offset=2):
    """The coordinate byte of a cell counted from 1 (0 and beyond the field allowed)."""
    return (cell + 34 * offset) & 255


def mouse(kind, column, row, offset=2, fraction=0):
    return bytes([kind | fraction << 6, px(column, offset), px(row, offset)])


def click(column, row):
    return mouse(MOVE, column, row) + mouse(LEFT_PRESS, column, row) + mouse(LEFT_RELEASE, column, row)


def right_click(column, row):
    return mouse(RIGHT_PRESS, column, row) + mouse(RIGHT_RELEASE, column, row)


def chord(column, row, right_first=False, left_up_first=True):
    presses = [RIGHT_PRESS, LEFT_PRESS] if right_first else [LEFT_PRESS, RIGHT_PRESS]
    releases = [LEFT_RELEASE, RIGHT_RELEASE] if left_up_first else [RIGHT_RELEASE, LEFT_RELEASE]
    return mouse(MOVE, column, row) + b"".join(mouse(k, column, row) for k in presses + releases)


def every_cell(columns, rows, action):
    return b"".join(action(c, r) for r in range(1, rows + 1) for c in range(1, columns + 1))


def seeds():
    # A first click opens a region; its neighbours get chorded both ways.
    yield level(1) + click(4, 4) + bytes([PAINT]) + chord(4, 4) + chord(5, 5, True, False) + bytes([PAINT])
    # Every beginner cell clicked: ends in a loss, drawn with the mines.
    yield level(1, JUDGE | MARKS) + every_cell(8, 8, click) + bytes([PAINT])
    # Flags and question marks on every cell, then a new game.
    yield (level(2, MARKS) + every_cell(16, 16, right_click) + every_cell(16, 16, right_click) + bytes([PAINT])
           + bytes([NEW_GAME, PAINT]))
    # The left button held down and carried over the field, off it and back.
    held = mouse(LEFT_PRESS, 3, 3)
    for c in range(3, 12):
        held += mouse(MOVE, c, c % 8 + 1)
    held += mouse(MOVE, 0, 0) + mouse(MOVE, 40, 20) + mouse(MOVE, 5, 5) + bytes([PAINT]) + mouse(LEFT_RELEASE, 5, 5)
    yield level(1) + held + bytes([PAINT])
    # A chord carried over the field, released off it.
    chordmove = mouse(LEFT_PRESS, 2, 2) + mouse(RIGHT_PRESS, 2, 2)
    for c in range(2, 10):
        chordmove += mouse(MOVE, c, 3)
    chordmove += bytes([PAINT]) + mouse(MOVE, 0, 3) + mouse(RIGHT_RELEASE, 0, 3) + mouse(LEFT_RELEASE, 0, 3)
    yield level(3) + click(10, 8) + chordmove + bytes([PAINT])
    # Double clicks, middle presses and fractions of pixels at cell borders.
    odd = b""
    for c in range(1, 9):
        odd += mouse(DOUBLE_CLICK, c, c, offset=c % 7, fraction=c % 4) + mouse(LEFT_RELEASE, c, c, offset=0, fraction=3)
        odd += mouse(MIDDLE_PRESS, c, 1) + mouse(MOVE, c, 2, offset=1, fraction=2)
    yield level(1) + odd + bytes([PAINT])
    # Custom fields, level changes, options and clock ticks between clicks.
    yield (custom(30, 16, 99) + click(15, 8) + bytes([TICK, TICK, MARKS_TOGGLE]) + right_click(1, 1)
           + right_click(1, 1) + bytes([LEVEL | 1 << 4, PAINT]) + click(2, 2) + bytes([NEW_FIELD])
           + custom(8, 8, 49)[0:4] + click(1, 1) + bytes([JUDGE_TOGGLE, PAINT]))
    # Presses left held when the game ends, let go afterwards.
    yield (level(1) + click(1, 1) + mouse(LEFT_PRESS, 8, 8) + mouse(RIGHT_PRESS, 8, 8) + bytes([LET_GO, NEW_GAME])
           + mouse(LEFT_PRESS, 2, 2) + bytes([NEW_GAME, PAINT, LET_GO, PAINT]))
    # Far positions: every byte as a pixel once.
    yield level(2) + b"".join(bytes([MOVE, b, 255 - b]) + bytes([LEFT_PRESS, b, b]) + bytes([LEFT_RELEASE, b, 3])
                              for b in range(0, 256, 3))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "fuzz_canvas")
    os.makedirs(folder, exist_ok=True)
    for index, data in enumerate(seeds()):
        with open(os.path.join(folder, "seed-%02d" % index), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
