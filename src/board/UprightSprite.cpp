/*
 * Cancels the parent's rotation in each Update; without a parent the local rotation becomes zero.
 */
#include "board/UprightSprite.h"

#include "platform/GameObject.h"

namespace zd {

void UprightSprite::Update() {
    const GameObject* parent = GetGameObject()->Parent();
    GetTransform().localRotation = parent ? -parent->transform.Rotation() : 0;
}

}  // namespace zd
