/*
 * Copies a label template into the menu and sets its text, reporting a missing template or menu
 * before anything is created.
 */
#include "screens/TextSpawner.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Label.h"

namespace zd {

void TextSpawner::CreateText(std::string_view str) {
    GameObject* menu = GetRuntime().Find("MainMenu");
    if (!myText || !menu) {
        WiringError(std::string("No text spawned: ") +
                    (myText ? "the scene has no 'MainMenu' object." : "the spawner has no label template."));
        return;
    }
    GameObject* copy = GetRuntime().Instantiate(myText);
    copy->SetParent(menu, true);
    // If the copy holds no label, it stays in the scene with the template's content and tempText
    // becomes null.
    tempText = copy->GetComponentInChildren<Label>(true);
    if (tempText) tempText->text = std::string(str);
}

}  // namespace zd
