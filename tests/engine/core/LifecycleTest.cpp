/*
 * Drives real game objects and scenes through frames and checks when component hooks run, in what
 * order, and what survives destruction or a scene load. Probe components write their id and hook
 * name to the shared g_log and count per-frame calls in their own fields; the tests compare both
 * with the expected sequence. Awake, OnEnable and OnDisable follow directly from adding components
 * and changing the active state, while Start, updates and the actual destruction wait for
 * rt.Frame().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Kept outside the probes because the OnDestroy entry is read after its probe is gone.
std::vector<std::string> g_log;

// One-off hooks are logged but per-frame hooks only counted, so a test can compare the whole log
// exactly no matter how many frames it ran. `id` is read when a hook fires, so changing it
// beforehand changes the entry.
struct Probe : Component {
  std::string id;
  int updates = 0, fixed = 0, late = 0;
  explicit Probe(std::string i = "p") : id(std::move(i)) {}
  void Awake() override { g_log.push_back(id + ".Awake"); }
  void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
  void Start() override { g_log.push_back(id + ".Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
  void LateUpdate() override { ++late; }
  void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Has no hooks of its own: the loop must stop calling it.
struct Quiet : Component {};

// Each test gets a new fixture and so its own Runtime. SetUp runs after `rt` is built and drops
// whatever earlier tests left in the global log.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Runtime rt;
};

TEST_F(LifecycleTest, ActivationOrderAndStartBeforeFirstUpdate) {
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>("a");
  // The object is active, so Awake and OnEnable run inside AddComponent; Start waits for the first
  // frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  EXPECT_EQ(p->updates, 0);
  rt.Frame();
  EXPECT_EQ(g_log.back(), "a.Start");
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(p->late, 1);

  go->SetActive(false);
  rt.Frame();
  EXPECT_EQ(p->updates, 1) << "no Update while inactive";
  go->SetActive(true);
  rt.Frame();
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}))
      << "Awake and Start run once only";

  // Disabling the component alone also ends its updates and fires OnDisable, though its object
  // stays active.
  p->SetEnabled(false);
  rt.Frame();
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(g_log.back(), "a.OnDisable");
}

TEST_F(LifecycleTest, InactiveTemplateWakesOnlyWhenActivated) {
  const Template& t = Templates::Register("test-inactive", [](Transform* parent) {
    auto* root = GameObject::Create("root", parent);
    // Switched off before the component is added, so the end of the build does not wake it either.
    root->SetActive(false);
    auto* p = root->AddComponent<Probe>("root");
    p->id = "root";  // a field set after AddComponent is seen by Awake
    auto* child = GameObject::Create("child", root->transform());
    child->AddComponent<Probe>("child");
    return root;
  });
  GameObject* go = Instantiate(t);
  EXPECT_TRUE(g_log.empty());
  // Nobody switched the child itself off; it is inactive through its parent, and activating the
  // root is enough to wake it.
  EXPECT_FALSE(go->transform()->GetChild(0)->gameObject()->activeInHierarchy());
  go->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
  const Template& t = Templates::Register("test-fields", [](Transform* parent) {
    auto* root = GameObject::Create("root", parent);
    // Outside a build AddComponent would call Awake at once and log "unset.Awake". Inside
    // Instantiate the call waits until the builder has returned, so the id set on the next line is
    // the one logged.
    auto* p = root->AddComponent<Probe>("unset");
    p->id = "set";
    return root;
  });
  Instantiate(t);
  EXPECT_EQ(g_log, (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(LifecycleTest, ABuildWakesParentsBeforeChildrenWhateverTheComponentOrder) {
  const Template& t = Templates::Register("test-order", [](Transform* parent) {
    auto* root = GameObject::Create("root", parent);
    auto* child = GameObject::Create("child", root->transform());
    child->AddComponent<Probe>("child");  // the child gets its component first
    root->AddComponent<Probe>("root");
    return root;
  });
  Instantiate(t);
  // The root finishes both Awake and OnEnable before the child gets its Awake, so a child can
  // count on an enabled parent.
  EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsTurnNull) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  auto* cp = child->AddComponent<Probe>("child");
  // A Ref turns false once its target is destroyed; the raw pointer `cp` would be left dangling
  // and must not be used after that frame.
  Ref<Probe> ref(cp);
  Ref<GameObject> pref(parent);
  rt.Frame();
  Destroy(parent);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  // Searches stop finding the probe as soon as Destroy is called, though the Ref still reaches it
  // until the frame has run.
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr) << "an object being destroyed is not found";
  rt.Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(g_log.back(), "child.OnDestroy");
  // Destroying the parent took the child along, so the scene is empty.
  EXPECT_EQ(rt.activeScene()->objectCount(), 0);
}

TEST_F(LifecycleTest, DestroyingATreeKeepsTheOtherObjectsInCreationOrder) {
  // Creation order is the order objects are found in: a destroyed tree must leave it as it was.
  auto* first = GameObject::Create("first");
  auto* tree = GameObject::Create("tree");
  GameObject::Create("leaf", GameObject::Create("branch", tree->transform())->transform());
  auto* between = GameObject::Create("between");
  // Created after "between", so the tree's objects do not sit in one block: first, tree, branch,
  // leaf, between, late leaf, last. Removal has to pick them out from around a survivor.
  GameObject::Create("late leaf", tree->transform());
  auto* last = GameObject::Create("last", first->transform());
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& go : rt.activeScene()->objects()) out.push_back(go->name());
    return out;
  };
  Destroy(tree);
  rt.Frame();
  EXPECT_EQ(names(), (std::vector<std::string>{"first", "between", "last"}));
  // A second removal shows that the list left by the first is still in good order.
  Destroy(between);
  rt.Frame();
  EXPECT_EQ(names(), (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(last->transform()->parent(), first->transform());
}

TEST_F(LifecycleTest, DestroyComponentAndDelayedDestroy) {
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>("a");
  Ref<Probe> ref(p);
  Destroy(p);
  rt.Frame();
  EXPECT_FALSE(ref);
  // Destroying a component leaves its object alive, merely without it.
  EXPECT_TRUE(go->IsAlive());
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);

  Ref<GameObject> g(go);
  // The delay has to run out somewhere after frame 20 and by frame 35; at 60 frames a second, 0.5
  // s would be 30 frames.
  Destroy(go, 0.5f);
  rt.RunFrames(20);
  EXPECT_TRUE(g);
  rt.RunFrames(15);
  EXPECT_FALSE(g);
}

TEST_F(LifecycleTest, HooksNotOverriddenLeaveTheLoop) {
  // Three components without hooks come before the probe, which must still get exactly one Update
  // per frame.
  for (int i = 0; i < 3; ++i) GameObject::Create("q")->AddComponent<Quiet>();
  auto* p = GameObject::Create("p")->AddComponent<Probe>();
  rt.RunFrames(3);
  EXPECT_EQ(p->updates, 3);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactive) {
  auto* a = GameObject::Create("a");
  a->AddComponent<Probe>("a");
  auto* b = GameObject::Create("b");
  auto* pb = b->AddComponent<Probe>("b");
  a->SetActive(false);
  // `a` was created first, so this would return its probe if inactive objects counted.
  EXPECT_EQ(FindObjectOfType<Probe>(), pb);
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
  // Passing true includes inactive objects.
  EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
  b->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(LifecycleTest, GetComponentInParentAndChildren) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", root->transform());
  auto* leaf = GameObject::Create("leaf", mid->transform());
  auto* rp = root->AddComponent<Probe>("r");
  auto* lp = leaf->AddComponent<Probe>("l");
  // The search starts at the object itself, so the leaf finds its own probe before the root's.
  // `mid` has none and climbs to the root.
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), lp);
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), rp);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), lp);
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(true), lp);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  // The path is relative to the caller, one name per level, and it reaches the leaf even though it
  // is inactive here.
  EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
}

TEST_F(LifecycleTest, SceneLoadKeepsDontDestroyOnLoadObjects) {
  SceneManager::Register("test-a", [](Scene&) { GameObject::Create("a-object")->AddComponent<Probe>("a"); });
  SceneManager::Register("test-b", [](Scene&) { GameObject::Create("b-object")->AddComponent<Probe>("b"); });
  SceneManager::LoadScene("test-a");
  auto* carrier = GameObject::Create("carrier");
  // Only the carrier gets marked below, so the probe on its child shows that the whole subtree is
  // kept.
  auto* kept = GameObject::Create("kept", carrier->transform())->AddComponent<Probe>("kept");
  DontDestroyOnLoad(carrier);
  Ref<Probe> keptRef(kept);
  // Two probes exist by now. This depends on the search returning the one from "test-a", which was
  // created first; holding `kept` instead would make the aRef check below fail.
  Ref<Probe> aRef(FindObjectOfType<Probe>());

  auto op = SceneManager::LoadSceneAsync("test-b");
  bool completed = false;
  op->completed += [&] { completed = true; };
  rt.Frame();
  EXPECT_FALSE(op->isDone()) << "a load completes on a later frame";
  // Until the load completes, the old scene stays the active one.
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "test-a");
  rt.Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "test-b");
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(aRef);
  // The survivors are the kept probe and the one built by "test-b".
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 2u);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDeactivates) {
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* go = GameObject::Create("go");
  go->AddComponent<Probe>("go");
  // Drops the Awake and OnEnable entries so the log shows only what the re-parenting causes.
  g_log.clear();
  go->transform()->SetParent(off->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  // Moving under an inactive parent disables the component at once, without waiting for a frame,
  // and destroys nothing.
  EXPECT_EQ(g_log, (std::vector<std::string>{"go.OnDisable"}));
}

}  // namespace
