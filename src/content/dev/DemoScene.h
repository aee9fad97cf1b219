#pragma once

namespace zd {

class Runtime;

// A test scene that shows the drawing, text, input and sound paths working together: a
// gradient background, a honeycomb of procedurally shaded bubbles, a title and a button.
// Tapping a bubble bursts it; the button brings them all back.
class DemoScene {
  public:
    static constexpr const char* kName = "Demo";
    static void Build(Runtime& runtime);
};

}  // namespace zd
