/*
 * Fills the container's XML and XHTML documents from fixed templates by plain text insertion.
 * Nothing is escaped or checked here, so a raw "&" in a title would leave the document ill-formed.
 * Ids and file names written into the templates, such as sec_01 and style.css, have to match the
 * entries and manifest items of the caller.
 */
#include "satz/buchbau/epub/dokumente.hpp"

#include <fmt/format.h>

namespace satz {

namespace {

// Stops inside the open head element; each page adds its title and styles and closes it.
constexpr std::string_view xhtml_kopf =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE html>\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" xml:lang=\"de\" "
    "lang=\"de\">\n"
    "<head>\n"
    "  <meta charset=\"utf-8\" />\n";

constexpr std::string_view stilverweis = "  <link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\" />\n";

}  // namespace

std::string container_dokument() {
  // The full path counts from the archive's root and has to name the entry under which the package
  // document is stored.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
         "  <rootfiles>\n"
         "    <rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
         "  </rootfiles>\n"
         "</container>";
}

// The doubled braces are the formatter's escape and come out single in the CSS. The name follows
// "images/", so it arrives without that folder and already percent-encoded.
std::string cover_seite(std::string_view bildname) {
  return fmt::format(
      "{}"
      "  <title>Cover</title>\n"
      "  <style>\n"
      "    @page {{ margin: 0; padding: 0; }}\n"
      "    html, body {{ margin: 0; padding: 0; height: 100%; text-align: center; background-color: #0B1120; }}\n"
      "    img {{ max-width: 100%; max-height: 100%; height: 100%; object-fit: contain; }}\n"
      "  </style>\n"
      "</head>\n"
      "<body>\n"
      "  <div>\n"
      "    <img src=\"images/{}\" alt=\"Cover\" />\n"
      "  </div>\n"
      "</body>\n"
      "</html>",
      xhtml_kopf, bildname);
}

std::string abschnitt_seite(std::string_view titel, std::string_view body) {
  return fmt::format("{}  <title>{}</title>\n{}</head>\n<body>\n{}\n</body>\n</html>", xhtml_kopf, titel, stilverweis,
                     body);
}

std::string navigation_seite(std::string_view eintraege) {
  return fmt::format(
      "{}"
      "  <title>Inhaltsverzeichnis</title>\n"
      "{}"
      "</head>\n"
      "<body>\n"
      "  <nav epub:type=\"toc\" id=\"toc\">\n"
      "    <h1>Inhaltsverzeichnis</h1>\n"
      "    <ol>\n"
      "      {}\n"
      "    </ol>\n"
      "  </nav>\n"
      "</body>\n"
      "</html>",
      xhtml_kopf, stilverweis, eintraege);
}

std::string ncx_punkt(std::size_t nummer, std::string_view titel, std::string_view ziel) {
  // One number serves both attributes: 3 gives navPoint-3 and playOrder 3, so numbers must be
  // unique and rise in reading order.
  return fmt::format(
      "    <navPoint id=\"navPoint-{0}\" playOrder=\"{0}\">\n"
      "      <navLabel><text>{1}</text></navLabel>\n"
      "      <content src=\"{2}\"/>\n"
      "    </navPoint>",
      nummer, titel, ziel);
}

std::string ncx_dokument(std::string_view kennung, std::string_view buchtitel, std::string_view punkte) {
  // dtb:uid has to be the same text as the package's dc:identifier.
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">\n"
      "  <head>\n"
      "    <meta name=\"dtb:uid\" content=\"{}\"/>\n"
      "    <meta name=\"dtb:depth\" content=\"2\"/>\n"
      "    <meta name=\"dtb:totalPageCount\" content=\"0\"/>\n"
      "    <meta name=\"dtb:maxPageNumber\" content=\"0\"/>\n"
      "  </head>\n"
      "  <docTitle><text>{}</text></docTitle>\n"
      "  <navMap>\n"
      "{}\n"
      "  </navMap>\n"
      "</ncx>",
      kennung, buchtitel, punkte);
}

std::string paket_dokument(const Paketangaben& a) {
  // The spine is the reading order: the cover if there is one, the first section, the table of
  // contents, then the other sections. The first section is written in by its id, so the manifest
  // needs an item sec_01. The cover pieces bring their own line breaks and indentation, so an
  // empty one leaves no blank line.
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"BookId\" xml:lang=\"de\">\n"
      "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
      "    <dc:identifier id=\"BookId\">{}</dc:identifier>\n"
      "    <dc:title>{}</dc:title>\n"
      "    <dc:creator>{}</dc:creator>\n"
      "    <dc:language>{}</dc:language>\n"
      "    <dc:publisher>{}</dc:publisher>\n"
      "    <meta property=\"dcterms:modified\">{}</meta>\n"
      "{}  </metadata>\n"
      "  <manifest>\n"
      "    {}\n"
      "  </manifest>\n"
      "  <spine toc=\"ncx\">\n"
      "    {}<itemref idref=\"sec_01\"/>\n"
      "    <itemref idref=\"nav\"/>\n"
      "    {}\n"
      "  </spine>\n"
      "{}</package>",
      a.kennung, a.buchtitel, a.autor, a.sprache, a.verlag, a.geaendert, a.cover_meta, a.manifest, a.cover_spine,
      a.weitere_spine, a.cover_guide);
}

}  // namespace satz
