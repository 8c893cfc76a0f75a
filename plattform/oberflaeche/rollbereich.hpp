#pragma once
// A live scroll area: the content at its natural size across the scroll direction's other axis,
// our own drawn scroll bar, and an optional anchor at the end for live logs.

#include <QScrollArea>
#include <QScrollBar>

#include "plattform/oberflaeche/lebend.hpp"

namespace oberflaeche {

class Rollbalken : public QScrollBar {
public:
    Rollbalken(Qt::Orientation o, Umgebung& umgebung, QWidget* eltern);
    void optik_setzen(RollbalkenOptikFn fn, float balken, float rand, float schieber);
    void fn_setzen(RollbalkenOptikFn fn) { fn_ = std::move(fn); }
    // The scroll area keeps room for the bar by its size hint, not by its fixed size: the hint
    // gives our thickness, so that no content hides under a thinner bar.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    Umgebung& umgebung_;
    RollbalkenOptikFn fn_;
    float balken_ = 10, rand_ = 0, schieber_ = 10;
    int dicke_ = 0;
    bool schwebt_ = false, zieht_ = false;
};

class Rollbereich : public Lebend {
public:
    explicit Rollbereich(Umgebung& umgebung);
    std::vector<Lebend*> kinder() const override;
    void kinder_setzen(std::vector<Lebend*> kinder) override;
    bool durchlaessig() const override { return false; }
    void thema_geaendert() override;
    // Scrolls to a relative offset (0 the start, 1 the end) along the scroll direction.
    void einrasten(float anteil);
    QScrollArea* flaeche() const { return flaeche_; }

protected:
    QSize inhalt_groesse() const override;
    void daten_uebernehmen(const Knoten& k) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QScrollArea* flaeche_;
    Rollbalken* senkrecht_;
    Rollbalken* waagrecht_;
    Lebend* inhalt_ = nullptr;
    RollbereichDaten daten_;
    bool gesetzt_ = false, am_ende_ = true;
    void inhalt_vermessen();
};

}  // namespace oberflaeche
