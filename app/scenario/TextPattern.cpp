#include "app/scenario/TextPattern.h"

#ifndef __EMSCRIPTEN__
#include <re2/re2.h>
#endif

namespace scenario {

#ifndef __EMSCRIPTEN__

namespace {

RE2::Options Quiet() {
    RE2::Options options;
    // The reason goes into the script's own error line, not to stderr.
    options.set_log_errors(false);
    return options;
}

}  // namespace

std::string TextPattern::Problem(const std::string& pattern) {
    const RE2 compiled(pattern, Quiet());
    return compiled.ok() ? std::string() : "not a regular expression: " + compiled.error();
}

bool TextPattern::Matches(const std::string& text, const std::string& pattern) {
    const RE2 compiled(pattern, Quiet());
    return compiled.ok() && RE2::FullMatch(text, compiled);
}

#else

// The browser build has no RE2 to link, and a backtracking engine is what patterns left; so
// the page refuses them, as it would refuse any other malformed step.
std::string TextPattern::Problem(const std::string&) {
    return "patterns are not available in the browser build; use \"text\" or \"textStartsWith\"";
}

bool TextPattern::Matches(const std::string&, const std::string&) {
    return false;
}

#endif

}  // namespace scenario
