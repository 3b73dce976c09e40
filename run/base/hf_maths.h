#pragma once
// Small maths helpers of the kit.

class HFMaths {
public:
    // x mapped linearly from [A, B] to [C, D].
    static float Remap(float x, float A, float B, float C, float D) {
        return C + (x - A) / (B - A) * (D - C);
    }
};
