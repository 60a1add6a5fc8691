#pragma once
#include <vector>

// One channel of 44.1 kHz audio in [-1, 1].
using Samples = std::vector<float>;
