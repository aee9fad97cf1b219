/*
 * Lets a designer draw a level on the real puzzle board, play it, and keep it as a PNG with one
 * pixel for each cell. Update handles the pointer: it drags bubbles from the palette or between
 * cells and erases them, changing the types of the board's bubbles rather than moving them for
 * good. TestLevel stores the drawing as a picture before play changes the board, and StopTestMode
 * rebuilds the board from it. Saving and deleting report through popups and ask first where a file
 * would be lost. Most actions begin with HasGrid, which the checks on the board rely on.
 */
#include "modes/LevelEditor.h"

#include <algorithm>
#include <utility>

#include "board/Bubble.h"
#include "grid/HoneycombGrid.h"
#include "levels/LevelChecker.h"
#include "levels/LevelImage.h"
#include "levels/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/FileSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "shell/BubbleShooterSettingsManager.h"
#include "shell/PopupManager.h"

namespace zd {
namespace {

constexpr int kPrimary = 0;
constexpr int kSecondary = 1;
// A dragged bubble is drawn over the grid and the palette.
constexpr int kDraggedOrder = 50;

std::string LevelName(int number) {
    return "Level #" + std::to_string(number);
}

// Inactive bubbles cannot be hit. The test uses the sprite's bounds, not its round shape, so one
// point may hit two neighbours; the HitOrder given to HitBubble decides between them.
bool Hit(const Bubble* bubble, Vector3 point) {
    if (!bubble || !bubble->GetGameObject()->ActiveInHierarchy()) return false;
    const SpriteRenderer* r = bubble->GetBubbleRenderer();
    return r && r->sprite && r->Bounds().Contains({point.x, point.y});
}

}  // namespace

void LevelEditor::Awake() {
    availableBubbles.clear();
    if (canvas) canvas->SetActive(true);
}

void LevelEditor::OnEnable() {
    // Without a board nothing is subscribed and attachedBoard stays as it was, which OnDisable
    // checks before it detaches.
    if (!bubbleShooterBase) {
        WiringError("LevelEditor: there is no board to edit.");
        return;
    }
    // Remembered apart from bubbleShooterBase, so OnDisable unsubscribes from the board that holds
    // the tokens even if the other pointer is changed meanwhile.
    attachedBoard = bubbleShooterBase;
    moveMadeToken = attachedBoard->MoveMade.Subscribe([this](MoveType t) { OnMoveMade(t); });
    bubblesFinishedToken = attachedBoard->BubblesFinished.Subscribe([this] { OnBubblesFinished(); });
    gameOverToken = attachedBoard->GameOver.Subscribe([this] { OnGameOver(); });
}

void LevelEditor::OnDisable() {
    if (!attachedBoard) return;
    // A destroyed board must not be called; the pointer is dropped either way.
    if (!attachedBoard->IsDestroyed()) {
        attachedBoard->MoveMade.Unsubscribe(moveMadeToken);
        attachedBoard->BubblesFinished.Unsubscribe(bubblesFinishedToken);
        attachedBoard->GameOver.Unsubscribe(gameOverToken);
    }
    attachedBoard = nullptr;
}

void LevelEditor::Start() {
    if (BubbleShooterSettingsManager* settings = BubbleShooterSettingsManager::Instance())
        shiftBubblesDownAfterMoves = settings->PuzzleSettings().ShiftBubblesAfter();
    else
        WiringError("LevelEditor: there are no game settings; test play lowers the board after every miss.");
    if (!bubbleShooterBase) return;
    bubbleShooterBase->SetEditMode(true);
    CreateAvailableBubbles();
    // Tells the listener the starting state, so a panel need not assume it.
    if (onTestModeChanged) onTestModeChanged(false);
}

// --- the palette

void LevelEditor::CreateAvailableBubbles() {
    // Makes one bubble for each sprite of the board, of the type with the same index, and places
    // them around the player's position. They are instances of the board's own prefab, so
    // SetBubbleType works on them as on cells.
    availableBubbles.clear();
    PuzzleBoard* board = bubbleShooterBase;
    if (!board || !board->bubblePrefab) return;
    const Vector3 p = board->player ? board->player->transform.Position() : Vector3{};
    const float w = board->bubbleWidth;
    const float h = board->bubbleHeight;
    const int types = static_cast<int>(board->bubbleSprites.size());
    for (int t = 0; t < types; ++t) {
        GameObject* o = GetRuntime().Instantiate(board->bubblePrefab);
        o->name = "PaletteBubble" + std::to_string(t);
        auto* bubble = o->GetComponent<Bubble>();
        if (!bubble) continue;
        // The first six types form a row 1.3 bubble widths apart: type 0 stands 3.3 widths left of
        // the player and type 5, at -3.3 + 6.5, stands 3.2 widths right. Type 6 goes below type 0.
        const Vector3 at = t < 6 ? Vector3{p.x - 3.3f * w + 1.3f * w * static_cast<float>(t), p.y + h, p.z}
                                 : Vector3{p.x - 3.3f * w, p.y - 0.3f * h, p.z};
        o->transform.SetPosition(at);
        board->SetBubbleType(bubble, t);
        availableBubbles.push_back(bubble);
    }
}

void LevelEditor::ShowAvailableBubbles() {
    for (Bubble* b : availableBubbles) b->GetGameObject()->SetActive(true);
}

void LevelEditor::HideAvailableBubbles() {
    // Inactive bubbles fail Hit, so a hidden palette cannot be picked from.
    for (Bubble* b : availableBubbles) b->GetGameObject()->SetActive(false);
}

// --- editing by pointer

Bubble* LevelEditor::HitBubble(Vector3 point, HitOrder order) const {
    // The palette is searched without touching the board. The other two orders read the board's
    // size, so the caller must have checked HasGrid.
    if (order == HitOrder::PALETTE) {
        for (Bubble* b : availableBubbles)
            if (Hit(b, point)) return b;
        return nullptr;
    }
    if (order == HitOrder::FIRST_CELL) {
        for (int i = 0; i < bubbleShooterBase->numberOfRows; ++i)
            for (int j = 0; j < bubbleShooterBase->numberOfColumns; ++j)
                if (Bubble* b = bubbleShooterBase->GetBubbleAt(i, j); Hit(b, point)) return b;
        return nullptr;
    }
    // The last hit row wins, the first hit column of each row.
    Bubble* found = nullptr;
    for (int i = 0; i < bubbleShooterBase->numberOfRows; ++i)
        for (int j = 0; j < bubbleShooterBase->numberOfColumns; ++j)
            if (Bubble* b = bubbleShooterBase->GetBubbleAt(i, j); Hit(b, point)) {
                found = b;
                // Leaves only the column loop, so a later row can still replace the find. If the
                // point lies in both row 3 and row 4, row 4's bubble is returned.
                break;
            }
    return found;
}

void LevelEditor::Select(Bubble* bubble) {
    selectedBubble = bubble;
    // Position and drawing order are saved because the dragged object is the cell's or the
    // palette's own bubble, and DropSelected has to put it back exactly.
    selectedBubbleStartPos = bubble->GetTransform().Position();
    if (SpriteRenderer* r = bubble->GetBubbleRenderer()) {
        selectedBubbleOrder = r->sortingOrder;
        r->sortingOrder = kDraggedOrder;
    }
}

// Ends a drag by copying the type into the target cell and returning the dragged object to where
// it came from. A palette bubble is thus copied, while a cell's bubble moves, its old cell
// becoming empty. Needs a selected bubble and a board.
void LevelEditor::DropSelected() {
    Bubble* dragged = selectedBubble;
    PuzzleBoard* board = bubbleShooterBase;
    const Vector3 at = dragged->GetTransform().Position();
    // The cell is found from where the bubble was last drawn. On a board of 12 rows, rows 0 to 10
    // take the drop and row 11 refuses it.
    const Index2D cell = board->GetBubbleIndex({at.x, at.y});
    // The last row in play must stay empty (a bubble there loses at once).
    if (cell.i >= 0 && cell.i < board->numberOfRows - 1) {
        Bubble* target = board->GetBubbleAt(cell.i, cell.j);
        // A bubble dropped on its own cell must be left out: it would be given its own type and
        // then be emptied as the source of the move. A target already filled is simply replaced.
        if (target && target != dragged) {
            board->SetBubbleType(target, dragged->BubbleType());
            const bool fromPalette = std::find(availableBubbles.begin(), availableBubbles.end(), dragged) !=
                                     availableBubbles.end();
            if (!fromPalette) board->SetBubbleType(dragged, -1);
        }
    }
    // Done for refused drops as well, so a failed drag leaves nothing out of place.
    dragged->GetTransform().SetPosition(selectedBubbleStartPos);
    if (SpriteRenderer* r = dragged->GetBubbleRenderer()) r->sortingOrder = selectedBubbleOrder;
    selectedBubble = nullptr;
}

void LevelEditor::Update() {
    // Editing stops during test play, when the pointer belongs to the game. HasGrid also covers
    // the board accesses below.
    if (testMode || !HasGrid()) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vector2 screen = Input::PointerPosition();
    Vector3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Keeps the dragged bubble at depth 0 whatever depth the camera conversion gives.
    point.z = 0;

    // A press on the panel or on a popup is theirs, not the board's.
    if (Input::GetPointerButtonDown(kPrimary) && !selectedBubble && !Input::IsPointerOverGameObject()) {
        Bubble* picked = HitBubble(point, HitOrder::PALETTE);
        // Where a cell and a palette bubble overlap, the cell wins.
        if (Bubble* cell = HitBubble(point, HitOrder::LAST_ROW)) picked = cell;
        if (picked) Select(picked);
    }
    // Not limited by the panel, unlike the press: a drag released over it must still end. The drop
    // clears selectedBubble, so the next line does not pull the returned bubble back to the
    // pointer.
    if (Input::GetPointerButtonUp(kPrimary) && selectedBubble) DropSelected();
    if (selectedBubble) selectedBubble->GetTransform().SetPosition(point);

    // Only cells are searched, so a palette bubble cannot be erased.
    if (Input::GetPointerButtonUp(kSecondary) && !Input::IsPointerOverGameObject())
        if (Bubble* cell = HitBubble(point, HitOrder::FIRST_CELL)) bubbleShooterBase->SetBubbleType(cell, -1);
}

// --- test play

bool LevelEditor::TestLevel() {
    if (!HasGrid()) {
        Log::Error("Play the scene, load a level, then try to test.");
        return false;
    }
    if (testMode) {
        ShowError("Stop Test mode. Then test again.");
        return false;
    }
    if (GridIsEmpty()) {
        ShowError("Nothing to test!");
        return false;
    }
    // An unfinished drag is completed first, so the drawing is read with every bubble in its place
    // and nothing stays selected during play.
    if (selectedBubble) DropSelected();
    const LevelGrid drawn = bubbleShooterBase->GetBubbleTypes();
    // The only record of the drawing: shots change the board, and StopTestMode has nothing else to
    // restore it from.
    currentLevelTex = LevelImage::FromGrid(drawn, Table());
    // A board drawn by hand on a fresh editor was never made a level: it would not take a shot
    // (nor have its counters, rows and marks of a new game) until one was loaded.
    if (!bubbleShooterBase->CreateLevel(drawn)) return false;
    // Set only once the level was accepted; after a refusal above, the editor is still in edit
    // mode with its palette shown.
    testMode = true;
    unsuccessfulMovesCounter = 0;
    bubbleShooterBase->SetEditMode(false);
    HideAvailableBubbles();
    if (onTestModeChanged) onTestModeChanged(true);
    return true;
}

bool LevelEditor::StopTestMode() {
    if (!HasGrid()) {
        Log::Error("Play the scene first.");
        return false;
    }
    if (!testMode) return false;
    testMode = false;
    bubbleShooterBase->SetEditMode(true);
    ShowAvailableBubbles();
    // Zero also ends a shake still running from OnMoveMade, whose condition reads this counter.
    unsuccessfulMovesCounter = 0;
    // Read back with the same kind of table that TestLevel wrote it with, so each colour returns
    // as its bubble type.
    const std::optional<LevelGrid> grid =
        LevelImage::ToGrid(currentLevelTex ? &*currentLevelTex : nullptr, Table());
    bubbleShooterBase->CreateLevel(grid ? &*grid : nullptr);
    if (onTestModeChanged) onTestModeChanged(false);
    return true;
}

// Counts misses towards the next lowering of the board; other moves leave the count as it is. With
// a limit of 5, the fourth miss starts the shake as a warning, and the fifth lowers the board and
// resets the count.
void LevelEditor::OnMoveMade(MoveType moveType) {
    if (moveType != MoveType::UNSUCCESSFUL) return;
    ++unsuccessfulMovesCounter;
    // With a limit of 1 this never matches, since the count is at least 1 here; each miss then
    // lowers the board without a warning.
    if (unsuccessfulMovesCounter == shiftBubblesDownAfterMoves - 1)
        bubbleShooterBase->ShakeBubblesUntil([this] { return unsuccessfulMovesCounter == 0; });
    if (unsuccessfulMovesCounter == shiftBubblesDownAfterMoves) {
        bubbleShooterBase->ShiftBubblesDown();
        // The reset also ends the shake started above, which runs until the count is 0.
        unsuccessfulMovesCounter = 0;
    }
}

void LevelEditor::OnBubblesFinished() {
    // Test play has no ending of its own: testMode stays on until StopTestMode is called.
    Log::Info("Bubbles finished");
}

void LevelEditor::OnGameOver() {
    Log::Info("Game Over");
}

// --- the catalogue and the data folder

bool LevelEditor::LoadLevel() {
    if (!HasGrid()) {
        Log::Error("Play the scene, then try to load.");
        return false;
    }
    if (testMode) {
        ShowError("Can't load level while in Test mode.");
        return false;
    }
    LevelLoader* levels = LevelLoader::Instance();
    if (levelNumber <= 0) {
        ShowError(levels ? levels->InvalidLvlNumberReason(levelNumber)
                         : "Level number must be a number greater than 0");
        return false;
    }
    // The designer's own picture of that number comes first, so saved work can be taken up again.
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    const std::string path = LevelFilePath(levelNumber);
    std::optional<LevelGrid> grid;
    if (files && !path.empty() && files->FileExists(path)) {
        std::string problem;
        grid = ReadSavedLevel(path, problem);
        // A picture that exists but cannot be used ends the load here. Falling back to the
        // catalogue would show another level under the same number, and the next save could then
        // replace the designer's work.
        if (!grid) {
            ShowError(LevelName(levelNumber) + problem + path);
            return false;
        }
        Log::Info(LevelName(levelNumber) + " is read from " + path);
    } else if (levels) {
        grid = levels->LoadLevel(levelNumber, true);
    }
    // Reached when there is neither a saved picture nor a catalogue level of that number, or no
    // catalogue at all.
    if (!grid) {
        ShowError(LevelName(levelNumber) + " not found.");
        return false;
    }
    // The drag ends before the board is rebuilt, so the selected bubble is back in its cell and is
    // not left following the pointer.
    if (selectedBubble) DropSelected();
    return bubbleShooterBase->CreateLevel(*grid);
}

// Decodes a saved picture strictly, refusing one that would lose bubbles. On failure `problem`
// holds the middle of a message: LoadLevel puts the level's name before it and the path after it,
// which is why each text begins and ends with a colon.
std::optional<LevelGrid> LevelEditor::ReadSavedLevel(const std::string& path, std::string& problem) const {
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    // Each step passes a failure on, so a missing file service, an unreadable file and a broken
    // PNG all end in the same message.
    const std::optional<std::vector<uint8_t>> bytes = files ? files->ReadAllBytes(path) : std::nullopt;
    const std::optional<Image> picture = bytes ? Image::DecodePng(*bytes) : std::nullopt;
    if (!picture) {
        problem = ": the picture cannot be read: ";
        return std::nullopt;
    }
    const int rows = bubbleShooterBase->numberOfRows, columns = bubbleShooterBase->numberOfColumns;
    // Width goes with columns and height with rows: a board of 12 rows and 9 columns needs a
    // picture 9 pixels wide and 12 high.
    if (picture->Width() != columns || picture->Height() != rows) {
        problem = ": the picture is " + std::to_string(picture->Width()) + " x " +
                  std::to_string(picture->Height()) + " pixels where the board has " +
                  std::to_string(columns) + " x " + std::to_string(rows) + " cells: ";
        return std::nullopt;
    }
    // A pixel of no bubble's colour would load as an empty cell and be lost at the next save.
    const std::vector<ColorToBubbleType>& table = Table();
    int unknown = 0;
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < picture->Width(); ++x) {
            const Color32 p = picture->GetPixel(x, y);
            const Color c = Color::FromBytes(p.r, p.g, p.b, p.a);
            // A default Color32 is accepted without asking the table, so that an empty cell is not
            // counted as unknown. All pixels are visited rather than stopping at the first bad
            // one, because the message gives their number.
            const bool known = p == Color32{} || std::any_of(table.begin(), table.end(), [c](const auto& e) {
                                   return LevelImage::ColorsMatch(c, e.color);
                               });
            if (!known) ++unknown;
        }
    if (unknown > 0) {
        problem = ": the picture has " + std::to_string(unknown) + " pixel" + (unknown == 1 ? "" : "s") +
                  " of no bubble's colour: ";
        return std::nullopt;
    }
    return LevelImage::ToGrid(&*picture, table);
}

// Checks the drawing, turns it into a PNG in memory, and touches the disk only after that has
// worked. An existing file is replaced only after the prompt's YES.
void LevelEditor::SaveLevel() {
    if (!HasGrid()) {
        Log::Error("Play the scene, add some bubbles, then try to save.");
        return;
    }
    if (testMode) return ShowError("Can't save level while in Test mode.");
    if (GridIsEmpty()) return ShowError("Add some bubbles, then try to save.");
    // Judged on the bubbles alone, as the level checker judges the saved picture: the board's
    // own search would also read the marks a test play leaves on its cells.
    const LevelGrid types = bubbleShooterBase->GetBubbleTypes();
    HoneycombGrid grid(types);
    const bool floating = !grid.FindFloatingGroups().empty();
    // Both faults may be present; the popup then names the floating bubbles, and the log lists
    // what the checker finds.
    if (floating || HasBubbleInLastRow()) {
        ShowError(floating ? "Invalid level structure: Some bubbles are floating in the air!"
                           : "Invalid level structure: There are bubbles below the allowed area.");
        // The cells go to the log, in the checker's words.
        for (const std::string& line : CheckerFindings()) Log::Error("LevelEditor: " + line);
        return;
    }
    if (levelNumber <= 0) return ShowError("Level number must be a number greater than 0");

    const std::optional<Image> image = LevelImage::FromGrid(bubbleShooterBase->GetBubbleTypes(), Table());
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    // An empty list stands for a drawing that could not be made into a picture, and is refused
    // below before a folder is created or a file written.
    const std::vector<uint8_t> png = image ? image->EncodePng() : std::vector<uint8_t>{};
    const std::string folder = CreatedLevelsFolder();
    if (!files || png.empty() || folder.empty())
        return ShowError("There was an error while saving the level.");
    if (!files->DirectoryExists(folder) && !files->CreateDirectory(folder))
        return ShowError("There was an error while saving the level.");
    // Copied because levelNumber may change while the prompt is open; the path, the picture and
    // the messages must keep speaking of the same level.
    const int number = levelNumber;
    const std::string path = LevelFilePath(number);
    if (files->FileExists(path)) {
        // The picture of this moment is what YES writes, whatever happens to the board meanwhile.
        ShowPrompt("OVERWRITE LEVEL?", LevelName(number) + " already exists. Do you want to overwrite it?",
                   [this, path, png, number] { WriteLevel(path, png, number); });
        return;
    }
    WriteLevel(path, png, number);
}

void LevelEditor::WriteLevel(const std::string& path, const std::vector<uint8_t>& png, int number) {
    // Looked up again because this may run from the prompt, long after SaveLevel returned.
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    if (!files || !files->WriteAllBytes(path, png)) {
        ShowError("There was an error while saving the level.");
        return;
    }
    ShowInfo(LevelName(number) + " has been saved at: " + path);
    // Raised only after a successful write, so listeners can count on the file being there.
    LevelSaved.Raise();
}

void LevelEditor::DeleteLevel() {
    if (!HasGrid()) {
        Log::Error("Play the scene, then try to delete.");
        return;
    }
    // A level cannot be deleted while it is being tested, in line with loading and saving.
    if (testMode) return ShowError("Can't delete level while in Test mode.");
    if (levelNumber <= 0) return ShowError("Level number must be a number greater than 0");
    // Only a saved picture can be deleted; the catalogue's levels are not the editor's to remove.
    const int number = levelNumber;
    const std::string path = LevelFilePath(number);
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    if (!files || path.empty() || !files->FileExists(path))
        return ShowError(LevelName(number) + " not found.");
    // The path and number are captured by value, so YES deletes the level the question named even
    // if levelNumber has changed since.
    ShowPrompt("DELETE LEVEL?", "Are you sure you want to delete " + LevelName(number) + "?",
               [this, path, number] { DeleteLevelFile(path, number); });
}

void LevelEditor::DeleteLevelFile(const std::string& path, int number) {
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    // Reported deleted only once the picture is gone.
    const bool gone = files && !path.empty() && files->DeleteFile(path) && !files->FileExists(path);
    if (!gone) {
        ShowError("There was an error while deleting the level.");
        return;
    }
    ShowInfo(LevelName(number) + " has been deleted.");
    // Raised after the check that the file is gone, so a listener that lists the folder does not
    // find it.
    LevelDeleted.Raise();
}

void LevelEditor::ClearAllBubbles() {
    if (!HasGrid()) {
        Log::Error("Play the scene first.");
        return;
    }
    // Only the types become -1; the bubble objects stay, so HasGrid still holds and the cleared
    // board can be drawn on at once.
    for (int i = 0; i < bubbleShooterBase->numberOfRows; ++i)
        for (int j = 0; j < bubbleShooterBase->numberOfColumns; ++j)
            bubbleShooterBase->SetBubbleType(bubbleShooterBase->GetBubbleAt(i, j), -1);
}

std::string LevelEditor::CreatedLevelsFolder() const {
    const FileSystem* files = GetRuntime().GetService<FileSystem>();
    // An empty string means there is no file service, and callers test for it. The parts are
    // joined without a separator, so the constant must bring the ones the path needs.
    return files ? files->ApplicationDataPath() + kCreatedLevelsFolder : std::string();
}

std::string LevelEditor::LevelFilePath(int number) const {
    const std::string folder = CreatedLevelsFolder();
    // The number follows the folder directly: level 7 is the folder's text and then 7.png. An
    // empty folder is passed on, so no path relative to the working directory is made up.
    return folder.empty() ? folder : folder + std::to_string(number) + ".png";
}

// --- checks

bool LevelEditor::HasGrid() const {
    // Bubbles exist only once the board has built its cells, so this is false both without a board
    // and before that. The functions below that read the board do not test the pointer themselves.
    return bubbleShooterBase && !bubbleShooterBase->Bubbles().empty();
}

bool LevelEditor::GridIsEmpty() const {
    // Type -1 marks an empty cell, so the board is empty when that type accounts for every bubble
    // object.
    return bubbleShooterBase->GetNumberOfBubblesOfType(-1) == bubbleShooterBase->TotalBubbles();
}

bool LevelEditor::HasBubbleInLastRow() const {
    const int last = bubbleShooterBase->numberOfRows - 1;
    // On a board of 12 rows this reads row 11, the row DropSelected refuses; a loaded level can
    // still have brought bubbles there.
    for (int j = 0; j < bubbleShooterBase->numberOfColumns; ++j)
        if (const Bubble* b = bubbleShooterBase->GetBubbleAt(last, j); b && b->BubbleType() >= 0) return true;
    return false;
}

// Describes the drawing's faults in the level checker's words by writing the board as catalogue
// codes and running the checker on them. The result is used for the log; SaveLevel makes its own
// decision to refuse.
std::vector<std::string> LevelEditor::CheckerFindings() const {
    const LevelGrid grid = bubbleShooterBase->GetBubbleTypes();
    const std::vector<ColorToBubbleType>& table = Table();
    LevelCodes codes;
    for (const std::vector<int>& row : grid)
        for (int type : row) {
            auto entry = std::find_if(table.begin(), table.end(),
                                      [type](const ColorToBubbleType& e) { return e.bubbleType == type; });
            // Codes follow row by row, so with 9 columns the cell in row 2, column 3 (from 0) is
            // entry 21. A type without a table entry, such as -1, must still add an empty code, or
            // the later cells would shift.
            codes.push_back(entry == table.end() ? std::string() : entry->sprite);
        }
    // The checker takes a shared table, while Table() may return a reference to one owned
    // elsewhere, so it gets a copy.
    auto checked = std::make_shared<ColorMappings>();
    checked->mappings = table;
    const LevelChecker checker(checked, static_cast<int>(grid.size()), bubbleShooterBase->numberOfColumns);
    std::vector<std::string> lines;
    // The 1 only fills the level argument: the drawing is not a catalogue line, and the number is
    // cleared before the text is made.
    for (LevelChecker::Problem problem : checker.CheckLevel(1, codes)) {
        problem.level = 0;
        std::string line = LevelChecker::Describe(problem);
        // The cell and what is wrong with it, without the catalogue's prefix.
        if (const size_t cut = line.find(", "); cut != std::string::npos) line = line.substr(cut + 2);
        lines.push_back(line);
    }
    return lines;
}

// Picks the colour table for pictures: the catalogue's if it has entries, then the board's, then
// an empty one. Saving, loading and test play all ask here, so they agree on the colours as long
// as the catalogue and its table stay the same.
const std::vector<ColorToBubbleType>& LevelEditor::Table() const {
    // Static, so that the reference returned at the end stays valid after the call.
    static const std::vector<ColorToBubbleType> none;
    if (const LevelLoader* levels = LevelLoader::Instance(); levels && !levels->ColorMappings().empty())
        return levels->ColorMappings();
    if (bubbleShooterBase && bubbleShooterBase->colorMappings)
        return bubbleShooterBase->colorMappings->mappings;
    return none;
}

// --- popups (their actions play no sound)

void LevelEditor::ShowError(const std::string& message) {
    // Logged first, so the message is kept even when there is no popup service.
    Log::Error(message);
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup(
            "ERROR", message, "OK", "", [popups] { popups->HidePopup(); }, nullptr, nullptr);
}

void LevelEditor::ShowInfo(const std::string& message) {
    Log::Info(message);
    if (PopupManager* popups = PopupManager::Instance())
        popups->ShowPopup(
            "INFO", message, "OK", "", [popups] { popups->HidePopup(); }, nullptr, nullptr);
}

void LevelEditor::ShowPrompt(const std::string& heading, const std::string& message,
                             std::function<void()> yes) {
    PopupManager* popups = PopupManager::Instance();
    // Without a way to ask, `yes` is dropped rather than run: overwriting or deleting must not
    // happen unasked.
    if (!popups) {
        WiringError("LevelEditor: there is no popup service to ask \"" + message + "\"; nothing was done.");
        return;
    }
    // NO just hides the popup, while YES runs only what it was given. The actions passed by
    // SaveLevel and DeleteLevel both end in ShowInfo or ShowError, which bring up the next popup;
    // a new action has to see to that itself.
    popups->ShowPopup(
        heading, message, "YES", "NO", std::move(yes), [popups] { popups->HidePopup(); }, nullptr);
}

}  // namespace zd
