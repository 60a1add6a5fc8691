#pragma once

// Stored only: the window stage never scales its content, the engine's viewport does.
enum class StageScaleMode { NO_SCALE, SHOW_ALL, EXACT_FIT, NO_BORDER };
