#pragma once
// Live widgets that hold other elements: columns, rows, wrapping rows, boxes, spaces, buttons,
// mouse areas and opaque areas (stacks: stapel.hpp).

#include "plattform/oberflaeche/anordnung.hpp"
#include "plattform/oberflaeche/zeichnen.hpp"

namespace oberflaeche {

class Kasten : public Lebend {
public:
    Kasten(Art art, Umgebung& umgebung);

    std::vector<Lebend*> kinder() const override { return anordnung_->kinder(); }
    void kinder_setzen(std::vector<Lebend*> kinder) override;
    std::optional<Farbe> textfarbe() const override { return optik_.text; }
    bool durchlaessig() const override;
    QMarginsF ueberstand() const override { return schatten_reichweite(optik_.schatten); }
    std::optional<std::pair<Radius, Schatten>> schatten() const override;
    void thema_geaendert() override;

    const BehaelterOptik& optik() const { return optik_; }
    // What lies beneath the box, drawn before its own look. While one is given the box paints
    // every pixel of its rectangle, so Qt paints nothing under it.
    void unterlage_setzen(std::function<void(QPainter&)> zeichnen);

protected:
    QSize inhalt_groesse() const override { return anordnung_->sizeHint(); }
    bool inhalt_hat_hfw() const override { return anordnung_->hasHeightForWidth(); }
    int inhalt_hfw(int w) const override { return anordnung_->heightForWidth(w); }
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;
    // Sets the look; repaints when it differs from the one in force.
    void optik_setzen(const BehaelterOptik& o);

private:
    Anordnung* anordnung_;
    BehaelterOptik optik_;
    BehaelterOptikFn optik_fn_;
    std::function<void(QPainter&)> unterlage_;
    // Tells Qt whether the box paints every pixel of its rectangle.
    void deckung_setzen();
};

class Knopf : public Kasten {
public:
    explicit Knopf(Umgebung& umgebung);
    std::optional<Farbe> textfarbe() const override { return aktuelle_optik().text; }
    bool durchlaessig() const override { return false; }
    QMarginsF ueberstand() const override { return schatten_reichweite(aktuelle_optik().schatten); }
    std::optional<std::pair<Radius, Schatten>> schatten() const override;
    void thema_geaendert() override;
    KnopfStatus status() const;

protected:
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    KnopfDaten daten_;
    KnopfOptik gezeichnet_;
    bool schwebt_ = false, gedrueckt_ = false;
    KnopfOptik aktuelle_optik() const;
    void druecken();
};

class Mausbereich : public Kasten {
public:
    explicit Mausbereich(Umgebung& umgebung);
    bool durchlaessig() const override;

protected:
    void daten_uebernehmen(const Knoten& k) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    MausbereichDaten daten_;
};

class Undurchlaessig : public Kasten {
public:
    explicit Undurchlaessig(Umgebung& umgebung) : Kasten(Art::Undurchlaessig, umgebung) {}
    bool durchlaessig() const override { return false; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};

}  // namespace oberflaeche
