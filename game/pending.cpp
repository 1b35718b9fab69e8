// Temporary empty bodies so the library links while the procedures are written.
#include "game/form1.h"
#include "game/side_windows.h"

namespace nemoka {

// Only binds the five references; every control keeps its default member values.
Form1::Form1(Globals& g_, Services& svc_, Form2Model& form2_, Form3Model& form3_,
             Form4Model& form4_)
    : g(g_), svc(svc_), form2(form2_), form3(form3_), form4(form4_) {}
// Loads nothing and returns an empty string, the result that means no error.
std::string Form1::Form_Load(const std::string&, float) { return {}; }
void Form1::Layout_Form1(int) {}
// Each handler and procedure defined from here on returns at once and leaves the form's state
// unchanged.
void Form1::Cmd1_Click() {}
void Form1::Cmd2_Click() {}
void Form1::Cmd3_Click() {}
void Form1::Pic2_MouseDown(int, int) {}
void Form1::Pic1_MouseDown(int) {}
void Form1::Timer1_Timer() {}
void Form1::Timer2_Timer() {}
void Form1::Timer3_Timer() {}
void Form1::Opt1_Click() {}
void Form1::Opt2_Click() {}
void Form1::Option3_Click() {}
void Form1::mnuSyokyu_Click() {}
void Form1::mnuChukyu_Click() {}
void Form1::mnuJoukyu_Click() {}
void Form1::mnuStart_Click() {}
void Form1::mnuRank_Click() {}
void Form1::mnuJukugo_Click() {}
void Form1::mnuEnd_Click() {}
void Form1::Form_Unload() {}
void Form1::Ini() {}
void Form1::Hajime() {}
void Form1::Monsakusei() {}
void Form1::Derumon() {}
void Form1::Lgamenint() {}
void Form1::Haikei() {}
void Form1::Check() {}
void Form1::Hantei() {}
void Form1::Clear() {}
void Form1::Owari() {}
void Form1::Chuto() {}
void Form1::Ending() {}
void Form1::Rank() {}
void Form1::Rankgai() {}
void Form1::CRT() {}
void Form1::Load_score() {}
// Reports success without writing any record file.
bool Form1::Save_score() { return true; }

// The side-window functions likewise leave their models and the services untouched.
void Mes(const Globals&, Services&, Form4Model&) {}
void Crt1(const Globals&, Form3Model&) {}
void Text1_Change(const Globals&, Form3Model&) {}
void List1_Click(const Globals&, Form3Model&, const std::string&) {}
void Form3_Cmd1_Click(const Globals&, Form3Model&) {}

}  // namespace nemoka
