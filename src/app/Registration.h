#pragma once

namespace engine {
class ClassRegistry;
}

namespace app {

// Every class the data files may name, from every module linked into the program.
void RegisterAllClasses(engine::ClassRegistry& registry);

}  // namespace app
