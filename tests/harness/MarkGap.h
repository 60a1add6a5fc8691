#pragma once
#include <algorithm>
#include <vector>

// Whether the dot or accent of a letter stands apart from its stem. `rows` holds, from the top
// down, the darkest coverage of each pixel row of the letter (0 none, 1 full): first the mark,
// then a row clearly lighter than both the letter and the mark, then the stem.
inline bool markStandsApart(const std::vector<double>& rows) {
    const double letter = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
    if (letter <= 0) return false;
    // A thin accent may be faint at small sizes: a quarter of the letter's darkness starts it.
    double mark = 0;
    int stage = 0;  // 0 above the mark, 1 in it, 2 in the row under it, 3 in the stem
    for (double row : rows) {
        if (stage == 0 && row >= 0.25 * letter) stage = 1;
        if (stage == 1) {
            mark = std::max(mark, row);
            if (row <= std::min(0.4 * letter, 0.5 * mark)) stage = 2;
        } else if (stage == 2 && row >= 0.6 * letter) {
            stage = 3;
        }
    }
    return stage == 3;
}
