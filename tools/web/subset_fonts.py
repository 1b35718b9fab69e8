#!/usr/bin/python3
"""Cuts the three IPA faces the game draws with down to the characters it can show, as WOFF2.

The character set is gathered from what the game can put on the screen: both word files
(CP932), the string literals of the C++ sources, the page's own files, the help file's text,
printable ASCII and the full-width forms. Each face gets the part it draws:

  ＭＳ Ｐゴシック  everything (menus, side windows, meanings, help, record table)
  ＭＳ ゴシック    the idioms, the captions and messages, the page's texts (labels, buttons,
                   cards); not the meanings nor the help, which only the proportional face shows
  ＭＳ Ｐ明朝      the board's print: the idioms, a card's kanji, the title and the ending's
                   lines (the literals of its Print calls), digits and ASCII

Writes <out>/{gothic,pgothic,pmincho}.woff2, fonts.css (the @font-face rules under the design's
family names), LICENSE.txt and README.txt (the font licence asks for both). Fails, naming each
character and where it came from, when a face lacks a character of its set.
"""

import argparse
import html.parser
import io
import pathlib
import re
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont

# The faces: the design's family name, the output file, the derived font's own name (the font
# licence forbids the original's name on a derived font), and which sets it draws.
FACES = [
    ("ＭＳ ゴシック", "gothic", "Nemoka Gothic", ("idioms", "captions", "page", "basic")),
    ("ＭＳ Ｐゴシック", "pgothic", "Nemoka PGothic", ("idioms", "meanings", "captions", "page", "help", "basic", "kana")),
    ("ＭＳ Ｐ明朝", "pmincho", "Nemoka PMincho", ("idioms", "board", "basic")),
]


def basic_characters():
    """Printable ASCII, the ideographic space and the full-width forms (digits, letters, signs)."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0xFF01, 0xFF5F)}  # ！ to ～
    chars |= {chr(c) for c in range(0xFFE0, 0xFFE6)}  # ￠￡￢￣￤￥
    chars.add("\u3000")
    return chars


def kana():
    """Every hiragana and katakana: a player's name in the record table may use any of them."""
    chars = {chr(c) for c in range(0x3041, 0x3097)} | {chr(c) for c in range(0x30A1, 0x30FB)}
    return chars | {"ー", "・", "、", "。", "「", "」"}


def drawable(c):
    # Line ends, tabs, byte-order marks and other format characters are never drawn.
    return unicodedata.category(c) not in ("Cc", "Cf", "Zl", "Zp", "Cs", "Co", "Cn")


def word_file(path):
    """The lines of a CP932 word file and the first field of each (the idiom)."""
    text = pathlib.Path(path).read_bytes().decode("cp932")
    lines = text.splitlines()
    return text, [line.split(",", 1)[0] for line in lines]


_CPP_TOKEN = re.compile(
    r"""
      //[^\n]*                                  # line comment
    | /\*.*?\*/                                 # block comment
    | (?:u8|[uUL])?R"(?P<delim>[^(\s]{0,16})\((?P<raw>.*?)\)(?P=delim)"   # raw string
    | (?:u8|[uUL])?"(?P<str>(?:\\.|[^"\\\n])*)"  # string
    | (?<![0-9A-Fa-f])(?:u8|[uUL])?'(?:\\.|[^'\\\n])+'  # character (not a digit separator)
    """,
    re.VERBOSE | re.DOTALL,
)
_ESCAPE = re.compile(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]+|[0-7]{1,3}|.)", re.DOTALL)


def _unescape(body):
    def one(m):
        e = m.group(1)
        if e[0] in "uU":
            return chr(int(e[1:], 16))
        if e[0] == "x" or e[0].isdigit():
            return ""  # a byte, not a character
        return {"n": "\n", "r": "\r", "t": "\t"}.get(e, e)

    return _ESCAPE.sub(one, body)


def _literals(source):
    """(start, end, text) of every string literal of C++ source; comments and character
    literals are skipped."""
    out = []
    for m in _CPP_TOKEN.finditer(source):
        if m.group("raw") is not None:
            out.append((m.start(), m.end(), m.group("raw")))
        elif m.group("str") is not None:
            out.append((m.start(), m.end(), _unescape(m.group("str"))))
    return out


def cpp_literals(path):
    """The text of every string literal in a C++ file."""
    return "".join(text for _, _, text in _literals(pathlib.Path(path).read_text(encoding="utf-8")))


_BOARD_PRINT = re.compile(r"\bPic1\s*\.\s*Print\s*\(")


def board_literals(path):
    """The literals among the arguments of the main window's board's Print calls."""
    source = pathlib.Path(path).read_text(encoding="utf-8")
    literals = _literals(source)
    # Comments and literals blanked out, so that parentheses and names inside them don't count.
    masked = list(source)
    for m in _CPP_TOKEN.finditer(source):
        masked[m.start():m.end()] = " " * (m.end() - m.start())
    masked = "".join(masked)
    out = []
    for call in _BOARD_PRINT.finditer(masked):
        depth, end = 1, call.end()
        while depth and end < len(masked):
            depth += {"(": 1, ")": -1}.get(masked[end], 0)
            end += 1
        out += [text for start, stop, text in literals if call.end() <= start and stop <= end]
    return "".join(out)


class _HelpText(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.parts, self._skip = [], 0

    def handle_starttag(self, tag, attrs):
        if tag in ("style", "script"):
            self._skip += 1
        for name, value in attrs:
            if name in ("alt", "title") and value:
                self.parts.append(value)

    def handle_endtag(self, tag):
        if tag in ("style", "script") and self._skip:
            self._skip -= 1

    def handle_data(self, data):
        if not self._skip:
            self.parts.append(data)


def help_text(path):
    parser = _HelpText()
    parser.feed(pathlib.Path(path).read_text(encoding="utf-8"))
    parser.close()
    return "".join(parser.parts)


class CharacterSets:
    """Named sets of characters, remembering where each character was first seen."""

    def __init__(self):
        self.sets, self.origin = {}, {}

    def add(self, name, text, origin):
        chars = self.sets.setdefault(name, set())
        for c in text:
            if drawable(c):
                chars.add(c)
                self.origin.setdefault(c, origin)

    def union(self, names):
        return set().union(*(self.sets.get(n, set()) for n in names))


def gather(args):
    sets = CharacterSets()
    for path in (args.idioms, args.meanings):
        text, idioms = word_file(path)
        sets.add("idioms", "".join(idioms), path)
        if path == args.meanings:
            sets.add("meanings", text, path)
    for path in args.sources:
        literals = cpp_literals(path)
        sets.add("captions", literals, path)
        # The board's own print: the title and the ending's lines.
        sets.add("board", board_literals(path), path)
    for path in args.page:
        sets.add("page", pathlib.Path(path).read_text(encoding="utf-8"), path)
    sets.add("help", help_text(args.help), args.help)
    sets.add("basic", "".join(sorted(basic_characters())), "ASCII and the full-width forms")
    sets.add("kana", "".join(sorted(kana())), "the kana blocks")
    return sets


def rename(font, family):
    """Gives the cut font its own names: family, full name, PostScript name, unique id."""
    postscript = family.replace(" ", "") + "-Regular"
    version = font["name"].getDebugName(5) or ""
    names = {1: family, 3: f"{postscript};{version}", 4: family, 6: postscript}
    table = font["name"]
    table.names = [n for n in table.names if n.nameID not in names and n.nameID not in (16, 17, 18, 21, 22)]
    for name_id, value in names.items():
        table.setName(value, name_id, 3, 1, 0x409)


def line_as_the_desktop(font):
    """A line of text as tall as the desktop draws it. The desktop measures a line of these faces
    from their Windows heights, which reach lower than the heights other systems read (the
    horizontal header's, the typographic ones): browsers off Windows would draw every label, list
    and printed line about a fifteenth shorter. All three now give the Windows heights."""
    os2, hhea = font["OS/2"], font["hhea"]
    ascent, descent = os2.usWinAscent, os2.usWinDescent
    hhea.ascent, hhea.descent, hhea.lineGap = ascent, -descent, 0
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0


def cut(source, chars, family):
    font = TTFont(source, recalcTimestamp=False)  # the same input gives the same bytes
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    if missing:
        return None, missing
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 7, 13, 14]  # the copyright and licence lines stay
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    # No hinting instructions: the desktop draws these faces unhinted too, and they are nearly
    # half of each file.
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    rename(font, family)
    line_as_the_desktop(font)
    buffer = io.BytesIO()
    font.flavor = "woff2"
    font.save(buffer, reorderTables=False)
    return buffer.getvalue(), []


def licence_text(copyright_file):
    """The IPA font licence from Debian's machine-readable copyright file of the fonts."""
    lines = pathlib.Path(copyright_file).read_text(encoding="utf-8").splitlines()
    body, inside = [], False
    for line in lines:
        if line.startswith("License: IPA"):
            inside = True
            continue
        if inside:
            if not line.startswith(" "):
                if body:
                    break
                continue
            body.append("" if line.strip() == "." else line[1:])
    if not body:
        raise SystemExit(f"{copyright_file}: no IPA licence text found")
    return "\n".join(body).rstrip() + "\n"


def font_version(path):
    return TTFont(path, lazy=True)["name"].getDebugName(5) or "unknown version"


def readme(sources):
    lines = [
        "The fonts of this folder are cut-down copies of the IPA fonts, holding only the",
        "characters this game can show. They are licensed under the IPA Font License",
        "Agreement v1.0 (LICENSE.txt); their names differ from the originals' as that licence",
        "requires. They were made with fontTools' subsetter from:",
        "",
    ]
    lines += [f"  {out}.woff2  from {pathlib.Path(src).name} ({font_version(src)})" for out, src in sources]
    lines += [
        "",
        "To use the complete original fonts instead: obtain the IPA fonts (Debian packages",
        "fonts-ipafont-gothic and fonts-ipafont-mincho, or the IPA font site), convert each",
        "ttf file to WOFF2 or use it as it is, put it in this folder, and change the src of",
        "the matching rule in fonts.css to its file name.",
        "",
    ]
    return "\n".join(lines)


def css(files):
    out = [
        '@charset "utf-8";',  # the family names are not ASCII, and a host may send no charset
        "/* The design's faces, cut down to the characters the game shows (tools/web/subset_fonts.py).",
        "   block: text waits for its face (a few milliseconds from the cache) instead of being",
        "   drawn in another face first and jumping when it arrives. One weight each: bold is",
        "   synthesised, as on the desktop. */",
    ]
    for family, name in files:
        out.append(
            f'@font-face {{ font-family: "{family}"; src: url("{name}.woff2") format("woff2");'
            " font-weight: normal; font-style: normal; font-display: block; }"
        )
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="the site's fonts folder")
    ap.add_argument("--gothic", required=True, help="IPAGothic's file")
    ap.add_argument("--pgothic", required=True, help="IPAPGothic's file")
    ap.add_argument("--pmincho", required=True, help="IPAPMincho's file")
    ap.add_argument("--licence", required=True, help="Debian's copyright file of the fonts")
    ap.add_argument("--idioms", required=True, help="the idiom list (CP932)")
    ap.add_argument("--meanings", required=True, help="the meanings file (CP932)")
    ap.add_argument("--help-file", dest="help", required=True, help="the help file (HTML)")
    ap.add_argument("--sources", nargs="*", default=[], help="C++ files whose literals are shown")
    ap.add_argument("--page", nargs="*", default=[], help="the page's own files (HTML, JS, CSS)")
    ap.add_argument("--report", help="also write each face's characters to this file")
    args = ap.parse_args()

    sets = gather(args)
    sources = {"gothic": args.gothic, "pgothic": args.pgothic, "pmincho": args.pmincho}
    cut_fonts, failed = [], False
    for family, name, own_name, parts in FACES:
        chars = sets.union(parts)
        data, missing = cut(sources[name], chars, own_name)
        if missing:
            failed = True
            print(f"{sources[name]} ({family}) lacks {len(missing)} character(s) of the game:", file=sys.stderr)
            for c in missing:
                print(f"  U+{ord(c):04X} {c} (from {sets.origin[c]})", file=sys.stderr)
        cut_fonts.append((family, name, chars, data))
    if failed:
        return 1  # nothing written: the folder keeps no half-made set

    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for family, name, chars, data in cut_fonts:
        (out / f"{name}.woff2").write_bytes(data)
        print(f"fonts: {family} -> {name}.woff2: {len(chars)} characters, {len(data) / 1e6:.3f} MB")
    (out / "fonts.css").write_text(css([(family, name) for family, name, _, _ in FACES]), encoding="utf-8")
    (out / "LICENSE.txt").write_text(licence_text(args.licence), encoding="utf-8")
    (out / "README.txt").write_text(readme([(name, sources[name]) for _, name, _, _ in FACES]), encoding="utf-8")
    if args.report:
        report = "".join(f"{name}: {len(chars)}\n{''.join(sorted(chars))}\n" for _, name, chars, _ in cut_fonts)
        pathlib.Path(args.report).write_text(report, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
