// Reads the two record files of one folder with the desktop's reader and writes them into
// another with its writer, and the notebook too when the folder has one: the browser tests
// compare what the page exported with this.
#include <cstdio>
#include <filesystem>
#include <string>

#include "records/idiom_notebook.h"
#include "records/record_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FROM_FOLDER TO_FOLDER\n", argv[0]);
    return 2;
  }
  const nemoka::RecordTables tables = nemoka::Load_score(std::string(argv[1]) + "/");
  nemoka::SaveResult saved = nemoka::Save_score(std::string(argv[2]) + "/", tables);
  if (saved.ok && std::filesystem::exists(std::string(argv[1]) + "/" + nemoka::kNotebookFile))
    saved = nemoka::Save_notebook(std::string(argv[2]) + "/",
                                  nemoka::Load_notebook(std::string(argv[1]) + "/"));
  if (!saved.ok) {
    std::fprintf(stderr, "%s\n", saved.error.c_str());
    return 1;
  }
  return 0;
}
