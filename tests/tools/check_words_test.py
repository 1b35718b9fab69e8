#!/usr/bin/env python3
"""The word checker's spelling rules on made-up meanings: a second spelling of a word is
refused with the idiom and the word named; the uses that keep their own spelling pass."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The checker is a script, not a package: import it from its folder.
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import check_words  # noqa: E402


def problems(idiom, meaning, reading="（よみ）"):
    return check_words.spelling_problems([(idiom, "words-000.txt", 1, f"{idiom},{reading}{meaning}")])


class SecondSpellingIsRefused(unittest.TestCase):
    CASES = [  # idiom, meaning, the spelling found, the spelling the message asks for
        ("八方美人", "だれからもよく思われようとする人。", "だれ", "誰"),
        ("自由自在", "思いのままにふるまうこと。", "ふるま", "振る舞う"),
        ("和洋折衷", "異なるものの良いところを取ること。", "良", "よい"),
        ("我田引水", "自分に都合のいいように話を進めること。", "いい", "よい"),
        ("油断大敵", "「勝っている時こそ油断大敵だ」のように使う。", "時", "とき"),
        ("自給自足", "生活に必要な物を自分でまかなうこと。", "物", "もの"),
        ("一騎当千", "能力や経験をもつ人のたとえ。", "をもつ", "持つ"),
        ("自業自得", "今は悪い結果について言う。", "について言う", "いう"),
        ("意気消沈", "すっかり沈みこむこと。", "みこむ", "込む"),
        ("冠婚葬祭", "「冠」は元服をさす。", "をさす", "指す"),
        ("三寒四温", "春先に使うのは、後に広まった用法。", "後に", "のち"),
        ("色即是空", "『般若心経』の言葉で、あとに「空即是色」が続く。", "あと", "後"),
    ]

    def test_each_rule_names_the_idiom_and_both_spellings(self):
        for idiom, meaning, found, use in self.CASES:
            with self.subTest(idiom=idiom, found=found):
                got = problems(idiom, meaning)
                self.assertEqual(len(got), 1, got)
                self.assertIn(f"{idiom}: 「{found}」", got[0])
                self.assertIn(f"the meanings write {use}", got[0])
                self.assertIn("words-000.txt:1", got[0])

    def test_a_kept_spelling_holds_only_where_it_reads_the_idioms_kanji(self):
        got = problems("良妻賢母", "夫にとっては良い妻であり、子にとっては良い母であること。")
        self.assertEqual(len(got), 1, got)
        self.assertIn("良い母", got[0])
        self.assertEqual(len(problems("八方美人", "良い妻と思われたい人。")), 1)


class OneSpellingPasses(unittest.TestCase):
    ALLOWED = [  # the chosen spelling, or a use of the word whose spelling is its own
        ("八方美人", "誰からもよく思われようとして振る舞う人。"),
        ("良妻賢母", "夫にとっては良い妻であること。"),
        ("勧善懲悪", "善い行いを勧め、悪い行いを懲らしめること。"),
        ("岡目八目", "物事の善し悪しを正しく判断できること。"),
        ("一期一会", "その時をこの上なく大切にすること。時と場合による。"),
        ("一刻千金", "楽しい時や大切な時が過ぎやすいのを惜しむ。"),
        ("誠心誠意", "真心をもって物事にあたること。"),
        ("魑魅魍魎", "山や川に住む化け物のこと。我が物顔に食べ物を取る。"),
        ("空前絶後", "「絶後」は後にも続くものがない意。"),
        ("議論百出", "校則をめぐって議論が出ること。"),
        ("言行一致", "口で言うことと行いが合うこと。"),
        ("天涯孤独", "身寄りが一人もなく、ひとりぼっちであること。"),
        ("首尾一貫", "初めから終わりまで筋が通ること。「首尾」は始めと終わり。"),
        ("一部始終", "一か所の出来事を、あることから話す。"),
    ]

    def test_allowed_meanings_pass(self):
        for idiom, meaning in self.ALLOWED:
            with self.subTest(idiom=idiom):
                self.assertEqual(problems(idiom, meaning), [])

    def test_the_reading_is_not_read_as_a_meaning(self):
        self.assertEqual(problems("後生大事", "ものを大切にすること。", reading="（だれあと）"), [])


if __name__ == "__main__":
    unittest.main()
