/*
 * Keeps the list of game modes as a service of the runtime, created the first time Of is called.
 * Lookups walk the list in registration order and the first match wins.
 */
#include "levels/GameModes.h"

#include <memory>

#include "platform/Runtime.h"

namespace zd {

GameModes& GameModes::Of(Runtime& runtime) {
    if (GameModes* modes = runtime.GetService<GameModes>()) return *modes;
    auto made = std::make_shared<GameModes>();
    // Taken before the pointer is moved away; the object itself stays where it is.
    GameModes& modes = *made;
    runtime.SetService<GameModes>(std::move(made));
    return modes;
}

// Unlike Of, this creates nothing, so the result is null until the service exists.
const GameModes* GameModes::Find(const Runtime& runtime) {
    return runtime.GetService<GameModes>();
}

void GameModes::Register(GameMode mode) {
    for (GameMode& known : modes)
        if (known.scene == mode.scene) {
            // Replacing in place keeps the mode's position, and so its rank in the lookups and in
            // SceneList.
            known = std::move(mode);
            return;
        }
    modes.push_back(std::move(mode));
}

const GameMode* GameModes::ForScene(std::string_view scene, const SceneNames& names) const {
    for (const GameMode& mode : modes)
        if (mode.SceneName(names) == scene) return &mode;
    return nullptr;
}

const GameMode* GameModes::LevelsMode() const {
    for (const GameMode& mode : modes)
        if (mode.playsLevels) return &mode;
    return nullptr;
}

std::string GameModes::SceneList(const SceneNames& names) const {
    std::string list;
    for (size_t i = 0; i < modes.size(); ++i) {
        // The last name is joined with "or": three modes read "A, B or C", two "A or B".
        if (i > 0) list += i + 1 == modes.size() ? " or " : ", ";
        list += modes[i].SceneName(names);
    }
    return list;
}

}  // namespace zd
