#pragma once
#include "events/Event.h"

// The window's display list uses the same events as the GPU tree.
using AppEvent = Event;
