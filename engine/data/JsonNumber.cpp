/*
 * Turns each NumberError into the tail of a sentence that DescribeNumberError puts after a value
 * preview; the final return covers values outside the enum.
 */
#include "engine/data/JsonNumber.h"

namespace engine {

std::string_view NumberErrorText(NumberError e) {
    switch (e) {
        case NumberError::None: return "is fine";
        case NumberError::NotANumber: return "is not a number";
        case NumberError::NotFinite: return "is not finite";
        case NumberError::Fractional: return "is not a whole number";
        case NumberError::OutOfRange: return "is out of range";
    }
    return "is not a usable number";
}

}  // namespace engine
