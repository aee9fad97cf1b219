#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/Template.h"

namespace zd {

class Label;

// Spawns a text: a copy of the label template `myText`, put under the scene object "MainMenu"
// where the template places it.
class TextSpawner : public Component {
  public:
    TemplatePtr myText;
    Label* tempText = nullptr;  // the last label spawned, while it exists

    void CreateText(std::string_view str);
};

// The older name, kept for scenes written against it.
using MyButtonEvent = TextSpawner;

}  // namespace zd
