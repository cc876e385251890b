#!/usr/bin/python3
"""Reads a workbook back with openpyxl and prints what a spreadsheet sees.

Output (JSON on stdout): the sheet names, and for every cell of the first
sheet that holds a value or a fill: row, column, kind ("n" number, "s" text,
"f" formula, "b" truth value, null none), value, fill ("RRGGBB" of a solid
fill, "other" for a fill of another kind, null for none) and number format.
"""
import json
import sys

import openpyxl


def fill_of(cell):
    f = cell.fill
    if f is None or f.patternType is None:
        return None
    if f.patternType != "solid":
        return "other"
    c = f.fgColor
    if c is None or c.type != "rgb" or not isinstance(c.rgb, str):
        return "other"
    return c.rgb[-6:].upper()


def kind_of(cell):
    v = cell.value
    if v is None:
        return None, None
    if cell.data_type == "f":
        return "f", str(v)
    if isinstance(v, bool):
        return "b", v
    if isinstance(v, (int, float)):
        return "n", v
    return "s", str(v)


def main():
    wb = openpyxl.load_workbook(sys.argv[1])
    ws = wb.worksheets[0]
    cells = []
    for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=ws.max_column):
        for cell in row:
            kind, value = kind_of(cell)
            fill = fill_of(cell)
            if kind is None and fill is None:
                continue
            cells.append({"r": cell.row, "c": cell.column, "k": kind, "v": value, "fill": fill,
                          "fmt": cell.number_format})
    json.dump({"sheets": wb.sheetnames, "cells": cells}, sys.stdout)


if __name__ == "__main__":
    main()
