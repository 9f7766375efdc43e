// scan_arguments: the tools' words over the scan of every program (driver/option_scan.hpp); see
// arguments.hpp for the rules.
// Stops   an unknown option, a value option without its value or with a value that starts
//         with "--" (option_value_fault): Arguments::fault, the rest of the arguments unread.
#include "common/arguments.hpp"

#include <algorithm>

#include "driver/option_scan.hpp"

namespace tools {

namespace {

// The fault of the scan in the tools' words; a flag given a value is an option they do not know.
std::string fault_text(const ScannedCall& scan, const std::vector<ValueOption>& values) {
  switch (scan.fault) {
    case ScanFault::None: return {};
    case ScanFault::UnknownOption:
    case ScanFault::ValueNotTaken: return "unbekannte Option \"" + scan.argument + "\"";
    case ScanFault::MissingValue: {
      const auto option = std::find_if(values.begin(), values.end(),
                                       [&](const ValueOption& v) { return v.name == scan.option; });
      return "Option " + scan.option + " braucht " + std::string(option->needs);
    }
    case ScanFault::RefusedValue: return scan.message;
  }
  return {};
}

}  // namespace

Arguments scan_arguments(const std::vector<std::string>& args,
                         const std::vector<std::string_view>& flags,
                         const std::vector<ValueOption>& values) {
  // A name among the flags and the value options is a flag that may be given a value after "=".
  std::vector<KnownOption> options = {{"-h"}, {"--help"}, {"--version"}};
  for (const ValueOption& v : values) {
    const bool flag_too = std::find(flags.begin(), flags.end(), v.name) != flags.end();
    options.push_back(
        {v.name, flag_too ? OptionValue::Optional : OptionValue::Required, v.refuse_empty});
  }
  for (std::string_view flag : flags)
    if (std::none_of(values.begin(), values.end(),
                     [&](const ValueOption& v) { return v.name == flag; }))
      options.push_back({flag});
  const ScannedCall scan = scan_options(args, options);

  Arguments scanned;
  for (const ScannedArgument& a : scan.given) {
    if (a.option == "-h" || a.option == "--help") scanned.help = true;
    else if (a.option == "--version") scanned.version = true;
    else scanned.given.push_back({a.option, a.value});
  }
  scanned.fault = fault_text(scan, values);
  return scanned;
}

std::string version_line(std::string_view tool) {
  return std::string(tool) + " (tragwerk) " + TRAGWERK_VERSION + "\n";
}

}  // namespace tools
