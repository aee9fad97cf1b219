#pragma once
#include <string>
#include <string_view>

namespace zd {

// Scene loading on the current runtime. A load takes effect at the start of the next frame.
class SceneManager {
  public:
    static bool LoadScene(std::string_view name);
    static const std::string& ActiveSceneName();
};

}  // namespace zd
