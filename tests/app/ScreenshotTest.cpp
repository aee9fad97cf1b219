// Runs the game itself, headless, and checks chosen pixels of the pictures it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include "support/GameProcess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/Image.h"

namespace zd {
namespace {
namespace fs = std::filesystem;

using test::GameRun;
using test::RunGame;

// Runs the game as its own process, has it write a PNG, and compares chosen pixels with expected
// colours; other tests look only at exit status and output. Shoot builds the command line and
// decodes the picture, which the scene tests then sample directly or through CountNear. Positions
// are given on a 576 x 1024 layout and scaled by the picture's width. Every test has a temporary
// folder, made before it and deleted after it, that serves as the game's data folder and holds its
// pictures.
class ScreenshotTest : public ::testing::Test {
  protected:
    // The process id and the test's name together keep tests running at the same time out of each
    // other's folder.
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("zd-screenshot-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The paths are quoted so that a temporary folder with spaces stays one argument; the scene
    // name is not, so it must be a single word. Shooting the same scene twice in one test writes
    // to the same file and reuses the data folder.
    std::optional<Image> Shoot(const std::string& scene, int width, int height) {
        fs::path png = folder / (scene + ".png");
        GameRun run = RunGame("--headless --scene " + scene + " --frames 3 --width " + std::to_string(width) +
                              " --height " + std::to_string(height) + " --data-dir '" + folder.string() +
                              "' --screenshot '" + png.string() + "'");
        // ASSERT_EQ cannot be used in a function that returns a value, so a failed run is recorded
        // here and the code goes on; callers must test the optional before using it.
        EXPECT_EQ(run.status, 0) << run.output;
        std::ifstream in(png, std::ios::binary);
        // Stream-buffer iterators copy the raw bytes without skipping whitespace, and a file that
        // did not open gives an empty vector.
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return Image::DecodePng(bytes);
    }

    fs::path folder;
};

struct Expect {
    const char* what;
    float x, y;  // on the 576 x 1024 reference layout, from the top-left
    Color32 color;
    // Largest difference allowed in each of red, green and blue; alpha is not compared.
    int tolerance;
};

// Counts pixels of a reference rectangle (top-left origin) close to `color`.
int CountNear(const Image& image, float scale, float x0, float y0, float x1, float y1, Color32 color,
              int tolerance) {
    int n = 0;
    // Edges are cut to whole pixels, and the right and bottom ones are excluded. At scale 1.875
    // the rows 215 to 300 become 403 up to and including 561.
    for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y)
        for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x) {
            // The image counts rows from the bottom, so the top-left y is turned over: row 0 reads
            // Height() - 1.
            Color32 p = image.GetPixel(x, image.Height() - 1 - y);
            if (std::abs(p.r - color.r) <= tolerance && std::abs(p.g - color.g) <= tolerance &&
                std::abs(p.b - color.b) <= tolerance)
                ++n;
        }
    return n;
}

TEST_F(ScreenshotTest, TheDemoSceneDrawsSpritesAndTextAtAnyPhoneSize) {
    const Expect expects[] = {
        {"background near the bottom", 20, 1010, {21, 108, 169, 255}, 14},
        {"background in the middle", 40, 600, {36, 82, 158, 255}, 14},
        {"first red bubble, lit side", 32, 179, {210, 65, 77, 255}, 30},
        {"blue bubble beside it", 96, 179, {60, 122, 222, 255}, 35},
        {"button", 200, 890, {255, 140, 60, 255}, 2},
    };
    // Both sizes are 9:16, so one scale taken from the width, 1 or 1.875, fits both axes.
    for (auto [width, height] : {std::pair{576, 1024}, std::pair{1080, 1920}}) {
        std::optional<Image> shot = Shoot("Demo", width, height);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->Width(), width);
        ASSERT_EQ(shot->Height(), height);
        const float scale = static_cast<float>(width) / 576.0f;
        for (const Expect& e : expects) {
            // For y = 1010 at height 1920: 1010 * 1.875 is cut to 1893, and 1919 - 1893 reads row
            // 26 from the bottom.
            Color32 p =
                shot->GetPixel(static_cast<int>(e.x * scale), height - 1 - static_cast<int>(e.y * scale));
            EXPECT_NEAR(p.r, e.color.r, e.tolerance) << e.what << " at " << width << " x " << height;
            EXPECT_NEAR(p.g, e.color.g, e.tolerance) << e.what << " at " << width << " x " << height;
            EXPECT_NEAR(p.b, e.color.b, e.tolerance) << e.what << " at " << width << " x " << height;
        }
        // Text: the title's white letters and their dark outline, the button's label. The
        // counts grow with the square of the scale, as sharp text should.
        const float area = scale * scale;
        // At 1080 wide, area is 3.515625, so more than 7031 white pixels are needed instead of
        // 2000.
        EXPECT_GT(CountNear(*shot, scale, 40, 40, 536, 120, {255, 255, 255, 255}, 20), 2000 * area) << width;
        EXPECT_GT(CountNear(*shot, scale, 40, 40, 536, 120, {40, 30, 90, 255}, 20), 800 * area) << width;
        EXPECT_GT(CountNear(*shot, scale, 188, 880, 388, 952, {255, 255, 255, 255}, 20), 300 * area) << width;
    }
}

TEST_F(ScreenshotTest, TheLevelListShowsTheOpenFirstLevelBesideLockedOnesAtAnyPhoneSize) {
    // With the tolerances used below no pixel counts as both: open needs red of at least 193,
    // locked at most 170.
    const Color32 open{233, 150, 44, 255}, locked{140, 140, 168, 255};
    for (auto [width, height] : {std::pair{576, 1024}, std::pair{1080, 1920}}) {
        std::optional<Image> shot = Shoot("LevelSelection", width, height);  // a fresh installation
        ASSERT_TRUE(shot);
        const float scale = static_cast<float>(width) / 576.0f;
        const float area = scale * scale;
        // Level 1's tile in the top left of the list, level 2's beside it.
        EXPECT_GT(CountNear(*shot, scale, 60, 215, 150, 300, open, 40), 2500 * area) << width;
        // Each tile is checked for plenty of its own colour and nearly none of the other, so
        // swapped or equal tiles fail. Both rectangles cover 90 x 85 = 7650 reference pixels.
        EXPECT_LT(CountNear(*shot, scale, 60, 215, 150, 300, locked, 30), 100 * area) << width;
        EXPECT_GT(CountNear(*shot, scale, 182, 215, 272, 300, locked, 30), 2500 * area) << width;
        EXPECT_LT(CountNear(*shot, scale, 182, 215, 272, 300, open, 40), 100 * area) << width;
        // The heading's white letters.
        EXPECT_GT(CountNear(*shot, scale, 160, 50, 416, 120, {255, 255, 255, 255}, 20), 1500 * area) << width;
    }
}

TEST_F(ScreenshotTest, TheCommandLineExplainsItself) {
    GameRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--headless", "--scene", "--frames", "--screenshot", "--data-dir", "--width",
                               "--height", "--font", "--seed", "--dev-scenes"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;

    GameRun unknown = RunGame("--no-such-option");
    // Status 2 marks a command line the game cannot follow, here and for the unknown scene below;
    // the output must name the offending word.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("--no-such-option"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("Usage:"), std::string::npos) << unknown.output;

    // The copy asked which OpenGL there is answers one line and quits, whatever the machine has.
    GameRun probe = RunGame("--probe-opengl");
    EXPECT_EQ(probe.status, 0) << probe.output;
    EXPECT_NE(probe.output.find('\n'), std::string::npos) << probe.output;

    GameRun noScene =
        RunGame("--headless --frames 1 --data-dir '" + folder.string() + "' --scene NoSuchScene");
    EXPECT_EQ(noScene.status, 2);
    EXPECT_NE(noScene.output.find("NoSuchScene"), std::string::npos) << noScene.output;
}

TEST_F(ScreenshotTest, AnUnwritablePictureIsAnErrorNotACrash) {
    // The "missing" folder is never created, so the file cannot be opened for writing. The run
    // must end with status 1, distinct from the 2 of a bad command line.
    GameRun run = RunGame("--headless --scene Demo --frames 1 --data-dir '" + folder.string() +
                          "' --screenshot '" + (folder / "missing" / "x.png").string() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("could not be written"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace zd
