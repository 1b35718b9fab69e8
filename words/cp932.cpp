/*
 * Converts between CP932 and UTF-8 with iconv, keeping one cached converter per direction in each
 * thread. convert() runs iconv in a loop and grows the output buffer whenever it fills. On success
 * it returns the whole text; otherwise it returns the byte offset where conversion stopped.
 */
#include "words/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace nemoka {

namespace {

// One converter per direction, opened once: opening is far dearer than converting a line.
class Converter {
 public:
  // iconv_open signals failure with (iconv_t)-1, which valid() checks for. The destructor closes
  // only a descriptor that really opened.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() {
    // A call with null input resets the shift state, so a conversion that stopped part-way does
    // not affect the next one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return cd_;
  }

 private:
  iconv_t cd_;
};

Converted convert(Converter& converter, std::string_view in) {
  Converted result;
  if (!converter.valid()) return result;  // no such converter: an error
  iconv_t cd = converter.get();

  // Starting size example: 10 input bytes give 10 * 3 / 2 + 16 = 31 bytes. If that is not enough,
  // iconv reports E2BIG and the size doubles.
  std::string out(in.size() * 3 / 2 + 16, '\0');
  char* in_ptr = const_cast<char*>(in.data());
  std::size_t in_left = in.size();
  std::size_t out_used = 0;
  bool ok = true;
  while (in_left > 0) {
    char* out_ptr = out.data() + out_used;
    std::size_t out_left = out.size() - out_used;
    std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    // iconv moves the pointers past whatever it converted even when it fails, so the used count is
    // taken after every call.
    out_used = out.size() - out_left;
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    ok = false;  // EILSEQ or EINVAL (a truncated sequence at the end)
    break;
  }
  if (ok) {  // flush any shift state
    char* out_ptr = out.data() + out_used;
    std::size_t out_left = out.size() - out_used;
    iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    out_used = out.size() - out_left;
  }
  result.ok = ok;
  if (ok) {
    out.resize(out_used);
    result.text = std::move(out);
  } else {
    // iconv has already consumed the good bytes, so this offset points at the first bad or
    // truncated sequence.
    result.error_at = in.size() - in_left;
  }
  return result;
}

}  // namespace

Converted cp932_to_utf8(std::string_view cp932_bytes) {
  // Each thread opens its own converter on its first call. This matters because a descriptor
  // carries conversion state between calls.
  thread_local Converter to_utf8("UTF-8", "CP932");
  return convert(to_utf8, cp932_bytes);
}

Converted utf8_to_cp932(std::string_view utf8_text) {
  thread_local Converter to_cp932("CP932", "UTF-8");
  return convert(to_cp932, utf8_text);
}

// Empty input counts as encodable, because the conversion loop never runs and the result is ok.
bool cp932_encodable(std::string_view utf8_char) { return utf8_to_cp932(utf8_char).ok; }

}  // namespace nemoka
