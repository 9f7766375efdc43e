// The run driver.
#pragma once

inline constexpr int UNIT_CONSOLE = 1;
inline constexpr int UNIT_COMMANDS = 5;
inline constexpr int UNIT_REPORT = 6;
inline constexpr int UNIT_STRUCTURE = 50;

// Runs one analysis from the console dialog to the stop; never returns normally.
[[noreturn]] void MAIN();
