#pragma once
// The chapter a reference inserted by the window names, by an id its heading declares: a
// chapter known by its running number would be another one after the next move.
#include <expected>
#include <string>
#include <string_view>

#include "app/shell/anwendung.hpp"

namespace app {

// The id a reference to the chapter is to name. A chapter without a declared id first gets one
// in its heading (kennung_erklaeren); its part is marked for the next save, and everything the
// window keeps by id follows the chapter, the open chapter's editor and caret included. An id of
// no chapter stays as it is; a German message when the chapter's heading takes no id.
std::expected<std::string, std::string> verweisziel(Anwendung& a, std::string_view kapitel_id);

}  // namespace app
