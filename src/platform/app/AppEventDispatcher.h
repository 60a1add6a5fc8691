#pragma once
#include "events/EventDispatcher.h"

using AppEventDispatcher = EventDispatcher;
