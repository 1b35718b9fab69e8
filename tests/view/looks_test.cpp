// The looks both front ends apply: the model resolved against the design table.
#include <gtest/gtest.h>

#include "view/applied.h"
#include "view/looks.h"

namespace nemoka::view {
namespace {

// caption_text turns each CR, CRLF pair and lone LF into one LF, a trailing CR included, so "末尾\r"
// ends in a single "\n".
TEST(Looks, CaptionLineBreaksBecomeLineFeeds) {
  EXPECT_EQ(caption_text("一\r二\r\n三\n四"), "一\n二\n三\n四");
  EXPECT_EQ(caption_text("末尾\r"), "末尾\n");
}

TEST(Looks, ModelValuesWinOverTheDesignAndPlacesScaleWithDensity) {
  Control lbl4;
  lbl4.caption = "あと 9秒";
  lbl4.fore_colour = 9;  // light blue
  lbl4.font_size = 30;
  lbl4.left = 300;
  lbl4.top = 150;
  // TwipScale{15, 15} is 15 twips a pixel: 300 / 15 gives left 20 and 150 / 15 gives top 10.
  const Look at96 = label_look(4, lbl4, TwipScale{15, 15});
  EXPECT_EQ(at96.text, "あと 9秒");
  EXPECT_EQ(at96.text_colour, (Rgb{0, 0, 255}));
  EXPECT_DOUBLE_EQ(at96.points, 30);
  EXPECT_EQ(at96.place.left, 20);
  EXPECT_EQ(at96.place.top, 10);
  // At 8 twips a pixel 300 / 8 is 37.5, and the expected 38 shows the half is rounded up, not cut
  // off.
  const Look at192 = label_look(4, lbl4, TwipScale{8, 8});  // 1440 / 192 dpi ≈ 7.5
  EXPECT_EQ(at192.place.left, 38);

  // A default Control sets nothing, so colour and size both come from the design table for label
  // 4.
  const Look designed = label_look(4, Control{}, TwipScale{});
  EXPECT_EQ(designed.text_colour, kRed);
  EXPECT_DOUBLE_EQ(designed.points, 20.25);
}

TEST(Looks, UnplacedControlsStandWhereTheDesignPutsThem) {
  // At the default scale the design's 3480 twips give 3480 / 15 = 232 pixels, the same 15 twips a
  // pixel as above.
  EXPECT_EQ(label_look(6, Control{}, TwipScale{}).place.left, 232);  // 3480 twips
  EXPECT_EQ(label_look(5, Control{}, TwipScale{}).place.left, 0);

  const Look third = option_look(2, Control{}, 200, TwipScale{});
  EXPECT_EQ(third.text, " 上　級");
  EXPECT_EQ(third.place, (PixelRect{32, 88, 164, 25}));
  Control placed;
  placed.width = 900;
  placed.height = 300;
  // The placed option's 900 by 300 twips give 60 by 20 pixels at 15 twips a pixel.
  EXPECT_EQ(option_look(0, placed, 200, TwipScale{}).place, (PixelRect{0, 0, 60, 20}));
}

TEST(Looks, ButtonsKeepTheirDesignedCaptionUntilTheModelSetsOne) {
  Control cmd1;
  EXPECT_EQ(button_look(1, cmd1, TwipScale{}).text, "スタート");
  cmd1.caption = "次の面へ";
  cmd1.fill_colour = 12;
  const Look look = button_look(1, cmd1, TwipScale{});
  EXPECT_EQ(look.text, "次の面へ");
  EXPECT_EQ(look.background, (Rgb{255, 0, 0}));
}

TEST(Looks, AnEmptyTimeBarFillIsHidden) {
  Control fill;
  fill.width = 0;
  // Only the width decides here: 0 hides the fill, 150 shows it, and shape 1 with nothing set
  // stays visible.
  EXPECT_FALSE(shape_look(2, fill, TwipScale{}).visible);
  fill.width = 150;
  EXPECT_TRUE(shape_look(2, fill, TwipScale{}).visible);
  EXPECT_TRUE(shape_look(1, Control{}, TwipScale{}).visible);
}

TEST(Looks, SpokenCaptionsLoseTheAccessMarkAndTheBlanksBetweenJapaneseCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"ゲ ー ム 　&G　", "ゲーム G"},
      {"　成 績 一 覧  &S　　　", "成績一覧 S"},
      {"初　級 &F", "初級 F"},
      {"やめる", "やめる"},
      {"熟 語 帳 　&N", "熟語帳 N"},
      {"苦手な熟語を多めに出す &P", "苦手な熟語を多めに出す P"},
      {"R&&D\tノート", "R&D ノート"},
      {"  ", ""},
      {"&", ""},
  };
  // As the cases show, a single & goes, && becomes one &, a tab becomes a blank, blanks between
  // Japanese characters go, those before the access letter become one, and blanks alone or a lone
  // & give "".
  for (const auto& [caption, spoken] : cases) EXPECT_EQ(spoken_caption(caption), spoken) << caption;
}

TEST(Looks, AnOpenedMenuIsToldByItsNameAndItsEntries) {
  EXPECT_EQ(menu_opened_line("ゲ ー ム 　&G　", {"初　級 &F", "中　級 &M", "やめる"}),
            "ゲーム G メニュー　初級 F、中級 M、やめる");
  EXPECT_EQ(menu_opened_line("記 録 &K", {}), "記録 K メニュー");
}

// changed compares a control with what it last recorded for that address: first sight and any edit
// give true, a repeat gives false, and reset forgets every control.
TEST(AppliedControls, ReportsOnlyWhatChangedSinceTheLastSync) {
  AppliedControls applied;
  Control a, b;
  EXPECT_TRUE(applied.changed(&a, a));
  EXPECT_TRUE(applied.changed(&b, b));
  EXPECT_FALSE(applied.changed(&a, a));
  a.caption = "x";
  EXPECT_TRUE(applied.changed(&a, a));
  EXPECT_FALSE(applied.changed(&a, a));
  applied.reset();
  EXPECT_TRUE(applied.changed(&a, a));
}

}  // namespace
}  // namespace nemoka::view
