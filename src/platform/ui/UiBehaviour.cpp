/*
 * Enters components that have a role in the runtime's UiSystem on awake and withdraws them on
 * destruction.
 */
#include "platform/ui/UiBehaviour.h"

#include "platform/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace zd {

void UiBehaviour::Awake() {
    if (UiRole() != Role::OTHER) UiSystem::Of(GetRuntime()).Register(this);
}

void UiBehaviour::OnDestroy() {
    if (UiRole() == Role::OTHER) return;
    if (UiSystem* ui = UiSystem::Find(GetRuntime())) ui->Unregister(this);
}

}  // namespace zd
