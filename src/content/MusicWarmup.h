#pragma once
#include "platform/Component.h"

namespace zd {

class AudioManager;

// The two music tracks take a noticeable time to synthesize, longer than the game may wait
// before its first frame. They are made on a worker thread started at the first request;
// this component hands them to the audio manager once they are ready and starts the track the
// game already asked for.
class MusicWarmup : public Component {
public:
    AudioManager* audioManager = nullptr;

    // Starts synthesizing the music in the background (once per process).
    static void Begin();
    // Whether both tracks are ready.
    static bool Ready();

protected:
    void Update() override;

private:
    bool delivered = false;
};

}  // namespace zd
