#pragma once

#include <stdexcept>

// Thrown when an operation is used in a state that does not allow it, such as changing the
// subscriptions of a topic while that topic is being delivered.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
