#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zd {

// The text resources packaged with the game, found by resource path under one root folder.
class Resources {
  public:
    explicit Resources(std::string root);

    const std::string& Root() const { return root; }

    // "Data/Levels/levels" reads <root>/Data/Levels/levels.txt. A missing resource, or a path
    // that would leave the root (absolute, or with ".." parts), is a logged error and nothing.
    std::optional<std::string> LoadText(std::string_view resourcePath) const;

    // The first existing folder of: $ZD_RESOURCE_DIR, <exeDir>/../share/zorizu-duvazuv/Resources
    // (installed), <exeDir>/Resources (next to the program), the checkout's Game/Resources.
    static std::string FindRoot(const std::string& exeDir);

  private:
    std::string root;
};

}  // namespace zd
