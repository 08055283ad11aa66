// A renderer on SDL's offscreen driver in a window of the size a test is given (width, height),
// for the drawing tests that check the canvas in windows of other shapes than its own.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>

#include "engine/Renderer.h"

namespace testing_support {

class HeadlessWindow : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::RendererOptions o;
        o.headless = true;
        o.windowWidth = GetParam().first;
        o.windowHeight = GetParam().second;
        ASSERT_TRUE(renderer.open(o));
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    engine::Renderer renderer;
};

} // namespace testing_support
