/*
 * Turns the running scene into JSON text and can save that text to a file. A scene without a board
 * yields only its name, so readers must expect the board keys to be absent.
 */
#include "app/StateDump.h"

#include <nlohmann/json.hpp>

#include "board/BubbleShooterBoard.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace zd {

std::string DescribeState(const Runtime& runtime) {
    // The ordered type keeps keys in insertion order; plain json would sort them by name.
    nlohmann::ordered_json state;
    state["scene"] = runtime.ActiveSceneName();
    if (const BubbleShooterBoard* board = runtime.FindObjectOfType<BubbleShooterBoard>(true)) {
        state["grid"] = board->GetBubbleTypes();
        state["score"] = board->Score();
        state["moves"] = board->TotalMovesCount();
        state["paused"] = board->IsGamePaused();
        state["gameOver"] = board->IsGameOver();
    }
    return state.dump() + "\n";
}

bool DumpState(const Runtime& runtime, const std::string& path) {
    if (AtomicFile::Write(path, DescribeState(runtime))) return true;
    Log::Error("The state could not be written to '" + path + "'.");
    return false;
}

}  // namespace zd
