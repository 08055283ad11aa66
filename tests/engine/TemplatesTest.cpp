// Templates built from data: strict reading, instantiation, and every shipped template loads.
#include <gtest/gtest.h>

#include "enemies/EnemyKinds.h"
#include "engine/Animator.h"
#include "engine/Drawables.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

using namespace engine;

namespace {
// A probe: awake notes how many children the node has at that moment, which tells whether the tree
// was complete before its components woke.
struct Speedy : Component {
    float speed = 0;
    // -1 stays if awake never runs, which a count of 0 could not show.
    int awakeChildren = -1;
    void awake() override { awakeChildren = static_cast<int>(node().children().size()); }
};

ComponentRegistry makeRegistry() {
    ComponentRegistry r;
    r.add("Speedy", [](FieldReader& f) {
        auto c = std::make_unique<Speedy>();
        // An absent "speed" gives 1; a value that is not a number is reported as an error.
        c->speed = f.getFloat("speed", 1);
        return c;
    });
    return r;
}
} // namespace

TEST(Templates, InstantiatesTreeWithFieldsAndWakesAfterBuild) {
    ComponentRegistry reg = makeRegistry();
    TemplateLibrary lib(reg);
    auto errors = lib.addFromText(R"({"name": "Fly", "tag": "Enemy", "position": [10, 20],
        "components": [{"type": "Speedy", "speed": 3.5}], "children": [{"name": "wing"}]})", "fly.json");
    // The message is evaluated only when the assertion fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    Scene scene("s");
    Node* a = lib.instantiate("Fly", scene.root());
    // A template can be used repeatedly, and each call builds a separate tree.
    Node* b = lib.instantiate("Fly", scene.root());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_EQ(a->transform().position, (Vec2{10, 20}));
    ASSERT_NE(a->getComponent<Speedy>(), nullptr);
    EXPECT_FLOAT_EQ(a->getComponent<Speedy>()->speed, 3.5f);
    // The wing must already be attached when awake runs; waking the node before its children were
    // built would give 0.
    EXPECT_EQ(a->getComponent<Speedy>()->awakeChildren, 1);
    EXPECT_EQ(lib.instantiate("Nope", scene.root()), nullptr);
}

TEST(Templates, StrictReadingNamesFileAndProblem) {
    ComponentRegistry reg = makeRegistry();
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "A", "colour": 1})", "unknown key \"colour\""},
        {R"({"name": "A", "components": [{"type": "Speedy", "sped": 2}]})", "unknown key \"sped\""},
        {R"({"name": "A", "components": [{"type": "Speedy", "speed": "fast"}]})", "\"speed\" should be a number"},
        {R"({"name": "A", "components": [{"type": "Missing"}]})", "unknown component type \"Missing\""},
        {R"({"name": "A", "children": [{"position": [1]}]})", "\"position\" should be [x, y]"},
        {R"({"tag": "x"})", "needs a \"name\""},
        {R"({"name": )", "not valid JSON"},
    };
    // A template nested thousands of levels deep would overflow the stack of the recursive check.
    std::string deep = R"({"name": "A")";
    // Each round opens a child inside the last, and the next loop closes as many. The text is
    // therefore valid JSON, 3001 nodes deep, and can fail only on the depth limit.
    for (int i = 0; i < 3000; ++i) deep += R"(, "children": [{"name": "n")";
    for (int i = 0; i < 3000; ++i) deep += "}]";
    deep += "}";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // The case only borrows the characters, so deep must stay alive and unchanged until the loop
    // has ended.
    all.push_back({deep.c_str(), "nested deeper than 64 levels"});
    for (const Case& c : all) {
        // A fresh library per case, so an "A" from an earlier row cannot affect the last check.
        TemplateLibrary lib(reg);
        auto errors = lib.addFromText(c.text, "bad.json");
        // Cut to 60 characters to keep the deeply nested text out of the failure message.
        ASSERT_FALSE(errors.empty()) << std::string(c.text).substr(0, 60);
        EXPECT_NE(errors.front().find("bad.json"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << errors.front();
        // The name itself was readable in several of these cases, yet a template with errors must
        // not be added.
        EXPECT_FALSE(lib.has("A"));
    }
}

TEST(Templates, EveryShippedTemplateLoads) {
    // Types are registered before loading, because a template naming an unregistered type is
    // reported as an error.
    registerDrawableTypes();
    registerAnimatorType();
    plonk::registerEnemyKinds();
    TemplateLibrary lib;
    auto errors = lib.loadDirectory(Resources::contentDirectory() + "/Templates");
    // ADD_FAILURE does not end the test, so one run lists every problem in the directory.
    for (auto& e : errors) ADD_FAILURE() << e;
}

TEST(Templates, OutlineListsComponentsInBuildOrderWithTheNamesTheyUse) {
    ComponentRegistry reg = makeRegistry();
    reg.add("Linker", [](FieldReader& f) {
        // Reads its fields through the reference calls, which is how the outline learns that a
        // string names a template or an art file.
        f.getReference(ReferenceKind::Template, "next", "Fallback");
        f.getReferenceList(ReferenceKind::Art, "art");
        // The outline is built from what the reader was asked for, so the component returned here
        // can be of another type.
        return std::make_unique<Speedy>();
    });
    TemplateLibrary lib(reg);
    auto errors = lib.addFromText(R"({"name": "Root", "components": [{"type": "Linker", "art": ["Art/a.svg", "Art/b.svg"]}],
        "children": [{"name": "arm", "children": [{"name": "hand", "components": [{"type": "Speedy"}]}]},
                     {"components": [{"type": "Linker", "next": "Other"}]}]})", "root.json");
    ASSERT_TRUE(errors.empty()) << errors.front();
    const TemplateOutline* outline = lib.outline("Root");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->file, "root.json");
    // Depth first, a node's own components before its children's: the order getComponentInChildren searches.
    ASSERT_EQ(outline->components.size(), 3u);
    EXPECT_EQ(outline->components[0].node, "Root");
    EXPECT_EQ(outline->components[1].node, "Root/arm/hand");
    // A child without a name is listed as "node". Nodes without components, such as arm, show up
    // only as part of a path.
    EXPECT_EQ(outline->components[2].node, "Root/node");
    EXPECT_EQ(outline->components[1].type, "Speedy");
    EXPECT_TRUE(outline->components[1].references.empty());

    const auto& first = outline->components[0].references;
    // One entry for "next" and one for each of the two art files, in the order the builder asks
    // for them.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].name, "Fallback");
    EXPECT_TRUE(first[0].fromDefault) << "an absent field's default is still a name the template uses";
    EXPECT_EQ(first[1].kind, ReferenceKind::Art);
    EXPECT_EQ(first[2].name, "Art/b.svg");
    EXPECT_FALSE(first[2].fromDefault);
    const auto& last = outline->components[2].references;
    // This Linker has no "art", and an absent list adds no entry, unlike the absent "next" of the
    // first one.
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].name, "Other");
    EXPECT_EQ(last[0].key, "next");
    EXPECT_FALSE(last[0].fromDefault);
}
