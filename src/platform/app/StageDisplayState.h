#pragma once

// Both full-screen states cover the whole desktop; the game only tells them apart when toggling.
enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };
