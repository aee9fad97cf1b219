#pragma once

namespace zd {

// What a game scene does during the short intro the level catalogue gives it once it has
// loaded. The catalogue knows when a game scene has loaded and how long the intro lasts; what
// the intro holds still (the puzzle board) and the music belong to the layers above the
// catalogue, which fill this in through the catalogue's template.
class SceneIntro {
  public:
    virtual ~SceneIntro() = default;
    // A game scene has finished loading, before its intro starts.
    virtual void GameSceneLoaded() = 0;
    // The intro starts: hold the scene still, if it has something to hold.
    virtual void Hold() = 0;
    // The intro's time is up: let the scene go on.
    virtual void Release() = 0;
    // The intro was cut short (its scene replaced, or a new intro started): what it held may
    // be gone, so only give game time back.
    virtual void Abandon() = 0;
};

}  // namespace zd
