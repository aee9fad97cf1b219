#pragma once
#include <functional>
#include <memory>
#include <string>

namespace zd {

class GameObject;

// A recipe that builds an object tree: `build` receives the new root (already named) and adds
// components, field values and children. Runtime::Instantiate builds a copy and wakes its
// components before returning.
class Template {
  public:
    Template() = default;
    Template(std::string name, std::function<void(GameObject& root)> build)
        : name(std::move(name)), build(std::move(build)) {}

    std::string name;
    std::function<void(GameObject& root)> build;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, std::function<void(GameObject& root)> build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

}  // namespace zd
