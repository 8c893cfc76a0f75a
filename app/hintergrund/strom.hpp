#pragma once
// Job streams: a worker sends items into an unbounded queue, so it never waits for the window;
// the stream's forwarder turns each item into a message and passes it through the runtime's
// bounded channel. When the worker ends without its last item (it died), the forwarder still
// sends a closing message, so that the update step's running flags are cleared and a later job
// of the same kind can start. The worker's thread belongs to the forwarder: when the stream
// ends, the worker is asked to stop (its sends fail, its stop token is set) and waited for, so
// no worker outlives its stream.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "app/hintergrund/arbeitsfehler.hpp"
#include "plattform/oberflaeche/aufgabe.hpp"

namespace app {

template <class T>
class Warteschlange {
 public:
  bool legen(T item) {
    std::lock_guard sperre(mutex_);
    if (geschlossen_) return false;
    items_.push_back(std::move(item));
    neu_.notify_one();
    return true;
  }
  // The next item; nothing once every sender is gone and the queue is empty, or on stop.
  std::optional<T> holen(std::stop_token stopp) {
    std::unique_lock sperre(mutex_);
    neu_.wait(sperre, stopp, [&] { return !items_.empty() || sender_ == 0; });
    if (items_.empty()) return std::nullopt;
    T item = std::move(items_.front());
    items_.pop_front();
    return item;
  }
  void schliessen() {
    std::lock_guard sperre(mutex_);
    geschlossen_ = true;
    items_.clear();
  }
  void sender_dazu() {
    std::lock_guard sperre(mutex_);
    ++sender_;
  }
  void sender_weg() {
    std::lock_guard sperre(mutex_);
    --sender_;
    neu_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any neu_;
  std::deque<T> items_;
  std::size_t sender_ = 0;
  bool geschlossen_ = false;
};

// The worker's end of the queue; copies are further senders. `senden` is false once the
// stream has stopped listening; `stopp` is set then as well, for workers that wait on something
// else than their sends.
template <class T>
class StromSender {
 public:
  explicit StromSender(std::shared_ptr<Warteschlange<T>> q, std::stop_token stopp = {})
      : q_(std::move(q)), stopp_(std::move(stopp)) {
    q_->sender_dazu();
  }
  StromSender(const StromSender& o) : q_(o.q_), stopp_(o.stopp_) { q_->sender_dazu(); }
  StromSender& operator=(const StromSender&) = delete;
  ~StromSender() { q_->sender_weg(); }
  bool senden(T item) const { return q_->legen(std::move(item)); }
  std::stop_token stopp() const { return stopp_; }
  StromSender mit_stopp(std::stop_token stopp) const { return StromSender(q_, std::move(stopp)); }

 private:
  std::shared_ptr<Warteschlange<T>> q_;
  std::stop_token stopp_;
};

template <class N, class T>
struct Weiterleitung {
  std::function<N(T)> nachricht;
  std::function<bool(const T&)> ist_ende = [](const T&) { return false; };
  std::optional<N> ersatz_ende = std::nullopt;  // sent when the worker is gone without its end item
};

template <class N, class T>
oberflaeche::Aufgabe<N> faden_strom(std::size_t kapazitaet, std::function<void(StromSender<T>)> koerper,
                                    Weiterleitung<N, T> weiter) {
  return oberflaeche::Aufgabe<N>::strom(
      kapazitaet, [koerper = std::move(koerper), weiter = std::move(weiter)](oberflaeche::Kanal<N>& kanal) {
        auto q = std::make_shared<Warteschlange<T>>();
        // Declared after q: leaving this scope stops the worker and waits for it while its
        // queue still exists.
        std::jthread arbeiter([&koerper, sender = StromSender<T>(q)](std::stop_token stopp) {
          try {
            koerper(sender.mit_stopp(std::move(stopp)));
          } catch (...) {
            // A worker that dies drops its sender; the forwarder then closes the stream.
            arbeitsfehler_melden(std::current_exception());
          }
        });
        while (auto item = q->holen(kanal.stopp())) {
          const bool ende = weiter.ist_ende(*item);
          if (!kanal.senden(weiter.nachricht(std::move(*item))) || ende) {
            q->schliessen();
            return;
          }
        }
        q->schliessen();
        if (weiter.ersatz_ende && !kanal.gestoppt()) kanal.senden(*weiter.ersatz_ende);
      });
}

struct Tick {};

// One tick at once and then one every period, for as long as the stream is listened to.
template <class N>
oberflaeche::Aufgabe<N> taktgeber(std::chrono::milliseconds periode, std::function<N()> takt) {
  return faden_strom<N, Tick>(
      1,
      [periode](StromSender<Tick> sender) {
        std::mutex m;
        std::condition_variable_any nie;
        std::unique_lock sperre(m);
        auto naechster = std::chrono::steady_clock::now();
        while (sender.senden(Tick{})) {
          naechster += periode;
          // Sleeps to the next tick, or ends at once when the stream is gone.
          nie.wait_until(sperre, sender.stopp(), naechster, [] { return false; });
          if (sender.stopp().stop_requested()) break;
        }
      },
      Weiterleitung<N, Tick>{.nachricht = [takt](Tick) { return takt(); }});
}

}  // namespace app
