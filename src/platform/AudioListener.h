#pragma once

namespace zd {

// The global listener of the current runtime's audio device. Without a device the values are
// kept and nothing is heard.
class AudioListener {
  public:
    static float Volume();
    static void SetVolume(float volume);
    static bool Paused();
    static void SetPaused(bool paused);
};

}  // namespace zd
