#pragma once

// What an upgrade is paid with.
enum class ValueType { MONEY = 0, TICKET = 1 };
