/*
 * Turns SDL's controller events into PointerEvents and hands them to the feed callback.
 * HandleEvent is the entry: a device event goes to Open or Close, which keep the list of pads,
 * while button and axis events look up their pad by SDL's instance id, update what it remembers
 * and are passed on through Send or SendStick. The remembered keys and stick position let Close
 * undo whatever a pulled-out controller left pressed or tilted.
 */
#include "platform/sdl/SdlGameControllers.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace zd {
namespace {
constexpr int kRestZone = 6000;  // of 32767: a worn stick rests a little off centre

// Returns false, leaving key unset, for buttons without a counterpart, so key may be read only
// after true.
bool PadKey(Uint8 button, Key& key) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            key = Key::PAD_A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            key = Key::PAD_B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            key = Key::PAD_X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            key = Key::PAD_Y;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            key = Key::PAD_START;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = Key::PAD_LEFT;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = Key::PAD_RIGHT;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = Key::PAD_UP;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = Key::PAD_DOWN;
            return true;
        default:
            return false;
    }
}
}  // namespace

SdlGameControllers::SdlGameControllers(std::function<void(const PointerEvent&)> feed)
    : feed(std::move(feed)) {
    // Its own subsystem, so that a machine without controller support still runs the game.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("No game controllers: ") + SDL_GetError());
        return;
    }
    // Stays false when the subsystem did not start; HandleEvent then opens nothing and the
    // destructor does not quit what was never begun.
    started = true;
}

// Controllers are closed before their subsystem is shut down. No key or stick events are sent
// here, unlike in Close.
SdlGameControllers::~SdlGameControllers() {
    for (Pad& p : pads) SDL_GameControllerClose(p.controller);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The range beyond the rest zone is stretched to 0..1, so the value grows from 0 without a jump at
// its edge: 19383 gives 13383 / 26767, about 0.5. The clamp is for -32768, which would otherwise
// come out just past -1.
float SdlGameControllers::AxisValue(int raw) {
    if (std::abs(raw) <= kRestZone) return 0;
    const float sign = raw < 0 ? -1.0f : 1.0f;
    const float v = static_cast<float>(std::abs(raw) - kRestZone) / static_cast<float>(32767 - kRestZone);
    return sign * std::min(v, 1.0f);
}

// The pointer goes into the pads vector, so it holds only until a pad is added or erased.
SdlGameControllers::Pad* SdlGameControllers::Find(int instance) {
    for (Pad& p : pads)
        if (p.instance == instance) return &p;
    return nullptr;
}

void SdlGameControllers::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Error(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // Device indices shift as controllers come and go; the instance id stays with this one, and
    // later events name it.
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (Find(instance)) {  // SDL may announce a controller present at start twice
        SDL_GameControllerClose(c);
        return;
    }
    pads.push_back({c, instance, {}, 0, 0});
    const char* name = SDL_GameControllerName(c);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

// The key releases and the centred stick are sent while the pad still exists; without them the
// game would go on seeing a held button or a tilt. An unknown instance is ignored.
void SdlGameControllers::Close(int instance) {
    Pad* p = Find(instance);
    if (!p) return;
    for (Key k : p->held) Send(PointerEvent::Kind::KEY_UP, k);
    if (p->x != 0 || p->y != 0) {
        p->x = p->y = 0;
        SendStick(*p);
    }
    SDL_GameControllerClose(p->controller);
    pads.erase(pads.begin() + (p - pads.data()));
    Log::Info("Game controller disconnected");
}

void SdlGameControllers::Send(PointerEvent::Kind kind, Key key) {
    PointerEvent e;
    e.kind = kind;
    e.key = key;
    if (feed) feed(e);
}

// Sends both axes together, since an SDL axis event carries just one and the pad remembers the
// other.
void SdlGameControllers::SendStick(const Pad& pad) {
    PointerEvent e;
    e.kind = PointerEvent::Kind::STICK;
    e.position = {pad.x, pad.y};
    if (feed) feed(e);
}

// True means the event was a controller event, even when it had no effect, such as one from an
// unknown pad.
bool SdlGameControllers::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event which is a device index; in the others it is the instance id.
            if (started) Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* p = Find(e.cbutton.which);
            Key key;
            if (!p || !PadKey(e.cbutton.button, key)) return true;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const auto at = std::find(p->held.begin(), p->held.end(), key);
            // A key is listed once however often it is reported down, so Close releases it once.
            // The event itself is passed on either way.
            if (down && at == p->held.end()) p->held.push_back(key);
            if (!down && at != p->held.end()) p->held.erase(at);
            Send(down ? PointerEvent::Kind::KEY_DOWN : PointerEvent::Kind::KEY_UP, key);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* p = Find(e.caxis.which);
            if (!p) return true;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                p->x = AxisValue(e.caxis.value);
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                p->y = -AxisValue(e.caxis.value);  // SDL's +y is down
            } else {
                return true;
            }
            SendStick(*p);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zd
