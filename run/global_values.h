#pragma once
// Fruit colour ids: the index of a fruit kind, the colour of a herd member and of its material.
// -1 means neutral.

class GlobalValues {
public:
    static constexpr int MATCH_BLUE = 0;
    static constexpr int MATCH_RED = 1;
    static constexpr int MATCH_GREEN = 2;
    static constexpr int MATCH_PURPLE = 3;
    static constexpr int MATCH_YELLOW = 4;
    static constexpr int MATCH_ORANGE = 5;
};
