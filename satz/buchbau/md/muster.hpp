#pragma once
// The patterns of the chapter dialect and of the inline converter, compiled once per process
// on first use and shared read-only.
#include "kern/text/muster.hpp"

namespace satz {

struct MdMuster {
  kern::Muster linie{R"(^-{3,}$)"};
  kern::Muster abbildung{R"(^!\[([^\]]*)\]\(([^)]+)\)$)"};
  kern::Muster ueberschrift{R"(^(#{1,5})\s+(.*)$)"};
  kern::Muster aufzaehlung{R"(^(\s*)[*-]\s+(.*)$)"};
  kern::Muster nummeriert{R"(^(\s*)(\d+)\.\s+(.*)$)"};
  kern::Muster betonung_klartext{R"(\*+([^*]+)\*+)"};
  kern::Muster kein_ankerzeichen{R"([^a-z0-9]+)"};
  kern::Muster stark{R"(\*\*([^*]+)\*\*)"};
  kern::Muster kursiv{R"(\*([^*]+)\*)"};
  kern::Muster verweis{R"(\[([^\]]+)\]\(([^)]+)\))"};
  kern::Muster ausrichtung{R"(^:?-{2,}:?$)"};
};

const MdMuster& md_muster();

}  // namespace satz
