#!/usr/bin/env python3
"""Brings every language's message file in step with src/i18n/messages/messages.pot.

Run it after messages were added to, changed in or removed from the template. Each CODE.po
then holds the template's entries in the template's order, each with the template's "#."
comment; it keeps the translations it had, gets an empty msgstr for every new message (shown
in English until someone translates it, and named by the messages test), and loses the
messages the template no longer has. The file's own header (its comments and header entry)
stays as it is. A changed English text counts as a new message: its old translation is
dropped rather than guessed from, since it may say something else.

Strings stay written as in the file (PO escapes untouched); a string continued over several
lines is joined into one line, the way the template writes them.
"""
import pathlib
import re
import sys

MESSAGES = pathlib.Path(__file__).resolve().parent.parent / "src" / "i18n" / "messages"
STRING = re.compile(r'^"((?:[^"\\]|\\.)*)"$')


def parse(path):
    """Returns (header, entries): the text before the first entry, and a list of
    (comments, msgctxt, msgid, msgstr) with the strings still PO-escaped."""
    lines = path.read_text(encoding="utf-8").split("\n")
    entries, header_end = [], None
    i = 0
    while i < len(lines):
        if not lines[i].startswith(("#.", "msgctxt")):
            i += 1
            continue
        start = i
        comments = []
        while lines[i].startswith("#"):
            comments.append(lines[i])
            i += 1
        fields = {}
        while i < len(lines) and lines[i].startswith(("msgctxt ", "msgid ", "msgstr ")):
            keyword, first = lines[i].split(" ", 1)
            parts = [STRING.match(first).group(1)]
            i += 1
            while i < len(lines) and STRING.match(lines[i]):
                parts.append(STRING.match(lines[i]).group(1))
                i += 1
            fields[keyword] = "".join(parts)
        if "msgctxt" not in fields:  # the header entry has no context
            continue
        if header_end is None:
            header_end = start
        entries.append((comments, fields["msgctxt"], fields["msgid"], fields.get("msgstr", "")))
    header = "\n".join(lines[:header_end]) if header_end is not None else "\n".join(lines)
    return header.rstrip("\n") + "\n", entries


def main():
    _, template = parse(MESSAGES / "messages.pot")
    for po in sorted(MESSAGES.glob("*.po")):
        header, entries = parse(po)
        translated = {msgid: msgstr for _, _, msgid, msgstr in entries}
        blocks, missing = [], 0
        for comments, context, msgid, _ in template:
            msgstr = translated.get(msgid, "")
            missing += not msgstr
            blocks.append("\n".join(comments + [f'msgctxt "{context}"', f'msgid "{msgid}"',
                                                f'msgstr "{msgstr}"']) + "\n")
        po.write_text(header + "\n" + "\n".join(blocks), encoding="utf-8")
        if missing:
            print(f"{po.name}: {missing} message(s) to translate")
    return 0


if __name__ == "__main__":
    sys.exit(main())
