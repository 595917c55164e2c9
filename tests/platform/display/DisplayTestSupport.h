#pragma once

#include "platform/display/Quad.h"

// A quad that counts how often it is drawn.
class CountingQuad : public platform::display::Quad {
public:
    using Quad::Quad;
    void render(platform::display::Painter& painter) override
    {
        ++renders;
        Quad::render(painter);
    }
    int renders = 0;
};
