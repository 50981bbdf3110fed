#pragma once

#include <string>

namespace velaro {

// The gallery's scenes in the order the keys step through them. No GL: the option parser
// checks names against this list before any window opens.
inline constexpr int kSceneCount = 14;
extern const char* const kSceneNames[kSceneCount];

// The index of the scene with exactly this name, or -1.
int findScene(const std::string& name);

}  // namespace velaro
