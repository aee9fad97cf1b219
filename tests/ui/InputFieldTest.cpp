/*
 * Checks the editing of a text field, from the press that focuses it to the event that ends it.
 * Typed text goes through the scripted input and a frame into the focused field, which filters it,
 * updates its label and placeholder, and reports changes. The fixture records changes and finished
 * edits in two lists, so the tests can check both the values and how often they were reported.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiFixture.h"

namespace zd {
namespace {

class InputFieldTest : public test::UiFixture {
  protected:
    InputField* field = nullptr;
    Label* shown = nullptr;
    Label* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    void SetUp() override {
        UiFixture::SetUp();
        GameObject* o = Box("LevelNumber", nullptr, {100, 100, 200, 50});
        o->AddComponent<UiImage>();
        field = o->AddComponent<InputField>();
        shown = Box("Text", o, {0, 0, 200, 50})->AddComponent<Label>();
        hint = Box("Placeholder", o, {0, 0, 200, 50})->AddComponent<Label>();
        hint->text = "Level #";
        field->textComponent = shown;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](const std::string& v) { ends.push_back(v); });
    }
    // Text is only queued by the input; the frame delivers it. One call is one batch, however many
    // characters it has.
    void Type(const std::string& s) {
        input.Type(s);
        Frame();
    }
};

TEST_F(InputFieldTest, APressFocusesTheFieldAndEveryChangeIsReported) {
    Type("7");  // not focused: ignored
    EXPECT_TRUE(changes.empty());
    // The field covers x 100 to 300 and y 100 to 150, so this point is inside it.
    Click({150, 120});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(rt.textInputWanted);
    Type("1");
    Type("2");
    input.Backspace();
    Frame();
    Type("5");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "1", "15"}));
    EXPECT_EQ(field->Text(), "15");
    // Only the first two characters are compared, because a caret may follow them while the field
    // is being edited.
    EXPECT_EQ(shown->text.substr(0, 2), "15");
    EXPECT_FALSE(hint->IsEnabled());

    // A press elsewhere ends the editing.
    Click({500, 900});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(rt.textInputWanted);
    EXPECT_EQ(ends, (std::vector<std::string>{"15"}));
    EXPECT_EQ(shown->text, "15");  // no caret left behind
}

TEST_F(InputFieldTest, ReturnEndsTheEditingAndTheTextIsFilteredAndLimited) {
    field->contentType = InputField::ContentType::INTEGER_NUMBER;
    field->characterLimit = 4;
    field->ActivateInputField();
    // The minus is kept only at the front, and the letter, the second minus and the tab are
    // dropped, which leaves "-123". That is four characters, the limit, so the "45" below changes
    // nothing and is not reported.
    Type("-1a2-\t3");
    EXPECT_EQ(field->Text(), "-123");
    Type("45");
    EXPECT_EQ(field->Text(), "-123");
    EXPECT_EQ(changes.size(), 1u);
    input.Backspace();
    // The backspace and this text share a frame: "-123" becomes "-12", then "-129". The line break
    // ends the editing and is not stored, and the 8 after it is dropped.
    Type("9\n8");
    EXPECT_EQ(field->Text(), "-129");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"-129"}));

    // Ordinary text keeps multi-byte characters whole.
    field->contentType = InputField::ContentType::STANDARD;
    field->SetTextWithoutNotify("");
    field->ActivateInputField();
    // The second letter takes two bytes in UTF-8. The backspace has to remove both, or half a
    // character would stay behind in the text.
    Type("a\xC3\xA9");
    input.Backspace();
    Frame();
    EXPECT_EQ(field->Text(), "a");
}

TEST_F(InputFieldTest, SettingTheTextReportsOnlyRealChangesAndTogglesThePlaceholder) {
    Frame();
    EXPECT_TRUE(hint->IsEnabled());
    field->SetText("12");
    // Setting the same value again is silent, and so is SetTextWithoutNotify, which is why only
    // one change is recorded. The label follows in all cases.
    field->SetText("12");
    field->SetTextWithoutNotify("3");
    Frame();
    EXPECT_EQ(changes, (std::vector<std::string>{"12"}));
    EXPECT_EQ(shown->text, "3");
    EXPECT_FALSE(hint->IsEnabled());
    field->SetText("");
    Frame();
    EXPECT_TRUE(hint->IsEnabled());
}

TEST_F(InputFieldTest, AFieldOrDispatcherThatGoesAwayDropsTheFocusQuietly) {
    Click({150, 120});
    // The focus goes at once, with no frame in between, and does not come back when the object is
    // made active again, so the "4" is ignored.
    field->GetGameObject()->SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(rt.textInputWanted);
    field->GetGameObject()->SetActive(true);
    Type("4");
    EXPECT_EQ(field->Text(), "");

    Click({150, 120});
    rt.DestroyImmediate(events->GetGameObject());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(rt.textInputWanted);
    // Neither way of losing the focus counts as a finished edit, unlike a press elsewhere or a
    // line break.
    EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace zd
