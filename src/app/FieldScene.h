// A field over the first episode's picture with five captures applied: shows the mask model, the
// border lines and the picture coming through, without the rest of a level.
#pragma once

namespace engine {
class Scene;
}

namespace app {

void buildFieldScene(engine::Scene& scene);

} // namespace app
