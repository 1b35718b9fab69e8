/*
 * Implements the game's services by forwarding each request to a function on the page's
 * Module.page object. The EM_ASYNC_JS calls suspend the module until the page's promise settles.
 * The EM_JS calls return at once. Strings coming back from the page are written into buffers the
 * JavaScript side allocates with _malloc, and taken() copies each one into a std::string and frees
 * it.
 */
#include "web/binding/web_services.h"

#include <emscripten.h>

#include <cstdlib>

#include "view/design.h"

namespace nemoka::web {

namespace {

// Each call hands the page's own object (Module.page) what the rules asked for.
EM_JS(void, page_play_sound, (const char* name), { Module.page.playSound(UTF8ToString(name)); });

// The page's answer is reduced to 1 or 0. show_commentary_modal treats 1 as the button having been
// pressed and 0 as the window having been closed another way.
EM_ASYNC_JS(int, page_commentary, (), { return (await Module.page.showCommentary()) ? 1 : 0; });

EM_ASYNC_JS(void, page_record_table, (), { await Module.page.showRecordTable(); });

// The buffer is sized lengthBytesUTF8 + 1 so that the terminating NUL fits. The caller owns it and
// must free it, which taken() does.
EM_ASYNC_JS(char*, page_input_box, (const char* prompt, const char* title), {
  const text = await Module.page.inputBox(UTF8ToString(prompt), UTF8ToString(title));
  const size = lengthBytesUTF8(text) + 1;
  const at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});

EM_ASYNC_JS(int, page_ask_quit, (const char* title, const char* question), {
  return (await Module.page.askQuit(UTF8ToString(title), UTF8ToString(question))) ? 1 : 0;
});

EM_ASYNC_JS(void, page_message, (const char* title, const char* text, int error), {
  await Module.page.message(UTF8ToString(title), UTF8ToString(text), error !== 0);
});

EM_JS(void, page_end_program, (), { Module.page.endProgram(); });

EM_JS(char*, page_today, (), {
  const text = Module.page.today();
  const size = lengthBytesUTF8(text) + 1;
  const at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});

// A null pointer gives an empty string. The text is copied before the buffer is freed, so the
// result never points into freed memory.
std::string taken(char* text) {
  std::string copy = text ? text : "";
  std::free(text);
  return copy;
}

}  // namespace

WebServices::WebServices(std::uint64_t seed) : random_(seed) {}

void WebServices::play_sound(const std::string& name) { page_play_sound(name.c_str()); }

ModalClose WebServices::show_commentary_modal() {
  return page_commentary() ? ModalClose::Button : ModalClose::CloseBox;
}

void WebServices::show_record_table_modal() {
  page_record_table();
}

std::string WebServices::input_box(const std::string& prompt, const std::string& title) {
  return taken(page_input_box(prompt.c_str(), title.c_str()));
}

bool WebServices::ask_quit() {
  // Any truthy answer from the page becomes true.
  return page_ask_quit(view::kMessageTitle, view::kQuitQuestion) != 0;
}

void WebServices::show_close_message() {
  page_message(view::kMessageTitle, view::kCloseMessage, 0);
}

void WebServices::show_error(const std::string& text) {
  // The flag is passed as 1 here and as 0 in show_close_message. The page receives it as true or
  // false through `error !== 0`.
  page_message(view::kMessageTitle, text.c_str(), 1);
}

void WebServices::end_program() { page_end_program(); }

std::string WebServices::today_short_date() { return taken(page_today()); }

}  // namespace nemoka::web
