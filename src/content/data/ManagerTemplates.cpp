/*
 * Builds the template of each manager kind, whose setup lambda adds the manager's component and
 * fills in the clips, sounds or settings it needs. TemplateOf picks the builder from the manager's
 * type: the general form adds the component alone, and the specialisations cover managers that
 * need wiring. Get expands the kind list through TemplateOf into one static table, and
 * AssignManagerTemplates copies that table into a Loader. The start level is shared through a
 * variable that the level loader's lambda reads when it runs, not when the table is built.
 */
#include "content/data/ManagerTemplates.h"
#include "content/audio/GameSounds.h"
#include "shell/MusicWarmup.h"

#include <memory>

#include "content/data/GameColorMappings.h"
#include "content/data/GameSettings.h"
#include "content/scenes/PopupContent.h"
#include "levels/LevelLoader.h"
#include "modes/GameSceneIntro.h"
#include "persistence/Prefs.h"
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "shell/AdsManager.h"
#include "shell/AppStoreManager.h"
#include "shell/AudioManager.h"
#include "shell/BubbleShooterSettingsManager.h"
#include "shell/Loader.h"
#include "shell/LoadingManager.h"
#include "shell/LoadingOverlay.h"
#include "shell/PopupManager.h"
#include "shell/ShareManager.h"

namespace zd {
namespace {

constexpr float FADE_SECONDS = 0.35f;

template <class T>
TemplatePtr Plain(const char* name) {
    return MakeTemplate(name, [](GameObject& root) { root.AddComponent<T>(); });
}

AnimationClipPtr Fade(const char* name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = FADE_SECONDS;
    // The curve ends exactly at the clip's length, so alpha reaches `to` as the clip finishes;
    // change both through FADE_SECONDS.
    clip->bindings.push_back({"", AnimatedProperty::ALPHA, AnimationCurve::Line(0, from, FADE_SECONDS, to)});
    // The handler is named by a string, so the compiler won't notice if that method is renamed.
    clip->events.push_back({0, "PlaySwooshSound"});
    return clip;
}

TemplatePtr AudioManagerTemplate(const char* name) {
    return MakeTemplate(name, [](GameObject& root) {
        auto* music = root.AddComponent<AudioSource>();
        // Loop is set on the music source alone, which is why music and effects need separate
        // sources.
        music->loop = true;
        auto* sounds = root.AddComponent<AudioSource>();
        auto* audio = root.AddComponent<AudioManager>();
        audio->musicSource = music;
        audio->soundsSource = sounds;
        audio->menuMusicVolume = 0.6f;
        audio->gameMusicVolume = 0.45f;
        for (const GameSounds::Sound& sound : GameSounds::Table())
            if (sound.audioManagerField) audio->*sound.audioManagerField = GameSounds::Clip(sound);
        MusicWarmup::Begin(GameSounds::MenuMusic, GameSounds::GameMusic);
        root.AddComponent<MusicWarmup>()->audioManager = audio;
    });
}

TemplatePtr LoadingManagerTemplate(const char* name) {
    // Static clips can be used in the lambda without a capture, and the Animation and the
    // LoadingManager are given the same two clip objects.
    static const AnimationClipPtr in = Fade("LoadingIn", 0, 1);
    static const AnimationClipPtr out = Fade("LoadingOut", 1, 0);
    return MakeTemplate(name, [](GameObject& root) {
        auto* animation = root.AddComponent<Animation>();
        animation->AddClip(in);
        animation->AddClip(out);
        root.AddComponent<LoadingOverlay>();
        auto* loading = root.AddComponent<LoadingManager>();
        loading->loadingInClip = in;
        loading->loadingOutClip = out;
    });
}

// Zero means no level was chosen.
int startLevel = 0;

TemplatePtr LevelLoaderTemplate(const char* name) {
    return MakeTemplate(name, [](GameObject& root) {
        auto* levels = root.AddComponent<LevelLoader>();
        levels->colorMappingsHolder = GameColorMappings();
        levels->intro = std::make_shared<GameSceneIntro>();
        // Zero or a negative level leaves the loader's own default; SetStartLevel(7) makes it 7.
        if (startLevel > 0) levels->levelToStart = startLevel;
    });
}

TemplatePtr PopupManagerTemplate(const char* name) {
    return MakeTemplate(name, [](GameObject& root) {
        root.AddComponent<PopupManager>()->popupPrefab = PopupContent::PopupTemplate();
    });
}

TemplatePtr SettingsManagerTemplate(const char* name) {
    return MakeTemplate(name, [](GameObject& root) {
        root.AddComponent<BubbleShooterSettingsManager>()->settings = GameSettings();
    });
}

// A manager's template, named as its class; most managers need nothing but their component.
template <class Manager>
TemplatePtr TemplateOf(const char* name) {
    return Plain<Manager>(name);
}
// Each specialisation has to stand before Get, whose table would otherwise instantiate the general
// form first.
template <>
TemplatePtr TemplateOf<LevelLoader>(const char* name) {
    return LevelLoaderTemplate(name);
}
template <>
TemplatePtr TemplateOf<PopupManager>(const char* name) {
    return PopupManagerTemplate(name);
}
template <>
TemplatePtr TemplateOf<AudioManager>(const char* name) {
    return AudioManagerTemplate(name);
}
template <>
TemplatePtr TemplateOf<LoadingManager>(const char* name) {
    return LoadingManagerTemplate(name);
}
template <>
TemplatePtr TemplateOf<BubbleShooterSettingsManager>(const char* name) {
    return SettingsManagerTemplate(name);
}

}  // namespace

const ManagerTemplates& ManagerTemplates::Get() {
// The class name becomes the template's name, and the trailing comma separates the initialisers.
// They fill the fields by position, so both must come from the same kind list.
#define ZD_TEMPLATE_OF(field, Manager) TemplateOf<Manager>(#Manager),
    static const ManagerTemplates templates{ZD_MANAGER_KINDS(ZD_TEMPLATE_OF)};
#undef ZD_TEMPLATE_OF
    return templates;
}

void ManagerTemplates::SetStartLevel(int level) {
    startLevel = level;
}

void AssignManagerTemplates(Loader& loader) {
    const ManagerTemplates& t = ManagerTemplates::Get();
// The field name is used on both sides, so a kind whose field the Loader lacks fails to compile.
#define ZD_ASSIGN(field, Manager) loader.field = t.field;
    ZD_MANAGER_KINDS(ZD_ASSIGN)
#undef ZD_ASSIGN
}

}  // namespace zd
