// The commentary window's picture and remark for the end of a stage.
#include <array>

#include "game/side_windows.h"
#include "words/text.h"

namespace nemoka {

namespace {

// Indexed by draw_k(svc, 6) - 1, so each of the six can come up.
constexpr std::array<const char*, 6> kQuitRemarks{
    "「一念発起」してまた、がんばりましょう。次回を期待しているわ",
    "「大器晩成」という言葉がありますよ。",
    "「臥薪嘗胆」の気持ちを忘れないでね。",
    "「初志貫徹」の精神を忘れたのかしら。",
    "「才気煥発」な貴方がここでやめる？",
    "貴方って「意志薄弱」な方ですね。",
};

// The below text is used when the last cleared stage is under threshold, otherwise the other text.
// Msg_stage 0, before any clear, always gets below.
struct TimeoutRemark {
  int threshold;
  const char* below;
  const char* otherwise;
};

constexpr std::array<TimeoutRemark, 9> kTimeoutRemarks{{
    {3, "自分の実力を「誇大妄想」してない？", "「一気呵成」にいかなくてわ。次回は頑張って！"},
    {3, "「意気消沈」しないでね。明日があるさ。明日がある。", "次回は「前人未踏」の記録をめざしてね。"},
    {4, "「電光石火」という言葉があります。次は急いでしましょうね。", "「心機一転」で次は頑張ろう！！"},
    {5, "時間に追われて「四苦八苦」でしたね。", "「千載一遇」のチャンスだったのに！惜しい！"},
    {4, "一つの言葉にこだわらず「臨機応変」にね。", "他人の「悪口雑言」に負けないで頑張ってね。"},
    {3, "全面クリアを考えるのは、「時期尚早」ね。", "時間が短いなんて言うのは「被害妄想」ですよ。"},
    {3, "「一心不乱」にしていたので、時間を忘れていたのね。", "「優柔不断」は、時間の浪費ですよ。"},
    {3, "あなたはきっと「大器晩成」型なのよ。", "「悪戦苦闘」という言葉が貴方にぴったりですね。"},
    {3, "まだまだ、「暗中模索」の状態ですね。", "「試行錯誤」こそが上達への道ですよ。"},
}};

// Rows 4 to 9 say the same whatever the stage.
constexpr std::array<const char*, 6> kClearRemarksLater{
    "まずは、「順風満帆」ですね。落ち着いてね！",
    "「百戦錬磨」の貴方だから簡単でしょう？",
    "「快刀乱麻」の解答でした？ね。・・",
    "貴方はなんて素敵なんでしょう！これ「外交辞令」！",
    "「油断大敵」です。次面は気合いを入れてね！",
    "「臨機応変」という言葉を贈ります。",
};

// For k 1 to 3 the remark depends on whether stage is under 3. For k 4 to 9 it reads
// kClearRemarksLater[k - 4], so k 9 takes index 5, the last.
std::string clear_remark(int k, int stage) {
  const bool early = stage < 3;
  switch (k) {
    case 1:
      return early ? "まだ始めです。「一喜一憂」しないで！これからよ。"
                   : "貴方は「才気煥発」な方だから楽勝でしょう。";
    case 2:
      return early ? "「一刀両断」ですね。しかし、まだ" + number_text(stage) + "面ですよ。"
                   : "「得意満面」の顔がいいわよ。";
    case 3:
      return early ? "「温故知新」は私の好きな言葉よ。全然関係なかったね。"
                   : "「一心不乱」な貴方の姿勢、素敵！！";
    default:
      return kClearRemarksLater[static_cast<std::size_t>(k - 4)];
  }
}

int draw_k(Services& svc, int n) {
  double r = svc.random();
  if (!(r >= 0.0)) r = 0.0;
  int k = static_cast<int>(r * n + 1);
  return k < 1 ? 1 : k > n ? n : k;
}

}  // namespace

void Mes(const Globals& g, Services& svc, Form4Model& form4) {
  // Quit and time-up show cut22.jpg and a clear shows cut11.jpg; a reason of 0 also falls below
  // kReasonCleared.
  form4.picture = g.App_dir + (g.Msg_reason < kReasonCleared ? "cut22.jpg" : "cut11.jpg");
  std::string text;
  switch (g.Msg_reason) {
    case kReasonQuit: {
      const int k = draw_k(svc, 6);
      text = std::string("中途終了です。") + kQuitRemarks[static_cast<std::size_t>(k - 1)];
      break;
    }
    case kReasonTimeUp: {
      const TimeoutRemark& row = kTimeoutRemarks[static_cast<std::size_t>(draw_k(svc, 9) - 1)];
      text = std::string("時間切れです。") + (g.Msg_stage < row.threshold ? row.below : row.otherwise);
      break;
    }
    case kReasonCleared: {
      // k is drawn before the dora and close-call checks, so a clear takes one random number even
      // when one of those decides the text.
      const int k = draw_k(svc, 9);
      const std::string head = number_text(g.Msg_stage) + "面クリア！\r";
      if (g.Dora_taken == 1)
        text = head + "すごい！ドラが取れたよ。";
      else if (g.Msg_time_left < 10)
        text = head + "「危機一髪」でセーフだったよ。残り時間" + number_text(g.Msg_time_left) +
               "秒しかなかったもん。";
      else
        text = head + clear_remark(k, g.Msg_stage);
      break;
    }
    // Any other reason leaves the caption empty.
    default:
      break;
  }
  form4.Lbl1.caption = text;
}

}  // namespace nemoka
