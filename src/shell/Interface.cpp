#include "shell/Interface.h"

#include "textures/AssetManager.h"

std::shared_ptr<AssetManager> Interface::sAssets;
