/*
 * Keeps a shared token that points to the handler until the destructor nulls it for every holder.
 */
#include "platform/ui/PointerHandler.h"

namespace zd {

PointerHandler::PointerHandler() : life(std::make_shared<PointerHandler*>(this)) {}

PointerHandler::~PointerHandler() {
    *life = nullptr;
}

}  // namespace zd
