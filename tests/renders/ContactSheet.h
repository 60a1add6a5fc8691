#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Renders laid out on one sheet, row by row, each shrunk by a whole factor (the mean of each
// factor x factor block), so that a whole book can be judged and linked as one picture.
class ContactSheet {
public:
    // Every picture added must be tile x tile pixels.
    ContactSheet(int columns, int rows, int tile, int factor);

    // Puts the PNG at the next cell; throws when it cannot be read or has another size.
    void add(const std::string& png);
    void saveJpeg(const std::string& path, int quality) const;

private:
    int mColumns, mRows, mTile, mFactor, mNext = 0;
    std::vector<std::uint8_t> mPixels;  // RGB, the night-blue of the window where no cell is filled
};
