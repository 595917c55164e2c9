#pragma once

#include "platform/display/Quad.h"

#include <cctype>
#include <string>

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

// A test name from a case's name: what is not a letter or a digit becomes '_'.
struct CaseName {
    template <class Info> std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};
