#pragma once
// One running copy per user.
#include <QLockFile>
#include <QString>

namespace nemoka::ui {

// The lock file in the user's runtime directory, else a per-user name in the temporary folder.
QString lock_file_path();

// Takes the lock; a lock left by a copy that is no longer running is taken over.
// False when another copy holds it.
bool take_single_instance_lock(QLockFile& lock);

// The message a second copy shows before it ends.
void show_already_running();

}  // namespace nemoka::ui
