// The command file's notes beside the report: a tab refused, the two files given the wrong way
// round, a flag letter in lower case. Each hint is one line on standard error naming the
// command file, the record and the column; the report stays as the run has always written it.
#pragma once

#include "model/model.hpp"

class LineSource;

// A tab in record `record` (1 *DRU, 2 *TYP) of the command file, the line taken last: its
// message on the report and the hint; true when there was one (the caller stops the run).
bool refuse_command_tab(const LineSource& lines, int record);
// The *DRU record is wrong: when it or a later line of the command file starts with a block
// keyword of the structure file, the hint that the two files were swapped. Reads the lines on.
void hint_swapped_files(LineSource& lines);
// A flag in lower case counts as any other character ("j" is not "J"): the hint, one line a flag.
void hint_lower_case_flags(const LineSource& lines, const RunFlags& FLAGS);
