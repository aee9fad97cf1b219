#pragma once
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace zd {

class Button;
class GameObject;
class Label;
class RectTransform;
class UiImage;

// Plain interface pieces. The platform's and the shell's own screens (the test ad network, the
// rating prompt, notices) use them as they are, since they must not depend on the game's art;
// the game's display dresses them in its art. Positions and sizes are reference units; `centre`
// is measured from the parent's centre.
namespace SimpleWidgets {

GameObject* Child(GameObject* parent, const std::string& name);
// An empty element over the whole parent, for what is shown and hidden as one.
GameObject* FillingChild(GameObject* parent, const std::string& name);
RectTransform* PlaceCentred(GameObject* object, Vector2 centre, Vector2 size);
// A rounded plate (corner radius 0: a plain rectangle) that catches the pointer.
UiImage* Plate(GameObject* parent, const std::string& name, Color color, Vector2 centre, Vector2 size,
               float cornerRadius = 0);
// A plate over the whole parent that catches every touch under it.
UiImage* Backdrop(GameObject* parent, const std::string& name, Color color);
Label* Text(GameObject* parent, const std::string& name, std::string_view text, float fontSize,
            Vector2 centre, Vector2 size, Color color, bool bold = false);
// A rounded button with a centred caption.
Button* TextButton(GameObject* parent, const std::string& name, std::string_view caption, Color face,
                   Color ink, Vector2 centre, Vector2 size, float fontSize = 30);

}  // namespace SimpleWidgets

}  // namespace zd
