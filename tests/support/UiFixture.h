/*
 * Gives widget tests a small running interface and short helpers to build elements and drive them.
 * A test builds boxes, panels and buttons under one canvas, queues pointer events through the
 * scripted input, and steps the runtime so that those events take effect. The input and the
 * elements share one runtime, so a queued event takes effect only once a frame has run.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/ScriptedInput.h"
#include "support/TestRuntime.h"

namespace zd::test {

// A 576 x 1024 window (one window pixel per canvas unit, so screen and canvas coordinates
// agree), one canvas and an event system.
class UiFixture : public ::testing::Test {
  protected:
    TestRuntime rt;
    // Must stay below rt: members are built in the order they are declared, and this one is built
    // from rt.
    ScriptedInput input{rt};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        rt.screenWidth = 576;
        rt.screenHeight = 1024;
        canvasObject = rt.CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        RectTransform::Of(canvasObject);
        events = rt.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }

    // An element placed by its lower-left corner in its parent (canvas units, y up).
    GameObject* Box(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = rt.CreateGameObject(name, parent ? parent : canvasObject);
        RectTransform* t = RectTransform::Of(o);
        // With both anchors on one point the parent's size plays no part, so sizeDelta is the
        // element's full size.
        t->anchorMin = t->anchorMax = {0, 0};
        t->pivot = {0, 0};
        t->anchoredPosition = {r.x, r.y};
        t->sizeDelta = {r.width, r.height};
        return o;
    }
    UiImage* Panel(const std::string& name, GameObject* parent, Rect r) {
        return Box(name, parent, r)->AddComponent<UiImage>();
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Rect r) {
        GameObject* o = Box(name, parent, r);
        o->AddComponent<UiImage>();
        return o->AddComponent<Button>();
    }

    void Frame() { rt.Step(TestRuntime::kFrame); }
    // Press and release go into separate frames, so the press has been handled before the release
    // arrives.
    void Click(Vector2 p) {
        input.MouseDown(p);
        Frame();
        input.MouseUp(p);
        Frame();
    }
    void Tap(int finger, Vector2 p) {
        input.TouchBegin(finger, p);
        Frame();
        input.TouchEnd(finger, p);
        Frame();
    }
};

}  // namespace zd::test
