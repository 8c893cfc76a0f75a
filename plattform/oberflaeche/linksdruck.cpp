#include "plattform/oberflaeche/linksdruck.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace oberflaeche {

namespace {

class Linksdruckfilter : public QObject {
 public:
  explicit Linksdruckfilter(QObject* eltern) : QObject(eltern) { qApp->installEventFilter(this); }
  std::vector<Linksdruckhoerer*> hoerer;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress || !o->isWidgetType()) return false;
    const auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return false;
    // A listener's answer may end other listeners (a focus change that drops a widget); those
    // are not called any more.
    const auto alle = hoerer;
    for (auto* h : alle)
      if (std::ranges::find(hoerer, h) != hoerer.end()) h->linksdruck(static_cast<QWidget*>(o), m->globalPosition());
    return false;
  }
};

// One per application: it goes with the QApplication that it filters.
Linksdruckfilter& filter() {
  static QPointer<Linksdruckfilter> einer;
  if (!einer) einer = new Linksdruckfilter(qApp);
  return *einer;
}

}  // namespace

void linksdruck_hoeren(Linksdruckhoerer* hoerer) { filter().hoerer.push_back(hoerer); }

void linksdruck_vergessen(Linksdruckhoerer* hoerer) { std::erase(filter().hoerer, hoerer); }

}  // namespace oberflaeche
