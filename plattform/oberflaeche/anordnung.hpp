#pragma once
// The layout of columns, rows, wrapping rows, single-child boxes and stacks: fixed sizes first,
// then shrinking children at their natural size, then fill portions share what is left.

#include <QLayout>
#include <optional>
#include <vector>

#include "plattform/oberflaeche/lebend.hpp"

namespace oberflaeche {

class Anordnung : public QLayout {
public:
    enum class Modus { Spalte, Zeile, Umbruch, Einzeln, Stapel };

    Anordnung(Modus modus, Lebend* besitzer);
    ~Anordnung() override;

    // Replaces the children when the list differs; true when it did.
    bool kinder_setzen(const std::vector<Lebend*>& kinder);
    const std::vector<Lebend*>& kinder() const { return kinder_; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void invalidate() override;

    // Geometries of the children inside r (for tests and for the stack's pointer mask).
    std::vector<QRect> anordnen(const QRect& r) const;

private:
    Modus modus_;
    Lebend* besitzer_;
    std::vector<Lebend*> kinder_;
    std::vector<QLayoutItem*> eintraege_;
    mutable int hfw_breite_ = -1, hfw_hoehe_ = 0;
    // Kept until the next invalidate(): the children's hints would otherwise be asked anew at
    // every level of a nested layout, once for each question a parent asks.
    mutable std::optional<QSize> groesse_;

    QRect innen(const QRect& r) const;
    int abstand() const;
    std::vector<QRect> reihe(const QRect& r, bool waagrecht) const;
    std::vector<QRect> umbruch(const QRect& r, int* hoehe) const;
    std::vector<QRect> einzeln(const QRect& r) const;
};

}  // namespace oberflaeche
