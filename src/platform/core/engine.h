#pragma once
// The engine: owns time, scenes, the scheduler, input, the preference store and the systems,
// and runs one frame at a time. There is one engine at a time, reachable as Engine::current().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/draw_poses.h"
#include "platform/core/engine_locals.h"
#include "platform/core/object.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/system.h"
#include "platform/core/time.h"
#include "platform/files/data_dir.h"
#include "platform/input/input.h"
#include "platform/core/pref_store.h"

namespace sp {

// A background scene load. progress reaches 0.9 when the scene is ready; it activates at the end
// of a frame in which allowSceneActivation is true, and then isDone becomes true.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

class Engine {
 public:
  struct Options {
    Platform platform = Platform::Desktop;
    uint32_t seed = 1;
    bool offline = false;
  };
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Engine(Options options);
  Engine() : Engine(Options{}) {}
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Application& app() { return app_; }
  Scheduler& scheduler() { return scheduler_; }
  // Where moving bodies are drawn between physics steps (the physics system records them).
  DrawPoses& drawPoses() { return drawPoses_; }
  PrefStore& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<PrefStore> store);
  // The persistent data directory; nullptr until one is attached.
  DataDir* dataDir() { return dataDir_.get(); }
  void setDataDir(std::unique_ptr<DataDir> dir) { dataDir_ = std::move(dir); }

  // The engine's own copy of a module's state (engine_locals.h): made on first use, gone with
  // the engine, after its scenes and systems.
  template <class T> T& local() { return locals_.get<T>(); }

  void addSystem(std::unique_ptr<System> system);
  template <class T> T* system() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Scenes.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  // Replaces the active scene at the end of the current frame.
  void loadScene(std::string name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string name);
  // Between frames only (start-up and tests): replaces the active scene now.
  Scene& loadSceneNow(std::string name);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  std::vector<Scene*> loadedScenes() const;
  void dontDestroyOnLoad(Object& object);
  // How many times the active scene has been replaced, and whether a load is under way: frames
  // around a load are not like the frames of play.
  long sceneSwitches() const { return sceneSwitches_; }
  bool sceneLoading() const { return !pendingImmediate_.empty() || !pendingLoads_.empty(); }

  // Objects.
  Object& instantiate(const Prefab& prefab, Object* parent = nullptr);
  Object& instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Object* parent = nullptr);
  // Destroyed at the end of the frame (or after delay seconds of scaled time).
  void destroy(Object& object);
  void destroy(Object& object, float delay);

  template <class T> T* findObjectOfType() const {
    T* found = nullptr;
    forEachActiveObject([&](Object& o) {
      if (!found) found = o.getComponent<T>();
    });
    return found;
  }
  template <class T> std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    forEachActiveObject([&](Object& o) {
      for (T* t : o.getComponents<T>()) out.push_back(t);
    });
    return out;
  }
  // The first component of that type name on an active object of a loaded scene.
  Component* findComponent(std::string_view typeName) const;
  // An active object by name, or by a path from a root ("Canvas/Panel/Play"): the first active
  // one where several share the path.
  Object* findObject(std::string_view nameOrPath) const;
  void forEachActiveObject(const std::function<void(Object&)>& fn) const;

  // One frame of unscaledDt seconds, in the order written in engine.cpp.
  void step(float unscaledDt);
  // The app ends: every live component hears onApplicationQuit, once per engine.
  void quitApplication();
  // Creates and starts the components that became active, as a frame does before delivering
  // the interface's input; for a tap delivered between frames (the automation driver's).
  void createPending() { createAndStart(); }
  // Saves the store; false when its writes could not be made durable.
  bool flushPrefs();
  // Told when saving a store that saves starts failing (false) and when it works again (true):
  // once each way, however many flushes fail in between.
  void onSavingChanged(std::function<void(bool saved)> fn) { savingChanged_ = std::move(fn); }

 private:
  friend class Object;
  friend class Component;
  void createAndStart();
  template <class Fn> void forEachLive(Fn fn);
  // forEachActiveObject without a std::function call per object: the frame walks every object
  // several times.
  template <class Fn> void walkActiveObjects(Fn&& fn) const;
  void processAsyncLoads();
  void switchTo(std::unique_ptr<Scene> next);
  std::unique_ptr<Scene> build(const std::string& name);
  void teardown(Object& object);
  void teardownScene(Scene& scene);
  void destroyPending();

  EngineLocals locals_;  // first, so the last to go
  Time time_;
  Random random_;
  Input input_;
  Application app_;
  Scheduler scheduler_;
  DrawPoses drawPoses_;
  std::unique_ptr<PrefStore> prefs_;
  std::function<void(bool saved)> savingChanged_;
  bool savingFails_ = false;
  std::unique_ptr<DataDir> dataDir_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingImmediate_;
  struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> staged;
    int64_t requestedFrame;
  };
  std::vector<PendingLoad> pendingLoads_;
  std::vector<Object*> destroyQueue_;
  double fixedAccumulator_ = 0.0;
  long sceneSwitches_ = 0;
  bool quitNotified_ = false;
};

// Shorthands for components.
inline Engine& engine() { return Engine::current(); }

}  // namespace sp
