#!/usr/bin/env python3
"""Reads an export back with parsers that are not ours and prints what they found, one record
a line, each field as the hex of its UTF-8 bytes ("-" for an empty field), for the tests to
compare.

  read_back.py csv FILE   every row of Python's csv module, one line a row
  read_back.py ics FILE   every VEVENT of python3-icalendar: UID, SUMMARY, DTSTART, DTEND,
                          LOCATION, DESCRIPTION (times as YYYY-MM-DDTHH:MM, floating ones only)
Exits 1 with a message on stderr when the file breaks its format's rules."""
import csv
import sys


def field(text):
    return text.encode("utf-8").hex() if text else "-"


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def read_csv(path):
    with open(path, "rb") as raw:
        data = raw.read()
    # RFC 4180: every line ends with CRLF, also inside a quoted field only as typed.
    if data and not data.endswith(b"\r\n"):
        fail("the last row has no CRLF")
    with open(path, newline="", encoding="utf-8") as text:
        for row in csv.reader(text, strict=True):
            print(" ".join(field(cell) for cell in row))


def read_ics(path):
    import icalendar

    with open(path, "rb") as raw:
        data = raw.read()
    lines = data.split(b"\r\n")
    if lines[-1] != b"":
        fail("the file does not end with CRLF")
    for number, line in enumerate(lines[:-1], 1):
        if b"\n" in line or b"\r" in line:
            fail("line %d has a bare line end" % number)
        if len(line) > 75:
            fail("line %d is longer than 75 octets" % number)
        try:
            line.decode("utf-8")
        except UnicodeDecodeError:
            fail("line %d is folded inside a character" % number)
    calendar = icalendar.Calendar.from_ical(data)
    if str(calendar.get("VERSION")) != "2.0" or not calendar.get("PRODID"):
        fail("no VERSION 2.0 or no PRODID")
    for event in calendar.walk("VEVENT"):
        times = []
        for name in ("DTSTART", "DTEND"):
            value = event.decoded(name)
            if value.tzinfo is not None:
                fail("%s is not a floating time" % name)
            times.append(value.strftime("%Y-%m-%dT%H:%M"))
        if not event.get("DTSTAMP"):
            fail("an event has no DTSTAMP")
        print(" ".join(field(str(event.get(name, ""))) for name in ("UID", "SUMMARY"))
              + " " + " ".join(field(t) for t in times) + " "
              + " ".join(field(str(event.get(name, ""))) for name in ("LOCATION", "DESCRIPTION")))


if __name__ == "__main__":
    {"csv": read_csv, "ics": read_ics}[sys.argv[1]](sys.argv[2])
