#!/usr/bin/python3
"""Tests of the site's build tools: which characters each face gets, the check that a face has
them all, and the service worker's list and cache name."""

import contextlib
import io
import json
import pathlib
import re
import shutil
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_sw  # noqa: E402
import subset_fonts  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

FONTS = {
    "--gothic": "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "--pgothic": "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "--pmincho": "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf",
    "--licence": "/usr/share/doc/fonts-ipafont-gothic/copyright",
}


class LiteralsTest(unittest.TestCase):
    SOURCE = r'''
// 注釈 "in a comment"
/* ブロック "too" */
const char* a = "文字";
auto b = R"x(生の"引用")x";
char c = '"';
int n = 1'000'000;
std::string d = "逃\"げ\u3042";
void f() { Pic1.Print("盤" + g("引数(") + ")上"); Lbl1.caption = "ラベル"; }
// Pic1.Print("注")
'''

    def setUp(self):
        self.file = tempfile.NamedTemporaryFile("w", suffix=".cpp", encoding="utf-8", delete=False)
        self.file.write(self.SOURCE)
        self.file.close()
        self.addCleanup(pathlib.Path(self.file.name).unlink)

    def test_string_literals_only(self):
        text = subset_fonts.cpp_literals(self.file.name)
        for shown in ("文字", '生の"引用"', '逃"げあ', "盤", "引数(", ")上", "ラベル"):
            self.assertIn(shown, text)
        for hidden in ("注", "ブ", "in a comment", "000"):
            self.assertNotIn(hidden, text)

    def test_board_print_arguments(self):
        # Parentheses inside a literal do not end the call; a call in a comment is no call.
        self.assertEqual(subset_fonts.board_literals(self.file.name), "盤引数()上")


class CutTest(unittest.TestCase):
    def setUp(self):
        for path in FONTS.values():
            if not pathlib.Path(path).exists():
                self.skipTest(f"{path} not installed")
        self.dir = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.dir)
        d = self.dir
        (d / "idioms.txt").write_bytes("四字熟語\r\n一期一会\r\n".encode("cp932"))
        (d / "meanings.txt").write_bytes("四字熟語,（よじじゅくご）漢字四つの味わい。Ⅲ\r\n".encode("cp932"))
        (d / "help.hlp").write_text('<style>p { font-family: "鬱"; }</style><p>助けの&amp;頁</p>', encoding="utf-8")
        (d / "rules.cpp").write_text('void f() { Pic1.Print("題名"); x = "伝言"; }\n', encoding="utf-8")
        (d / "page.js").write_text("label.textContent = '画面';\n", encoding="utf-8")

    def run_tool(self, *extra):
        d = self.dir
        argv = ["subset_fonts.py", "--out", str(d / "fonts"), "--idioms", str(d / "idioms.txt"),
                "--meanings", str(d / "meanings.txt"), "--help-file", str(d / "help.hlp"),
                "--sources", str(d / "rules.cpp"), "--page", str(d / "page.js"), *extra]
        for option, path in FONTS.items():
            argv += [option, path]
        out, err = io.StringIO(), io.StringIO()
        with mock.patch.object(sys, "argv", argv), contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = subset_fonts.main()
        return code, err.getvalue()

    def cmap(self, name):
        return {chr(c) for c in TTFont(self.dir / "fonts" / f"{name}.woff2").getBestCmap()}

    def test_each_face_gets_what_it_draws(self):
        code, err = self.run_tool()
        self.assertEqual(code, 0, err)
        gothic, pgothic, pmincho = self.cmap("gothic"), self.cmap("pgothic"), self.cmap("pmincho")
        table = [
            # character, where it comes from, in gothic, in pgothic, in pmincho
            ("期", "an idiom", True, True, True),
            ("伝", "a literal", True, True, False),
            ("題", "the board's print", True, True, True),
            ("画", "the page", True, True, False),
            ("味", "a meaning", False, True, False),
            ("Ⅲ", "a meaning (beyond Shift_JIS)", False, True, False),
            ("助", "the help's text", False, True, False),
            ("鬱", "the help's style sheet", False, False, False),
            ("Ｚ", "the full-width forms", True, True, True),
            ("~", "ASCII", True, True, True),
        ]
        for c, origin, *expected in table:
            with self.subTest(character=c, origin=origin):
                self.assertEqual([c in gothic, c in pgothic, c in pmincho], expected)
        for name in ("gothic", "pgothic", "pmincho"):
            names = {str(n) for n in TTFont(self.dir / "fonts" / f"{name}.woff2")["name"].names if n.nameID in (1, 3, 4, 6)}
            self.assertFalse([n for n in names if "IPA" in n], f"{name}: the original's name kept: {names}")
        # A line as tall as the desktop's, whichever table of heights a browser reads.
        for name, source in (("gothic", "--gothic"), ("pgothic", "--pgothic"), ("pmincho", "--pmincho")):
            with self.subTest(face=name):
                cut, original = TTFont(self.dir / "fonts" / f"{name}.woff2"), TTFont(FONTS[source])
                windows = (original["OS/2"].usWinAscent, original["OS/2"].usWinDescent)
                self.assertGreater(windows[1], -original["hhea"].descent)  # the fault this mends
                self.assertEqual((cut["hhea"].ascent, -cut["hhea"].descent, cut["hhea"].lineGap), windows + (0,))
                os2 = cut["OS/2"]
                self.assertEqual((os2.sTypoAscender, -os2.sTypoDescender, os2.sTypoLineGap), windows + (0,))
                self.assertEqual((os2.usWinAscent, os2.usWinDescent), windows)
        css = (self.dir / "fonts" / "fonts.css").read_text(encoding="utf-8")
        self.assertEqual(re.findall(r'font-family: "([^"]+)"; src: url\("([^"]+)"\)', css),
                         [("ＭＳ ゴシック", "gothic.woff2"), ("ＭＳ Ｐゴシック", "pgothic.woff2"), ("ＭＳ Ｐ明朝", "pmincho.woff2")])
        self.assertIn("IPA", (self.dir / "fonts" / "LICENSE.txt").read_text(encoding="utf-8"))

    def test_missing_character_fails_naming_it(self):
        (self.dir / "page.js").write_text("label.textContent = '\U0001F600';\n", encoding="utf-8")
        code, err = self.run_tool()
        self.assertEqual(code, 1)
        self.assertIn("U+1F600", err)
        self.assertIn("page.js", err)
        self.assertFalse((self.dir / "fonts").exists(), "nothing is written when a face lacks a character")


class WorkerTest(unittest.TestCase):
    def setUp(self):
        self.site = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.site)
        self.template = self.site / ".sw.js.in"  # hidden: not a file of the site
        self.template.write_text(
            pathlib.Path(__file__).resolve().parents[2].joinpath("web/offline/sw.js.in").read_text(encoding="utf-8"))
        for name, data in {"index.html": b"<p>", "data/ネモカ.txt": b"x", "data/a@2x.png": b"p",
                           ".hidden": b"h", "sw.js": b"old"}.items():
            (self.site / name).parent.mkdir(parents=True, exist_ok=True)
            (self.site / name).write_bytes(data)

    def make(self):
        with mock.patch.object(sys, "argv", ["make_sw.py", "--site", str(self.site), "--template", str(self.template)]), \
                contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(make_sw.main(), 0)
        text = (self.site / "sw.js").read_text(encoding="utf-8")
        files = json.loads(re.search(r"const FILES = (\[.*?\]);", text, re.S).group(1))
        cache = re.search(r"const CACHE = `\$\{PREFIX\}([0-9a-f]+)`;", text).group(1)
        return files, cache

    def test_lists_every_file_as_the_browser_spells_it(self):
        files, _ = self.make()
        # A browser percent-encodes the kana of a path and keeps "@".
        self.assertEqual(files, ["data/a@2x.png", "data/%E3%83%8D%E3%83%A2%E3%82%AB.txt", "index.html"])

    def test_cache_name_follows_the_contents(self):
        _, first = self.make()
        _, again = self.make()
        self.assertEqual(first, again)
        (self.site / "data" / "a@2x.png").write_bytes(b"q")
        _, changed = self.make()
        self.assertNotEqual(first, changed)


if __name__ == "__main__":
    unittest.main()
