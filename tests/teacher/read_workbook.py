#!/usr/bin/python3
"""Reads a workbook with openpyxl, a reader independent of the library that wrote it, and prints
what the tests compare, one fact a line, fields separated by tabs:
    sheet   NAME
    freeze  SHEET  CELL|-          the top-left cell of the unfrozen pane
    filter  SHEET  RANGE|-         the autofilter's range
    cell    SHEET  ROW  COLUMN  s|n  VALUE   (every cell that holds a value; ROW and COLUMN from 1)
    chart   SHEET  KIND  DIRECTION  SERIES  ROW  COLUMN   (its top-left anchor, from 0)
    series  SHEET  CHART  NAME_REF  CATEGORIES_REF  VALUES_REF
    page    SHEET  ORIENTATION  PAPER  FIT|-  SCALE|-  TITLE_ROWS|-  HEADER  FOOTER  BREAKS|-
            (FIT pages wide x pages tall, 0 for as many as it takes; HEADER and FOOTER as
            left|centre|right; BREAKS the first row of each page after a break, from 0)
Backslashes, tabs and line ends in values are written as \\\\, \\t, \\n and \\r.
Exit status 3 when openpyxl is missing: scripts/bootstrap installs python3-openpyxl."""
import sys

try:
    import openpyxl
except ImportError:
    sys.stderr.write("python3-openpyxl is missing: run scripts/bootstrap (it installs python3-openpyxl)\n")
    sys.exit(3)


def escaped(value):
    return str(value).replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def reference(source):
    if source is None:
        return "-"
    for name in ("strRef", "numRef", "multiLvlStrRef"):
        ref = getattr(source, name, None)
        if ref is not None:
            return ref.f
    return "-"


def header_footer(item):
    return "|".join(escaped(part.text or "") for part in (item.left, item.center, item.right))


def page_facts(sheet):
    setup = sheet.page_setup
    fit = sheet.sheet_properties.pageSetUpPr is not None and sheet.sheet_properties.pageSetUpPr.fitToPage
    # The file leaves out a count of 1, the default.
    fit_text = "%sx%s" % (setup.fitToWidth or 1, 1 if setup.fitToHeight is None else setup.fitToHeight) if fit else "-"
    breaks = ",".join(str(b.id) for b in sheet.row_breaks.brk) or "-"
    return [setup.orientation or "-", str(setup.paperSize), fit_text, str(setup.scale or "-"),
            sheet.print_title_rows or "-", header_footer(sheet.oddHeader), header_footer(sheet.oddFooter), breaks]


def main(path):
    workbook = openpyxl.load_workbook(path)
    for sheet in workbook.worksheets:
        print("sheet\t" + escaped(sheet.title))
    for sheet in workbook.worksheets:
        name = escaped(sheet.title)
        print("freeze\t%s\t%s" % (name, sheet.freeze_panes or "-"))
        print("filter\t%s\t%s" % (name, sheet.auto_filter.ref or "-"))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                kind = "s" if isinstance(cell.value, str) else "n"
                print("cell\t%s\t%d\t%d\t%s\t%s" % (name, cell.row, cell.column, kind, escaped(cell.value)))
        print("page\t%s\t%s" % (name, "\t".join(page_facts(sheet))))
        for index, chart in enumerate(sheet._charts):
            anchor = chart.anchor._from
            print("chart\t%s\t%s\t%s\t%d\t%d\t%d" % (name, chart.tagname, getattr(chart, "barDir", "-"),
                                                    len(chart.series), anchor.row, anchor.col))
            for series in chart.series:
                print("series\t%s\t%d\t%s\t%s\t%s" % (name, index, reference(series.tx), reference(series.cat),
                                                      reference(series.val)))


if __name__ == "__main__":
    main(sys.argv[1])
