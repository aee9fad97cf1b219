/*
 * Fills a score label from the survival save at start; the file is read only if both shared save
 * and label exist, and no save shows 0.
 */
#include "persistence/InitScore.h"

#include <string>

#include "persistence/GameData.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/ui/Label.h"

namespace zd {

void InitScore::Start() {
    GameData* save = GameData::Instance();
    const GameObject* o = GetRuntime().Find("Score");
    Label* label = o ? o->GetComponent<Label>() : nullptr;
    if (save && label) label->text = std::to_string(save->LoadScore());
}

}  // namespace zd
