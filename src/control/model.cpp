// The single instance of the structure model.
#include "control/model.hpp"

StructureModel M;

void reset_model() { M = StructureModel{}; }
