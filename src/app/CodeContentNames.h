// The one table of content names the code uses itself: the sounds and music it plays, the
// templates it builds and the clips it plays on visuals. The content check resolves every row, at
// start and in the content test, so a name in code without its content is found at once.
#pragma once

#include "data/ContentCheck.h"

namespace app {

const plonk::CodeContentNames& codeContentNames();

} // namespace app
