#pragma once
#include "app/AppDisplayObjectContainer.h"

class AppSprite : public AppDisplayObjectContainer {};
