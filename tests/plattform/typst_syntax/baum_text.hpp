#pragma once
// A syntax tree written compactly for comparisons: Kind("leaf text") and Kind[children].
#include <string>

#include "plattform/typst_syntax/baum.hpp"

namespace testhilfe {

inline std::string baum_text(const typst_syntax::Knoten& k) {
  std::string s(typst_syntax::art_name(k.art()));
  if (!k.ist_innen()) {
    s += "(\"";
    for (char c : k.text()) s += c == '\n' ? std::string("\\n") : std::string(1, c);
    return s + "\")";
  }
  s += '[';
  bool erstes = true;
  for (typst_syntax::Knoten kind : k.kinder()) {
    if (!erstes) s += ' ';
    erstes = false;
    s += baum_text(kind);
  }
  return s + ']';
}

}  // namespace testhilfe
