/*
 * A plain container type for the window's display list.
 */
#pragma once
#include "platform/app/AppDisplayObjectContainer.h"

class AppSprite : public AppDisplayObjectContainer {};
