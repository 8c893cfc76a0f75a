#include "satz/buchbau/pakete/druckportal.hpp"

namespace satz {

namespace {

DruckPortal druckportal(const kern::Portalregeln& regeln, std::string name, std::string_view wort) {
  const kern::Portal* portal = kern::portal_finden(regeln, wort);
  if (!portal) portal = kern::portal_finden(kern::portalregeln_vorgabe(), wort);
  return {std::move(name), portal->ruecken_mm_pro_seite, portal->beschnitt_mm};
}

}  // namespace

Druckportale druckportale(const kern::Portalregeln& regeln) {
  return {druckportal(regeln, "KDP", "kdp"), druckportal(regeln, "Tolino", "tolino")};
}

}  // namespace satz
