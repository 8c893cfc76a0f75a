/*
 * Renders sources one after another on a single worker thread. abrufen either finds a result or
 * queues the source, and arbeiten takes it from the queue, renders it and stores the outcome. The
 * mutex guards results, orders and queue alike, and results stay for the life of the object.
 */
#include "app/ui/vorschau/diagrammvorrat.hpp"

#include "app/ui/vorschau/qt_svg.hpp"

namespace app {

// The thread starts at once, so arbeiter_ has to stay the last member: the others exist before it
// runs and outlive it.
Diagrammvorrat::Diagrammvorrat(std::function<void()> fertig, Zeichner zeichner)
    : fertig_(std::move(fertig)), zeichner_(std::move(zeichner)),
      arbeiter_([this](std::stop_token halt) { arbeiten(halt); }) {}

Diagrammvorrat::~Diagrammvorrat() {
  // Only asks for the end; the join follows when arbeiter_ is destroyed, so a rendering under way
  // is waited for.
  arbeiter_.request_stop();
  wecker_.notify_all();
}

// Qt's SVG reader leaves out much of what the renderer writes for browsers; the reduced picture
// is one it draws whole.
Diagrammvorrat::Zeichner Diagrammvorrat::mermaid_zeichner() {
  return [](std::string_view quelle) -> DiagrammErgebnis {
    auto svg = satz::mermaid_svg(quelle, false);
    // A failure is passed on as it is and kept like a picture, so the source is not tried again.
    if (!svg) return svg;
    return std::make_shared<const std::string>(svg_fuer_qt(**svg));
  };
}

std::optional<DiagrammErgebnis> Diagrammvorrat::abrufen(std::string_view quelle) {
  std::lock_guard lock(sperre_);
  if (const auto it = fertige_.find(quelle); it != fertige_.end()) return it->second;
  // Orders are never removed, so a source is queued once, even while it is being rendered and
  // stands in neither queue nor results.
  if (bestellt_.emplace(quelle).second) {
    warteschlange_.emplace_back(quelle);
    wecker_.notify_one();
  }
  return std::nullopt;
}

bool Diagrammvorrat::wartet() {
  std::lock_guard lock(sperre_);
  return bestellt_.size() > fertige_.size();
}

void Diagrammvorrat::arbeiten(std::stop_token halt) {
  while (true) {
    std::string quelle;
    {
      std::unique_lock lock(sperre_);
      // Returns whether work is queued, even after a stop request, so the loop ends only with an
      // empty queue.
      if (!wecker_.wait(lock, halt, [this] { return !warteschlange_.empty(); })) return;
      quelle = std::move(warteschlange_.front());
      warteschlange_.pop_front();
    }
    // Runs without the lock, so abrufen need not wait for the renderer.
    DiagrammErgebnis ergebnis = zeichner_(quelle);
    {
      std::lock_guard lock(sperre_);
      fertige_.insert_or_assign(std::move(quelle), std::move(ergebnis));
    }
    // Called after the lock is released, so fertig_ may itself call abrufen; std::mutex cannot be
    // locked twice by one thread.
    if (fertig_) fertig_();
  }
}

}  // namespace app
