#pragma once
// What a killed run leaves behind: the temporary files of atomic writes that never came to
// their rename. Removed at the next start, and only files of the program's own naming.
#include <cstddef>
#include <filesystem>

namespace kern {

// Removes every temporary file of the atomic write (kern::ist_temporaere_datei) in the folder
// and the folders below it, without following links; other files stay. Returns how many went.
std::size_t temporaere_reste_entfernen(const std::filesystem::path& ordner);

}  // namespace kern
