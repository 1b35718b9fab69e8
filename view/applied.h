#pragma once
// Which controls a front end must bring up to date after an event: it keeps what it last
// applied of each control and answers whether the model differs. Ten ticks a second, copying
// only what changed is what keeps a frame cheap in either front end.
#include <map>

#include "game/screen_model.h"

namespace nemoka::view {

class AppliedControls {
 public:
  // True (and remembered) when model differs from what was last applied under key, or when
  // nothing was applied under key yet.
  bool changed(const void* key, const Control& model) {
    auto [it, fresh] = applied_.try_emplace(key, model);
    if (fresh) return true;
    if (it->second == model) return false;
    it->second = model;
    return true;
  }
  // Forgets everything: the next sync applies every control.
  void reset() { applied_.clear(); }

 private:
  std::map<const void*, Control> applied_;
};

}  // namespace nemoka::view
