#pragma once
// The runtime's end of a job stream, played by a test: it records every message the stream
// sends, in order.
#include <any>
#include <mutex>
#include <stop_token>
#include <vector>

#include "plattform/oberflaeche/aufgabe.hpp"

namespace testhilfe {

template <class N>
class StromEmpfaenger : public oberflaeche::KanalKern {
 public:
  bool senden_roh(std::any n) override {
    std::lock_guard sperre(mutex_);
    nachrichten_.push_back(std::any_cast<N>(std::move(n)));
    return true;
  }
  std::stop_token stopp() const override { return quelle_.get_token(); }
  std::vector<N> nachrichten() {
    std::lock_guard sperre(mutex_);
    return nachrichten_;
  }

 private:
  std::mutex mutex_;
  std::vector<N> nachrichten_;
  std::stop_source quelle_;
};

// Runs the stream's forwarder to its end on this thread and answers what it sent.
template <class N>
std::vector<N> strom_abspielen(oberflaeche::Aufgabe<N> aufgabe) {
  StromEmpfaenger<N> empfaenger;
  std::get<oberflaeche::AufgabeKern::Strom>(aufgabe.k.art).arbeit(empfaenger);
  return empfaenger.nachrichten();
}

}  // namespace testhilfe
