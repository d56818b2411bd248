/*
 * Carries out scene loads and unloads, either at once or spread over frames. Asynchronous requests
 * become shared operations that wait in a queue: loads are read and parsed in EndOfFrame and built
 * in StartOfFrame, unloads wait for the engine's SceneUnloaded event, and refused requests wait
 * for a later StartOfFrame. Immediate and asynchronous loads share the same parse and build
 * functions, with the project's scene list deciding which names are valid. The engine owns the
 * scenes and knows which are loaded; the queues hold operations, which refer to scenes by id.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/SceneFile.h"

namespace engine {
namespace {
// Head of a chain of managers linked through previous_; null until one is made.
SceneManager* g_current = nullptr;
}

// ---------------------------------------------------------------- operation

Scene* SceneOperation::GetScene() const {
    if (kind_ != Kind::Load || !Succeeded() || !engine_)
        return nullptr;
    // Looked up by id on each call, so once the engine no longer finds the scene the result is
    // null, not a stale pointer.
    Scene* scene = engine_->FindSceneById(sceneId_);
    return scene && scene->IsLoaded() ? scene : nullptr;
}

void SceneOperation::OnCompleted(std::function<void(const SceneOperation&)> callback) {
    // An empty function is dropped here because calling it in Complete would throw.
    if (!callback)
        return;
    // A callback added after completion runs inside this call, so a late listener still gets the
    // result.
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void SceneOperation::Complete(std::string error) {
    // The first completion wins: a second call changes neither the error nor the progress and runs
    // no callbacks.
    if (done_)
        return;
    // Set before the callbacks run, so they see the final state, and a callback that calls
    // OnCompleted again is served directly instead of joining a list that has already been
    // emptied.
    done_ = true;
    progress_ = 1;
    error_ = std::move(error);
    parsed_.reset();
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks)
        cb(*this);
}

// ---------------------------------------------------------------- manager

SceneManager::SceneManager(Engine& engine, AssetLibrary& library) : engine_(engine), library_(library) {
    // Built before the frame's input and OnStart, so the new scene starts in the frame it appears.
    startOfFrame_ = engine_.Schedule(FrameStep::SceneStart, [this] { StartOfFrame(); });
    endOfFrame_ = engine_.Schedule(FrameStep::SceneEnd, [this] { EndOfFrame(); });
    unloaded_ = engine_.SceneUnloaded.Subscribe([this](Scene& scene) { OnSceneUnloaded(scene); });
    // With manager A made before B, B becomes current and remembers A; destroying B makes A
    // current again.
    previous_ = g_current;
    g_current = this;
}

SceneManager::~SceneManager() {
    // The handlers capture this, so they are disconnected before the members they use are
    // destroyed.
    startOfFrame_.Disconnect();
    endOfFrame_.Disconnect();
    unloaded_.Disconnect();
    if (g_current == this)
        g_current = previous_;
}

SceneManager* SceneManager::TryCurrent() {
    return g_current;
}

SceneManager& SceneManager::Current() {
    // Needs a live manager. Where there may be none, use TryCurrent and test for null.
    return *g_current;
}

std::shared_ptr<SceneOperation> SceneManager::NewOperation(SceneOperation::Kind kind, std::string name) {
    auto op = std::make_shared<SceneOperation>();
    op->kind_ = kind;
    op->sceneName_ = std::move(name);
    // StartOfFrame compares this with the current frame to decide when a refused request may
    // complete.
    op->requestFrame_ = engine_.GetTime().frameCount;
    op->self_ = op;
    op->engine_ = &engine_;
    return op;
}

bool SceneManager::Resolve(std::string_view name, int& buildIndex, std::string& error) const {
    buildIndex = engine_.Project().SceneIndex(name);
    if (buildIndex < 0) {
        error = "Scene '" + std::string(name) + "' is not in the project's scene list";
        return false;
    }
    return true;
}

// Logs at once but leaves the operation unfinished until a later frame starts, so the caller
// receives it and can attach callbacks first. The stored error is what StartOfFrame hands to
// Complete.
void SceneManager::FailLater(const std::shared_ptr<SceneOperation>& op, std::string error) {
    log::Error(error);
    op->error_ = std::move(error);
    failures_.push_back(op);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = NewOperation(SceneOperation::Kind::Load, std::string(name));
    op->mode_ = mode;
    std::string error;
    if (!Resolve(name, op->buildIndex_, error)) {
        FailLater(op, error);
    } else {
        // Only the name has been checked so far; a missing or malformed file shows up in
        // EndOfFrame.
        loads_.push_back(op);
    }
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto& scenes = engine_.Project().scenes;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes.size()) {
        // There is no scene name to report, so the index stands in: index 7 in a list of five
        // gives an operation named "#7".
        auto op = NewOperation(SceneOperation::Kind::Load, "#" + std::to_string(buildIndex));
        op->mode_ = mode;
        FailLater(op,
                  "No scene with build index " + std::to_string(buildIndex) + " in the project's scene list");
        return op;
    }
    return LoadSceneAsync(scenes[static_cast<size_t>(buildIndex)], mode);
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode, DataErrors& errors) {
    int buildIndex = -1;
    std::string error;
    if (!Resolve(name, buildIndex, error)) {
        errors.Add(library_.FileLabel("project.json"), "/scenes", error);
        return nullptr;
    }
    const std::string relative = "scenes/" + std::string(name) + ".json";
    std::string text;
    if (!library_.ReadText(relative, text)) {
        errors.Add(library_.FileLabel(relative), "", "file not found");
        return nullptr;
    }
    auto parsed = ParseSceneFile(text, library_.FileLabel(relative), errors);
    if (!parsed)
        return nullptr;
    // Built first: a broken file leaves the scenes that were loaded as they were.
    std::vector<Scene*> previous =
        mode == LoadSceneMode::Single ? engine_.LoadedScenes() : std::vector<Scene*>{};
    // The list of previous scenes was taken before this call, so the new scene is not in it and
    // survives the unload loop below.
    Scene& scene = engine_.CreateScene(std::string(name), buildIndex);
    if (!BuildParsedScene(engine_, library_, *parsed, scene, errors)) {
        engine_.UnloadScene(scene);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Switched before the old scenes go, so the active scene is not one of those being
        // unloaded.
        engine_.SetActiveScene(&scene);
        for (Scene* s : previous)
            engine_.UnloadScene(*s);
    }
    // Raised last, so in single mode listeners already find the new scene active.
    SceneLoaded.Raise(scene, mode);
    return &scene;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    DataErrors errors;
    Scene* scene = LoadScene(name, mode, errors);
    if (!scene) {
        log::Error("Scene '" + std::string(name) + "' could not be loaded");
        errors.Log();
    }
    return scene;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const auto& scenes = engine_.Project().scenes;
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= scenes.size()) {
        log::Error("No scene with build index " + std::to_string(buildIndex) +
                   " in the project's scene list");
        return nullptr;
    }
    return LoadScene(scenes[static_cast<size_t>(buildIndex)], mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (Scene* scene = GetSceneByName(name))
        return UnloadSceneAsync(*scene);
    auto op = NewOperation(SceneOperation::Kind::Unload, std::string(name));
    FailLater(op, "Scene '" + std::string(name) + "' is not loaded");
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto op = NewOperation(SceneOperation::Kind::Unload, scene.Name());
    // The persistent scene is refused with the same message as a scene that is not loaded.
    if (&scene == &engine_.PersistentScene() || !scene.IsLoaded()) {
        FailLater(op, "Scene '" + scene.Name() + "' is not loaded");
        return op;
    }
    // A queued load lifts the refusal: one loaded scene and no queued load fails, while one loaded
    // scene and one queued load goes ahead.
    if (engine_.LoadedScenes().size() <= 1 && loads_.empty()) {
        FailLater(op, "Scene '" + scene.Name() + "' is the last loaded scene and cannot be unloaded");
        return op;
    }
    op->sceneId_ = scene.Id();
    op->progress_ = 0.5f;
    // Queued, with its id set, before the engine is told to unload, so OnSceneUnloaded can match
    // it however soon the event arrives.
    unloads_.push_back(op);
    engine_.UnloadScene(scene);
    return op;
}

Scene* SceneManager::GetActiveScene() const {
    return engine_.ActiveScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // A refused scene leaves the active one unchanged.
    if (!scene || !scene->IsLoaded() || scene == &engine_.PersistentScene())
        return false;
    engine_.SetActiveScene(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    // If several loaded scenes share the name, the first in the engine's order is returned.
    for (Scene* s : engine_.LoadedScenes()) {
        if (s->Name() == name)
            return s;
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (Scene* s : engine_.LoadedScenes()) {
        if (s->BuildIndex() == buildIndex)
            return s;
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    return engine_.LoadedScenes();
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    engine_.DontDestroyOnLoad(object);
}

void SceneManager::EndOfFrame() {
    for (auto& op : loads_) {
        // Operations stay in loads_ after reading, until StartOfFrame takes them out, so this
        // keeps a file from being read twice.
        if (op->read_ || op->done_)
            continue;
        op->read_ = true;
        const std::string relative = "scenes/" + op->sceneName_ + ".json";
        std::string text;
        DataErrors errors;
        if (!library_.ReadText(relative, text)) {
            errors.Add(library_.FileLabel(relative), "", "file not found");
        } else {
            op->parsed_ = ParseSceneFile(text, library_.FileLabel(relative), errors);
        }
        // The failed operation stays queued with read_ set and nothing parsed, which StartOfFrame
        // recognises as a failure. Skipping the rest also means a file that does not parse unloads
        // no scene.
        if (!op->parsed_) {
            errors.Log();
            op->error_ = "Scene '" + op->sceneName_ + "' could not be loaded";
            log::Error(op->error_);
            continue;
        }
        op->progress_ = 0.5f;
        // The scenes it replaces go now, at the end of this frame, before the new one is built.
        if (op->mode_ == LoadSceneMode::Single) {
            for (Scene* s : engine_.LoadedScenes())
                engine_.UnloadScene(*s);
        }
    }
}

void SceneManager::StartOfFrame() {
    const uint64_t frame = engine_.GetTime().frameCount;
    // Due operations are moved out of the queue before any completes, because a callback may
    // request another scene and change the queue while it is being walked.
    std::vector<std::shared_ptr<SceneOperation>> due;
    for (auto it = failures_.begin(); it != failures_.end();) {
        // A request refused in frame 10 stays queued while the frame count is 10 and completes at
        // the first start with a higher count, normally frame 11.
        if ((*it)->requestFrame_ < frame) {
            due.push_back(*it);
            it = failures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& op : due)
        op->Complete(op->error_);

    std::vector<std::shared_ptr<SceneOperation>> ready;
    for (auto it = loads_.begin(); it != loads_.end();) {
        // Loads requested by the failure callbacks just above are not read yet, so they stay
        // queued for the end of this frame.
        if ((*it)->read_) {
            ready.push_back(*it);
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& op : ready) {
        if (!op->parsed_) {
            op->Complete(op->error_);
            continue;
        }
        DataErrors errors;
        Scene& scene = engine_.CreateScene(op->sceneName_, op->buildIndex_);
        if (!BuildParsedScene(engine_, library_, *op->parsed_, scene, errors)) {
            // A partly built scene is discarded, and the operation completes with a general
            // message while the details go to the log.
            engine_.UnloadScene(scene);
            errors.Log();
            std::string error = "Scene '" + op->sceneName_ + "' could not be loaded";
            log::Error(error);
            op->Complete(std::move(error));
            continue;
        }
        if (op->mode_ == LoadSceneMode::Single)
            engine_.SetActiveScene(&scene);
        // Set before the callbacks run, because GetScene finds the scene through this id.
        op->sceneId_ = scene.Id();
        // SceneLoaded listeners run before the operation's own callbacks, and during the event the
        // operation is not yet done.
        SceneLoaded.Raise(scene, op->mode_);
        op->Complete("");
    }
}

// Completes every queued unload that carries this scene's id, so two requests for one scene finish
// together. A scene unloaded by a single load has no operation here and matches nothing unless one
// was requested separately.
void SceneManager::OnSceneUnloaded(Scene& scene) {
    std::vector<std::shared_ptr<SceneOperation>> done;
    for (auto it = unloads_.begin(); it != unloads_.end();) {
        if ((*it)->sceneId_ == scene.Id()) {
            done.push_back(*it);
            it = unloads_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& op : done)
        op->Complete("");
}

}  // namespace engine
