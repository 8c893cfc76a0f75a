#pragma once
// Every header that declares arms of the update step; the visitor sees all of them.
#include "app/shell/band_arme.hpp"
#include "app/shell/beenden.hpp"
#include "app/shell/cover_arme.hpp"
#include "app/shell/dialog_arme.hpp"
#include "app/shell/fenster_arme.hpp"
#include "app/shell/hardware_arme.hpp"
#include "app/shell/languagetool_arme.hpp"
#include "app/shell/navigation.hpp"
#include "app/shell/rechtschreibung_arme.hpp"
#include "app/shell/takt.hpp"
#include "app/shell/tastatur.hpp"
#include "app/shell/werkzeug_arme.hpp"
