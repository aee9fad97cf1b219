#include "board/PuzzleBoard.h"

#include <utility>

#include "board/Bubble.h"
#include "levels/LevelLoader.h"
#include "platform/SpriteRenderer.h"
#include "shell/AdsManager.h"
#include "shell/AudioManager.h"

namespace zd {

void PuzzleBoard::AExchange() {
    StartCoroutine(StartAExchange());
}

Coroutine PuzzleBoard::StartAExchange() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnSound();
    if (!playerBubble || !nextBubble) co_return;
    // Only two loaded colours are exchanged. In the first half of a reload the next bubble is
    // still empty, and after the last move of a game the shot is: a swap then would hide the
    // shot's colour (firing an empty bubble and wasting the move) or show a bubble the game
    // no longer has. Such a press is refused and the queue stays as it is.
    if (playerBubble->BubbleType() < 0 || nextBubble->BubbleType() < 0) co_return;
    SpriteRenderer* a = playerBubble->GetBubbleRenderer();
    SpriteRenderer* b = nextBubble->GetBubbleRenderer();
    if (a && b) std::swap(a->sprite, b->sprite);
    const int playerType = playerBubble->BubbleType();
    SetBubbleType(playerBubble, nextBubble->BubbleType());
    SetBubbleType(nextBubble, playerType);
}

void PuzzleBoard::OnBoardCreated() {
    const LevelLoader* loader = LevelLoader::Instance();
    if (gameUI && loader) gameUI->ShowLevelNumber(loader->levelToStart);
}

void PuzzleBoard::ShowGameOverAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdMob();
}

void PuzzleBoard::ShowGameWinAd() {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdMob();
}

}  // namespace zd
