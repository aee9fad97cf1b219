/*
 * Builds simple interface pieces in code: the functions make or place a game object and add the
 * components it needs. Plate and Text both go through Child and PlaceCentred, and TextButton is a
 * Plate with a Button on the same object and a Text beneath it. New objects are created in the
 * parent's runtime, so the parent must not be null.
 */
#include "platform/ui/SimpleWidgets.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace zd::SimpleWidgets {

GameObject* Child(GameObject* parent, const std::string& name) {
    return parent->GetRuntime().CreateGameObject(name, parent);
}

GameObject* FillingChild(GameObject* parent, const std::string& name) {
    GameObject* o = Child(parent, name);
    RectTransform::Of(o)->FillParent();
    return o;
}

// With the anchors and pivot all at the middle, the size stays as given when the parent's size
// changes.
RectTransform* PlaceCentred(GameObject* object, Vector2 centre, Vector2 size) {
    RectTransform* t = RectTransform::Of(object);
    t->anchorMin = t->anchorMax = {0.5f, 0.5f};
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = centre;
    t->sizeDelta = size;
    return t;
}

UiImage* Plate(GameObject* parent, const std::string& name, Color color, Vector2 centre, Vector2 size,
               float cornerRadius) {
    GameObject* o = Child(parent, name);
    PlaceCentred(o, centre, size);
    auto* image = o->AddComponent<UiImage>();
    // Without this call the image has no sprite and is drawn as a plain quad; a negative radius
    // counts as 0.
    if (cornerRadius > 0) image->SetRoundedRect(cornerRadius);
    image->color = color;
    return image;
}

UiImage* Backdrop(GameObject* parent, const std::string& name, Color color) {
    auto* image = FillingChild(parent, name)->AddComponent<UiImage>();
    image->color = color;
    return image;
}

Label* Text(GameObject* parent, const std::string& name, std::string_view text, float fontSize,
            Vector2 centre, Vector2 size, Color color, bool bold) {
    GameObject* o = Child(parent, name);
    PlaceCentred(o, centre, size);
    auto* label = o->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    return label;
}

Button* TextButton(GameObject* parent, const std::string& name, std::string_view caption, Color face,
                   Color ink, Vector2 centre, Vector2 size, float fontSize) {
    // The corner radius is 0.3 of the shorter side: a 200 by 60 button gets corners of 18.
    UiImage* plate = Plate(parent, name, face, centre, size, std::min(size.x, size.y) * 0.3f);
    GameObject* o = plate->GetGameObject();
    auto* button = o->AddComponent<Button>();
    // The caption is a child of the plate, so {0, 0} is the plate's own centre wherever the button
    // stands.
    Label* text = Text(o, "Text", caption, fontSize, {0, 0}, size, ink, true);
    text->wrap = false;
    return button;
}

}  // namespace zd::SimpleWidgets
