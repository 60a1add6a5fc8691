#pragma once
#include "platform/app/AppSprite.h"

// A container the start-up may make to hold its document; it has no frames of its own here.
class AppMovieClip : public AppSprite {};
