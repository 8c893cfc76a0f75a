/*
 * Turns the volume's portal rules into the figures for the two print portals and checks a page
 * count against a portal's range.
 */
#include "satz/buchbau/pakete/druckportal.hpp"

#include <fmt/format.h>

namespace satz {

namespace {

// The word has to exist in the default rules at least, because the second lookup is used without
// another check.
DruckPortal druckportal(const kern::Portalregeln& regeln, std::string name, std::string_view wort) {
  const kern::Portal* portal = kern::portal_finden(regeln, wort);
  if (!portal) portal = kern::portal_finden(kern::portalregeln_vorgabe(), wort);
  return {std::move(name), portal->ruecken_mm_pro_seite, portal->beschnitt_mm, portal->seiten_min, portal->seiten_max};
}

}  // namespace

std::optional<std::string> seitenzahl_mangel(const DruckPortal& portal, std::uint32_t seiten) {
  // Both limits are inclusive: with a minimum of 24, 24 pages pass and 23 do not.
  if (portal.seiten_min != 0 && seiten < portal.seiten_min)
    return fmt::format("Der Buchblock hat {} Seiten; {} verlangt mindestens {}.", seiten, portal.name, portal.seiten_min);
  if (portal.seiten_max != 0 && seiten > portal.seiten_max)
    return fmt::format("Der Buchblock hat {} Seiten; {} druckt höchstens {}.", seiten, portal.name, portal.seiten_max);
  return std::nullopt;
}

Druckportale druckportale(const kern::Portalregeln& regeln) {
  return {druckportal(regeln, "KDP", "kdp"), druckportal(regeln, "Tolino", "tolino")};
}

}  // namespace satz
