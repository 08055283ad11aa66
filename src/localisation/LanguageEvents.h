// The language-changed event: raised when the player picks another language (or a new translation
// table arrives), so every localised text can look its key up again. It keeps its subscribers
// across scene changes; text fields remove themselves when they go.
#pragma once

#include "engine/Event.h"

namespace plonk {

struct LanguageEvents {
    static inline engine::Event<> onLanguageChangedEvent;
    static void OnLanguageChanged() { onLanguageChangedEvent.raise(); }
};

} // namespace plonk
