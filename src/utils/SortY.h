#pragma once

class DisplayObject;

// Depth order of a page's figures: what stands lower on the page is drawn in front.
class SortY {
public:
    // a's y minus b's y, truncated toward zero (heights less than a unit apart count as equal).
    static int sort(DisplayObject& a, DisplayObject& b);
};
