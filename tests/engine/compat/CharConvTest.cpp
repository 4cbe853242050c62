/*
 * Checks the C library number conversion against <charconv>, for writing and for reading. Writing
 * is compared as text through two helpers that differ only in the converter they call, and reading
 * runs through a table of inputs with the outcome each must give.
 */
#include "engine/compat/CharConv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace engine {
namespace {

// The browser build writes saves and reports through the C library's fallback: it must give
// the very text <charconv> gives here, or a save would read differently on the two.
template <class T>
std::string Standard(T value) {
    // to_chars writes no terminating zero, so the string is built from the buffer start and the
    // returned end pointer.
    char text[400];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

template <class T>
std::string Fallback(T value) {
    char text[400];
    return {text, CLibraryChars::ToChars(text, text + sizeof text, value).ptr};
}

TEST(CharConvTest, TheFallbackWritesWhatCharconvWrites) {
    for (const double value :
         {0.1, -0.0, 0.0, 1.0, 20.0, 1e20, 1e21, 123456789.0, 1e-7, 2.5e-7, 0.30000000000000004,
          1.0 / 3.0, 100000.0, 1e16, 1.7976931348623157e308, 5e-324, -42.125,
          std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // Comparing text lets NaN match itself and tells -0 from 0.
        EXPECT_EQ(Fallback(value), Standard(value)) << value;
    }
    // Floats stay floats here: 0.1f widened to double would need far more digits than "0.1".
    for (const float value : {0.1f, 1.3f, 20.f, 3.4028235e38f, 1e-45f, -7.5f, 16777216.f}) {
        EXPECT_EQ(Fallback(value), Standard(value)) << value;
    }
}

TEST(CharConvTest, TheFallbackReadsOnlyWhatCharconvReads) {
    struct Case {
        std::string text;
        bool read;
        double value;
    };
    // strtod would accept the leading space, the plus sign and the hexadecimal prefix, so those
    // rows must be refused.
    for (const Case& c : {Case{"0.5", true, 0.5}, Case{"-1e3", true, -1000.0}, Case{" 5", false, 0},
                          Case{"+5", false, 0}, Case{"0x10", false, 0}, Case{"", false, 0},
                          Case{"abc", false, 0}}) {
        double value = 0.0;
        const auto result =
            CLibraryChars::FromChars(c.text.data(), c.text.data() + c.text.size(), value);
        EXPECT_EQ(result.ec == std::errc(), c.read) << "'" << c.text << "'";
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(result.ptr, c.text.data() + c.text.size());
        }
    }
}

}  // namespace
}  // namespace engine
