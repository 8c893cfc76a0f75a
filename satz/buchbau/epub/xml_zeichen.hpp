#pragma once
// Characters that XML 1.0 forbids anywhere in a document: the C0 controls but tab, line feed
// and carriage return, and the non-characters U+FFFE and U+FFFF. An author's text may hold
// them (pasted from elsewhere); one of them makes a reader refuse the whole section.
#include <string>
#include <string_view>

namespace satz {

std::string xml_zeichen_entfernen(std::string_view text);

}  // namespace satz
