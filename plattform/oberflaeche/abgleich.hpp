#pragma once
// The reconciler: keeps one live widget per element and, at each rebuild, walks the new tree
// against the live one. Where kind and place (or id) match, the widget stays and takes only what
// changed; elsewhere the subtree is replaced. A widget that keeps its place keeps its own state.
// An element whose number (Knoten::fassung) is the one its widget was built from is passed by.

#include <QObject>
#include <memory>

#include "plattform/oberflaeche/lebend.hpp"

namespace oberflaeche {

// The live tree of one window, filling its host widget.
class Baum : public QObject {
public:
    explicit Baum(QWidget* traeger);
    ~Baum() override;

    // Reconciles the live tree with the new description.
    void anwenden(const Knoten& wurzel);
    // A new theme: widgets repaint with its colours (nothing happens when it is the same).
    void thema_setzen(const Thema& t);

    Umgebung& umgebung() { return umgebung_; }
    Lebend* wurzel() const { return wurzel_; }
    Lebend* finde(const std::string& id) const;
    QWidget* traeger() const { return traeger_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* traeger_;
    Umgebung umgebung_;
    Lebend* wurzel_ = nullptr;
    void tab_reihenfolge();
};

// One step of the reconciler, for a widget (or none) and the element at its place: the widget
// itself when it could be kept, else a new one (the caller disposes of the old).
Lebend* abgleichen(Lebend* alt, const Knoten& neu, Umgebung& u);
Lebend* erzeugen(const Knoten& k, Umgebung& u);
// Removes a widget that has lost its place.
void entsorgen(Lebend* w, Umgebung& u);

}  // namespace oberflaeche
