/*
 * Keeps one process-wide list of layer names, whose positions serve as sort keys.
 */
#include "platform/SortingLayer.h"

namespace zd {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Background", "Default", "Bubbles", "Foreground", "Effects"};
    return names;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> namesInDrawOrder) {
    Names() = std::move(namesInDrawOrder);
}
const std::vector<std::string>& SortingLayer::Layers() {
    return Names();
}

// With the initial list, "Bubbles" gives 2 and an unknown name 1; a list without "Default" gives 0
// for unknown names.
int SortingLayer::IndexOf(std::string_view name) {
    const auto& names = Names();
    int fallback = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
        if (names[i] == "Default") fallback = static_cast<int>(i);
    }
    return fallback;
}

}  // namespace zd
