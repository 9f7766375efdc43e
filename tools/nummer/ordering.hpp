// Node numberings with a small band width: reverse Cuthill-McKee over the graph of the
// elements, started from several nodes of every connected part, the best one kept.
#pragma once

#include <cstdint>
#include <vector>

namespace nummer {

// The nodes of one element, numbers 1..NKN.
using ElementNodeList = std::vector<int>;

// A numbering: new_of_old[n] is the new number of old node n (index 0 unused).
using Numbering = std::vector<int>;

// The largest node-number difference inside an element under a numbering, as the program
// computes it: at least 1, also for one-node elements and for no element at all.
int largest_difference(const std::vector<ElementNodeList>& elements, const Numbering& new_of_old);

// The identity numbering of NKN nodes.
Numbering identity_numbering(int NKN);

// Band width NBAND = (D + 1) * NFG and the solution's work NGL * NBAND^2 / 2.
int band_width(int D, int NFG);
std::int64_t band_work(int NGL, int NBAND);

// The numbering of least band width that reverse Cuthill-McKee finds: for every connected part
// of the element graph, orderings from the pseudo-peripheral node and from further start nodes
// are measured, the smallest largest difference wins (ties: the smaller profile, then the
// earlier start). Parts follow each other in the order of their lowest old node number; a node
// of no element is a part of its own. Element node numbers must lie in 1..NKN.
Numbering best_numbering(int NKN, const std::vector<ElementNodeList>& elements);

}  // namespace nummer
