// The unit numbers of the program: the one place they are declared.
#pragma once

inline constexpr int UNIT_CONSOLE = 1;     // console: standard input and output
inline constexpr int UNIT_COMMANDS = 5;    // command file, read once at the start
inline constexpr int UNIT_REPORT = 6;      // report, file LPT1
inline constexpr int UNIT_STRUCTURE = 50;  // structure file
inline constexpr int UNIT_E = 52;          // E: element records, written by the input
inline constexpr int UNIT_G = 70;          // G: band rows of the GS-MATRIX, direct access
inline constexpr int UNIT_R = 80;          // R: reaction rows, one per constrained slot
inline constexpr int UNIT_P = 99;          // P: node translations for other programs
