// The player's line over a plain field: a drawn line with its start marker, the character at its
// tip stepping east inside the shield, an enemy the line passes over, a score pop-up, and the
// character figures of every player level along the bottom.
#pragma once

namespace engine {
class Scene;
}

namespace app {

void buildLineDemoScene(engine::Scene& scene);

} // namespace app
