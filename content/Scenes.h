#pragma once
// Registers every scene and template the game ships with.

namespace content {

void RegisterAll();

}  // namespace content
