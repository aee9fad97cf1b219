/*
 * Tests LevelLoader from the catalogue text to the scenes it starts. The fixture puts a catalogue
 * file behind the runtime's resources and keeps preferences in memory; a test then creates a
 * loader, writes catalogue lines and checks the grids, images, unlock states or scene changes that
 * follow. Level numbers count from 1, while grid rows and columns count from 0 with -1 for an
 * empty cell. Scene requests take effect at the next frame, so navigation tests must step the
 * runtime before looking at the active scene.
 */
#include "levels/LevelLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/data/GameColorMappings.h"
#include "modes/GameSceneIntro.h"
#include "persistence/Prefs.h"
#include "platform/AtomicFile.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Resources.h"
#include "platform/headless/RecordingAudioDevice.h"
#include "shell/AudioManager.h"
#include "support/ExpectWiringError.h"
#include "support/ScratchFolder.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

ColorMappingsPtr Table(std::vector<ColorToBubbleType> entries) {
    auto table = std::make_shared<ColorMappings>();
    table->mappings = std::move(entries);
    return table;
}

// Red "R", green "G", blue "B"; types 0, 1, 2.
ColorMappingsPtr ThreeColours() {
    // The texture is null and the gradient empty, since these tests only use the colour, type and
    // code of an entry.
    return Table({{Color(1, 0, 0), 0, "R", nullptr, {}},
                  {Color(0, 1, 0), 1, "G", nullptr, {}},
                  {Color(0, 0, 1), 2, "B", nullptr, {}}});
}

// A catalogue on disk behind the runtime's resources, preferences in memory, and a small
// 2 x 3 level size so that lines stay readable.
class LevelLoaderTest : public ::testing::Test {
  protected:
    // The resources are rooted at the scratch folder, so the file from WriteCatalogue is the one
    // the loader finds. The folder Data/Levels must exist before a test writes there, and the
    // registered scenes are the ones the navigation tests ask for by name.
    LevelLoaderTest() {
        std::filesystem::create_directories(folder / "Data/Levels");
        rt.SetService<Resources>(std::make_shared<Resources>(folder.Path()));
        rt.SetService<IKeyValueStore>(store);
        prefs = rt.CreateGameObject("Prefs")->AddComponent<Prefs>();
        content::RegisterScenes(rt);
    }

    // Builds a loader through a template, with 2 rows and 3 columns, so a full catalogue line has
    // six codes. The lambda holds its own share of the table.
    LevelLoader* Create(const ColorMappingsPtr& table = ThreeColours()) {
        return rt
            .Instantiate(MakeTemplate("LevelLoader",
                                      [table](GameObject& root) {
                                          auto* l = root.AddComponent<LevelLoader>();
                                          l->colorMappingsHolder = table;
                                          l->intro = std::make_shared<GameSceneIntro>();
                                          l->numberOfRows = 2;
                                          l->numberOfColumns = 3;
                                      }))
            ->GetComponent<LevelLoader>();
    }

    void WriteCatalogue(std::string_view text) { AtomicFile::Write(folder / "Data/Levels/levels.txt", text); }

    // A catalogue of `count` levels, level n holding one red bubble in its top left cell.
    void WriteLevels(int count) {
        // Five commas make the six codes of a 2 x 3 level, the last five of them empty.
        std::string text;
        for (int n = 0; n < count; ++n) text += "R,,,,,\n";
        WriteCatalogue(text);
    }

    // The scene that the runtime switches to at the next frame ("" if none was asked for).
    std::string NextScene() {
        // The change is seen by comparing names across one frame, so loading the scene that is
        // already active also gives "". Tests that expect "LevelBased" again go to the main menu
        // in between.
        const std::string before = rt.ActiveSceneName();
        rt.StepFrames(1);
        return rt.ActiveSceneName() == before ? "" : rt.ActiveSceneName();
    }

    // Members are destroyed in reverse order, so the folder outlives the runtime that reads from
    // it. The test keeps its own share of the store to look at the raw keys, and prefs points to a
    // component living in rt.
    test::ScratchFolder folder;
    TestRuntime rt;
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    Prefs* prefs = nullptr;
};

TEST_F(LevelLoaderTest, DecodesCatalogueLinesIntoGrids) {
    LevelLoader* levels = Create();
    // Five levels: the second is the first with spaces, the third ends in a comma and so has an
    // empty sixth code, and the fourth is an empty line.
    WriteCatalogue("R,G,B,,R,G\n R , G ,B , , R,G \nR,,G,B,B,\n\nB,B,B,B,B,B");
    Log::Capture log;
    // Codes fill the grid row by row: the fourth, empty here, lands at row 1, column 0 as -1.
    const LevelGrid expected{{0, 1, 2}, {-1, 0, 1}};
    EXPECT_EQ(levels->LoadLevel(1, false), expected);
    EXPECT_EQ(levels->LoadLevel(2, true), expected);  // spaces anywhere change nothing
    EXPECT_EQ(levels->LoadLevel(3, false), (LevelGrid{{0, -1, 1}, {2, 2, -1}}));
    // The line gives a single empty code; the five missing cells are filled with -1 and the level
    // still loads.
    EXPECT_EQ(levels->LoadLevel(4, false), (LevelGrid{{-1, -1, -1}, {-1, -1, -1}}));  // the empty line
    EXPECT_EQ(levels->LoadLevel(5, false), (LevelGrid{{2, 2, 2}, {2, 2, 2}}));
    // Checked before the requests below, so it speaks for the five existing lines only: the other
    // four log no error.
    EXPECT_TRUE(log.Errors().size() == 1u && log.Contains("Level 4")) << "an empty line is short of codes";
    // Numbers outside 1 to 5 give no grid, as opposed to the empty grid of a blank line.
    for (int missing : {0, -1, 6}) EXPECT_EQ(levels->LoadLevel(missing, false), std::nullopt) << missing;
    EXPECT_EQ(levels->TotalLevels(), 5);

    levels->levelToStart = 3;
    // The same level again, this time chosen through levelToStart.
    EXPECT_EQ(levels->LoadLevelToStart(), (LevelGrid{{0, -1, 1}, {2, 2, -1}}));
}

// A faulty line still gives a full 2 x 3 grid. Each block captures the log anew, so the errors
// counted belong to one level.
TEST_F(LevelLoaderTest, MalformedLinesAreMendedAndLogged) {
    LevelLoader* levels = Create();
    WriteCatalogue("R,G\nR,G,B,R,G,B,G,G\nR,x,B,,r,G\n");
    {
        Log::Capture log;
        // Two codes for six cells: the rest stay empty, with one error for the line and none per
        // missing cell.
        EXPECT_EQ(levels->LoadLevel(1, false), (LevelGrid{{0, 1, -1}, {-1, -1, -1}}));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], HasSubstr("Level 1"));
    }
    {
        Log::Capture log;
        // Eight codes for six cells: the last two are dropped.
        EXPECT_EQ(levels->LoadLevel(2, false), (LevelGrid{{0, 1, 2}, {0, 1, 2}}));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_THAT(log.Errors()[0], HasSubstr("Level 2"));
    }
    {
        // Codes are case-sensitive; the empty code is an empty cell, not an error.
        Log::Capture log;
        EXPECT_EQ(levels->LoadLevel(3, false), (LevelGrid{{0, -1, 2}, {-1, -1, 1}}));
        // The codes are reported in reading order, and the position comes from the index: 'r' is
        // code 4, which is row 4 / 3 = 1 and column 4 % 3 = 1. The empty code before it adds no
        // error.
        EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Level 3: unknown code 'x' at row 0, column 1"),
                                              HasSubstr("Level 3: unknown code 'r' at row 1, column 1")));
    }
}

TEST_F(LevelLoaderTest, ReadsOfTheTextAndAbsentText) {
    LevelLoader* levels = Create();
    EXPECT_EQ(levels->AllBubbleTypes(), std::nullopt);
    // Reading a text also stores it as the loader's current catalogue, which AllBubbleTypes
    // returns afterwards.
    const auto all = levels->GetAllBubbleTypes("R,G\n\nB");
    ASSERT_TRUE(all);
    EXPECT_EQ(*all, (std::vector<LevelCodes>{{"R", "G"}, {""}, {"B"}}));
    EXPECT_EQ(levels->AllBubbleTypes(), all);

    // No text: nothing, and the catalogue last read stays.
    EXPECT_EQ(levels->GetAllBubbleTypes(std::nullopt), std::nullopt);
    EXPECT_EQ(levels->GetBubbleTypesByNum(std::nullopt, 1), std::nullopt);
    EXPECT_EQ(levels->GetBubbleTypesFromTex(std::nullopt, 1), std::nullopt);
    EXPECT_EQ(levels->AllBubbleTypes(), all);

    EXPECT_THAT(*levels->GetBubbleTypesByNum("R,G\nB", 2), ElementsAre("B"));
    // With two lines only levels 1 and 2 exist; the final line break starts no third.
    EXPECT_EQ(levels->GetBubbleTypesByNum("R,G\nB\n", 0), std::nullopt);
    EXPECT_EQ(levels->GetBubbleTypesByNum("R,G\nB\n", 3), std::nullopt);

    // Without a catalogue resource nothing loads, and there are no levels to count.
    Log::Capture log;
    // This test wrote no catalogue file, so the text read earlier must not stand in for it.
    EXPECT_EQ(levels->LoadLevel(1, false), std::nullopt);
    EXPECT_EQ(levels->TotalLevels(), 0);
}

TEST_F(LevelLoaderTest, TheFirstMatchingEntryWins) {
    // Entry 2 repeats the code and the colour of entry 0.
    LevelLoader* levels = Create(Table({{Color(1, 0, 0), 0, "R", nullptr, {}},
                                        {Color(0, 1, 0), 1, "G", nullptr, {}},
                                        {Color(1, 0, 0), 2, "R", nullptr, {}}}));
    // Each R becomes type 0 from entry 0, never type 2, although entry 2 has the same code.
    EXPECT_EQ(levels->GetBubbleTypesFromTex("R,G,R,R,R,R", 1), (LevelGrid{{0, 1, 0}, {0, 0, 0}}));
    const auto image = levels->GetTexFromBubbleTypes({{2, 1}});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    // Type 2 is drawn in the red of entry 2, but reading red back finds entry 0 first, so {2, 1}
    // returns as {0, 1}. A table with repeated colours can't be read back faithfully.
    EXPECT_EQ(levels->GetBubbleTypesFromTex(image), (LevelGrid{{0, 1}}));
}

TEST_F(LevelLoaderTest, LevelImagesHaveGridRowZeroAtTheTop) {
    LevelLoader* levels = Create();
    const LevelGrid grid{{2, -1, 0}, {1, 7, -1}};  // type 7 has no entry
    const auto image = levels->GetTexFromBubbleTypes(grid);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 3);
    ASSERT_EQ(image->Height(), 2);
    // In memory y counts up from the bottom row; the stored rows (and a PNG) run top-down.
    EXPECT_EQ(image->GetPixel(0, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(image->GetPixel(0, 0), (Color32{0, 255, 0, 255}));
    // Row 1, column 1 held type 7, which is drawn as a clear pixel, just like an empty cell.
    EXPECT_EQ(image->GetPixel(1, 0), (Color32{0, 0, 0, 0}));
    // Twelve bytes are one row of three RGBA pixels: blue, clear and red, the grid's row 0.
    const uint8_t* top = image->Pixels();
    EXPECT_THAT(std::vector<uint8_t>(top, top + 12), ElementsAre(0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 255));

    // Type 7 comes back as -1, since a clear pixel no longer tells which type it stood for.
    EXPECT_EQ(levels->GetBubbleTypesFromTex(image), (LevelGrid{{2, -1, 0}, {1, -1, -1}}));
    const auto png = Image::DecodePng(image->EncodePng());
    // Going through a PNG must not flip the rows.
    EXPECT_EQ(levels->GetBubbleTypesFromTex(png), (LevelGrid{{2, -1, 0}, {1, -1, -1}}));

    // The cast picks the pointer overload; a null pointer and an empty optional both mean there is
    // no image.
    EXPECT_EQ(levels->GetBubbleTypesFromTex(static_cast<const Image*>(nullptr)), std::nullopt);
    EXPECT_EQ(levels->GetBubbleTypesFromTex(std::optional<Image>()), std::nullopt);
    EXPECT_EQ(levels->GetTexFromBubbleTypes({}), std::nullopt);
    // Rows without cells would make an image of width 0, so they give nothing, as does a grid
    // without rows.
    EXPECT_EQ(levels->GetTexFromBubbleTypes({{}, {}}), std::nullopt);
}

TEST_F(LevelLoaderTest, ColoursMatchOnlyWhenAllFourChannelsAreEqual) {
    LevelLoader* levels = Create();
    Image image(4, 1);
    image.SetPixel(0, 0, {255, 0, 0, 128});  // red at half alpha is not red
    image.SetPixel(1, 0, {254, 0, 0, 255});  // one step off in one channel
    image.SetPixel(2, 0, {255, 0, 0, 255});
    image.SetPixel(3, 0, {0, 0, 0, 0});
    // Only the exact red is recognised. The two near misses are read as empty cells, the same as
    // the clear pixel.
    EXPECT_EQ(levels->GetBubbleTypesFromTex(&image), (LevelGrid{{-1, -1, 0, -1}}));

    EXPECT_TRUE(LevelLoader::ColorsMatch(Color(1, 0, 0, 1), Color::FromBytes(255, 0, 0)));
    EXPECT_FALSE(LevelLoader::ColorsMatch(Color(1, 0, 0, 1), Color(1, 0, 0, 0.5f)));
    // One step of an 8-bit channel, 1/255 or about 0.004, must tell two colours apart, while the
    // rounding noise of 1e-6 in the next check must not.
    EXPECT_FALSE(LevelLoader::ColorsMatch(Color::FromBytes(10, 20, 30), Color::FromBytes(10, 20, 31)));
    EXPECT_TRUE(LevelLoader::ColorsMatch(Color(0.25f, 0.5f, 0.75f, 1), Color(0.25f, 0.5f, 0.75f + 1e-6f, 1)));
}

TEST_F(LevelLoaderTest, EncodingThenDecodingGivesTheGridBack) {
    LevelLoader* levels = Create(GameColorMappings());
    const int types = static_cast<int>(levels->ColorMappings().size());
    ASSERT_EQ(types, 6);
    LevelGrid grid(12, std::vector<int>(9));
    // The values cycle through -1 to 5, so the empty cell and all six types occur. Nine columns
    // against a cycle of seven start each row two values further on (-1, then 1, then 3), so
    // neighbouring rows differ and a flipped image would show.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 9; ++c) grid[r][c] = (r * 9 + c) % (types + 1) - 1;
    EXPECT_EQ(
        levels->GetBubbleTypesFromTex(Image::DecodePng(levels->GetTexFromBubbleTypes(grid)->EncodePng())),
        grid);

    // A colour that is not an exact 8-bit value does not come back.
    levels->colorMappingsHolder = Table({{Color(0.5f, 0, 0), 0, "R", nullptr, {}}});
    // 0.5 * 255 is 127.5, which no byte can hold. The pixel is rounded, no longer equals the
    // table's colour and reads as empty.
    EXPECT_EQ(levels->GetBubbleTypesFromTex(levels->GetTexFromBubbleTypes({{0}})), (LevelGrid{{-1}}));
}

// Checks the real table for what reading levels relies on: since the first match wins, a repeated
// code or colour would hide the later entry.
TEST_F(LevelLoaderTest, GameTableHasSixDistinctExactColoursAndCodes) {
    const auto& table = GameColorMappings()->mappings;
    ASSERT_EQ(table.size(), 6u);
    for (size_t k = 0; k < table.size(); ++k) {
        const ColorToBubbleType& e = table[k];
        EXPECT_EQ(e.bubbleType, static_cast<int>(k));
        // A channel must be a whole number of 255ths to come back unchanged from an 8-bit image.
        for (float channel : {e.color.r, e.color.g, e.color.b, e.color.a})
            EXPECT_FLOAT_EQ(channel * 255, std::round(channel * 255)) << k;
        // The clear colour and the empty code both stand for an empty cell, so no entry may use
        // them.
        EXPECT_NE(e.color, Color::Clear());
        EXPECT_FALSE(e.sprite.empty());
        EXPECT_TRUE(e.texture && e.texture->Width() > 0);
        EXPECT_GE(e.bubbleBurstFXGradient.keys.size(), 2u);
        // Comparing only with earlier entries covers each pair once.
        for (size_t other = 0; other < k; ++other) {
            EXPECT_NE(e.sprite, table[other].sprite);
            EXPECT_FALSE(LevelLoader::ColorsMatch(e.color, table[other].color));
        }
    }
}

TEST_F(LevelLoaderTest, MalformedGridsNeverReadPastTheirCells) {
    LevelLoader* levels = Create();
    Log::Capture log;
    // The first row sets the width of 3: the short row is filled with empty cells and the long one
    // loses its fourth. Both uneven rows together log one error.
    const auto image = levels->GetTexFromBubbleTypes({{0, 1, 2}, {1}, {2, 2, 2, 2}});
    ASSERT_TRUE(image);
    EXPECT_EQ(levels->GetBubbleTypesFromTex(image), (LevelGrid{{0, 1, 2}, {1, -1, -1}, {2, 2, 2}}));
    EXPECT_EQ(log.Errors().size(), 1u);

    // Sizes that make no board give no grid. In the second case 2^20 rows of 2^20 columns are 2^40
    // cells, too many for a 32-bit product and far too many to allocate.
    levels->numberOfRows = -4;
    EXPECT_EQ(levels->GetBubbleTypesFromTex("R", 1), std::nullopt);
    levels->numberOfRows = 1 << 20;
    levels->numberOfColumns = 1 << 20;
    EXPECT_EQ(levels->GetBubbleTypesFromTex("R", 1), std::nullopt);
}

TEST_F(LevelLoaderTest, LevelsAreCountedOnce) {
    LevelLoader* levels = Create();
    WriteCatalogue("R\nG\nB\n");
    EXPECT_EQ(levels->TotalLevels(), 3);
    // The file now has four lines, the second empty, but the total from the first count is kept
    // until CalculateTotalLevels reads it again. That call also renews the stored codes.
    WriteCatalogue("R\n\nG\nB\n");
    EXPECT_EQ(levels->TotalLevels(), 3);
    levels->CalculateTotalLevels();
    EXPECT_EQ(levels->TotalLevels(), 4);
    EXPECT_THAT(levels->AllBubbleTypes()->at(1), ElementsAre(""));
}

TEST_F(LevelLoaderTest, LevelNumberValidity) {
    LevelLoader* levels = Create();
    EXPECT_FALSE(levels->IsLevelNumberValid(0));
    // Level 1 counts as valid although no catalogue was written: this check looks at the sign of
    // the number, not at whether the level exists.
    EXPECT_TRUE(levels->IsLevelNumberValid(1));
    EXPECT_EQ(levels->InvalidLvlNumberReason(0), "Level number must be a number greater than 0");
    EXPECT_EQ(levels->InvalidLvlNumberReason(-3), "Level number must be a number greater than 0");
    EXPECT_EQ(levels->InvalidLvlNumberReason(1), "Level number is valid");
}

TEST_F(LevelLoaderTest, WinningUnlocksTheNextLevelUpToTheLast) {
    LevelLoader* levels = Create();
    WriteLevels(30);
    // Nothing is stored yet, so level 1 is open by default and the others are locked.
    EXPECT_TRUE(levels->IsLevelUnlocked(1));
    EXPECT_FALSE(levels->IsLevelUnlocked(2));
    levels->UnlockNextLevel();  // no level chosen yet
    // Looks at the raw key, because IsLevelUnlocked(1) is true even when nothing was stored.
    EXPECT_EQ(store->Values().count("IsLevelUnlocked1"), 0u);
    levels->levelToStart = 1;
    levels->UnlockNextLevel();
    EXPECT_TRUE(levels->IsLevelUnlocked(2));
    levels->levelToStart = 30;
    levels->UnlockNextLevel();
    // Level 30 is the last of the catalogue, so winning it must not leave a key for a level 31.
    EXPECT_EQ(store->Values().count("IsLevelUnlocked31"), 0u);
    levels->levelToStart = 29;
    levels->UnlockNextLevel();
    // Read through Prefs, to show that the loader stores the unlocking there.
    EXPECT_TRUE(prefs->IsLevelUnlocked(30));
}

TEST_F(LevelLoaderTest, LastUnlockedLevelStopsAtTheFirstLockedOne) {
    LevelLoader* levels = Create();
    WriteLevels(5);
    EXPECT_EQ(levels->LastUnlockedLvl(), 1);
    for (int n : {2, 3}) prefs->SetLevelUnlockStatus(n, true);
    EXPECT_EQ(levels->LastUnlockedLvl(), 3);
    prefs->SetLevelUnlockStatus(3, false);
    prefs->SetLevelUnlockStatus(4, true);
    // Level 4 is open but 3 is locked. The search goes up from level 1 and stops at the first gap,
    // so the answer is 2 and not 4.
    EXPECT_EQ(levels->LastUnlockedLvl(), 2);
    for (int n = 1; n <= 6; ++n) prefs->SetLevelUnlockStatus(n, true);
    // Level 6 is marked open as well, but the catalogue ends at 5 and so does the search.
    EXPECT_EQ(levels->LastUnlockedLvl(), 5);
    prefs->SetLevelUnlockStatus(1, false);
    // Level 1 is open only by default; when locked explicitly, there is no unlocked level and the
    // result is 0.
    EXPECT_EQ(levels->LastUnlockedLvl(), 0);
}

TEST_F(LevelLoaderTest, NavigationLoadsTheScenesByTheirNames) {
    LevelLoader* levels = Create();
    WriteLevels(30);
    levels->GoToMainMenu();
    EXPECT_EQ(NextScene(), "MainMenu");
    levels->GoToLevelSelection();
    EXPECT_EQ(NextScene(), "LevelSelection");
    levels->StartSurvivalGame();
    EXPECT_EQ(NextScene(), "Survival");
    levels->GoToMainMenu();
    NextScene();
    levels->GoToLevelEditor();
    EXPECT_EQ(NextScene(), "LevelEditor");
    levels->StartLevelsGame(5);
    EXPECT_EQ(NextScene(), "LevelBased");
    EXPECT_EQ(levels->levelToStart, 5);
    // Leaving the level scene first makes the restart visible to NextScene, and shows that
    // levelToStart survives the visit to the menu.
    levels->GoToMainMenu();
    NextScene();
    levels->RestartLevel();
    EXPECT_EQ(NextScene(), "LevelBased");
    EXPECT_EQ(levels->levelToStart, 5);

    levels->levelToStart = 29;
    levels->GoToMainMenu();
    NextScene();
    levels->StartNextLevel();
    EXPECT_EQ(NextScene(), "LevelBased");
    EXPECT_EQ(levels->levelToStart, 30);
    // From level 30 there is no next one, so the player is sent to the level selection and the
    // number stays at 30.
    levels->StartNextLevel();
    EXPECT_EQ(NextScene(), "LevelSelection") << "after the last level";
    EXPECT_EQ(levels->levelToStart, 30);
    levels->levelToStart = 0;
    levels->StartNextLevel();
    // The active scene is LevelSelection here, so "" really means that no level was started.
    EXPECT_EQ(NextScene(), "");
    EXPECT_EQ(levels->levelToStart, 0);
}

TEST_F(LevelLoaderTest, NavigationToASceneTheGameLacksChangesNothing) {
    LevelLoader* levels = Create();
    WriteLevels(30);
    // No scene of this name is registered. Level selection keeps its proper name, since no call
    // below should fall back to it.
    levels->mainMenuSceneName = levels->levelBasedSceneName = "Nowhere";
    levels->levelToStart = 3;
    test::ExpectWiringError wiring;
    Log::Capture log;
    EXPECT_FALSE(levels->GoToMainMenu());
    EXPECT_FALSE(levels->StartLevelsGame(5));
    EXPECT_FALSE(levels->RestartLevel());
    EXPECT_FALSE(levels->StartNextLevel());
    // StartLevelsGame(5) and StartNextLevel would have set 5 and 4. A refused scene must leave the
    // chosen level as it was.
    EXPECT_EQ(levels->levelToStart, 3);
    EXPECT_EQ(NextScene(), "");
    // One error for each of the four refused calls.
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_THAT(log.Errors().front(), HasSubstr("Scene 'Nowhere' couldn't be loaded"));

    levels->mainMenuSceneName = "MainMenu";
    EXPECT_TRUE(levels->GoToMainMenu()) << "the other scenes still load";
    EXPECT_EQ(NextScene(), "MainMenu");
}

TEST_F(LevelLoaderTest, OneInstancePerRun) {
    LevelLoader* first = Create();
    first->levelToStart = 7;
    rt.LoadScene("MainMenu");
    rt.StepFrames(1);
    ASSERT_EQ(LevelLoader::Instance(), first) << "survives the scene load";
    // A second loader gives way to the first: the instance, its chosen level and the number of
    // loaders stay as they were. The new pointer is not used, as its object does not remain.
    LevelLoader* second = Create();
    (void)second;
    EXPECT_EQ(LevelLoader::Instance(), first);
    EXPECT_EQ(first->levelToStart, 7);
    EXPECT_EQ(rt.FindObjectsOfType<LevelLoader>().size(), 1u);
}

TEST_F(LevelLoaderTest, GameScenesSwitchToTheGameMusic) {
    rt.SetService<IAudioDevice>(std::make_shared<RecordingAudioDevice>());
    GameObject* audioObject = rt.CreateGameObject("AudioManager");
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->musicSource = audioObject->AddComponent<AudioSource>();
    audio->soundsSource = audioObject->AddComponent<AudioSource>();
    // The returned pointer isn't needed: the loader only has to exist to react to loaded scenes.
    Create();
    rt.StepFrames(1);

    struct Case {
        const char* scene;
        bool gameMusic;
    };
    // Scene names are compared with their case, so "levelbased" is no game scene and keeps the
    // menu music.
    for (const Case& c :
         {Case{"LevelBased", true}, Case{"MainMenu", false}, Case{"Survival", true},
          Case{"LevelSelection", false}, Case{"LevelEditor", false}, Case{"levelbased", false}}) {
        // Back to the menu music before each case; otherwise GAME from an earlier scene would
        // still be requested and a scene that changes nothing would look like a switch.
        audio->SetBGMusic(AudioManager::BGMusicType::MENU);
        // Scenes the game does not have yet are announced as loaded, as their builders will be.
        if (rt.HasScene(c.scene)) {
            rt.LoadScene(c.scene);
            rt.StepFrames(1);
        } else {
            rt.sceneLoaded.Raise(c.scene);
        }
        EXPECT_EQ(audio->RequestedBGMusic(),
                  c.gameMusic ? AudioManager::BGMusicType::GAME : AudioManager::BGMusicType::MENU)
            << c.scene;
        // Whichever track is chosen, a scene change must not turn the music off.
        EXPECT_TRUE(audio->IsBGMusicWanted()) << c.scene;
    }
}

}  // namespace
}  // namespace zd
