#pragma once
// Whether bytes are a well-formed record file, exactly as the game writes one: what an import
// must pass before it replaces anything. (Loading at start-up is more forgiving: it keeps
// whatever parses of a damaged file.)
#include <string>
#include <string_view>

namespace nemoka {

enum class RecordFileKind { BestGames, PlayCount };

struct RecordFileCheck {
  bool ok = false;
  RecordFileKind kind = RecordFileKind::BestGames;
  std::string problem;  // for the player, in Japanese, when !ok
};

// Tells which of the two files the bytes are (by their shape: 12 lines of five fields, or
// 1,002 numbers) and whether every line is as the game writes it: CP932, CR LF, fields of the
// right kinds, numbers in range.
RecordFileCheck check_record_file(std::string_view cp932_bytes);

}  // namespace nemoka
