/*
 * Registers the label with the UI system while it is enabled, and on Emit copies its fields into
 * the context's text item for the draw list. Rectangle and font size go through unscaled, since
 * they are already window pixels.
 */
#include "platform/ui/ImmediateLabel.h"

#include "platform/Runtime.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiSystem.h"

namespace zd {

void ImmediateLabel::Emit(UiDrawContext& context) const {
    if (text.empty() || color.a <= 0 || !context.Visible(rect)) return;
    DrawText& t = context.text;
    t.text = text;
    t.pixelSize = fontSize;
    t.bold = bold;
    t.color = color;
    t.box = rect;
    t.align = align;
    t.verticalAlign = verticalAlign;
    t.wrap = wrap;
    // The text item is reused between labels, so the outline must be cleared or an earlier one
    // would carry over.
    t.outline = Color::Clear();
    t.outlineWidth = 0;
    context.out->AddText(t);
}

void ImmediateLabel::OnEnable() {
    UiSystem::Of(GetRuntime()).AddImmediateLabel(this);
}

void ImmediateLabel::OnDisable() {
    if (UiSystem* ui = UiSystem::Find(GetRuntime())) ui->RemoveImmediateLabel(this);
}

}  // namespace zd
