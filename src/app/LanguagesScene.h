// A check of every language's rendering: one line of the translation table in each language, in
// that language's font. Used by the end-to-end screenshot test of the languages.
#pragma once

namespace engine {
class Scene;
}

namespace app {

void buildLanguagesScene(engine::Scene& scene);

} // namespace app
