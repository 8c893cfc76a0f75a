/*
 * Turns a list of entries into the bytes of a finished archive, and any bytes into a hex digest.
 * Entries are written in list order with their names passed on as given, without sorting or a
 * check for duplicates.
 */
#pragma once
// Archives built in memory for download tests (tar.gz or ZIP, with links and odd names on
// purpose) and the SHA-256 digest they are checked against.
#include <archive.h>
#include <archive_entry.h>
#include <fmt/format.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace testhilfe {

struct Eintrag {
  std::string name;
  // The bytes of a Datei, or the target path of a Link or Hart; not used for an Ordner.
  std::string inhalt;
  enum Art { Datei, Ordner, Link, Hart } art = Datei;
  int rechte = 0644;
};

// An archive in memory, written by libarchive as tar.gz or ZIP.
inline std::string archiv_bauen(const std::vector<Eintrag>& eintraege, bool zip) {
  // The archive is written straight into this buffer, which does not grow: 8 MiB is the upper
  // limit for the packed result.
  std::string puffer(8 << 20, '\0');
  std::size_t benutzt = 0;
  archive* a = archive_write_new();
  if (zip) {
    archive_write_set_format_zip(a);
  } else {
    archive_write_add_filter_gzip(a);
    archive_write_set_format_pax_restricted(a);
  }
  archive_write_open_memory(a, puffer.data(), puffer.size(), &benutzt);
  for (const auto& e : eintraege) {
    archive_entry* eintrag = archive_entry_new();
    archive_entry_set_pathname(eintrag, e.name.c_str());
    archive_entry_set_perm(eintrag, e.rechte);
    archive_entry_set_mtime(eintrag, 1'700'000'000, 0);
    switch (e.art) {
      case Eintrag::Datei:
        archive_entry_set_filetype(eintrag, AE_IFREG);
        // The size has to be known before the header is written, because the header carries it.
        archive_entry_set_size(eintrag, static_cast<la_int64_t>(e.inhalt.size()));
        break;
      case Eintrag::Ordner: archive_entry_set_filetype(eintrag, AE_IFDIR); break;
      case Eintrag::Link:
        archive_entry_set_filetype(eintrag, AE_IFLNK);
        archive_entry_set_symlink(eintrag, e.inhalt.c_str());
        break;
      case Eintrag::Hart:
        // A hard link has no file type of its own; the link target marks it, and no data follows.
        archive_entry_set_filetype(eintrag, AE_IFREG);
        archive_entry_set_hardlink(eintrag, e.inhalt.c_str());
        break;
    }
    archive_write_header(a, eintrag);
    if (e.art == Eintrag::Datei) archive_write_data(a, e.inhalt.data(), e.inhalt.size());
    archive_entry_free(eintrag);
  }
  // Closing writes out what is still buffered and the archive's end, so benutzt is final only
  // after this.
  archive_write_close(a);
  archive_write_free(a);
  puffer.resize(benutzt);
  return puffer;
}

inline std::string sha256(const std::string& daten) {
  unsigned char wert[EVP_MAX_MD_SIZE];
  unsigned int laenge = 0;
  EVP_Digest(daten.data(), daten.size(), wert, &laenge, EVP_sha256(), nullptr);
  std::string hex;
  // Padded to two digits, so byte 10 becomes "0a" and the 32 bytes always give 64 characters.
  for (unsigned int i = 0; i < laenge; ++i) hex += fmt::format("{:02x}", wert[i]);
  return hex;
}

}  // namespace testhilfe
