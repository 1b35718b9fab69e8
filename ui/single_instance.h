#pragma once
// One running copy per records folder: two copies that kept their records in one folder would
// each save over what the other played.
#include <QLockFile>
#include <QString>
#include <string>

namespace nemoka::ui {

// The lock file beside the records (records_dir ends in "/"). With records_dir empty (no
// records folder of this run's own), the user's runtime directory, else a per-user name in
// the temporary folder.
QString lock_file_path(const std::string& records_dir);

// Takes the lock; a lock left by a copy that is no longer running is taken over.
// False when another copy holds it.
bool take_single_instance_lock(QLockFile& lock);

// The message a second copy shows before it ends.
void show_already_running();

}  // namespace nemoka::ui
