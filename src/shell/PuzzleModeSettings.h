#pragma once

namespace zd {

// The puzzle rule's move count, as read from the settings asset.
class PuzzleModeSettings {
  public:
    explicit PuzzleModeSettings(int shiftBubblesAfter) : shiftBubblesAfter(shiftBubblesAfter) {}
    int ShiftBubblesAfter() const { return shiftBubblesAfter; }

  private:
    int shiftBubblesAfter;
};

}  // namespace zd
