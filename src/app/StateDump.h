#pragma once
#include <string>

namespace zd {

class Runtime;

// The running scene described for tests and bug reports: a JSON object with "scene" and, when
// the scene has a board, "grid" (the rows in play, each a list of cell types, -1 empty),
// "score", "moves", "paused" and "gameOver".
std::string DescribeState(const Runtime& runtime);
// Writes DescribeState to `path`, replacing the file whole; false (logged) when it cannot.
bool DumpState(const Runtime& runtime, const std::string& path);

}  // namespace zd
