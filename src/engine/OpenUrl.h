// Hands a web or mail address to the system's browser or mail program.
#pragma once

#include <string_view>

namespace engine {

/// True for an address the game may hand to the system: scheme https or mailto (any case),
/// something after the scheme, and no blanks or control characters.
bool isOpenableUrl(std::string_view url);

/// Opens the address with the system's handler; false, with a logged warning, when the address
/// is refused or the system cannot open it.
bool openUrl(std::string_view url);

} // namespace engine
