# Sourced by the benchmark scripts: the median of the numbers on standard input, one a line
# (general numeric sort, so that 1e-05 and 0.5 order as numbers).
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
