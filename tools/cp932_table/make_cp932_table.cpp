// Writes words/cp932_table.inc: glibc's CP932 converter, asked about every byte, every byte
// pair and every Unicode code point, as tables for the browser build (whose C library has no
// CP932). Run through tools/cp932_table/make_cp932_table.sh.
//
// The decoder it describes reads one byte, or a lead byte and one trail byte, and fails at the
// start of the first sequence it cannot read; the program checks that glibc behaves so and
// stops with a message if it does not, since the tables could not describe it then.
#include <gnu/libc-version.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "make_cp932_table: %s\n", what.c_str());
  std::exit(1);
}

std::string hex(std::uint32_t v, int digits = 4) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, v);
  return buffer;
}

struct Outcome {
  bool ok = false;
  bool incomplete = false;       // EINVAL: the input ended inside a sequence
  std::size_t error_at = 0;
  std::vector<std::uint32_t> code_points;  // decoding
  std::string bytes;                       // encoding
};

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) fail(std::string("no converter from ") + from + " to " + to);
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  Outcome run(const std::string& in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    Outcome out;
    char buffer[64];
    char* in_ptr = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    std::size_t rc = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
    out.ok = rc != static_cast<std::size_t>(-1);
    if (!out.ok) {
      if (errno != EILSEQ && errno != EINVAL) fail("unexpected iconv error " + std::to_string(errno));
      out.incomplete = errno == EINVAL;
      out.error_at = in.size() - in_left;
    }
    out.bytes.assign(buffer, sizeof buffer - out_left);
    return out;
  }

 private:
  iconv_t cd_;
};

std::vector<std::uint32_t> utf32(const std::string& bytes) {
  std::vector<std::uint32_t> v;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    std::uint32_t c = 0;
    for (int k = 3; k >= 0; --k) c = c << 8 | static_cast<unsigned char>(bytes[i + k]);
    v.push_back(c);
  }
  return v;
}

std::string utf32_bytes(std::uint32_t c) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[k] = static_cast<char>(c >> (8 * k) & 0xFF);
  return s;
}

constexpr std::uint16_t kNoChar = 0xFFFF;
constexpr std::uint16_t kLead = 0xFFFE;

}  // namespace

int main() {
  Iconv decoder("UTF-32LE", "CP932");
  Iconv encoder("CP932", "UTF-32LE");

  // Single bytes: a character, a lead byte (the input ends inside it), or nothing.
  std::uint16_t single[256];
  std::vector<int> leads;
  for (int b = 0; b < 256; ++b) {
    Outcome o = decoder.run(std::string(1, static_cast<char>(b)));
    if (o.ok) {
      auto cps = utf32(o.bytes);
      if (cps.size() != 1 || cps[0] >= kLead) fail("byte " + hex(b, 2) + " gives no single BMP character");
      single[b] = static_cast<std::uint16_t>(cps[0]);
    } else if (o.incomplete && o.error_at == 0) {
      single[b] = kLead;
      leads.push_back(b);
    } else {
      if (o.error_at != 0) fail("byte " + hex(b, 2) + " fails past its start");
      single[b] = kNoChar;
    }
  }

  // Byte pairs after each lead byte.
  std::vector<std::vector<std::uint16_t>> pairs(leads.size(), std::vector<std::uint16_t>(256, kNoChar));
  int first_trail = 256, last_trail = -1;
  for (std::size_t row = 0; row < leads.size(); ++row) {
    for (int t = 0; t < 256; ++t) {
      std::string in{static_cast<char>(leads[row]), static_cast<char>(t)};
      Outcome o = decoder.run(in);
      if (!o.ok) {
        if (o.error_at != 0 || o.incomplete) fail("pair " + hex(leads[row] << 8 | t) + " fails past its start");
        continue;
      }
      auto cps = utf32(o.bytes);
      if (cps.size() != 1 || cps[0] >= kLead) fail("pair " + hex(leads[row] << 8 | t) + " gives no single BMP character");
      pairs[row][t] = static_cast<std::uint16_t>(cps[0]);
      if (t < first_trail) first_trail = t;
      if (t > last_trail) last_trail = t;
    }
  }
  if (last_trail < 0) fail("no byte pair decodes");

  // Every code a character decodes from, by code point, in byte order.
  std::map<std::uint32_t, std::vector<std::uint16_t>> codes_of;
  for (int b = 0; b < 256; ++b)
    if (single[b] < kLead) codes_of[single[b]].push_back(static_cast<std::uint16_t>(b));
  for (std::size_t row = 0; row < leads.size(); ++row)
    for (int t = 0; t < 256; ++t)
      if (pairs[row][t] != kNoChar) codes_of[pairs[row][t]].push_back(static_cast<std::uint16_t>(leads[row] << 8 | t));

  // Every code point encoded: kept (the code decodes back to it), encoded one way only, dropped
  // (no bytes and no error), or refused.
  std::map<std::uint32_t, std::uint16_t> encoded;
  std::vector<std::pair<std::uint32_t, std::uint16_t>> encode_only;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> dropped;  // ranges, inclusive
  for (std::uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    Outcome o = encoder.run(utf32_bytes(cp));
    if (!o.ok) {
      if (o.error_at != 0 || o.incomplete) fail("code point " + hex(cp) + " fails past its start");
      continue;
    }
    if (o.bytes.empty()) {
      if (!dropped.empty() && dropped.back().second + 1 == cp)
        dropped.back().second = cp;
      else
        dropped.emplace_back(cp, cp);
      continue;
    }
    if (o.bytes.size() > 2) fail("code point " + hex(cp) + " encodes to more than two bytes");
    std::uint16_t code = static_cast<unsigned char>(o.bytes[0]);
    if (o.bytes.size() == 2) code = static_cast<std::uint16_t>(code << 8 | static_cast<unsigned char>(o.bytes[1]));
    if (cp > 0xFFFF) fail("code point " + hex(cp) + " beyond the BMP encodes");
    encoded[cp] = code;
    auto it = codes_of.find(cp);
    bool round_trips = false;
    if (it != codes_of.end())
      for (std::uint16_t c : it->second) round_trips |= c == code;
    if (!round_trips) encode_only.emplace_back(cp, code);
  }

  // Codes that decode but are not what encoding their character gives (the duplicates the
  // encoder passes over). A decodable character that does not encode at all has no place in
  // these tables.
  std::vector<std::uint16_t> decode_only;
  for (const auto& [cp, codes] : codes_of) {
    auto it = encoded.find(cp);
    if (it == encoded.end()) fail("character " + hex(cp) + " decodes but does not encode");
    for (std::uint16_t c : codes)
      if (c != it->second) decode_only.push_back(c);
  }
  std::sort(decode_only.begin(), decode_only.end());

  std::printf("// Generated by tools/cp932_table/make_cp932_table.sh from the CP932 converter of glibc %s.\n",
              gnu_get_libc_version());
  std::printf("// Do not edit: regenerate it.\n\n");
  std::printf("// Each byte: its character, kLead for a lead byte, kNoChar for neither.\n");
  std::printf("constexpr std::uint16_t kSingle[256] = {");
  for (int b = 0; b < 256; ++b) std::printf("%s%s,", b % 12 ? " " : "\n    ", hex(single[b]).c_str());
  std::printf("\n};\n\n");
  std::printf("// Trail bytes outside this range never complete a character.\n");
  std::printf("constexpr int kFirstTrail = %s;\nconstexpr int kLastTrail = %s;\n", hex(first_trail, 2).c_str(),
              hex(last_trail, 2).c_str());
  std::printf("constexpr int kTrails = kLastTrail - kFirstTrail + 1;\n\n");
  std::printf("// The row of kDouble for each lead byte, or -1.\n");
  std::printf("constexpr std::int8_t kLeadRow[256] = {");
  for (int b = 0, row = 0; b < 256; ++b) {
    int r = single[b] == kLead ? row++ : -1;
    std::printf("%s%d,", b % 16 ? " " : "\n    ", r);
  }
  std::printf("\n};\n\n");
  std::printf("// The character of each lead byte and trail byte, or kNoChar.\n");
  std::printf("constexpr std::uint16_t kDouble[%zu][kTrails] = {\n", leads.size());
  for (std::size_t row = 0; row < leads.size(); ++row) {
    std::printf("    {  // %s", hex(leads[row], 2).c_str());
    for (int t = first_trail; t <= last_trail; ++t)
      std::printf("%s%s,", (t - first_trail) % 12 ? " " : "\n        ", hex(pairs[row][t]).c_str());
    std::printf("\n    },\n");
  }
  std::printf("};\n\n");
  std::printf("// Codes that decode but that encoding their character does not give, in byte order.\n");
  std::printf("constexpr std::array<std::uint16_t, %zu> kDecodeOnly = {{", decode_only.size());
  for (std::size_t i = 0; i < decode_only.size(); ++i)
    std::printf("%s%s,", i % 12 ? " " : "\n    ", hex(decode_only[i]).c_str());
  std::printf("\n}};\n\n");
  std::printf("// Characters that encode to a code that decodes to another character.\n");
  std::printf("constexpr std::array<OneWay, %zu> kEncodeOnly = {{", encode_only.size());
  for (std::size_t i = 0; i < encode_only.size(); ++i)
    std::printf("%s{%s, %s},", i % 4 ? " " : "\n    ", hex(encode_only[i].first).c_str(),
                hex(encode_only[i].second).c_str());
  std::printf("\n}};\n\n");
  std::printf("// Code points that encode to nothing, without an error (inclusive ranges).\n");
  std::printf("constexpr std::array<CodePointRange, %zu> kDropped = {{", dropped.size());
  for (const auto& [first, last] : dropped)
    std::printf("\n    {%s, %s},", hex(first).c_str(), hex(last).c_str());
  std::printf("\n}};\n");
  return 0;
}
