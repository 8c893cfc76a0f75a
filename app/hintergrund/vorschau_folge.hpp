#pragma once
// One cover render at a time, newest request first: a preview job waits while another renders,
// and gives up when a newer request came in meanwhile, so typing never piles up renders that
// compete for the processor and no stale one delays the text last typed.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace app {

class Vorschaufolge {
 public:
  // On the window thread, when a request is numbered.
  void angefragt(std::uint64_t nummer);
  // On the job's thread: waits for its turn; false when a newer request replaces this one.
  bool beginnen(std::uint64_t nummer);
  void beenden();

 private:
  std::mutex sperre_;
  std::condition_variable frei_;
  bool laeuft_ = false;
  std::uint64_t neueste_ = 0;
};

}  // namespace app
