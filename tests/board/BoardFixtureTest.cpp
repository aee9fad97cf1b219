// The tests' board is the puzzle scene's own: the same objects in the same order, with the same
// components, children and pools, wired alike. Only the numbers BoardOptions sets differ, so a
// part added to the game's board shows up on both sides here.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "board/ObjectPooler.h"
#include "board/PuzzleBoard.h"
#include "input/AimController.h"
#include "input/PlayerController.h"
#include "support/BoardFixture.h"
#include "support/PuzzleSceneHarness.h"

namespace zd {
namespace {
using Lines = std::vector<std::string>;

std::string ClassOf(const Component& c) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string out = name ? name : typeid(c).name();
    std::free(name);
    if (const auto* pool = dynamic_cast<const ObjectPooler*>(&c))
        out += "(" + (pool->objectPrefab ? pool->objectPrefab->name : "") + ")";
    return out;
}

// The objects' trees, one line an object: its name and its components' classes, its children
// indented under it. A run of alike siblings (a pool's copies, the grid's cells) is told once:
// how many there are is a number the options set.
void Describe(const std::vector<const GameObject*>& objects, const std::string& indent, Lines& out) {
    Lines previous;
    for (const GameObject* o : objects) {
        Lines tree{indent + o->name + ":"};
        for (const auto& c : o->Components()) tree[0] += " " + ClassOf(*c);
        std::vector<const GameObject*> children;
        for (size_t k = 0; k < o->ChildCount(); ++k) children.push_back(o->GetChild(k));
        Describe(children, indent + "  ", tree);
        if (tree == previous) continue;
        out.insert(out.end(), tree.begin(), tree.end());
        previous = std::move(tree);
    }
}

// The scene's objects but the persistent managers and those named in `around`.
Lines Board(const Runtime& rt, const std::set<std::string>& around) {
    std::vector<const GameObject*> roots;
    for (const GameObject* o : rt.RootObjects())
        if (!o->IsPersistent() && !around.count(o->name)) roots.push_back(o);
    Lines out;
    Describe(roots, "", out);
    return out;
}

// What the board and its cannon input are wired to, by name.
Lines Wiring(const PuzzleBoard& b) {
    const auto name = [](const GameObject* o) { return o ? o->name : "-"; };
    const auto* cannon = b.player ? b.player->GetComponent<PlayerController>() : nullptr;
    const AimController* aim = cannon ? cannon->aimController : nullptr;
    if (!cannon || !aim) return {"no cannon input or aim display"};
    return {"player " + name(b.player),
            "bubblePrefab " + b.bubblePrefab->name,
            "playerBubblePrefab " + b.playerBubblePrefab->name,
            "nextPlayerBubblePrefab " + b.nextPlayerBubblePrefab->name,
            "leftBoundary " + name(b.leftBoundary),
            "rightBoundary " + name(b.rightBoundary),
            "topBoundary " + name(b.topBoundary),
            "playerBubbleSpawnPoint " + name(b.playerBubbleSpawnPoint),
            "nextBubbleSpawnPoint " + name(b.nextBubbleSpawnPoint),
            "bubbleBurstFXPooler " + name(b.bubbleBurstFXPooler->GetGameObject()),
            "bubblesHolder " + name(b.bubblesHolder),
            "bubbleLoadAnim " + b.bubbleLoadAnim->name,
            "nextBubbleAppearAnim " + b.nextBubbleAppearAnim->name,
            "shiftBubblesDownSound " + b.shiftBubblesDownSound->name,
            "aimController " + name(aim->GetGameObject()),
            "aimSegmentsPooler " + name(aim->aimSegmentsPooler->GetGameObject()),
            "arrowSegmentsPooler " + name(aim->arrowSegmentsPooler->GetGameObject()),
            "cannonPressAnim " + cannon->cannonPressAnim->name,
            "cannonReleaseAnim " + cannon->cannonReleaseAnim->name,
            "cannonFireAnim " + cannon->cannonFireAnim->name,
            "shootSound " + cannon->shootSound->name};
}

std::string Joined(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(BoardFixtureTest, TheTestBoardIsThePuzzleScenesBoardWithTheOptionsNumbers) {
    Lines scene, sceneWiring;
    {
        test::PuzzleSceneHarness s;
        // What the scene has around its board: the camera, the services, the rules, the
        // display, the swap controls and the aim guide.
        scene = Board(s.rt, {"Main Camera", "Loader", "EventSystem", "LevelManager", "GameUI",
                             "QueueControls", "AimGuide"});
        sceneWiring = Wiring(*s.board);
    }
    ASSERT_GT(scene.size(), 10u) << Joined(scene);
    test::BoardFixture f;
    // Around the fixture's: its display (the managers are persistent).
    const Lines fixture = Board(f.rt, {"level", "GameUI"});
    EXPECT_EQ(Joined(fixture), Joined(scene));
    EXPECT_EQ(Joined(Wiring(*f.board)), Joined(sceneWiring));
}

}  // namespace
}  // namespace zd
