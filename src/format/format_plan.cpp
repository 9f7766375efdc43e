// plan_format: lay out the records of a parsed FORMAT in advance, once, for the record writer.
// Reads   the node list and reversion point of the parsed FORMAT (its two passes as the walker
//         makes them: from the opening parenthesis, and from the reversion point).
// Writes  parsed.plan and parsed.templated: each record of both passes as a template (its texts,
//         literals and X joined, with blanks in the columns of its fields) and its fields with
//         their columns; the fields of the first pass before those of the other.
// Holds   templated only when every item descriptor has a width (an A without one takes its
//         item's length) and neither pass has more than FORMAT_PLAN_STEPS steps; otherwise the
//         plan stays empty and the writer walks the nodes.
#include <cstdint>
#include <string>
#include <vector>

#include "format/format_nodes.hpp"

namespace {

// One step of a pass: a text (literals and X next to each other joined), a slash, or one item
// descriptor; groups and repeat counts unrolled.
struct FormatStep {
  Edit kind = Edit::Literal;  // Literal (the text), Slash, I, F, E or A
  int w = 0;
  int d = 0;
  std::uint32_t text_at = 0;  // Literal: its characters in the pass's texts
  std::uint32_t text_len = 0;
};

// The steps of one pass; false when there are more than FORMAT_PLAN_STEPS.
bool pass_steps(FormatWalker& walk, std::vector<FormatStep>& steps, std::string& texts) {
  bool text_open = false;  // the last step is a text that the next literal or X extends
  for (const FormatNode* n = walk.next(); n != nullptr; n = walk.next()) {
    if (n->kind == Edit::Literal || n->kind == Edit::X) {
      if (!text_open) {
        steps.push_back({Edit::Literal, 0, 0, static_cast<std::uint32_t>(texts.size()), 0});
        text_open = true;
      }
      const std::size_t before = texts.size();
      if (n->kind == Edit::Literal) {
        texts += n->literal;
      } else {
        texts.append(static_cast<std::size_t>(n->w), ' ');
      }
      steps.back().text_len += static_cast<std::uint32_t>(texts.size() - before);
    } else {
      steps.push_back({n->kind, n->w, n->d, 0, 0});
      text_open = false;
    }
    if (steps.size() > FORMAT_PLAN_STEPS) return false;
  }
  return true;
}

// The records of one pass from its steps, appended to the plan's templates and fields.
void lay_out_records(FormatPlan& plan, const std::vector<FormatStep>& steps,
                     const std::string& step_texts, std::vector<FormatRecord>& records) {
  std::string record;
  std::size_t record_first = plan.fields.size();  // the record's first field
  const auto close = [&] {
    records.push_back({static_cast<std::uint32_t>(plan.texts.size()),
                       static_cast<std::uint32_t>(record.size()),
                       static_cast<std::uint32_t>(record_first),
                       static_cast<std::uint32_t>(plan.fields.size() - record_first)});
    plan.texts += record;
    if (record.size() > plan.longest) plan.longest = record.size();
    record.clear();
    record_first = plan.fields.size();
  };
  for (const FormatStep& step : steps) {
    if (step.kind == Edit::Literal) {
      record.append(step_texts, step.text_at, step.text_len);
    } else if (step.kind == Edit::Slash) {
      close();
    } else {
      plan.fields.push_back({step.kind, step.w, step.d, static_cast<std::uint32_t>(record.size())});
      record.append(static_cast<std::size_t>(step.w), ' ');
    }
  }
  close();
}

}  // namespace

void plan_format(ParsedFormat& parsed) {
  // Both passes, step by step.
  std::vector<FormatStep> first, again;
  std::string texts;
  FormatWalker walk(parsed);
  bool fits = pass_steps(walk, first, texts);
  walk.revert();
  fits = fits && pass_steps(walk, again, texts);
  // Every field with a width, else the items decide the columns.
  for (const std::vector<FormatStep>* pass : {&first, &again})
    for (const FormatStep& step : *pass)
      if (step.kind == Edit::A && step.w == 0) fits = false;
  parsed.templated = fits;
  parsed.plan = FormatPlan{};
  if (!fits) return;
  // The records of the first pass, then those of the other.
  FormatPlan& plan = parsed.plan;
  lay_out_records(plan, first, texts, plan.first);
  plan.first_fields = plan.fields.size();
  lay_out_records(plan, again, texts, plan.again);
}
