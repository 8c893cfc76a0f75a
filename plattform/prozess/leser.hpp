#pragma once
// A reader thread on one pipe of a child: a full pipe must never stall the child, so its
// output is read while it runs. The thread belongs to the reader and ends with it.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

namespace prozess {

class Leser {
 public:
  // Takes the descriptor over and reads it until its end; `stueck` gets each chunk as it comes,
  // and a false from it ends the reading. Once more with an empty chunk when the pipe has ended
  // (or reading was stopped), so that a last line without its line end can be delivered. The
  // descriptor is closed when reading ends.
  Leser(int fd, std::function<bool(std::string_view)> stueck, std::size_t puffergroesse = std::size_t(1) << 15);
  // Stops a reader whose pipe is still held open (by a child that escaped its group) and waits for it.
  ~Leser();
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;

  // The pipe has reached its end, or reading stopped.
  bool fertig() const { return fertig_->load(); }
  // Waits for the end of the pipe.
  void warten();
  // Ends the reading at once, wherever the pipe stands.
  void anhalten();

 private:
  std::shared_ptr<std::atomic<bool>> fertig_;
  std::jthread faden_;
};

}  // namespace prozess
