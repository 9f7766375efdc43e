// The single instance of the structure model.
#include "model/model.hpp"

StructureModel M;

void reset_model() { M = StructureModel{}; }
