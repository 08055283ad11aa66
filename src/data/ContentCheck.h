// The content check: every name that the shipped content and the code use resolves to something
// in the content folder. Templates name other templates, art, animation sets, clips and skins;
// animation sets name art and sounds; archives name templates and icon art; episodes place enemies
// by archive name; the character levels name their figures; and the code plays sounds, music and
// clips and builds templates of its own. The loader runs the check once at start and a test runs it
// over the shipped files, so a missing name is found before anyone plays into it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class AnimationLibrary;
class TemplateLibrary;
}

namespace plonk {

/// Whose visual a row of code clips plays on.
enum class ClipOwner {
    Set,        ///< The animation set `name`.
    Component,  ///< Every template component of type `name`: its visual is the first Animator at or
                ///< below the component's node, as the enemies find theirs.
    Template,   ///< The template `name`: its Animator number `animator`, counted in build order from 0.
    Character,  ///< Every character figure Data/player_setup.json names: its Animator number `animator`.
};

/// Clips the code plays on one owner's visual.
struct CodeClips {
    ClipOwner owner = ClipOwner::Set;
    std::string name;
    std::vector<std::string> clips;
    int animator = 0;
    /// Component rows: the clips are played only when this boolean field of the component is true.
    std::string onlyWhen = {};
};

/// Names the code uses itself, rather than reading them from content.
struct CodeContentNames {
    std::vector<std::string> soundEffects;  ///< content/Sounds/<name>.wav or .ogg
    std::vector<std::string> musicTracks;   ///< content/Sounds/<name>.wav or .ogg
    std::vector<std::string> templates;     ///< Templates the code builds by name.
    std::vector<CodeClips> clips;
};

/// Resolves every reference against `contentDirectory` and the loaded libraries. One line per
/// missing name, "FILE: what names what, which does not exist", FILE relative to the content
/// folder; empty when everything resolves. The same missing name reached twice the same way is
/// reported once.
std::vector<std::string> checkContentReferences(const std::string& contentDirectory, const engine::TemplateLibrary& templates,
                                                const engine::AnimationLibrary& animations, const CodeContentNames& code);

} // namespace plonk
