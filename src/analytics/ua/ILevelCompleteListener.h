#pragma once
// Told when the player completes a level.

namespace Zemra::Core::Analytics {

class ILevelCompleteListener {
public:
    virtual ~ILevelCompleteListener() = default;
    virtual void OnLevelComplete(int levelNumber) = 0;
};

}  // namespace Zemra::Core::Analytics
