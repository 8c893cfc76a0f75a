#pragma once
// Live input widgets: the text input (a frameless QLineEdit under our own look, so cursor,
// selection, clipboard and input methods behave as Qt's do), the check box and the toggler.

#include <QLineEdit>

#include "plattform/oberflaeche/lebend.hpp"

namespace oberflaeche {

class Textfeld : public Lebend {
public:
    explicit Textfeld(Umgebung& umgebung);
    QLineEdit* feld() const { return feld_; }
    EditorStatus status() const;
    void thema_geaendert() override;

protected:
    QSize inhalt_groesse() const override;
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* feld_;
    TextfeldDaten daten_;
    EditorOptik gezeichnet_;
    bool schwebt_ = false, gesetzt_ = false;
    EditorOptik aktuelle_optik() const;
    void optik_anwenden();
};

// The check box and the toggler: a mark and an optional label; a click sends the new value.
class Schalter : public Lebend {
public:
    Schalter(Art art, Umgebung& umgebung);
    void thema_geaendert() override { update(); }

protected:
    QSize inhalt_groesse() const override;
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    KontrollkastenDaten kasten_;
    UmschalterDaten umschalter_;
    bool schwebt_ = false, gesetzt_ = false;
    bool wert() const { return art() == Art::Kontrollkasten ? kasten_.angekreuzt : umschalter_.an; }
    const std::optional<std::string>& beschriftung() const {
        return art() == Art::Kontrollkasten ? kasten_.beschriftung : umschalter_.beschriftung;
    }
    float textgroesse() const { return art() == Art::Kontrollkasten ? kasten_.textgroesse : umschalter_.textgroesse; }
    float abstand() const { return art() == Art::Kontrollkasten ? kasten_.abstand : umschalter_.abstand; }
    QSizeF marke() const;
    KastenStatus status() const;
    void umschalten();
};

}  // namespace oberflaeche
