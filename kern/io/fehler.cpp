/*
 * Maps error numbers of the operating system to fixed German texts, which do not depend on the
 * locale as those of strerror do. The overload for std::error_code leads to the same table where
 * its number has the same meaning.
 */
#include "kern/io/fehler.hpp"

#include <cerrno>
#include <fmt/format.h>

namespace kern {

std::string systemfehler_text(int n) {
  switch (n) {
    case EPERM: return "Die Operation ist nicht erlaubt";
    case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
    case EIO: return "Ein-/Ausgabefehler";
    case EACCES: return "Keine Berechtigung";
    case EBUSY: return "Gerät oder Ressource belegt";
    case EEXIST: return "Die Datei existiert bereits";
    case EXDEV: return "Ungültiger Link über Gerätegrenzen hinweg";
    case ENOTDIR: return "Ist kein Verzeichnis";
    case EISDIR: return "Ist ein Verzeichnis";
    case EINVAL: return "Das Argument ist ungültig";
    case EMFILE: return "Zu viele offene Dateien";
    case EFBIG: return "Die Datei ist zu groß";
    case ENOSPC: return "Auf dem Gerät ist kein Speicherplatz mehr verfügbar";
    case EROFS: return "Das Dateisystem ist nur lesbar";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang";
    case ENOTEMPTY: return "Das Verzeichnis ist nicht leer";
    case ELOOP: return "Zu viele Ebenen aus symbolischen Links";
    case EDQUOT: return "Der Plattenplatz ist erschöpft (Kontingent überschritten)";
    case ETIMEDOUT: return "Die Zeit für die Verbindung ist abgelaufen";
    case ECONNREFUSED: return "Verbindung verweigert";
    // The number stays in the text, so an error without an entry can still be told apart.
    default: return fmt::format("Systemfehler {}", n);
  }
}

std::string systemfehler_text(const std::error_code& fehler) {
  // A number means an errno value only in these two categories; the value 2 of another category
  // would otherwise be reported as ENOENT. Such errors keep the message of their own category, in
  // whatever language it has.
  if (fehler.category() == std::system_category() || fehler.category() == std::generic_category())
    return systemfehler_text(fehler.value());
  return fehler.message();
}

}  // namespace kern
