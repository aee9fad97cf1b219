#pragma once
#include "content/data/BoardTemplates.h"
#include "content/scenes/AimGuideContent.h"
#include "content/scenes/GameFieldContent.h"
#include "platform/Runtime.h"

namespace zd {

// A game mode's scene, built from the mode's Parts: its Board, its Aim display and Cannon input,
// its Rules (which read the mode's Settings) and its Display, and the Templates it adds to the
// board's (where its next bubble waits). The order is what the pieces need of each other: the
// camera and the services' Loader, what the mode makes before the field (the puzzle rules, the
// survival save), the field, the display (the board writes to it when it is created), the board,
// the rules when the mode makes them after the board, the wiring, the mode's last pieces and the
// aim guide.
template <class Parts>
void BuildGameModeScene(Runtime& rt) {
    const BoardTemplates& t = BoardTemplates::For(rt.screenWidth, rt.screenHeight);
    const typename Parts::Templates& own = Parts::TemplatesFor(t);

    GameFieldContent::AddCameraAndLoader(rt);
    typename Parts::Rules* rules = Parts::BeforeField(rt);
    const GameField field = GameFieldContent::AddField<typename Parts::Aim, typename Parts::Cannon>(
        rt, t, own.nextBubblePosition);
    const auto hud = Parts::Display::Build(rt);
    auto* board = GameFieldContent::AddBoard<typename Parts::Board>(rt, t, field);
    Parts::DressBoard(own, *board);
    if (!rules) rules = Parts::AfterBoard(rt);
    Parts::Display::Connect(hud, *board, rules);
    Parts::Finish(rt, t, board);
    AddAimGuide(rt, t, board);
}

}  // namespace zd
