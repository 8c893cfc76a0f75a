#pragma once
// Live text and rich text: laid out with QTextLayout, wrapped at word boundaries to the width
// given, with the element's relative line height.

#include <QTextLayout>
#include <array>
#include <memory>
#include <optional>

#include "plattform/oberflaeche/lebend.hpp"

namespace oberflaeche {

class Textanzeige : public Lebend {
public:
    Textanzeige(Art art, Umgebung& umgebung);

    int breite_bis(int raum) const override;

protected:
    QSize inhalt_groesse() const override;
    bool inhalt_hat_hfw() const override;
    int inhalt_hfw(int w) const override;
    void daten_uebernehmen(const Knoten& k) override;
    void paintEvent(QPaintEvent*) override;

private:
    // The font, size and colour most of a rich text is set in. The layout takes them as its own,
    // so that only runs set otherwise carry a format: each format range is shaped apart, and a
    // paragraph's plain runs are most of its text.
    struct Grundlauf {
        Schrift schrift;
        float groesse = 0;
        std::optional<Farbe> farbe;  // none: the base colour when drawn
        bool operator==(const Grundlauf&) const = default;
    };

    TextDaten text_;
    ReichtextDaten reich_;
    Grundlauf grund_;
    bool gesetzt_ = false;
    QString inhalt_;
    std::vector<std::pair<int, int>> lauf_grenzen_;  // UTF-16 start and length of each run
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable int layout_breite_ = -2;
    mutable int layout_hoehe_ = 0;  // what auslegen gave at layout_breite_, asked again unchanged
    mutable QSize natuerlich_{-1, -1};
    // Heights already worked out, by width: a layout pass asks for several widths in turn, and
    // breaking the lines again for each would redo the work on every pass.
    mutable std::array<std::pair<int, int>, 4> hoehen_{};
    mutable std::size_t naechste_hoehe_ = 0;

    bool ist_reich() const { return art() == Art::Reichtext; }
    float grundgroesse() const { return ist_reich() ? reich_.groesse : text_.groesse; }
    float zeilenhoehe() const { return ist_reich() ? reich_.zeilenhoehe : text_.zeilenhoehe; }
    bool umbricht() const { return ist_reich() || text_.umbruch == Umbruch::Wort; }
    // Lays the text out for the width (−1: no wrapping); returns the height of its lines.
    int auslegen(int breite) const;
    // The height of the lines at the width, from the kept heights where it is one of them.
    int hoehe_bei(int breite) const;
    void formate_setzen(QTextLayout& l) const;
    static Grundlauf grund_waehlen(const ReichtextDaten& r);
    bool im_grund(const Lauf& l) const;
    void verwerfen();
    // The part of the widget to draw again after the runs changed from those given, laid out
    // as the old layout: the band between the lines that stayed as they were above and below.
    QRect geaenderter_streifen(const QTextLayout& alt, const QString& alt_inhalt, const std::vector<Lauf>& alt_laeufe,
                               const std::vector<std::pair<int, int>>& alt_grenzen) const;
    // The width the text is laid out at when drawn at the widget's present size.
    int zeichenbreite() const;
    QRect innenflaeche() const;
    // Where the layout's origin stands in the widget, for a layout of the height given.
    QPointF ursprung(const QRect& innen, int hoehe) const;
};

}  // namespace oberflaeche
