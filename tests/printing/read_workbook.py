#!/usr/bin/env python3
"""Prints a workbook as JSON, read by openpyxl: its sheet names and, for the
first sheet, every cell as [row, column, type, value, number format] and the
widths of the columns that have one set.

Exit status 3 when openpyxl is not installed, so that a test can skip."""
import datetime
import json
import sys

try:
    import openpyxl
except ImportError:
    sys.exit(3)


def value_of(cell):
    value = cell.value
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return value.isoformat()
    return value


def main(path):
    book = openpyxl.load_workbook(path)
    first = book.worksheets[0]
    cells = [
        [cell.row, cell.column, cell.data_type, value_of(cell), cell.number_format]
        for row in first.iter_rows()
        for cell in row
        if cell.value is not None
    ]
    widths = {
        letter: dimension.width
        for letter, dimension in first.column_dimensions.items()
        if dimension.customWidth
    }
    json.dump({"sheets": book.sheetnames, "cells": cells, "widths": widths}, sys.stdout,
              ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
