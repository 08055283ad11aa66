// The shipped animation sets and templates, loaded without a running app: the "Animator" type is
// registered against a library read from content/Animations, so templates get working skeletons.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "enemies/EnemyKinds.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Drawables.h"
#include "engine/Resources.h"
#include "engine/Templates.h"

namespace plonk::testing {

// The "Animator" factory holds a pointer to this object, so the object must stay where it was
// built for as long as its registry is used. The templates are declared last and are therefore
// destroyed before the registry and the animations.
struct ShippedContent {
    engine::AnimationLibrary animations;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::TemplateLibrary> templates;

    ShippedContent() {
        const std::string dir = engine::Resources::contentDirectory();
        // Records each load error as a test failure and carries on, so one run reports them all.
        for (const std::string& e : animations.loadFolder(dir + "/Animations")) ADD_FAILURE() << e;
        engine::registerDrawableTypes();
        registerEnemyKinds();
        // The copy is taken after the registrations above so that it contains them. Adding
        // "Animator" to the copy leaves the shared registry as it was.
        registry = engine::ComponentRegistry::shared();
        registry.add("Animator", [this](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
            std::string name = f.getReference(engine::ReferenceKind::AnimationSet, "set");
            std::string state = f.getString("state");
            f.addReference(engine::ReferenceKind::Clip, state, "state", name);
            bool loop = f.getBool("loop", true);
            std::string skin = f.getString("skin");
            f.addReference(engine::ReferenceKind::Skin, skin, "skin", name);
            float scale = f.getFloat("scale", 1.0f);
            int order = f.getInt("order", 0);
            auto set = animations.find(name);
            // An unknown set is reported, but the component is still built; the test of player()
            // below skips the skin and the clip when there is no player.
            if (!set) f.error("unknown animation set \"" + name + "\"");
            auto a = std::make_unique<engine::Animator>(set);
            a->rigScale = scale;
            a->order = order;
            if (engine::AnimationPlayer* p = a->player()) {
                if (!skin.empty() && !p->setSkin(skin)) f.error("unknown skin \"" + skin + "\"");
                if (!state.empty()) p->setAnimation(0, state, loop);
                // Applied even when no state is named, so the loop flag does not depend on
                // setAnimation having been called.
                p->setLoop(loop);
            }
            return a;
        });
        // Comes after "Animator" has been added, because the templates loaded next may name that
        // type.
        templates = std::make_unique<engine::TemplateLibrary>(registry);
        for (const std::string& e : templates->loadDirectory(dir + "/Templates")) ADD_FAILURE() << e;
    }
};

} // namespace plonk::testing
