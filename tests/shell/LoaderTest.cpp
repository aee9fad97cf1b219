/*
 * Checks that the loader in a scene creates the game's managers from templates, in a fixed order
 * and only where none is registered, and adds an input dispatcher to a scene without one. The
 * fixture makes one template for each entry of a manager table, and each template writes its name
 * to a journal when it is built, which shows what was created and when. Managers persist from
 * scene to scene, so later loaders build none, while the dispatcher belongs to its scene and is
 * made again.
 */
#include "shell/Loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "levels/LevelLoader.h"
#include "persistence/Prefs.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "shell/AdsManager.h"
#include "shell/AppStoreManager.h"
#include "shell/AudioManager.h"
#include "shell/BubbleShooterSettingsManager.h"
#include "shell/LoadingManager.h"
#include "shell/PopupManager.h"
#include "shell/ShareManager.h"
#include "support/ExpectWiringError.h"
#include "support/TestRuntime.h"

namespace zd {
namespace {
using test::TestRuntime;
using ::testing::ElementsAre;

// One manager class as the Loader sees it: its template's name, how to add it, whether it is
// registered.
struct Manager {
    std::string name;
    std::function<void(GameObject&)> add;
    // A function and not a stored pointer, because registration changes during a test and must be
    // read at the moment of the check. The untyped pointer lets unrelated manager classes share
    // one table.
    std::function<const void*()> instance;
};

// Reads the static field itself, so null means that no object has registered.
template <class T>
Manager Entry(const char* name) {
    return {name, [](GameObject& o) { o.AddComponent<T>(); },
            [] { return static_cast<const void*>(T::instance); }};
}

// In the Loader's order.
const std::vector<Manager>& Managers() {
    // AddLoader pairs these entries with the loader's fields by position, so the order here must
    // match the ZD_MANAGER_KINDS list. AdsManager is read through Instance() because its static
    // field stays null until that is first called.
    static const std::vector<Manager> all = {
        Entry<LevelLoader>("LevelLoader"),
        Entry<PopupManager>("PopupManager"),
        Entry<AudioManager>("AudioManager"),
        Entry<Prefs>("Prefs"),
        Entry<LoadingManager>("LoadingManager"),
        Entry<ShareManager>("ShareManager"),
        Entry<AppStoreManager>("AppStoreManager"),
        {"AdsManager", [](GameObject& o) { o.AddComponent<AdsManager>(); },
         [] { return static_cast<const void*>(AdsManager::Instance()); }},
        Entry<BubbleShooterSettingsManager>("BubbleShooterSettingsManager"),
    };
    return all;
}

class LoaderTest : public ::testing::Test {
  protected:
    LoaderTest() {
        // A store in memory starts empty for each test, which is why the launch counter can be
        // expected to be exactly 1.
        rt.SetService<IKeyValueStore>(std::make_shared<MemoryKeyValueStore>());
        for (size_t i = 0; i < Managers().size(); ++i) {
            const Manager& m = Managers()[i];
            // Capturing the entry by reference is sound because the table is static and outlives
            // every template.
            templates.push_back(MakeTemplate(m.name, [this, i, &m](GameObject& root) {
                // Every manager checked before this one has registered during its own creation.
                for (size_t k = 0; k < i; ++k)
                    if (templates[k]) {
                        // A template that a test has set to null creates no manager, so its entry
                        // is skipped.
                        EXPECT_NE(Managers()[k].instance(), nullptr)
                            << Managers()[k].name << " before " << m.name;
                    }
                journal.push_back(m.name);
                m.add(root);
            }));
        }
        rt.RegisterScene("Scene", [this](Runtime& r) { AddLoader(r); });
    }

    Loader* AddLoader(Runtime& r, TemplatePtr eventSystem = nullptr) {
        auto* loader = r.CreateGameObject("Loader")->AddComponent<Loader>();
// The macro turns the shared list of manager kinds into the addresses of the loader's fields, in
// list order, so a kind added there without an entry in the table above fails the size check.
#define ZD_FIELD_OF(field, Manager) &loader->field,
        TemplatePtr* fields[] = {ZD_MANAGER_KINDS(ZD_FIELD_OF)};
#undef ZD_FIELD_OF
        // A fatal assertion cannot be used in a function that returns a value, so the loop below
        // takes the smaller size to stay within both arrays if they differ.
        EXPECT_EQ(std::size(fields), templates.size());
        for (size_t i = 0; i < std::min(std::size(fields), templates.size()); ++i) *fields[i] = templates[i];
        loader->eventSystemPrefab = std::move(eventSystem);
        return loader;
    }

    void Load(const char* scene) {
        rt.LoadScene(scene);
        rt.StepFrames(1);
    }

    std::vector<std::string> journal;
    std::vector<TemplatePtr> templates;
    // Declared last and therefore destroyed first, while the journal and templates that its scene
    // functions use still exist.
    TestRuntime rt;
};

TEST_F(LoaderTest, FirstSceneCreatesEveryManagerInOrderAndLaterScenesNone) {
    Load("Scene");
    EXPECT_THAT(journal,
                ElementsAre("LevelLoader", "PopupManager", "AudioManager", "Prefs", "LoadingManager",
                            "ShareManager", "AppStoreManager", "AdsManager", "BubbleShooterSettingsManager"));
    std::vector<const void*> first;
    for (const Manager& m : Managers()) {
        ASSERT_NE(m.instance(), nullptr) << m.name;
        first.push_back(m.instance());
        GameObject* object = rt.Find(m.name);
        ASSERT_NE(object, nullptr) << m.name;
        EXPECT_TRUE(object->IsPersistent()) << m.name;
    }
    EXPECT_EQ(Prefs::Instance()->LaunchCounter(), 1);

    journal.clear();
    Load("Scene");
    Load("Scene");
    EXPECT_TRUE(journal.empty());
    for (size_t i = 0; i < Managers().size(); ++i) EXPECT_EQ(Managers()[i].instance(), first[i]);
    // The count would be 2 or more if a later scene had created Prefs again; changing scenes is
    // not a new launch.
    EXPECT_EQ(Prefs::Instance()->LaunchCounter(), 1);
}

TEST_F(LoaderTest, AManagerPlacedInALaterSceneDestroysItself) {
    Load("Scene");
    for (const Manager& m : Managers()) {
        if (m.name == "AdsManager") continue;  // the exception, below
        SCOPED_TRACE(m.name);
        const void* first = m.instance();
        rt.RegisterScene("Later", [&m](Runtime& r) { m.add(*r.CreateGameObject("Late " + m.name)); });
        Load("Later");
        EXPECT_EQ(rt.Find("Late " + m.name), nullptr);
        EXPECT_EQ(m.instance(), first);
    }
}

TEST_F(LoaderTest, AdvertisingIsFoundLazilyAndNeverDestroysACopy) {
    GameObject* ads = rt.CreateGameObject("Ads");
    ads->AddComponent<AdsManager>();
    EXPECT_EQ(ads->name, "AdsManager");
    EXPECT_TRUE(ads->IsPersistent());
    // This has to come before the next check, because calling Instance() is what fills the field.
    EXPECT_EQ(AdsManager::instance, nullptr);  // not claimed at creation
    EXPECT_EQ(AdsManager::Instance(), ads->GetComponent<AdsManager>());
    EXPECT_EQ(AdsManager::instance, ads->GetComponent<AdsManager>());

    Load("Scene");  // the Loader finds it through the property and makes no other
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("AdsManager")));
    GameObject* copy = rt.CreateGameObject("Copy");
    copy->AddComponent<AdsManager>();
    rt.StepFrames(1);
    EXPECT_FALSE(copy->IsDestroyed());
    EXPECT_EQ(AdsManager::Instance(), ads->GetComponent<AdsManager>());
}

TEST_F(LoaderTest, MissingTemplateIsLoggedAndTheOthersAreStillCreated) {
    // Index 1 is PopupManager. The other eight must still be built, with a single error that names
    // the missing one.
    templates[1] = nullptr;
    test::ExpectWiringError wiring;
    Log::Capture log;
    Load("Scene");
    EXPECT_EQ(PopupManager::Instance(), nullptr);
    EXPECT_EQ(journal.size(), Managers().size() - 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("PopupManager"), std::string::npos);
}

TEST_F(LoaderTest, InputDispatcherIsMadeForEverySceneThatHasNone) {
    Load("Scene");
    ASSERT_NE(EventSystem::Current(), nullptr);
    EXPECT_EQ(rt.FindObjectsOfType<EventSystem>().size(), 1u);
    Load("Scene");  // the dispatcher is a scene object: the next scene gets its own
    EXPECT_EQ(rt.FindObjectsOfType<EventSystem>().size(), 1u);

    int made = 0;
    rt.RegisterScene("WithOwn", [&](Runtime& r) {
        // The dispatcher is made before the loader, so the loader finds it already there. The
        // counting template would show whether the loader had built another.
        r.Instantiate(EventSystem::Recipe());
        AddLoader(r, MakeTemplate("EventSystem", [&made](GameObject&) { ++made; }));
    });
    Load("WithOwn");
    EXPECT_EQ(made, 0);  // the scene's own; the Loader's field template was not needed
    EXPECT_EQ(rt.FindObjectsOfType<EventSystem>().size(), 1u);
}

}  // namespace
}  // namespace zd
