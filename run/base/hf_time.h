#pragma once
// Time texts of the kit.

#include <string>

class HFTime {
public:
    // Seconds of a "hh:mm:ss:SSS" text. Throws std::invalid_argument with the kit's message when
    // the text is not 12 characters long; a field that is not a number counts 0.
    static float TimeStringToFloat(const std::string& time);
};
