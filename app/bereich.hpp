#pragma once
// The page of the main window that is shown.
namespace app {

enum class Bereich { Schreiben, Bauen, Pruefen, Zahlen, Cover };

}  // namespace app
