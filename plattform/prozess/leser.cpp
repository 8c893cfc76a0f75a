/*
 * Reads a descriptor on a thread of its own and passes the chunks to a callback until the pipe
 * ends, an error occurs, the callback refuses or a stop is requested. The thread closes the
 * descriptor and then sets a flag that can be asked without joining.
 */
#include "plattform/prozess/leser.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace prozess {

namespace {

// Polls in short steps so that a stop request is seen even while nothing arrives.
constexpr int HORCHEN_MS = 50;

void lesen(std::stop_token stopp, int fd, const std::function<bool(std::string_view)>& stueck,
           std::size_t puffergroesse) {
  std::string puffer(puffergroesse, '\0');
  bool weiter = true;
  while (weiter && !stopp.stop_requested()) {
    pollfd warte{fd, POLLIN, 0};
    const int bereit = ::poll(&warte, 1, HORCHEN_MS);
    if (bereit < 0 && errno != EINTR) break;
    if (bereit <= 0) continue;
    const ssize_t n = ::read(fd, puffer.data(), puffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    weiter = stueck(std::string_view(puffer.data(), static_cast<std::size_t>(n)));
  }
  // A callback that has returned false is not called again.
  if (weiter) stueck({});
  ::close(fd);
}

}  // namespace

Leser::Leser(int fd, std::function<bool(std::string_view)> stueck, std::size_t puffergroesse)
    : fertig_(std::make_shared<std::atomic<bool>>(false)) {
  // The thread holds its own share of the flag and no pointer to the reader.
  faden_ = std::jthread([fd, stueck = std::move(stueck), puffergroesse, fertig = fertig_](std::stop_token stopp) {
    lesen(stopp, fd, stueck, puffergroesse);
    fertig->store(true);
  });
}

Leser::~Leser() { anhalten(); }

void Leser::warten() {
  if (faden_.joinable()) faden_.join();
}

void Leser::anhalten() {
  faden_.request_stop();
  warten();
}

}  // namespace prozess
