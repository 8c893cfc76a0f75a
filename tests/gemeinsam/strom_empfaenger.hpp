#pragma once
// The runtime's end of a job stream, played by a test: it records every message the stream
// sends, in order, and can stop listening after a number of them, as the runtime does when it
// ends.
#include <any>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <vector>

#include "plattform/oberflaeche/aufgabe.hpp"

namespace testhilfe {

template <class N>
class StromEmpfaenger : public oberflaeche::KanalKern {
 public:
  explicit StromEmpfaenger(std::size_t hoechstens = SIZE_MAX) : hoechstens_(hoechstens) {}
  bool senden_roh(std::any n) override {
    std::lock_guard sperre(mutex_);
    if (nachrichten_.size() >= hoechstens_) return false;
    nachrichten_.push_back(std::any_cast<N>(std::move(n)));
    if (nachrichten_.size() == hoechstens_) quelle_.request_stop();
    return true;
  }
  std::stop_token stopp() const override { return quelle_.get_token(); }
  std::vector<N> nachrichten() {
    std::lock_guard sperre(mutex_);
    return nachrichten_;
  }

 private:
  std::size_t hoechstens_;
  std::mutex mutex_;
  std::vector<N> nachrichten_;
  std::stop_source quelle_;
};

// Runs the stream's forwarder to its end on this thread and answers what it sent.
template <class N>
std::vector<N> strom_abspielen(oberflaeche::Aufgabe<N> aufgabe, std::size_t hoechstens = SIZE_MAX) {
  StromEmpfaenger<N> empfaenger(hoechstens);
  std::get<oberflaeche::AufgabeKern::Strom>(aufgabe.k.art).arbeit(empfaenger);
  return empfaenger.nachrichten();
}

}  // namespace testhilfe
