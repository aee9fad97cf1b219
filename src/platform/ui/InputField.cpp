/*
 * Edits a UTF-8 string from the frame's input and mirrors it into a label. Typed and assigned text
 * both pass through Append, which filters and limits it; RefreshDisplay then updates caret and
 * placeholder. Focus is requested from the event system when there is one and set directly
 * otherwise. OnSelect and OnDeselect make the actual change, and both ignore a repeat.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace zd {
namespace {

// Bytes after the first of a UTF-8 character have the form 10xxxxxx: 0xA9 masks to 0x80 and
// matches, while 'A' (0x41) masks to 0x40 and does not.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

}  // namespace

bool InputField::Accepts(std::string_view current, char c) const {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;  // control characters
    if (contentType == ContentType::INTEGER_NUMBER) {
        // The minus sign passes only while the text is empty, so typing "1-2" leaves "12".
        if (c >= '0' && c <= '9') return true;
        return c == '-' && current.empty();
    }
    return true;
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text.clear();
    Append(value);
    RefreshDisplay();
}

void InputField::SetText(std::string_view value) {
    // The comparison is made after filtering, so a value that ends up as the old text raises
    // nothing.
    std::string before = text;
    SetTextWithoutNotify(value);
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::Append(std::string_view typed) {
    for (size_t i = 0; i < typed.size();) {
        // One UTF-8 character at a time, so that the limit never splits one.
        size_t len = 1;
        while (i + len < typed.size() && IsContinuation(typed[i + len])) ++len;
        std::string_view ch = typed.substr(i, len);
        i += len;
        if (len == 1 && !Accepts(text, ch[0])) continue;
        // Accepts judges single bytes only; a number field drops longer characters whole here.
        if (len > 1 && contentType != ContentType::STANDARD) continue;
        if (characterLimit > 0 && CharacterCount(text) >= static_cast<size_t>(characterLimit)) break;
        text.append(ch);
    }
}

void InputField::EraseLast() {
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    // The loop has removed the trailing bytes, so this takes the character's first byte and a
    // multi-byte character goes as a whole.
    if (!text.empty()) text.pop_back();
}

void InputField::RefreshDisplay() {
    if (placeholder) placeholder->SetEnabled(text.empty());
    if (!textComponent) return;
    shown.assign(text);
    // The caret blinks twice a second in real time (the game may be paused).
    if (focused && std::fmod(GetRuntime().time.realTime - focusTime, 1.0) < 0.5) shown.push_back('|');
    if (textComponent->text != shown) textComponent->text.assign(shown);
}

void InputField::ActivateInputField() {
    if (UiSystem* ui = UiSystem::Find(GetRuntime()); ui && ui->CurrentEventSystem())
        ui->CurrentEventSystem()->SetSelected(this);
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    EndEditing(false);
}

void InputField::EndEditing(bool quietly) {
    if (!focused) return;
    UiSystem* ui = UiSystem::Find(GetRuntime());
    EventSystem* events = ui ? ui->CurrentEventSystem() : nullptr;
    if (events) events->SetSelected(nullptr, quietly);
    if (focused) OnDeselect(quietly);  // it was not the dispatcher's selection
}

void InputField::OnSelect() {
    if (focused || !IsInteractable()) return;
    focused = true;
    // The blink is timed from here, so the caret shows for the first half second after focusing.
    focusTime = GetRuntime().time.realTime;
    GetRuntime().textInputWanted = true;
    RefreshDisplay();
}

void InputField::OnDeselect(bool quietly) {
    if (!focused) return;
    // Cleared before the refresh and the notice: the caret disappears, and a listener that ends
    // the editing again finds nothing to do.
    focused = false;
    GetRuntime().textInputWanted = false;
    RefreshDisplay();
    if (!quietly) onEndEdit.Invoke(text);
}

void InputField::Update() {
    Selectable::Update();
    if (focused && !IsInteractable()) DeactivateInputField();
    if (focused) {
        const InputState& in = GetRuntime().input;
        // A size comparison alone would miss a replacement: backspace plus "c" turns "ab" into
        // "ac", still two bytes, hence the separate flag.
        size_t before = text.size();
        bool changed = false;
        if (in.backspace && !text.empty()) {
            EraseLast();
            changed = true;
        }
        // Only the text before the first line break is taken. Without a break `end` is npos, and
        // substr yields the whole input.
        size_t end = in.textInput.find_first_of("\r\n");
        Append(std::string_view(in.textInput).substr(0, end));
        changed = changed || text.size() != before;
        if (changed) onValueChanged.Invoke(text);
        if (end != std::string::npos) DeactivateInputField();
    }
    // Runs every frame, focused or not, because the caret depends on the time.
    RefreshDisplay();
}

void InputField::OnDisable() {
    // Disabled or destroyed (a scene being unloaded): the focus goes without a notice, as the
    // listeners' objects may be going too.
    EndEditing(true);
    Selectable::OnDisable();
}

}  // namespace zd
