#!/usr/bin/env python3
"""Checks the idiom sources in data/src/words-*.txt before the word files are built.

Each line is `idiom,（reading）...`. Fails (exit 1) on a count outside 340..351,
an idiom that is not four kanji, a duplicate, two idioms made of the same four
kanji in another order, a missing idiom that the game shows by itself, or a word
spelt otherwise than the one way the meanings spell it (SPELLINGS).
Prints where each of those idioms sits in the list.
"""
import glob
import os
import re
import sys
from collections import Counter

MIN_COUNT, MAX_COUNT = 340, 351

# Shown by the game itself: the number idioms of the board background.
NUMBER_IDIOMS = [
    "一期一会", "一喜一憂", "一蓮托生", "一日千秋", "一念発起", "一目瞭然",
    "一石二鳥", "二束三文", "三寒四温", "再三再四", "朝三暮四", "三日坊主",
    "三日天下", "四苦八苦", "四面楚歌", "五風十雨", "五里霧中", "五臓六腑",
    "七転八倒", "八方美人",
]
# Quoted in the remarks of the commentary window.
COMMENTARY_IDIOMS = [
    "一念発起", "大器晩成", "臥薪嘗胆", "初志貫徹", "才気煥発", "意志薄弱",
    "誇大妄想", "一気呵成", "意気消沈", "前人未踏", "電光石火", "心機一転",
    "四苦八苦", "千載一遇", "臨機応変", "悪口雑言", "時期尚早", "被害妄想",
    "一心不乱", "優柔不断", "悪戦苦闘", "暗中模索", "試行錯誤", "危機一髪",
    "一喜一憂", "一刀両断", "得意満面", "温故知新", "順風満帆", "百戦錬磨",
    "快刀乱麻", "外交辞令", "油断大敵",
]
# The ending's headline and the idiom on the splash logo.
OTHER_IDIOMS = ["満願成就", "虎視眈眈"]


# The meanings are read one after another in the meaning window, so each word is spelt one
# way throughout. Each rule: the spelling the meanings use, a pattern that finds the other
# spellings, and the idioms whose meaning keeps another spelling where it reads the idiom's
# own kanji (idiom -> that phrase). Where kana and kanji stand for two uses of a word (こと,
# とき, もの, いう), the pattern finds only the use that has its spelling fixed.
KANJI = "一-龥々"
SPELLINGS = [
    ("振る舞う", r"ふるま|振舞", {}),
    ("誰", r"(?<![ぁ-ん])だれ", {}),
    ("よい", r"[良善](?=[いくかけさ])|(?<=[のがでて])いい(?=[よかとの])",
     {"良妻賢母": "良い妻", "勧善懲悪": "善い行い"}),
    ("善し悪し", r"良し悪し|よしあし", {}),
    ("あること", rf"ある事(?![{KANJI}])", {}),
    ("とき (when)", r"(?<=[るたいうくすつぬむぶぐだきな])時(?=[はこにもの、])", {}),
    ("もの (thing)", rf"(?<![{KANJI}])(?<!食べ|化け|我が)物(?![{KANJI}])", {}),
    ("ところ", rf"(?<![{KANJI}か])所(?![{KANJI}])", {}),
    ("いう (refer to, be called)", r"(について|とも)言[いう]", {}),
    ("言いがかり", r"いいがかり", {}),
    ("まったく", r"全く", {}),
    ("指す", r"をさ[しす]", {}),
    ("込む, 込める", r"[いきしちにみりびえけ]こ[まみむめん]|をこめ", {}),
    ("持つ (をもって stays)", r"をもつ|をもち(?!い)|をもた(?!ら)", {}),
    ("上げる", r"あげ[らりるれろてたま]", {}),
    ("替える", r"(入れ|移し)かえ", {}),
    ("慌てる", r"あわて", {}),
    ("外れる", r"はずれ", {}),
    ("巡る (をめぐって stays)", r"(?<!を)めぐ[らりるれろっ]", {}),
    ("利く", r"(融通[がの]|機転を|気の)き[かきくけい]", {}),
    ("切る", r"(煮え|澄み|出し|言い|使い|張り)き[らりるれろっ]", {}),
    ("渡る", r"(?<=[みきれ])わた[らりるれろっ]", {}),
    ("厳しい", r"きびし", {}),
    ("素早い", r"すばや", {}),
    ("すぐれる", r"優れ", {}),
    ("貫く", r"つらぬ", {}),
    ("追い詰める", r"追いつめ", {}),
    ("普通", r"ふつう", {}),
    ("もと", rf"(?<![{KANJI}])元(?=[のはにで])", {}),
    ("ともに", rf"(?<![{KANJI}])共に", {}),
    ("ほか", rf"(?<![{KANJI}])他(?![{KANJI}])", {}),
    ("一人", r"ひとり(?!ぼっち)", {}),
    ("ひと息", r"一息", {}),
    ("初め (初めから終わりまで)", r"始めから", {}),
    ("後 (あと)", r"あと", {}),
    ("のち", r"(?<=[は、])後に(?!も)", {}),
    ("できる", r"出来(?!事)", {}),
    ("わかる", r"分か[らりるっ]|判[らりるっ]", {}),
    ("など", rf"(?<![{KANJI}])等(?![{KANJI}])", {}),
    ("ほど", rf"(?<![{KANJI}])程(?![{KANJI}])", {}),
    ("たとえ", r"例え|喩え|譬え", {}),
    ("行う", r"おこな", {}),
    ("すべて", r"全て", {}),
    ("さまざま", r"様々", {}),
]


def required_idioms():
    seen = []
    for idiom in NUMBER_IDIOMS + COMMENTARY_IDIOMS + OTHER_IDIOMS:
        if idiom not in seen:
            seen.append(idiom)
    return seen


def is_kanji(ch):
    code = ord(ch)
    return (ch == "々"
            or 0x4E00 <= code <= 0x9FFF      # CJK Unified Ideographs
            or 0x3400 <= code <= 0x4DBF      # Extension A
            or 0xF900 <= code <= 0xFAFF)     # Compatibility Ideographs


def read_sources(src_dir):
    """Returns [(idiom, file name, line number)] in list order."""
    entries = []
    for path in sorted(glob.glob(os.path.join(src_dir, "words-*.txt"))):
        with open(path, encoding="utf-8", newline="") as f:
            for number, line in enumerate(f, 1):
                line = line.rstrip("\n")
                entries.append((line.split(",", 1)[0], os.path.basename(path), number, line))
    return entries


def check(entries):
    """Returns the list of problems found; empty when the sources are sound."""
    problems = []
    if not MIN_COUNT <= len(entries) <= MAX_COUNT:
        problems.append(f"{len(entries)} idioms; need {MIN_COUNT} to {MAX_COUNT}")

    for index, (idiom, name, number, line) in enumerate(entries):
        where = f"{name}:{number} (entry {index})"
        if "\r" in line:
            problems.append(f"{where}: CR in line; sources use LF line ends")
        if "," not in line or not line.split(",", 1)[1].startswith("（"):
            problems.append(f"{where}: no comma and bracketed reading after the idiom")
        if len(idiom) != 4 or not all(is_kanji(ch) for ch in idiom):
            problems.append(f"{where}: {idiom!r} is not four kanji")

    counts = Counter(idiom for idiom, *_ in entries)
    for idiom, count in counts.items():
        if count > 1:
            problems.append(f"{idiom} appears {count} times")

    by_letters = {}
    for index, (idiom, *_ ) in enumerate(entries):
        if counts[idiom] > 1:
            continue
        by_letters.setdefault("".join(sorted(idiom)), []).append((index, idiom))
    for group in by_letters.values():
        if len(group) > 1:
            problems.append("anagrams: " + ", ".join(f"{w} (entry {i})" for i, w in group))

    positions = {idiom: index for index, (idiom, *_ ) in reversed(list(enumerate(entries)))}
    for idiom in required_idioms():
        if idiom not in positions:
            problems.append(f"required idiom {idiom} is missing")
    return problems + spelling_problems(entries)


def spelling_problems(entries):
    """Each word found in a spelling other than the one of SPELLINGS."""
    problems = []
    for index, (idiom, name, number, line) in enumerate(entries):
        meaning = line.split(",", 1)[1] if "," in line else ""
        # The reading is kana only and would match kana patterns: look past it.
        text = meaning[meaning.find("）") + 1:]
        for use, pattern, keep in SPELLINGS:
            kept = []
            if idiom in keep:
                kept = [(m.start(), m.end()) for m in re.finditer(re.escape(keep[idiom]), text)]
            for m in re.finditer(pattern, text):
                if any(start <= m.start() and m.end() <= end for start, end in kept):
                    continue
                around = text[max(0, m.start() - 6):m.end() + 6]
                problems.append(f"{name}:{number} (entry {index}) {idiom}: 「{m.group()}」 in "
                                f"「…{around}…」; the meanings write {use}")
    return problems


def stage_note(index, total):
    """Which stages can set entry `index` of a list of `total` idioms."""
    ranges = [(1, 1, 40), (2, 35, 84), (3, 80, 129), (4, 120, 169), (5, 170, 229),
              (6, 200, 259), (7, 200, total - 2), (8, 1, total - 1)]
    stages = [str(s) for s, lo, hi in ranges if lo <= index <= hi]
    return "stages " + ",".join(stages) if stages else "never set"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    src_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "src")
    entries = read_sources(src_dir)
    positions = {}
    for index, (idiom, *_ ) in enumerate(entries):
        positions.setdefault(idiom, index)

    print(f"{len(entries)} idioms in {src_dir}")
    for label, group in (("number table", NUMBER_IDIOMS),
                         ("commentary", COMMENTARY_IDIOMS),
                         ("ending/logo", OTHER_IDIOMS)):
        print(f"-- {label}")
        for idiom in dict.fromkeys(group):
            if idiom in positions:
                index = positions[idiom]
                print(f"  {idiom} {index:3d}  {stage_note(index, len(entries))}")
            else:
                print(f"  {idiom} MISSING")

    problems = check(entries)
    for problem in problems:
        print("ERROR: " + problem, file=sys.stderr)
    if problems:
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
