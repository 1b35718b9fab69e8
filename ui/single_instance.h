#pragma once
// One running copy per records folder (records/run_lock.h); the Qt side finds the player's
// runtime folder for a copy without a records folder of its own, and shows the message.
#include <QString>
#include <string>

namespace nemoka::ui {

// The lock file used when the records folder has none to offer: in the user's runtime
// directory, else under a per-user name in the temporary folder.
QString fallback_lock_path();

// The message a second copy shows before it ends; records_dir names the folder it guards.
void show_already_running(const std::string& records_dir);

}  // namespace nemoka::ui
