// The meaning window: typed and list lookups and the meaning text.
#include "game/side_windows.h"
#include "words/text.h"

namespace nemoka {

namespace {
// The meanings were written for this game; the credit lines say so.
constexpr const char* kCreditLine = "  熟語の意味は、ネモカⅢのために書き下ろしたものです。 ";
constexpr const char* kPublisherLine = "  （ネモカⅢ 制作チーム）";
}  // namespace

void Crt1(const Globals& g, Form3Model& form3) {
  const std::string& m = g.words.meaning(form3.Meaning_no);
  const std::string stop = "。";
  const std::size_t at = m.find(stop);
  std::string first, second;
  if (at == std::string::npos) {
    second = m;
  } else {
    first = m.substr(0, at + stop.size());
    second = m.substr(at + stop.size());
  }
  form3.Text2 = first + "\r\n" + second + "\r\n" + kCreditLine + "\r\n" + kPublisherLine;
}

void Text1_Change(const Globals& g, Form3Model& form3) {
  if (utf8_length(form3.Text1) != 4) return;
  bool found = false;
  for (int i = 0; i < g.words.Idiom_total; ++i)
    if (g.words.idiom(i) == form3.Text1) {
      form3.Meaning_no = static_cast<std::int16_t>(i);
      Crt1(g, form3);
      found = true;
    }
  if (!found) form3.Text2 = "こんな熟語は、見当たりません。";
}

void List1_Click(const Globals& g, Form3Model& form3, const std::string& item) {
  for (int i = 0; i < g.words.Idiom_total; ++i)
    if (g.words.idiom(i) == item) {
      form3.Meaning_no = static_cast<std::int16_t>(i);
      Crt1(g, form3);
    }
}

void Form3_Cmd1_Click(const Globals& g, Form3Model& form3) {
  form3.Text1.clear();
  Text1_Change(g, form3);  // setting the text is a change like any other
  form3.Text2.clear();
  form3.visible = false;
}

}  // namespace nemoka
