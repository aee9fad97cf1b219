#include "shell/AudioManager.h"

#include "platform/AudioSource.h"
#include "platform/Runtime.h"

namespace zd {

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
    if (!instance) {
        instance = this;
        GetRuntime().DontDestroyOnLoad(GetGameObject());
    } else if (instance != this) {
        GetRuntime().DestroyImmediate(GetGameObject());
    }
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManager::StopBGMusic() {
    if (musicSource) musicSource->Stop();
}

void AudioManager::PauseBGMusic() {
    if (musicSource) musicSource->Pause();
}

void AudioManager::ResumeBGMusic() {
    if (musicSource) musicSource->UnPause();
}

void AudioManager::PlayBtnSound() {
    if (!soundsSource) return;
    soundsSource->clip = btnSound;
    soundsSource->Play();
}

void AudioManager::PlayGameWinSound() {
    if (soundsSource && gameWinSound) soundsSource->PlayOneShot(gameWinSound);
}

}  // namespace zd
