#pragma once
// A module that loads content at start-up, side by side with the others, after the waiters: its
// progress (0 to 1) moves the loading bar from 55 % to 100 %.

#include "engine/reactive/Observable.h"
#include "framework/core/commands/AbstractCommand.h"

namespace Zemra::Core {

class IAppSubLoader {
public:
    virtual ~IAppSubLoader() = default;
    virtual engine::ReadOnlyReactiveProperty<float> LoadingProgress() const = 0;
    // None leaves the sub-loader out.
    virtual Commands::AbstractCommandPtr GetLoader() = 0;
};

}  // namespace Zemra::Core
