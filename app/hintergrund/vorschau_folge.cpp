/*
 * A mutex-guarded running flag and the latest number decide who may start; every successful
 * beginnen must be paired with a beenden.
 */
#include "app/hintergrund/vorschau_folge.hpp"

namespace app {

void Vorschaufolge::angefragt(std::uint64_t nummer) {
  std::lock_guard lock(sperre_);
  neueste_ = nummer;
  frei_.notify_all();
}

bool Vorschaufolge::beginnen(std::uint64_t nummer) {
  std::unique_lock lock(sperre_);
  frei_.wait(lock, [&] { return !laeuft_ || neueste_ != nummer; });
  // A superseded job leaves without setting laeuft_, so it must not call beenden.
  if (neueste_ != nummer) return false;
  laeuft_ = true;
  return true;
}

void Vorschaufolge::beenden() {
  std::lock_guard lock(sperre_);
  laeuft_ = false;
  frei_.notify_all();
}

}  // namespace app
