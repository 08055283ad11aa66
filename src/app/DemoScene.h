// A small scene that exercises the engine: an SVG sprite, text in three scripts and a texture
// rewritten every frame. Used by the end-to-end screenshot test and as a smoke test of a build.
#pragma once

namespace engine {
class Scene;
}

namespace app {

void buildDemoScene(engine::Scene& scene);

} // namespace app
