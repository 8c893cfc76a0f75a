/*
 * Declares three widgets that each keep a copy of their node's data and paint themselves from it.
 * daten_uebernehmen fills daten_, and the event handlers read it. For the pick list and the
 * slider, status() derives from the flags and the menu pointer which state the look is drawn for.
 */
#pragma once
// Live pick list (with its menu in a popup window), slider and progress bar, drawn from their looks.

#include "plattform/oberflaeche/lebend.hpp"

namespace oberflaeche {

class AuswahlMenue;

class Auswahl : public Lebend {
public:
    explicit Auswahl(Umgebung& umgebung);
    ~Auswahl() override;
    AuswahlStatus status() const;
    bool offen() const { return menue_ != nullptr; }
    void oeffnen();
    void schliessen();
    void thema_geaendert() override { update(); }

protected:
    QSize inhalt_groesse() const override;
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    // The menu reads daten_, calls gewaehlt and clears menue_ when it is hidden.
    friend class AuswahlMenue;
    AuswahlDaten daten_;
    // gesetzt_ stays false until the first data came, which is applied even if it equals the
    // default.
    bool schwebt_ = false, gesetzt_ = false;
    // Null while the menu is closed. The menu schedules its own deletion when hidden; the
    // destructor deletes one still open.
    AuswahlMenue* menue_ = nullptr;
    void gewaehlt(std::size_t i);
};

class Regler : public Lebend {
public:
    explicit Regler(Umgebung& umgebung);
    ReglerStatus status() const;
    void thema_geaendert() override { update(); }

protected:
    // Does not depend on the data, so new data needs a repaint but no new measuring.
    QSize inhalt_groesse() const override { return {200, 22}; }
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    ReglerDaten daten_;
    bool schwebt_ = false, zieht_ = false, gesetzt_ = false;
    double wert_bei(double x) const;
    void melden(double w);
    ReglerOptik optik() const;
};

// Handles no input and has no status: its look is chosen by the theme alone.
class Fortschritt : public Lebend {
public:
    explicit Fortschritt(Umgebung& umgebung) : Lebend(Art::Fortschritt, umgebung) {}
    void thema_geaendert() override { update(); }

protected:
    QSize inhalt_groesse() const override { return {100, 6}; }
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;

private:
    FortschrittDaten daten_;
    bool gesetzt_ = false;
};

}  // namespace oberflaeche
