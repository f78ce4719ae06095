#!/usr/bin/env python3
"""Writes files/*.txt, delimited files made by the csv module (no quoting)
in every combination of separator, line end, encoding and names line, and
import_files.inc with what they hold: the rows csv.reader reads back (a
trailing empty field dropped, an empty row read as one empty field) and
the files' properties. Also files/spreadsheet-*.csv, bookings as a
spreadsheet saves them: a value that holds the separator is quoted; and
files/quoted-*.csv, saved with the quoting of a spreadsheet (only where
needed, or every cell) in UTF-8 and UTF-16 with byte-order marks and CR LF:
bookings whose texts hold the separator, quotes and line breaks, with the
lines and pieces the import lists for them, and resources whose quotes hold
no separator, with the names they are read as."""
import csv
from datetime import date, timedelta
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "files")

# Non-ASCII names that Windows-1252 can hold too; no separator, quote or
# line end inside a value.
DATA = {
    "resources": (["Name", "Group"], [
        ["Anna", "Crew"],
        ["J\u00fcrgen M\u00fcller", "Crew"],
        ["Fran\u00e7oise", "\u00c9quipe \u20ac"],
        ["S\u00f8ren", ""],
        ["Zo\u00eb", "\u00c9quipe \u20ac"],
    ]),
    "tasks": (["Name", "Group"], [
        ["Build", "Site"],
        ["Stra\u00dfenbau", "Site"],
        ["Caf\u00e9 pause", ""],
    ]),
    "bookings": (["Resource", "Task", "Start date", "Start time", "End date", "End time",
                  "Text", "Flag"], [
        ["Anna", "Build", "20240311", "08:00", "20240311", "12:30", "Morning", "no"],
        ["J\u00fcrgen M\u00fcller", "Stra\u00dfenbau", "20240312", "13:00", "20240313", "17:00",
         "Zwei Tage \u00e0 f\u00fcnf", ""],
        ["Fran\u00e7oise", "Caf\u00e9 pause", "20240314", "10:00", "20240314", "10:15", "", "yes"],
        ["S\u00f8ren", "Build", "20240315", "07:00", "20240315", "24:00", "\u00bd day", "0"],
        ["Zo\u00eb", "Stra\u00dfenbau", "20240316", "09:00", "20240316", "09:00", "", ""],
    ]),
}
SEPARATORS = {"semicolon": ";", "comma": ",", "tab": "\t"}
LINE_ENDS = {"crlf": "\r\n", "lf": "\n"}
ENCODINGS = {"utf8": "utf-8", "utf8bom": "utf-8-sig", "cp1252": "cp1252", "utf16": "utf-16"}


def c_string(text):
    out = ""
    for b in text.encode("utf-8"):
        out += chr(b) if 32 <= b < 127 and chr(b) not in '"\\?' else "\\%03o" % b
    return '"' + out + '"'


def read_back(path, encoding, separator):
    with open(path, newline="", encoding=encoding) as f:
        rows = list(csv.reader(f, delimiter=separator, quoting=csv.QUOTE_NONE))
    result = []
    for row in rows:
        if row and row[-1] == "":
            row = row[:-1]
        result.append(row if row else [""])
    return result


os.makedirs(OUT, exist_ok=True)
files = []
expected = {}
for kind, (names, rows) in DATA.items():
    for sep_name, sep in SEPARATORS.items():
        for end_name, end in LINE_ENDS.items():
            for enc_name, enc in ENCODINGS.items():
                for header in (True, False):
                    name = "%s-%s-%s-%s%s.txt" % (kind, sep_name, end_name, enc_name,
                                                   "-names" if header else "")
                    path = os.path.join(OUT, name)
                    with open(path, "w", newline="", encoding=enc) as f:
                        writer = csv.writer(f, delimiter=sep, lineterminator=end,
                                            quoting=csv.QUOTE_NONE)
                        if header:
                            writer.writerow(names)
                        writer.writerows(rows)
                    back = read_back(path, enc, sep)
                    if header:
                        back = back[1:]
                    if kind in expected:
                        assert back == expected[kind], name
                    expected[kind] = back
                    files.append((name, kind, sep, header))



# The second line's text holds the separator: the writer quotes it.
SPREADSHEET = {
    "comma": (",", "Imported B, with comma"),
    "semicolon": (";", "Imported B; with semicolon"),
}
for sep_name, (sep, text) in SPREADSHEET.items():
    rows = [["Resource", "Task", "Start date", "Start time", "End date", "End time", "Text"],
            ["Crane", "Lift", "20240311", "08:00", "20240311", "12:30", "Imported A"],
            ["Crane", "Lift", "20240312", "08:00", "20240312", "12:30", text]]
    path = os.path.join(OUT, "spreadsheet-%s.csv" % sep_name)
    with open(path, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, delimiter=sep, lineterminator="\r\n").writerows(rows)
    with open(path, newline="", encoding="utf-8") as f:
        assert list(csv.reader(f, delimiter=sep)) == rows, path
    with open(path, encoding="utf-8") as f:
        assert '"%s"' % text in f.read(), path


QUOTINGS = {"minimal": csv.QUOTE_MINIMAL, "all": csv.QUOTE_ALL}
QUOTED_ENCODINGS = {"utf8bom": "utf-8-sig", "utf16": "utf-16"}


def written_cell(value, sep, quoting):
    """The cell as the writer puts it into the file."""
    if quoting == csv.QUOTE_ALL or any(c in value for c in (sep, '"', "\r", "\n")):
        return '"' + value.replace('"', '""') + '"'
    return value


def cut_piece(cell, sep):
    """What the import reads of a cell up to the first separator or line end."""
    piece = cell.split(sep)[0].split("\n")[0]
    return piece[:-1] if piece.endswith("\r") else piece


def quoted_bookings(sep):
    day = ["Anna", "Build", "20240311", "08:00", "20240311", "12:30"]
    return [day + ["Morning", "no"],
            day + ["Halle 3%s Tor 2" % sep, ""],
            day + ['Er sagte "ja"%s dann "nein"' % sep, "no"],
            day + ['Kran "Big" Nord', ""],
            day + ["Zeile eins\r\nZeile zwei", "yes"],
            day + ["Evening", ""]]


QUOTED_NAMES = ["Anna", 'Kran "Big" Nord', 'Rohr 12"', "Bj\u00f6rn"]

quoted_files = []
balanced_files = []
for quoting_name, quoting in QUOTINGS.items():
    for enc_name, enc in QUOTED_ENCODINGS.items():
        for sep_name, sep in (("semicolon", ";"), ("comma", ",")):
            names = DATA["bookings"][0]
            rows = quoted_bookings(sep)
            name = "quoted-%s-%s-%s.csv" % (quoting_name, sep_name, enc_name)
            path = os.path.join(OUT, name)
            with open(path, "w", newline="", encoding=enc) as f:
                csv.writer(f, delimiter=sep, lineterminator="\r\n", quoting=quoting).writerows([names] + rows)
            with open(path, newline="", encoding=enc) as f:
                assert list(csv.reader(f, delimiter=sep)) == [names] + rows, name
            # A text that holds the separator or a line break is cut: one
            # error on the line where its row starts, naming the first piece.
            cuts = []
            line = 1
            for row in rows:
                text = row[6]
                if sep in text or "\n" in text:
                    cuts.append((line, cut_piece(written_cell(text, sep, quoting), sep)))
                line += 1 + sum(v.count("\n") for v in row)
            quoted_files.append((name, sep, cuts))

        name = "quoted-%s-resources-%s.csv" % (quoting_name, enc_name)
        path = os.path.join(OUT, name)
        rows = [["Name", "Group"]] + [[n, "Crew"] for n in QUOTED_NAMES]
        with open(path, "w", newline="", encoding=enc) as f:
            csv.writer(f, delimiter=";", lineterminator="\r\n", quoting=quoting).writerows(rows)
        with open(path, newline="", encoding=enc) as f:
            assert list(csv.reader(f, delimiter=";")) == rows, name
        balanced_files.append((name, [[written_cell(v, ";", quoting) for v in row] for row in rows[1:]]))


def moment(day_text, time_text):
    """(Julian day number, minutes); 24:00 is 0:00 of the next day."""
    day = date(int(day_text[:4]), int(day_text[4:6]), int(day_text[6:]))
    hours, minutes = (int(v) for v in time_text.split(":"))
    if hours == 24:
        day, hours = day + timedelta(days=1), 0
    return day.toordinal() + 1721425, hours * 60 + minutes


with open(os.path.join(HERE, "import_files.inc"), "w") as f:
    f.write("// Generated by make_import_files.py.\n")
    f.write("const ExpectedBooking kBookings[] = {\n")
    for res, task, sd, st, ed, et, text, flag in DATA["bookings"][1]:
        start, end = moment(sd, st), moment(ed, et)
        cleared = flag.lower() in ("off", "false", "f", "no", "n") or flag == "0"
        f.write("    {%s, %s, %d, %d, %d, %d, %s, %s},\n" % (
            c_string(res), c_string(task), start[0], start[1], end[0], end[1], c_string(text),
            "false" if cleared else "true"))
    f.write("};\n")
    for kind, rows in expected.items():
        f.write("const std::vector<std::vector<std::string>> k%sRows = {\n" % kind.capitalize())
        for row in rows:
            f.write("    {%s},\n" % ", ".join(c_string(v) for v in row))
        f.write("};\n")
    f.write("const QuotedFile kQuotedFiles[] = {\n")
    for name, sep, cuts in quoted_files:
        f.write('    {"%s", \'%s\', {%s}},\n' % (name, sep, ", ".join(
            "{%d, %s}" % (line, c_string(piece)) for line, piece in cuts)))
    f.write("};\n")
    f.write("const BalancedFile kBalancedFiles[] = {\n")
    for name, rows in balanced_files:
        f.write('    {"%s", {%s}},\n' % (name, ", ".join(
            "{%s}" % ", ".join(c_string(v) for v in row) for row in rows)))
    f.write("};\n")
    f.write("const GeneratedFile kFiles[] = {\n")
    for name, kind, sep, header in files:
        f.write('    {"%s", "%s", %s, %s},\n' % (name, kind, {"\t": "'\\t'", ";": "';'", ",": "','"}[sep],
                                                 "true" if header else "false"))
    f.write("};\n")
