#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace zd {

class AudioManager;

// The two music tracks take a noticeable time to synthesize, longer than the game may wait
// before its first frame. They are made on worker threads: the menu track from the first
// request, the game track only once the game asks for it, so that the main menu never holds
// it. This component hands each track to the audio manager once it is ready and starts the
// track the game already asked for; until then the track that was playing plays on.
class MusicWarmup : public Component {
  public:
    // Makes a track on first call and returns the same clip after: called on a worker thread
    // to make it, then on the frame loop's thread to fetch it.
    using MakeTrack = AudioClipPtr (*)();

    AudioManager* audioManager = nullptr;

    // Starts synthesizing the menu music in the background (once per process; the first
    // makers given are the ones used).
    static void Begin(MakeTrack menu, MakeTrack game);
    // Whether the menu track is ready, and the game track too once the audio manager has asked
    // for it (which starts it). False before Begin.
    static bool Ready();
    // Whether the game track has been asked for in this process.
    static bool GameTrackBegun();

  protected:
    void Update() override;

  private:
    bool menuDelivered = false;
    bool gameDelivered = false;
};

}  // namespace zd
