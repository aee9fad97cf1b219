#include "content/scenes/LevelEditorScene.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "board/Bubble.h"
#include "board/PuzzleBoard.h"
#include "content/art/ProceduralArt.h"
#include "content/data/BoardTemplates.h"
#include "content/scenes/AimGuideContent.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/LevelBasedScene.h"
#include "input/AimController.h"
#include "modes/LevelEditor.h"
#include "modes/LevelEditorUI.h"
#include "modes/LevelRater.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace zd {
namespace {

constexpr int kPanelSortingOrder = 10;  // over the field, under the popup
constexpr float kBarHeight = 90;
constexpr float kButtonHeight = 56;
constexpr float kBottomY = 34;  // the bottom buttons' centre above the canvas's bottom edge
constexpr Color kFieldTint = Color::FromBytes(250, 248, 255);
constexpr Color kCaptionColor = Color::FromBytes(196, 190, 255);
constexpr Color kRatingColor = Color::FromBytes(255, 226, 140);

// Makes a strip across the full width of the canvas, at its top for an anchorY of 1 or its bottom
// for 0. The pivot lies on the same edge, so the height grows inward, and a width of 0 means no
// difference from the canvas's width.
GameObject* Bar(Runtime& rt, GameObject* canvas, const char* name, float anchorY, float height) {
    GameObject* bar = rt.CreateGameObject(name, canvas);
    RectTransform* r = RectTransform::Of(bar);
    r->anchorMin = {0, anchorY};
    r->anchorMax = {1, anchorY};
    r->pivot = {0.5f, anchorY};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {0, height};
    return bar;
}

// A flat rounded button with a bright caption, lower than the overlays' wide buttons so the
// queue's waiting bubbles stay clear of the bottom row in test play.
Button* FlatButton(GameObject* parent, const std::string& name, std::string_view caption, Color tint,
                   Vector2 centre, float width) {
    UiImage* face = HudWidgets::AddPlate(parent, name, tint, centre, {width, kButtonHeight}, 18);
    GameObject* o = face->GetGameObject();
    auto* button = o->AddComponent<Button>();
    // The plate is both the surface that takes the touch and the graphic that shows the button's
    // state.
    button->targetGraphic = face;
    Label* text = HudWidgets::AddLabel(o, "Text", caption, 26, {0, 0}, {width - 12, kButtonHeight - 8});
    HudWidgets::MakeBright(*text);
    return button;
}

struct RowButton {
    const char* name;
    const char* caption;
    Color tint;
};

// Buttons side by side across the bar, centred, as wide as the room allows up to a roomy
// width: one more button in the list and the row makes room for it.
std::vector<Button*> ButtonRow(GameObject* bar, std::initializer_list<RowButton> buttons) {
    constexpr float kRowWidth = 560, kGap = 10, kWidest = 176;
    const float n = static_cast<float>(buttons.size());
    const float width = std::min(kWidest, (kRowWidth - kGap * (n - 1)) / n);
    float x = -(width + kGap) * (n - 1) / 2;
    std::vector<Button*> made;
    for (const RowButton& b : buttons) {
        made.push_back(FlatButton(bar, b.name, b.caption, b.tint, {x, 0}, width));
        x += width + kGap;
    }
    return made;
}

// "LEVEL" over a white field taking the level's number.
InputField* NumberField(GameObject* parent, Vector2 centre, float width) {
    UiImage* plate =
        HudWidgets::AddPlate(parent, "LevelPlate", HudWidgets::kHudTint, centre, {width, 76}, 20);
    // The plate is only decoration; the white box on it takes the touches.
    plate->raycastTarget = false;
    GameObject* p = plate->GetGameObject();
    HudWidgets::AddLabel(p, "Caption", "LEVEL", 15, {0, 25}, {width - 16, 20}, kCaptionColor, true);
    // Within the plate, which reaches 38 units up and down, the caption covers 15 to 35 above the
    // centre and this box runs from 13 above to 31 below, so 2 units part them.
    UiImage* box = HudWidgets::AddPlate(p, "LevelNumber", kFieldTint, {0, -9}, {width - 20, 44}, 12);
    GameObject* o = box->GetGameObject();
    auto* field = o->AddComponent<InputField>();
    field->contentType = InputField::ContentType::INTEGER_NUMBER;
    // Six characters keep the typed number far inside the range of an int.
    field->characterLimit = 6;
    field->targetGraphic = box;
    field->textComponent =
        HudWidgets::AddLabel(o, "Text", "", 28, {0, 0}, {width - 32, 40}, HudWidgets::kInk, true);
    // Stands in while the field is empty; it has the same box and font size as the text, so the
    // two line up.
    field->placeholder = HudWidgets::AddLabel(o, "Placeholder", "#", 28, {0, 0}, {width - 32, 40},
                                              {0.55f, 0.52f, 0.7f, 1}, true);
    return field;
}

}  // namespace

void LevelEditorScene::Build(Runtime& rt) {
    PuzzleBoard* board = LevelBasedScene::BuildField(rt, {});

    GameObject* canvas = rt.CreateGameObject("LevelEditorCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = kPanelSortingOrder;
    RectTransform::Of(canvas);

    GameObject* editorObject = rt.CreateGameObject("LevelEditor");
    auto* editor = editorObject->AddComponent<LevelEditor>();
    editor->bubbleShooterBase = board;
    editor->canvas = canvas;
    auto* ui = editorObject->AddComponent<LevelEditorUI>();
    ui->levelEditor = editor;

    // Along the top, from the left: HOME, the level number, TEST, CLEAR (576 units across).
    GameObject* top = Bar(rt, canvas, "TopBar", 1, kBarHeight);
    GameObject* home =
        HudWidgets::RoundButton(top, "HomeBtn", UiIcon::HOME, ProceduralArt::kButtonPink, {-288 + 42, 0}, 62)
            ->GetGameObject();
    InputField* number = NumberField(top, {-288 + 150, 0}, 136);
    number->SetTextWithoutNotify(std::to_string(editor->LevelNumber()));
    ui->levelNumberField = number;
    Button* test = FlatButton(top, "TestBtn", "TEST", ProceduralArt::kButtonGreen, {-288 + 320, 0}, 184);
    Button* clear = FlatButton(top, "ClearBtn", "CLEAR", ProceduralArt::kButtonOrange, {-288 + 492, 0}, 148);
    if (GameObject* caption = test->GetGameObject()->Find("Text"))
        ui->testBtnTxt = caption->GetComponent<Label>();

    // Along the bottom: LOAD, SAVE, DELETE, and RATE where a background game can run.
    GameObject* bottom = Bar(rt, canvas, "BottomBar", 0, kButtonHeight);
    RectTransform::Of(bottom)->anchoredPosition = {0, kBottomY - kButtonHeight / 2};
    const std::vector<Button*> row = ButtonRow(bottom, {{"LoadBtn", "LOAD", ProceduralArt::kButtonBlue},
                                                        {"SaveBtn", "SAVE", ProceduralArt::kButtonGreen},
                                                        {"DeleteBtn", "DELETE", ProceduralArt::kButtonPink},
                                                        {"RateBtn", "RATE", ProceduralArt::kButtonOrange}});
    Button* load = row[0];
    Button* save = row[1];
    Button* remove = row[2];
    Button* rate = row[3];
    auto* rater = editorObject->AddComponent<LevelRater>();
    rater->levelEditor = editor;
    rater->rateBtn = rate->GetGameObject();
    // The bot's verdict, between the board's last row and the palette.
    GameObject* rating = Bar(rt, canvas, "Rating", 0, 28);
    RectTransform::Of(rating)->anchoredPosition = {0, 268};
    rater->resultTxt = HudWidgets::AddLabel(rating, "Text", "", 19, {0, 0}, {560, 26}, kRatingColor, true);
    rater->resultTxt->raycastTarget = false;

    // How to edit, while editing; test play puts the shooter queue here.
    GameObject* help = Bar(rt, canvas, "Help", 0, 28);
    RectTransform::Of(help)->anchoredPosition = {0, kBottomY + kButtonHeight / 2 + 10};
    Label* helpText =
        HudWidgets::AddLabel(help, "Text", "Drag colours onto the board; right-click empties a cell", 17,
                             {0, 0}, {560, 26}, kCaptionColor, true);
    helpText->raycastTarget = false;

    // A dark slot on every cell a bubble may be dropped on, so an empty board shows its grid.
    const BoardTemplates& t = BoardTemplates::For(rt.screenWidth, rt.screenHeight);
    GameObject* guides = rt.CreateGameObject("CellGuides");
    if (!t.bubbleSprites.empty())
        for (int i = 0; i < PuzzleLayout::kRows - 1; ++i)
            for (int j = 0; j < PuzzleLayout::kColumns; ++j) {
                GameObject* slot = rt.CreateGameObject("Slot", guides);
                slot->transform.localPosition = t.layout.CellCentre(i, j);
                auto* r = slot->AddComponent<SpriteRenderer>();
                r->sprite = t.bubbleSprites[0];
                r->color = {0, 0, 0, 0.16f};
                r->sortingLayerName = "Default";
            }

    // Test play shows the player's aim guide as a game does; edit mode hides the cannon, and so
    // the guide.
    AddAimGuide(rt, t, board);

    GameObject* aimObject = rt.Find("AimController");
    AimController* aim = aimObject ? aimObject->GetComponent<AimController>() : nullptr;
    GameObject* cannon = board->player;
    // In test play the arrows turn the cannon, so they must not also walk a focus over the
    // panel (where Enter would press it); Escape stops the test.
    const std::vector<Selectable*> controls = {
        home->GetComponent<Button>(), number, test, clear, load, save, remove, rate};
    editor->onTestModeChanged = [help, guides, rating, aim, cannon, board, controls](bool testing) {
        help->SetActive(!testing);
        rating->SetActive(!testing);
        guides->SetActive(!testing);
        for (Selectable* control : controls)
            if (control) control->navigable = !testing;
        // Edit mode leaves the last three countdown bubbles up; nothing of the queue belongs
        // on the board while it is being drawn.
        if (!testing)
            for (int k = 0; k < 4; ++k)
                if (Bubble* b = board->CountdownBubble(k)) b->GetGameObject()->SetActive(false);
        if (!aim) return;
        aim->ClearAimSegments();
        aim->ClearArrowSegments();
        if (testing && cannon) aim->ShowShooter(cannon->transform.Rotation());
    };

    home->GetComponent<Button>()->Bind([ui] { ui->HomeBtn_OnClick(); });
    number->onValueChanged.AddListener(
        [ui](const std::string& value) { ui->LevelNumberField_OnValueChanged(value); });
    test->Bind([ui] { ui->TestBtn_OnClick(); });
    clear->Bind([ui] { ui->ClearBubblesBtn_OnClick(); });
    load->Bind([ui] { ui->LoadBtn_OnClick(); });
    save->Bind([ui] { ui->SaveBtn_OnClick(); });
    remove->Bind([ui] { ui->DeleteBtn_OnClick(); });
    rate->Bind([rater] { rater->RateBtn_OnClick(); });
}

}  // namespace zd
