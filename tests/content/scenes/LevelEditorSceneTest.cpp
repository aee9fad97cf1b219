#include "content/scenes/LevelEditorScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "content/GameContent.h"
#include "content/data/PuzzleLayout.h"
#include "input/AimGuide.h"
#include "levels/LevelImage.h"
#include "levels/LevelLoader.h"
#include "modes/LevelEditor.h"
#include "modes/LevelEditorUI.h"
#include "persistence/Prefs.h"
#include "platform/AtomicFile.h"
#include "platform/Image.h"
#include "platform/Key.h"
#include "platform/Log.h"
#include "platform/PointerEvent.h"
#include "platform/Random.h"
#include "platform/StandardServices.h"
#include "platform/Transform.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shell/PopupHandler.h"
#include "shell/PopupManager.h"
#include "support/EditorSceneHarness.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
namespace fs = std::filesystem;
using EditorHarness = test::EditorSceneHarness;
using test::ScratchFolder;

// Goes the way back from a saved file to a grid, using the loader's colour mappings, so the scene
// must be up. A missing file or one that is no PNG gives nullopt, which fails a comparison with a
// grid instead of crashing the test.
std::optional<LevelGrid> ReadLevelPicture(const std::string& path) {
    const std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(path);
    if (!bytes) return std::nullopt;
    const std::optional<Image> image = Image::DecodePng(*bytes);
    if (!image) return std::nullopt;
    return LevelImage::ToGrid(&*image, LevelLoader::Instance()->ColorMappings());
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw for a missing folder but starts at its end,
    // so a folder never created lists as empty. The refused actions below rely on that.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class LevelEditorSceneTest : public ::testing::Test {
  protected:
    // Declared before the harness, so the scene is torn down while its data folder still exists.
    ScratchFolder folder;
    std::unique_ptr<EditorHarness> h = std::make_unique<EditorHarness>(folder.Path());
    std::string Created(int n) const {
        return folder.Path() + "/CreatedLevels/" + std::to_string(n) + ".png";
    }
};

TEST_F(LevelEditorSceneTest, OpensEditingAnEmptyBoardWithAPaletteOfEveryColour) {
    ASSERT_NE(h->board, nullptr);
    ASSERT_NE(h->editor, nullptr);
    EXPECT_FALSE(h->editor->IsTestMode());
    EXPECT_FALSE(h->rt.Find("Player")->ActiveSelf());  // the cannon waits for test play
    ASSERT_EQ(h->editor->AvailableBubbles().size(), h->board->bubbleSprites.size());
    // A palette bubble's index is its colour number. The drags in the other tests rely on this:
    // Palette(3) puts a 3 in the cell.
    for (size_t t = 0; t < h->editor->AvailableBubbles().size(); ++t)
        EXPECT_EQ(h->editor->AvailableBubbles()[t]->BubbleType(), static_cast<int>(t));
    // Type -1 marks an empty cell, so on an empty board the count of -1 equals the count of cells.
    EXPECT_EQ(h->board->GetNumberOfBubblesOfType(-1), h->board->TotalBubbles());
    EXPECT_EQ(h->editor->LevelNumber(), 1);
}

TEST_F(LevelEditorSceneTest, BubblesAreDraggedFromThePaletteMovedBetweenCellsAndRemoved) {
    const Vector2 paletteBlue = h->Palette(3);
    h->Drag(paletteBlue, h->Centre(2, 4));
    EXPECT_EQ(h->Type(2, 4), 3);
    EXPECT_EQ(h->Palette(3), paletteBlue);  // back in its place, never used up

    h->Drag(h->Palette(1), h->Centre(0, 0));
    h->Drag(h->Palette(3), h->Centre(0, 0));  // overwrites
    EXPECT_EQ(h->Type(0, 0), 3);

    h->Drag(h->Centre(2, 4), h->Centre(3, 4));  // a grid bubble moves
    EXPECT_EQ(h->Type(3, 4), 3);
    EXPECT_EQ(h->Type(2, 4), -1);
    EXPECT_EQ(h->board->GetBubbleAt(2, 4)->GetTransform().Position().XY(), h->Centre(2, 4));
    h->Drag(h->Centre(3, 4), h->Centre(3, 4));  // back on itself
    EXPECT_EQ(h->Type(3, 4), 3);

    // Drops that change nothing: the last row in play, below it, beside the grid.
    const std::vector<std::string> before = h->Picture();
    const int last = PuzzleLayout::kRows - 1;
    const Vector2 beside{h->layout.wallX + 0.6f, h->Centre(4, 8).y};
    for (Vector2 target : {h->Centre(last, 3), h->Centre(last, 3) + Vector2{0, -0.6f}, beside})
        h->Drag(h->Palette(0), target);
    EXPECT_EQ(h->Picture(), before);

    // The secondary button empties a cell; over a palette bubble or empty space it does nothing.
    h->RightClick(h->Palette(2));
    h->RightClick(h->Centre(6, 6));
    EXPECT_EQ(h->Picture(), before);
    h->RightClick(h->Centre(3, 4));
    EXPECT_EQ(h->Type(3, 4), -1);
    EXPECT_EQ(h->editor->AvailableBubbles()[2]->BubbleType(), 2);
}

TEST_F(LevelEditorSceneTest, ALevelBuiltByDraggingIsSavedAsAPictureThatReadsBackToTheSameGrid) {
    Log::Capture log;
    for (int j = 0; j < PuzzleLayout::kColumns; ++j) h->Drag(h->Palette(j % 6), h->Centre(0, j));
    h->Drag(h->Palette(5), h->Centre(1, 2));
    h->TypeLevelNumber(" 7 ");
    EXPECT_EQ(h->editor->LevelNumber(), 7);
    h->Tap("BottomBar/SaveBtn");

    const std::string file = Created(7);
    EXPECT_EQ(h->PopupHeading(), "INFO");
    EXPECT_EQ(h->PopupMessage(), "Level #7 has been saved at: " + file);
    EXPECT_THAT(log.Infos(), testing::Contains("Level #7 has been saved at: " + file));
    const std::optional<LevelGrid> saved = ReadLevelPicture(file);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, h->board->GetBubbleTypes());
    // Columns across, rows down: the picture's top-left pixel is cell (0, 0).
    const std::optional<Image> picture = Image::DecodePng(*AtomicFile::Read(file));
    EXPECT_EQ(picture->Width(), PuzzleLayout::kColumns);
    EXPECT_EQ(picture->Height(), PuzzleLayout::kRows);
    EXPECT_EQ(FilesIn(folder.Path() + "/CreatedLevels"), std::vector<std::string>{"7.png"});
}

TEST_F(LevelEditorSceneTest, OverwritingAndDeletingAskFirstAndNoChangesNothingOnDisk) {
    h->board->CreateLevel(h->Grid({"RRR", "Y"}));
    h->TypeLevelNumber("2");
    h->Tap("BottomBar/SaveBtn");
    h->Answer(true);  // the info popup's OK
    const std::vector<uint8_t> first = *AtomicFile::Read(Created(2));

    h->board->CreateLevel(h->Grid({"GGG", ".B"}));
    h->Tap("BottomBar/SaveBtn");
    EXPECT_EQ(h->PopupHeading(), "OVERWRITE LEVEL?");
    EXPECT_EQ(h->PopupMessage(), "Level #2 already exists. Do you want to overwrite it?");
    h->Answer(false);
    EXPECT_EQ(*AtomicFile::Read(Created(2)), first);

    h->Tap("BottomBar/SaveBtn");
    h->Answer(true);
    EXPECT_EQ(h->PopupHeading(), "INFO");
    EXPECT_EQ(ReadLevelPicture(Created(2)), h->board->GetBubbleTypes());

    h->Answer(true);
    h->Tap("BottomBar/DeleteBtn");
    EXPECT_EQ(h->PopupHeading(), "DELETE LEVEL?");
    EXPECT_EQ(h->PopupMessage(), "Are you sure you want to delete Level #2?");
    h->Answer(false);
    EXPECT_TRUE(fs::exists(Created(2)));
    h->Tap("BottomBar/DeleteBtn");
    h->Answer(true);
    EXPECT_EQ(h->PopupMessage(), "Level #2 has been deleted.");
    EXPECT_FALSE(fs::exists(Created(2)));
    // With the picture gone there is nothing left to delete.
    h->Answer(true);
    h->Tap("BottomBar/DeleteBtn");
    EXPECT_EQ(h->PopupHeading(), "ERROR");
    EXPECT_EQ(h->PopupMessage(), "Level #2 not found.");
    EXPECT_EQ(h->board->GetBubbleTypes(), h->Grid({"GGG", ".B"}));  // saving and deleting leave it
}

TEST_F(LevelEditorSceneTest, RefusedActionsShowTheErrorPopupAndLeaveBoardAndFolderAlone) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        const char* number;
        const char* button;
        std::string message;
        const char* cell = nullptr;  // named in the log
    };
    const int last = PuzzleLayout::kRows - 1;
    std::vector<const char*> column(static_cast<size_t>(last + 1), "R");
    const std::vector<Case> cases = {
        {"empty board", {}, "4", "BottomBar/SaveBtn", "Add some bubbles, then try to save."},
        {"floating",
         {"", "", "", "RRR"},
         "4",
         "BottomBar/SaveBtn",
         "Invalid level structure: Some bubbles are floating in the air!",
         "row 3, column 2: a floating bubble"},
        {"last row", column, "4", "BottomBar/SaveBtn",
         "Invalid level structure: There are bubbles below the allowed area.",
         "row 11, column 0: a bubble in the bottom row"},
        {"save level 0", {"RRR"}, "", "BottomBar/SaveBtn", "Level number must be a number greater than 0"},
        {"save letters", {"RRR"}, "abc", "BottomBar/SaveBtn", "Level number must be a number greater than 0"},
        {"save negative", {"RRR"}, "-3", "BottomBar/SaveBtn", "Level number must be a number greater than 0"},
        {"load negative", {"RRR"}, "-3", "BottomBar/LoadBtn", "Level number must be a number greater than 0"},
        {"delete 0", {"RRR"}, "0", "BottomBar/DeleteBtn", "Level number must be a number greater than 0"},
        {"load past the catalogue", {"RRR"}, "40000", "BottomBar/LoadBtn", "Level #40000 not found."},
        {"delete past the catalogue", {"RRR"}, "40000", "BottomBar/DeleteBtn", "Level #40000 not found."},
        {"test an empty board", {}, "1", "TopBar/TestBtn", "Nothing to test!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Capture log;
        LevelGrid grid = h->Grid({});
        for (size_t i = 0; i < c.rows.size(); ++i)
            for (size_t j = 0; j < std::string_view(c.rows[i]).size(); ++j) grid[i][j] = 0;
        h->board->CreateLevel(grid);
        h->TypeLevelNumber(c.number);
        const std::vector<std::string> before = h->Picture();
        h->Tap(c.button);
        EXPECT_EQ(h->PopupHeading(), "ERROR");
        EXPECT_EQ(h->PopupMessage(), c.message);
        EXPECT_THAT(log.Errors(), testing::Contains(c.message));
        if (c.cell) {
            EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr(c.cell)));
        }
        EXPECT_EQ(h->Picture(), before);
        EXPECT_FALSE(h->board->IsGameOver());  // the last-row check ends no game
        EXPECT_FALSE(log.Contains("Game Over"));
        EXPECT_FALSE(h->editor->IsTestMode());
        EXPECT_THAT(FilesIn(folder.Path() + "/CreatedLevels"), testing::IsEmpty());
        h->Answer(true);
    }
}

TEST_F(LevelEditorSceneTest, TestPlayShootsUnderTheMoveDownSettingAndStopPutsBackTheGridItBeganWith) {
    h->Tap("BottomBar/LoadBtn");
    const LevelGrid loaded = h->board->GetBubbleTypes();
    ASSERT_EQ(std::optional<LevelGrid>(loaded), LevelLoader::Instance()->LoadLevel(1, true));
    h->Drag(h->Palette(4), h->Centre(5, 0));  // the designer's touch on top of the catalogue's level
    const LevelGrid began = h->board->GetBubbleTypes();

    h->Tap("TopBar/TestBtn");
    ASSERT_TRUE(h->editor->IsTestMode());
    EXPECT_EQ(h->ui->testBtnTxt->text, "STOP TEST");
    EXPECT_TRUE(h->rt.Find("Player")->ActiveSelf());
    EXPECT_FALSE(h->editor->AvailableBubbles()[0]->GetGameObject()->ActiveSelf());
    // Refused in test play, in the order they are tested.
    for (const char* button : {"BottomBar/SaveBtn", "BottomBar/LoadBtn", "BottomBar/DeleteBtn"}) {
        h->Tap(button);
        EXPECT_THAT(h->PopupMessage(), testing::HasSubstr("while in Test mode.")) << button;
        h->Answer(true);
    }

    // A real shot from the cannon, aimed by the finger straight up.
    ASSERT_TRUE(h->rt.StepUntil([&] { return h->board->CanShootBubble(); }, 600));
    h->board->SetBubbleType(h->board->PlayerBubble(), 1);  // yellow: the level has none, so a miss
    const Vector2 up{0, h->Centre(8, 4).y};
    h->input.Press(h->layout.ToScreen(up));
    h->input.Hold(2);
    h->rt.StepFrames(3);
    h->input.Release(h->layout.ToScreen(up));
    h->rt.StepFrames(1);
    ASSERT_TRUE(h->rt.StepUntil([&] { return !h->board->PlayerBubble()->IsMoving; }, 600));
    EXPECT_EQ(h->board->TotalMovesCount(), 1);
    EXPECT_EQ(h->editor->UnsuccessfulMovesCounter(), 1);  // the editor hears the board's misses

    // The puzzle rules' setting: the board moves down at the N-th miss, the counter starts again.
    const int after = h->editor->ShiftBubblesDownAfterMoves();
    ASSERT_GT(after, 1);
    const int rows = h->board->numberOfRows;
    for (int k = 2; k < after; ++k) h->editor->OnMoveMade(LevelEditor::MoveType::UNSUCCESSFUL);
    h->editor->OnMoveMade(LevelEditor::MoveType::SUCCESSFUL);
    EXPECT_EQ(h->board->numberOfRows, rows);
    h->editor->OnMoveMade(LevelEditor::MoveType::UNSUCCESSFUL);
    EXPECT_EQ(h->board->numberOfRows, rows - 1);
    EXPECT_EQ(h->editor->UnsuccessfulMovesCounter(), 0);
    h->Tap("TopBar/ClearBtn");  // clearing works in test play too

    h->Tap("TopBar/TestBtn");
    EXPECT_FALSE(h->editor->IsTestMode());
    EXPECT_EQ(h->ui->testBtnTxt->text, "TEST");
    EXPECT_EQ(h->board->GetBubbleTypes(), began);
    EXPECT_FALSE(h->rt.Find("Player")->ActiveSelf());
    EXPECT_TRUE(h->editor->AvailableBubbles()[0]->GetGameObject()->ActiveSelf());
}

// Saving where nothing can be written: the folder's parent is a regular file, or the picture's
// own name is taken by a folder. Either way an error popup and a log line, no file half-written
// and the designer's board as it was.
TEST(LevelEditorStorageTest, AFolderThatCannotBeWrittenGivesTheErrorPopupAndKeepsTheBoard) {
    ScratchFolder folder;
    { std::ofstream(folder / "blocker") << "not a folder"; }
    for (const bool blockedFolder : {true, false}) {
        SCOPED_TRACE(blockedFolder ? "data folder under a file" : "picture name taken");
        const std::string dataDir = blockedFolder ? folder / "blocker/data" : folder / "data";
        if (!blockedFolder) fs::create_directories(dataDir + "/CreatedLevels/5.png");
        Log::Capture log;
        EditorHarness h(dataDir);
        h.board->CreateLevel(h.Grid({"RYG", "B"}));
        const std::vector<std::string> before = h.Picture();
        h.TypeLevelNumber("5");
        h.Tap("BottomBar/SaveBtn");
        EXPECT_EQ(h.PopupHeading(), "ERROR");
        EXPECT_EQ(h.PopupMessage(), "There was an error while saving the level.");
        EXPECT_THAT(log.Errors(), testing::Contains("There was an error while saving the level."));
        EXPECT_EQ(h.Picture(), before);
        if (!blockedFolder) {
            EXPECT_EQ(FilesIn(dataDir + "/CreatedLevels"), std::vector<std::string>{"5.png"});
            EXPECT_TRUE(fs::is_directory(dataDir + "/CreatedLevels/5.png"));
        }
        // Deleting: nothing was ever saved (a folder is no picture), so there is nothing to delete
        // and the folder is left alone.
        h.Answer(true);
        h.Tap("BottomBar/DeleteBtn");
        EXPECT_EQ(h.PopupHeading(), "ERROR");
        EXPECT_EQ(h.PopupMessage(), "Level #5 not found.");
        EXPECT_EQ(h.Picture(), before);
        if (!blockedFolder) {
            EXPECT_TRUE(fs::is_directory(dataDir + "/CreatedLevels/5.png"));
        }
    }
}

// A designer's first test: a few bubbles dragged onto a fresh board, then TEST. The cannon turns
// and fires by the mouse and by the keys straight away, and the aim guide shows the path when
// the player has it switched on (and never while editing).
TEST_F(LevelEditorSceneTest, TestPlayOfABoardDrawnByHandAimsAndFiresAtOnce) {
    Prefs::Instance()->SetIsAimGuideOn(true);
    for (int j = 2; j < 7; ++j) h->Drag(h->Palette(j % 2), h->Centre(0, j));
    const AimGuide* guide = h->rt.FindObjectOfType<AimGuide>();
    ASSERT_NE(guide, nullptr);
    h->rt.StepFrames(5);
    EXPECT_FALSE(guide->Shown());

    h->Tap("TopBar/TestBtn");
    ASSERT_TRUE(h->editor->IsTestMode());
    ASSERT_TRUE(h->rt.StepUntil([&] { return h->board->CanShootBubble(); }, 120));
    h->rt.StepFrames(2);
    EXPECT_TRUE(guide->Shown());

    // The mouse: press beside the cannon turns it, the release fires.
    const Transform& cannon = h->rt.Find("Player")->transform;
    const Vector2 aim = h->Centre(6, 2);
    h->Mouse(PointerEvent::Kind::MOUSE_DOWN, aim);
    h->rt.StepFrames(2);
    EXPECT_GT(cannon.Rotation(), 5.0f);
    h->Mouse(PointerEvent::Kind::MOUSE_UP, aim);
    EXPECT_TRUE(h->board->PlayerBubble()->IsMoving);
    ASSERT_TRUE(h->rt.StepUntil([&] { return h->board->CanShootBubble(); }, 600));
    EXPECT_EQ(h->board->TotalMovesCount(), 1);

    // The keys: Right turns the other way, Space fires.
    h->input.PressKey(Key::RIGHT);
    h->input.Hold(20);
    h->rt.StepFrames(21);
    h->input.ReleaseKey(Key::RIGHT);
    h->rt.StepFrames(1);
    EXPECT_LT(cannon.Rotation(), 0.0f);
    EXPECT_EQ(EventSystem::Current()->Focused(), nullptr);  // the arrows are the cannon's
    h->input.TapKey(Key::SPACE);
    h->rt.StepFrames(2);
    ASSERT_TRUE(h->rt.StepUntil([&] { return h->board->CanShootBubble(); }, 600));
    EXPECT_EQ(h->board->TotalMovesCount(), 2);

    h->Tap("TopBar/TestBtn");
    h->rt.StepFrames(2);
    EXPECT_FALSE(guide->Shown());
    h->input.TapKey(Key::RIGHT);  // editing again, the arrows walk the panel
    h->rt.StepFrames(2);
    EXPECT_NE(EventSystem::Current()->Focused(), nullptr);
}

// Test play can leave marks on the board's cells (a burst group, the cells it visited); a level
// loaded or drawn afterwards is judged on its bubbles alone, as the level checker judges it.
TEST_F(LevelEditorSceneTest, SavingAfterATestPlayWithABurstJudgesTheLevelAsTheCheckerDoes) {
    // A red top row with a yellow hanging at the side: a red shot bursts the whole row.
    h->board->CreateLevel(h->Grid({"RRRRRRRRR", "Y"}));
    h->Tap("TopBar/TestBtn");
    ASSERT_TRUE(h->rt.StepUntil([&] { return h->board->CanShootBubble(); }, 120));
    h->board->SetBubbleType(h->board->PlayerBubble(), 0);
    const Vector2 up{0, h->Centre(8, 4).y};
    h->Mouse(PointerEvent::Kind::MOUSE_DOWN, up);
    h->rt.StepFrames(2);
    h->Mouse(PointerEvent::Kind::MOUSE_UP, up);
    ASSERT_TRUE(h->rt.StepUntil(
        [&] { return h->board->GetNumberOfBubblesOfType(-1) == h->board->TotalBubbles(); }, 600));
    h->rt.StepFrames(60);
    h->Tap("TopBar/TestBtn");
    ASSERT_FALSE(h->editor->IsTestMode());
    EXPECT_EQ(h->board->GetBubbleTypes(), h->Grid({"RRRRRRRRR", "Y"}));

    Log::Capture log;
    for (const char* number : {"5", "30", "46"}) {
        SCOPED_TRACE(number);
        h->TypeLevelNumber(number);
        h->Tap("BottomBar/LoadBtn");
        h->Tap("BottomBar/SaveBtn");
        EXPECT_EQ(h->PopupHeading(), "INFO");
        EXPECT_TRUE(fs::exists(Created(std::stoi(number))));
        h->Answer(true);
    }
    // The drawn board of the test too: it hangs from the top row.
    h->board->CreateLevel(h->Grid({"RRRRRRRRR", "Y"}));
    h->TypeLevelNumber("60");
    h->Tap("BottomBar/SaveBtn");
    EXPECT_EQ(h->PopupHeading(), "INFO");
    EXPECT_FALSE(log.Contains("floating"));
}

// Loading and deleting work on the designer's own pictures: a saved number loads the picture
// (before the catalogue's level of that number) and can be deleted; a number with no picture has
// nothing to delete; a picture that cannot be read is an error, the board kept.
TEST_F(LevelEditorSceneTest, LoadAndDeleteTakeTheSavedPictureOfThatNumber) {
    const LevelGrid mine = h->Grid({"GGBB", ".PP", "..C"});
    h->board->CreateLevel(mine);
    h->TypeLevelNumber("3");
    h->Tap("BottomBar/DeleteBtn");  // a catalogue level never saved
    EXPECT_EQ(h->PopupHeading(), "ERROR");
    EXPECT_EQ(h->PopupMessage(), "Level #3 not found.");
    h->Answer(true);

    for (const char* number : {"47", "5"}) {
        SCOPED_TRACE(number);
        const int n = std::stoi(number);
        h->board->CreateLevel(mine);
        h->TypeLevelNumber(number);
        h->Tap("BottomBar/SaveBtn");
        ASSERT_TRUE(fs::exists(Created(n)));
        h->Answer(true);
        h->Tap("TopBar/ClearBtn");
        h->Tap("BottomBar/LoadBtn");
        EXPECT_FALSE(h->Popup() && h->Popup()->GetGameObject()->ActiveInHierarchy() &&
                     h->PopupHeading() == "ERROR")
            << h->PopupMessage();
        EXPECT_EQ(h->board->GetBubbleTypes(), mine);

        h->Tap("BottomBar/DeleteBtn");
        EXPECT_EQ(h->PopupHeading(), "DELETE LEVEL?");
        EXPECT_EQ(h->PopupMessage(), "Are you sure you want to delete Level #" + std::string(number) + "?");
        h->Answer(true);
        EXPECT_EQ(h->PopupMessage(), "Level #" + std::string(number) + " has been deleted.");
        EXPECT_FALSE(fs::exists(Created(n)));
        h->Answer(true);
        h->Tap("BottomBar/DeleteBtn");
        EXPECT_EQ(h->PopupMessage(), "Level #" + std::string(number) + " not found.");
        h->Answer(true);
    }
    // With its picture gone, 5 is the catalogue's level again; a number past the catalogue is
    // nowhere.
    h->Tap("BottomBar/LoadBtn");
    EXPECT_EQ(std::optional<LevelGrid>(h->board->GetBubbleTypes()),
              LevelLoader::Instance()->LoadLevel(5, true));
    const std::string past = std::to_string(LevelLoader::Instance()->TotalLevels() + 47);
    h->TypeLevelNumber(past);
    h->Tap("BottomBar/LoadBtn");
    EXPECT_EQ(h->PopupMessage(), "Level #" + past + " not found.");
    h->Answer(true);

    // A torn picture and one of the wrong size: an error naming the file, the board as it was.
    fs::create_directories(folder.Path() + "/CreatedLevels");
    { std::ofstream(Created(8), std::ios::binary) << "\x89PNG\r\n\x1a\n torn"; }
    {
        Image small(3, 2);
        const std::vector<uint8_t> png = small.EncodePng();
        std::ofstream(Created(9), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    for (const char* number : {"8", "9"}) {
        SCOPED_TRACE(number);
        Log::Capture log;
        const std::vector<std::string> before = h->Picture();
        h->TypeLevelNumber(number);
        h->Tap("BottomBar/LoadBtn");
        EXPECT_EQ(h->PopupHeading(), "ERROR");
        EXPECT_THAT(h->PopupMessage(), testing::HasSubstr(Created(std::stoi(number))));
        EXPECT_THAT(log.Errors(), testing::Contains(testing::HasSubstr(Created(std::stoi(number)))));
        EXPECT_EQ(h->Picture(), before);
        h->Answer(true);
    }
}

// Two grid bubbles of neighbouring rows overlap in their pictures; a right-click where they do
// empties the upper one, the first a scan from row 0 meets.
TEST_F(LevelEditorSceneTest, ARightClickWhereTwoBubblesOverlapEmptiesTheUpperOne) {
    h->board->CreateLevel(h->Grid({"", "", "...BB", "...GG"}));
    const Vector2 between = (h->Centre(2, 4) + h->Centre(3, 3)) * 0.5f;
    h->RightClick(between);
    EXPECT_EQ(h->Type(2, 4), -1);
    EXPECT_EQ(h->Type(3, 3), 2);
    EXPECT_EQ(h->Type(2, 3), 3);
    EXPECT_EQ(h->Type(3, 4), 2);
}

// Escape is the back key: it closes a popup first, then ends test play as STOP TEST does, then
// ends the typing of a level number, then leaves the editor as HOME does.
TEST_F(LevelEditorSceneTest, EscapeClosesThePopupThenStopsTheTestThenLeavesTheEditor) {
    h->board->CreateLevel(h->Grid({"RRYY", "GG"}));
    h->Tap("TopBar/TestBtn");
    ASSERT_TRUE(h->editor->IsTestMode());
    h->Tap("BottomBar/SaveBtn");  // refused in test play
    h->rt.StepFrames(40);
    ASSERT_TRUE(PopupManager::Instance()->IsShowing());
    h->input.PressBack();
    h->rt.StepFrames(60);
    EXPECT_FALSE(PopupManager::Instance()->IsShowing());
    EXPECT_TRUE(h->editor->IsTestMode());

    h->input.PressBack();
    h->rt.StepFrames(2);
    EXPECT_FALSE(h->editor->IsTestMode());
    EXPECT_EQ(h->ui->testBtnTxt->text, "TEST");
    EXPECT_EQ(h->board->GetBubbleTypes(), h->Grid({"RRYY", "GG"}));
    EXPECT_EQ(h->rt.ActiveSceneName(), "LevelEditor");

    // Typing the level number, the back key ends the typing and keeps the editor.
    GameObject* field = h->rt.Find("LevelEditorCanvas")->Find("TopBar/LevelPlate/LevelNumber");
    h->Tap(field);
    ASSERT_TRUE(field->GetComponent<InputField>()->IsFocused());
    h->input.PressBack();
    h->rt.StepFrames(3);
    EXPECT_FALSE(field->GetComponent<InputField>()->IsFocused());
    EXPECT_EQ(h->rt.ActiveSceneName(), "LevelEditor");

    h->input.PressBack();
    h->rt.StepFrames(3);
    EXPECT_EQ(h->rt.ActiveSceneName(), "MainMenu");
}

// Zero doubles as the answer for unreadable text, which works because the editor's actions refuse
// numbers below 1. Negative numbers are still parsed as they are and refused later, by the action.
TEST(LevelEditorUITest, TheLevelNumberFieldReadsADecimalNumberOrGivesZero) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"12", 12},
        {" 12 ", 12},
        {"-4", -4},
        {"+5", 5},
        {"", 0},
        {"abc", 0},
        {"12a", 0},
        {"1 2", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"+-3", 0},
        {"\t7\n", 7},
    };
    // The limits are those of a 32-bit int: 2147483647 is read, while one more gives 0 instead of
    // wrapping round or stopping at the maximum. White space is dropped at the ends but not
    // inside, so "1 2" gives 0 and not 12.
    for (const auto& [text, number] : cases) EXPECT_EQ(LevelEditorUI::ParseLevelNumber(text), number) << text;
}

}  // namespace
}  // namespace zd
