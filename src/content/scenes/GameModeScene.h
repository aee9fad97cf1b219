#pragma once
#include "content/data/BoardTemplates.h"
#include "content/scenes/AimGuideContent.h"
#include "content/scenes/GameFieldContent.h"
#include "platform/Runtime.h"

namespace zd {

// A game mode's board and the play field it is wired to, as its Parts make them.
template <class Parts>
struct GameBoard {
    GameField field;
    typename Parts::Board* board = nullptr;
};

// The play field with the mode's Aim display and Cannon input, then its Board ("BubbleShooter")
// wired to the field and dressed with the mode's own Templates. `beforeBoard` makes what has to
// exist before the board (a scene's display: the board writes to it when it is created). Every
// board of the game's is built here, and so is the tests' board.
template <class Parts, class BeforeBoard>
GameBoard<Parts> AddGameBoard(Runtime& rt, const BoardTemplates& t, const typename Parts::Templates& own,
                              BeforeBoard&& beforeBoard) {
    GameBoard<Parts> made;
    made.field = GameFieldContent::AddField<typename Parts::Aim, typename Parts::Cannon>(
        rt, t, own.nextBubblePosition);
    beforeBoard();
    made.board = GameFieldContent::AddBoard<typename Parts::Board>(rt, t, made.field);
    Parts::DressBoard(own, *made.board);
    return made;
}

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
    decltype(Parts::Display::Build(rt)) hud{};
    auto* board = AddGameBoard<Parts>(rt, t, own, [&] { hud = Parts::Display::Build(rt); }).board;
    if (!rules) rules = Parts::AfterBoard(rt);
    Parts::Display::Connect(hud, *board, rules);
    Parts::Finish(rt, t, board);
    AddAimGuide(rt, t, board);
}

}  // namespace zd
