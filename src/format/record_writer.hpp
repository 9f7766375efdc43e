// The record writer's two ways, internal to src/format and its tests, which hold one to the
// other: the templates of a FORMAT's plan, and the walk over its nodes. format_write chooses.
#pragma once

#include <span>
#include <string_view>

#include "format/format.hpp"
#include "format/format_nodes.hpp"

// The records from the plan's templates, the items written into their fields. Needs
// parsed.templated, and every integer item within its field (none is widened).
void write_by_templates(const ParsedFormat& parsed, std::string_view fmt,
                        std::span<const OutItem> items, RecordReceiver receiver);
// The records from a walk over the nodes, each field written at the record's end; an integer
// too wide for its field widens it when widen is set.
void write_by_walking(const ParsedFormat& parsed, std::string_view fmt,
                      std::span<const OutItem> items, RecordReceiver receiver, bool widen);
