#pragma once
// A parsed Typst text: a tree of nodes, each with its kind, byte range and children.
// The leaves cover the source byte for byte, in order; a node covers its children exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/typst_syntax/art.hpp"

namespace typst_syntax {

class Syntaxbaum;
struct Kinderbereich;

// Storage of one node; children are a stretch of the tree's child index list.
struct Knotendaten {
  Art art;
  bool innen;  // an inner node (may still have no children), else a leaf with its text
  std::uint32_t start;
  std::uint32_t laenge;
  std::uint32_t erstes_kind;
  std::uint32_t kinderzahl;
};

// A view of one node; valid as long as its tree lives and is not moved.
class Knoten {
 public:
  Knoten(const Syntaxbaum* baum, std::uint32_t index) : baum_(baum), index_(index) {}

  Art art() const;
  std::size_t start() const;
  std::size_t laenge() const;
  std::size_t ende() const { return start() + laenge(); }
  std::string_view text() const;  // the node's source
  bool ist_innen() const;
  std::size_t kinderzahl() const;
  Knoten kind(std::size_t i) const;

  // Iterates the children; valid as long as the tree lives.
  Kinderbereich kinder() const;

 private:
  const Knotendaten& daten() const;
  const Syntaxbaum* baum_;
  std::uint32_t index_;
};

class KinderIterator {
 public:
  KinderIterator(const Syntaxbaum* baum, const std::uint32_t* stelle) : baum_(baum), stelle_(stelle) {}
  Knoten operator*() const { return {baum_, *stelle_}; }
  KinderIterator& operator++() {
    ++stelle_;
    return *this;
  }
  bool operator==(const KinderIterator& anderer) const { return stelle_ == anderer.stelle_; }

 private:
  const Syntaxbaum* baum_;
  const std::uint32_t* stelle_;
};

struct Kinderbereich {
  KinderIterator anfang;
  KinderIterator schluss;
  KinderIterator begin() const { return anfang; }
  KinderIterator end() const { return schluss; }
};

class Syntaxbaum {
 public:
  Syntaxbaum(std::string quelle, std::vector<Knotendaten> knoten, std::vector<std::uint32_t> kinder,
             std::uint32_t wurzel)
      : quelle_(std::move(quelle)), knoten_(std::move(knoten)), kinder_(std::move(kinder)),
        wurzel_(wurzel) {}

  Knoten wurzel() const { return {this, wurzel_}; }
  std::string_view quelle() const { return quelle_; }

 private:
  friend class Knoten;
  std::string quelle_;
  std::vector<Knotendaten> knoten_;
  std::vector<std::uint32_t> kinder_;
  std::uint32_t wurzel_;
};

}  // namespace typst_syntax
