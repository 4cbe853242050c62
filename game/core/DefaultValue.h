#pragma once

class DefaultValue {
public:
    // The capacity of a fresh installation, and the bullets per row of the capacity display.
    static constexpr int capacity = 5;
};
