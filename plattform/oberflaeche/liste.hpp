#pragma once
// A long column whose rows get live widgets only near what its scroll area shows: a chapter's
// hundreds of preview blocks cost a rebuild, a layout pass and a frame only for the few in
// sight. Each row's height is measured once per width and kept by the row's key, so the list
// knows its whole height (and where each row lies) without keeping every row alive.
//
// Built with eigenes<Liste>(ListenDaten{...}); the rows stand full width one below the other.

#include <QPointer>
#include <QScrollArea>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "plattform/oberflaeche/eigenes.hpp"

namespace oberflaeche {

struct ListenDaten {
    // Per row: what it shows. Rows with equal keys look alike and have the same height.
    std::vector<std::uint64_t> schluessel = {};
    // The row's element; asked only for rows in sight or not yet measured.
    std::function<Knoten(std::size_t)> bauen;
    // Per row, if given: a number that changes whenever the row's element does. A live row whose
    // number stayed keeps its widget as it is, without being built and reconciled again.
    std::vector<std::uint64_t> fassungen = {};
    float abstand = 0;
};

class Liste : public EigenesWidget {
public:
    explicit Liste(Umgebung& u);

    void daten_setzen(const std::any& daten) override;
    void thema_geaendert() override;

    // The rows that have a live widget now, by index.
    const std::map<std::size_t, Lebend*>& lebende_reihen() const { return reihen_; }

protected:
    QSize eigene_groesse() const override;
    bool hat_hoehe_fuer_breite() const override { return true; }
    int hoehe_fuer_breite(int w) const override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    ListenDaten daten_;
    mutable int breite_ = -1;  // the width the heights were measured at
    mutable std::unordered_map<std::uint64_t, int> hoehen_;
    mutable std::vector<int> oben_;  // each row's top at breite_, then the end
    std::map<std::size_t, Lebend*> reihen_;
    QPointer<QScrollArea> flaeche_;  // the nearest scroll area around the list

    void vermessen(int breite) const;
    int hoehe(std::size_t i) const;
    int gesamt() const { return oben_.empty() ? 0 : oben_.back(); }
    std::pair<std::size_t, std::size_t> sichtbare_reihen() const;
    void reihen_erneuern(const std::vector<std::uint64_t>& alte_fassungen);
    void einsetzen(Lebend* w);
    void reihen_abgleichen();
    void an_rollbereich_binden();
};

}  // namespace oberflaeche
