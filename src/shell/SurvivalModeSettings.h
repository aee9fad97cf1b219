#pragma once

namespace zd {

// The survival rule's move count, as read from the settings asset.
class SurvivalModeSettings {
  public:
    explicit SurvivalModeSettings(int addBubblesAfter) : addBubblesAfter(addBubblesAfter) {}
    int AddBubblesAfter() const { return addBubblesAfter; }

  private:
    int addBubblesAfter;
};

}  // namespace zd
