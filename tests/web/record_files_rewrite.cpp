// Reads the two record files of one folder with the desktop's reader and writes them into
// another with its writer: the browser tests compare what the page exported with this.
#include <cstdio>
#include <string>

#include "records/record_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FROM_FOLDER TO_FOLDER\n", argv[0]);
    return 2;
  }
  const nemoka::RecordTables tables = nemoka::Load_score(std::string(argv[1]) + "/");
  const nemoka::SaveResult saved = nemoka::Save_score(std::string(argv[2]) + "/", tables);
  if (!saved.ok) {
    std::fprintf(stderr, "%s\n", saved.error.c_str());
    return 1;
  }
  return 0;
}
