#pragma once
// Scene files (assets/scenes/<Name>.json): {"objects": [entry, ...]} where an entry is an object
//
//   {"name": "Stone", "layer": "Interactable", "active": true,
//    "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"class": "Stone", "enabled": true, "fields": {"_health": 10, "_target": "Tower/Top"}}],
//    "children": [entry, ...]}
//
// or a template instance
//
//   {"template": "templates/Human.json", "name": "Human (1)", "transform": {...},
//    "overrides": [{"object": "Body", "component": "Human", "field": "_health", "value": 5}]}
//
// Object references are paths within the file ("Tower/Top"; inside a template, relative to its root, ""
// being the root); a component reference is a path (the first component of the expected class there) or
// {"object": path, "component": class}. Assets are named, templates are paths under the assets folder.

#include <memory>
#include <string_view>

#include "engine/data/DataError.h"

namespace engine {

class Engine;
class Scene;
class AssetLibrary;

// Builds the scene file's objects into `scene` in one creation batch. On any problem nothing is left in
// the scene, no hook has run, and false is returned with every problem in `errors`.
bool BuildSceneFromText(Engine& engine, AssetLibrary& library, std::string_view text,
                        std::string_view fileLabel, Scene& scene, DataErrors& errors);
// A scene file read and parsed ahead of its build (asynchronous loads parse it a frame early, so a file
// with a syntax error never unloads the scenes it was to replace).
class ParsedSceneFile;
std::shared_ptr<const ParsedSceneFile> ParseSceneFile(std::string_view text, std::string_view fileLabel,
                                                      DataErrors& errors);
bool BuildParsedScene(Engine& engine, AssetLibrary& library, const ParsedSceneFile& parsed, Scene& scene,
                      DataErrors& errors);

// The same from a file relative to the library's folder ("scenes/Game.json").
bool BuildSceneFromFile(Engine& engine, AssetLibrary& library, std::string_view relativePath, Scene& scene,
                        DataErrors& errors);

}  // namespace engine
