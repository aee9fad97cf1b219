#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// Named drawing layers, drawn in list order; an unknown name draws with "Default".
class SortingLayer {
  public:
    static void SetLayers(std::vector<std::string> namesInDrawOrder);
    static const std::vector<std::string>& Layers();
    static int IndexOf(std::string_view name);
};

}  // namespace zd
