#pragma once
// A value on the heap that copies deeply: lets a message hold another message.
#include <memory>
#include <utility>

namespace app {

template <class T>
class Kasten {
 public:
  explicit Kasten(T wert);
  Kasten(const Kasten& anderer);
  Kasten(Kasten&&) noexcept = default;
  Kasten& operator=(const Kasten& anderer);
  Kasten& operator=(Kasten&&) noexcept = default;
  ~Kasten();

  T& operator*() { return *wert_; }
  const T& operator*() const { return *wert_; }
  T* operator->() { return wert_.get(); }
  const T* operator->() const { return wert_.get(); }

 private:
  std::unique_ptr<T> wert_;
};

// Defined apart from the class so that T may still be incomplete where a Kasten<T> is declared.
template <class T>
Kasten<T>::Kasten(T wert) : wert_(std::make_unique<T>(std::move(wert))) {}
template <class T>
Kasten<T>::Kasten(const Kasten& anderer) : wert_(std::make_unique<T>(*anderer.wert_)) {}
template <class T>
Kasten<T>& Kasten<T>::operator=(const Kasten& anderer) {
  if (this != &anderer) wert_ = std::make_unique<T>(*anderer.wert_);
  return *this;
}
template <class T>
Kasten<T>::~Kasten() = default;

}  // namespace app
