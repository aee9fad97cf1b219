#pragma once
#include <vector>

#include "platform/IShareSheet.h"

namespace zd {

// The share sheet of tests: keeps every request.
class RecordingShareSheet : public IShareSheet {
  public:
    bool Share(const Request& request) override {
        shared.push_back(request);
        return true;
    }
    std::vector<Request> shared;
};

}  // namespace zd
