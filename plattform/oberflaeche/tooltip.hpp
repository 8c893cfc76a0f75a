#pragma once
// A live tooltip: the content in place, the tip in a window of its own that shows while the
// pointer rests on the content, below and centred or to the right, kept inside the window.

#include "plattform/oberflaeche/kasten.hpp"

namespace oberflaeche {

class Tooltip : public Kasten {
public:
    explicit Tooltip(Umgebung& umgebung);
    ~Tooltip() override;
    std::vector<Lebend*> kinder() const override;
    void kinder_setzen(std::vector<Lebend*> kinder) override;
    bool durchlaessig() const override { return Kasten::durchlaessig(); }
    bool tipp_sichtbar() const;
    void tipp_zeigen();

protected:
    void daten_uebernehmen(const Knoten& k) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    class Fenster;
    Fenster* fenster_;
    Lebend* tipp_ = nullptr;
    TooltipDaten daten_;
    bool schwebt_ = false;
};

}  // namespace oberflaeche
