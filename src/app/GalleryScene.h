// A scene showing every UI widget in its states, for looking at and for screenshots.
#pragma once

namespace engine {
class Scene;
}

namespace app {

void buildGalleryScene(engine::Scene& scene);

} // namespace app
