#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/memory_store.h"

namespace sp {
namespace {
Engine* gCurrent = nullptr;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

struct DestroyTimer : Component {
  SP_COMPONENT(DestroyTimer)
};
}  // namespace

Engine::Engine(Options options)
    : random_(options.seed),
      scheduler_(time_),
      prefs_(std::make_unique<MemoryPrefStore>()),
      persistent_(std::make_unique<Scene>(kPersistentSceneName)) {
  gCurrent = this;
  app_.platform = options.platform;
  if (options.offline) app_.reachability = Reachability::NotReachable;
  persistent_->loaded_ = true;
}

Engine::~Engine() {
  // What the teardown runs (components leaving registries, systems removing hooks) reaches this
  // engine, even when a newer one is current.
  Engine* const newer = gCurrent == this ? nullptr : gCurrent;
  gCurrent = this;
  flushPrefs();
  if (active_) teardownScene(*active_);
  teardownScene(*persistent_);
  active_.reset();
  persistent_.reset();
  pendingLoads_.clear();
  systems_.clear();
  gCurrent = newer;
}

Engine& Engine::current() { return *gCurrent; }
bool Engine::exists() { return gCurrent != nullptr; }

void Engine::setPrefs(std::unique_ptr<PrefStore> store) { prefs_ = std::move(store); }

bool Engine::flushPrefs() {
  if (!prefs_) return false;
  const bool saved = prefs_->flush();
  if (prefs_->saves() && saved == savingFails_) {
    savingFails_ = !saved;
    if (savingChanged_) savingChanged_(saved);
  }
  return saved;
}

void Engine::addSystem(std::unique_ptr<System> system) { systems_.push_back(std::move(system)); }

// ---- scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  builders_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::hasScene(std::string_view name) const {
  return std::any_of(builders_.begin(), builders_.end(), [&](const auto& p) { return p.first == name; });
}

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& p : builders_) out.push_back(p.first);
  return out;
}

std::unique_ptr<Scene> Engine::build(const std::string& name) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      auto scene = std::make_unique<Scene>(name);
      b(*scene);
      return scene;
    }
  Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
  return nullptr;
}

void Engine::loadScene(std::string name) {
  if (!hasScene(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return;
  }
  pendingImmediate_ = std::move(name);
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  if (!hasScene(name)) {
    Log::error("Scene '" + name + "' couldn't be loaded because it is not registered");
    return op;  // never progresses, never activates
  }
  pendingLoads_.push_back({op, nullptr, time_.frameCount});
  return op;
}

Scene& Engine::loadSceneNow(std::string name) {
  std::unique_ptr<Scene> next = build(name);
  if (!next) next = std::make_unique<Scene>(name);
  switchTo(std::move(next));
  return *active_;
}

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  out.push_back(persistent_.get());
  return out;
}

void Engine::dontDestroyOnLoad(Object& object) {
  Object* root = &object;
  while (root->parent()) root = root->parent();
  if (root->scene() == persistent_.get()) return;
  Scene* from = root->scene();
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  std::unique_ptr<Object> moved = std::move(*it);
  from->roots_.erase(it);
  moved->setSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(moved));
}

// Background loads: the scene is built at the end of the frame after the request (progress
// 0.9), and activates at the end of a later frame once activation is allowed.
void Engine::processAsyncLoads() {
  for (size_t i = 0; i < pendingLoads_.size(); ++i) {
    PendingLoad& p = pendingLoads_[i];
    if (!p.staged && time_.frameCount > p.requestedFrame) {
      p.staged = build(p.op->sceneName);
      p.op->progress = 0.9f;
      continue;
    }
    if (p.staged && p.op->allowSceneActivation) {
      std::shared_ptr<AsyncOperation> op = p.op;
      std::unique_ptr<Scene> next = std::move(p.staged);
      pendingLoads_.erase(pendingLoads_.begin() + static_cast<long>(i));
      switchTo(std::move(next));
      op->progress = 1.0f;
      op->isDone = true;
      return;  // one activation per frame; the others wait for the next frame
    }
  }
}

void Engine::switchTo(std::unique_ptr<Scene> next) {
  if (active_) {
    teardownScene(*active_);
    for (auto& s : systems_) s->sceneUnloaded(*active_);
  }
  active_ = std::move(next);
  active_->loaded_ = true;
  ++sceneSwitches_;
  flushPrefs();
}

// ---- objects ----

Object& Engine::instantiate(const Prefab& prefab, Object* parent) {
  Scene* scene = parent ? parent->scene() : active_ ? active_.get() : persistent_.get();
  Object& root = scene->createObject(prefab.name, parent);
  if (prefab.build) prefab.build(root);
  return root;
}

Object& Engine::instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Object* parent) {
  Object& root = instantiate(prefab, parent);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  return root;
}

void Engine::destroy(Object& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.push_back(&object);
}

void Engine::destroy(Object& object, float delay) {
  Object* target = &object;
  if (delay <= 0.0f) return destroy(object);
  // Tied to a component of the object itself, so the timer dies with the object.
  DestroyTimer& t = object.addComponent<DestroyTimer>();
  scheduler_.invoke(&t, "destroy", delay, -1.0, false, [this, target] { destroy(*target); });
}

void Engine::teardown(Object& object) {
  for (auto& c : object.components_) {
    if (c->destroyed_) continue;
    c->setLive(false);
    if (c->awoken_) c->onDestroy();
    c->destroyed_ = true;
    scheduler_.forget(c.get());
  }
  for (auto& ch : object.children_) teardown(*ch);
  for (auto& s : systems_) s->objectDestroyed(object);
}

void Engine::teardownScene(Scene& scene) {
  scene.loaded_ = false;
  for (auto& r : scene.roots_) teardown(*r);
  scene.roots_.clear();
}

void Engine::destroyPending() {
  std::vector<std::unique_ptr<Object>> graveyard;
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    for (Object* o : batch) {
      bool ancestorQueued = false;  // freed with its ancestor
      for (Object* p = o->parent(); p; p = p->parent())
        ancestorQueued |= std::find(batch.begin(), batch.end(), p) != batch.end();
      if (ancestorQueued) continue;
      teardown(*o);
      graveyard.push_back(o->detach());
    }
  }
}

Component* Engine::findComponent(std::string_view typeName) const {
  Component* found = nullptr;
  forEachActiveObject([&](Object& o) {
    for (auto& c : o.components_)
      if (!found && !c->destroyed_ && c->typeName() == typeName) found = c.get();
  });
  return found;
}

namespace {
// An active descendant of o along path, trying every child of each name: rows of a list share
// their names, and the first of them may be hidden.
Object* findActive(const Object& o, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object* ch = o.child(i);
    if (ch->name() != head || !ch->activeSelf() || ch->destroyPending()) continue;
    if (slash == std::string_view::npos) return ch;
    if (Object* found = findActive(*ch, path.substr(slash + 1))) return found;
  }
  return nullptr;
}
}  // namespace

Object* Engine::findObject(std::string_view nameOrPath) const {
  Object* found = nullptr;
  if (const size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    const std::string_view head = nameOrPath.substr(0, slash);
    for (Scene* s : loadedScenes())
      for (const auto& r : s->roots())
        if (r->name() == head && r->activeSelf() && !r->destroyPending())
          if (Object* o = findActive(*r, nameOrPath.substr(slash + 1))) return o;
    return nullptr;
  }
  forEachActiveObject([&](Object& o) {
    if (!found && o.name() == nameOrPath) found = &o;
  });
  return found;
}

namespace {
template <class Fn> void walkActive(Object& o, Fn& fn) {
  if (!o.activeSelf() || o.destroyPending()) return;
  fn(o);
  for (size_t i = 0; i < o.childCount(); ++i) walkActive(*o.child(i), fn);
}
}  // namespace

template <class Fn> void Engine::walkActiveObjects(Fn&& fn) const {
  for (Scene* s : loadedScenes())
    for (size_t i = 0; i < s->roots_.size(); ++i) walkActive(*s->roots_[i], fn);
}

void Engine::forEachActiveObject(const std::function<void(Object&)>& fn) const { walkActiveObjects(fn); }

// ---- the frame ----

template <class Fn> void Engine::forEachLive(Fn fn) {
  std::vector<Component*> live;
  walkActiveObjects([&](Object& o) {
    for (auto& c : o.components_)
      if (c->live_ && c->started_) live.push_back(c.get());
  });
  for (Component* c : live)
    if (c->live_ && !c->destroyed_) fn(*c);
}

void Engine::quitApplication() {
  if (quitNotified_) return;
  quitNotified_ = true;
  forEachLive([](Component& c) { c.onApplicationQuit(); });
}

// Components on active objects that were never created are created (all of them, in scene
// order) before any of them starts; a live component starts once, before its first update.
void Engine::createAndStart() {
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<Component*> fresh;
    walkActiveObjects([&](Object& o) {
      for (auto& c : o.components_)
        if (!c->awoken_ && !c->destroyed_) fresh.push_back(c.get());
    });
    if (fresh.empty()) break;
    for (Component* c : fresh) {
      if (c->destroyed_ || c->awoken_) continue;
      c->awoken_ = true;
      c->awake();
      if (c->enabled_ && c->object().activeInHierarchy()) c->setLive(true);
    }
  }
  std::vector<Component*> starting;
  walkActiveObjects([&](Object& o) {
    for (auto& c : o.components_)
      if (c->live_ && !c->started_) starting.push_back(c.get());
  });
  for (Component* c : starting) {
    if (!c->live_ || c->started_ || c->destroyed_) continue;
    c->started_ = true;
    c->start();
  }
}

// The frame order, in one place:
//   1. input is sampled (systems' beginFrame; a script applies its input before step());
//   2. physics: fixed 0.02 s steps for the accumulated scaled time; after each step the
//      components' physics-step hooks, then trigger-enter and collision-enter; the time left
//      over sets how far drawing goes between the last two steps (DrawPoses);
//   3. components that became active are created and, before their first update, started;
//      then the interface takes the frame's pointers, so a click reaches components that exist;
//   4. per-frame updates, in scene order;
//   5. due routines and delayed calls;
//   6. after-frame updates;
//   7. tweens and other systems' advance;
//   8. render; end-of-frame destruction; a pending scene switch; input edges cleared.
void Engine::step(float unscaledDt) {
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledDt;
  time_.deltaTime = unscaledDt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDt;

  for (auto& s : systems_) s->beginFrame(*this);

  fixedAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    for (auto& s : systems_) s->physicsStep(*this, time_.fixedDeltaTime);
    forEachLive([](Component& c) { c.fixedUpdate(); });
    for (auto& s : systems_) s->afterPhysicsStep(*this);
  }
  time_.deltaTime = frameDelta;
  drawPoses_.setAlpha(float(fixedAccumulator_ / time_.fixedDeltaTime));

  createAndStart();
  for (auto& s : systems_) s->afterCreate(*this);
  forEachLive([](Component& c) { c.update(); });
  scheduler_.run();
  forEachLive([](Component& c) { c.lateUpdate(); });
  for (auto& s : systems_) s->advance(*this);
  for (auto& s : systems_) s->render(*this);

  destroyPending();
  if (!pendingImmediate_.empty()) {
    std::string name = std::move(pendingImmediate_);
    pendingImmediate_.clear();
    pendingLoads_.clear();  // an immediate load supersedes background ones
    if (std::unique_ptr<Scene> next = build(name)) switchTo(std::move(next));
  } else {
    processAsyncLoads();
  }
  input_.endFrame();
}

}  // namespace sp
