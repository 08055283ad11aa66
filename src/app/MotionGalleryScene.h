// The second gallery page: a clip frozen at three moments, a tween sequence in flight and a
// particle burst, for checking the animation layer by eye and in end-to-end screenshots.
#pragma once

namespace engine {
class Scene;
}

namespace app {

void buildMotionGalleryScene(engine::Scene& scene);

} // namespace app
