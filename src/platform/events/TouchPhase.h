#pragma once

// Where a touch (or the mouse) is in its life: pressed, moved while pressed, held still,
// released, or moving over the stage without a button.
enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };
