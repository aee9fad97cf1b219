#pragma once
#include <cstdint>

#include "platform/Component.h"

namespace zd {

// Base of the interface components. The interface walks its objects every frame; the role
// says what a component is to that walk, and awake components with a role are kept in the
// interface's index of objects, so that the walk needs no casts.
class UiBehaviour : public Component {
  public:
    enum class Role : uint8_t {
        RECT_TRANSFORM,
        CANVAS,
        CANVAS_GROUP,
        GRAPHIC,
        RECT_MASK,
        SCROLL_RECT,
        LAYOUT,
        OTHER
    };
    virtual Role UiRole() const { return Role::OTHER; }

  protected:
    // Derived classes that override these call the base.
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class UiSystem;
    bool indexed = false;
};

}  // namespace zd
