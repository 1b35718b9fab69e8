#pragma once
// The models of the record table (Form2), meaning (Form3) and commentary (Form4) windows,
// and the rules that fill them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/screen_model.h"
#include "game/services.h"

namespace nemoka {

// The record table window "成績表"; its Pic1 measures in twips.
struct Form2Model {
  bool visible = false;
  Surface Pic1;
};

// The meaning window "熟語の意味".
struct Form3Model {
  bool visible = false;
  int openings = 0;           // grows each time the window is opened: it comes to the front
  Control Lbl1;               // the prompt
  std::string Text1;          // the idiom typed (at most 4 characters)
  std::string Text2;          // the meaning shown; lines end in CR LF
  std::vector<std::string> List1;
  std::int16_t Meaning_no = 0;
};

// The commentary window "情報".
struct Form4Model {
  bool visible = false;
  std::string picture;  // App_dir + "cut11.jpg" or "cut22.jpg"
  Control Lbl1;         // the remark
  // What its button does, for a screen reader, when that is more than closing it: "" or
  // kQuitButtonHelp.
  std::string button_help;
};

// The quit commentary's button ends the program; a screen reader says so.
inline constexpr const char* kQuitButtonHelp =
    "押すとネモカⅢを終了します（やめたこの回は記録されません）。Escで閉じると名前の入力と成績表へ進みます。";

// Chooses the picture and the remark for Msg_reason, Msg_stage, Dora_taken, Msg_time_left.
void Mes(const Globals& g, Services& svc, Form4Model& form4);

// Shows Meaning_list(Meaning_no) in Text2: split at the first "。", then the credit lines.
void Crt1(const Globals& g, Form3Model& form3);

// A change of Text1: looks the text up when it has exactly four characters.
void Text1_Change(const Globals& g, Form3Model& form3);

// A click on an item of List1.
void List1_Click(const Globals& g, Form3Model& form3, const std::string& item);

// The button "終わり": empties Text1, then Text2, and hides the window.
void Form3_Cmd1_Click(const Globals& g, Form3Model& form3);

}  // namespace nemoka
