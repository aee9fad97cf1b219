#pragma once
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace zd::test {

// A headless runtime for tests: frames are stepped by hand.
class TestRuntime : public Runtime {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void StepFrames(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) Step(dt);
    }
    // Steps until `done()` holds or `maxFrames` have run; returns whether it held.
    template <class F>
    bool StepUntil(F done, int maxFrames = 6000, float dt = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }
};

// A component that records its lifecycle calls into a shared journal.
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "")
        : journal(journal), tag(std::move(tag)) {}
    std::vector<std::string>* journal;
    std::string tag;
    int updates = 0;
    int fixedUpdates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (updates++ == 0) Note("Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) { journal->push_back(tag.empty() ? what : tag + "." + what); }
};

}  // namespace zd::test
