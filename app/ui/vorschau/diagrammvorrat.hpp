#pragma once
// The diagrams of the text preview, each source rendered once on a worker thread and kept by its
// text, so that the view only ever looks results up: a redraw with ten diagrams costs what one
// with none does, and typing never waits for the renderer.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "app/ui/vorschau/diagramm.hpp"

namespace app {

class Diagrammvorrat {
public:
  using Zeichner = std::function<DiagrammErgebnis(std::string_view quelle)>;

  // fertig is called on the worker thread after each result is stored: the place to ask the
  // window for a redraw through a queued call.
  explicit Diagrammvorrat(std::function<void()> fertig, Zeichner zeichner = mermaid_zeichner());
  ~Diagrammvorrat();
  Diagrammvorrat(const Diagrammvorrat&) = delete;
  Diagrammvorrat& operator=(const Diagrammvorrat&) = delete;

  // The result of the source, or none while it is still being rendered (the first look-up
  // queues it).
  std::optional<DiagrammErgebnis> abrufen(std::string_view quelle);

  // Some source asked for is not rendered yet.
  bool wartet();

  static Zeichner mermaid_zeichner();

private:
  void arbeiten(std::stop_token halt);

  std::function<void()> fertig_;
  Zeichner zeichner_;
  std::mutex sperre_;
  std::condition_variable_any wecker_;
  std::map<std::string, DiagrammErgebnis, std::less<>> fertige_;
  std::set<std::string, std::less<>> bestellt_;
  std::deque<std::string> warteschlange_;
  std::jthread arbeiter_;
};

}  // namespace app
