// The command-line scan shared by the companion tools: see arguments.hpp for the rules.
// Stops   an unknown option, a value option without its value or with a value that starts
//         with "--" (option_value_fault): Arguments::fault, the rest of the arguments unread.
#include "common/arguments.hpp"

#include <algorithm>

#include "driver/option_value.hpp"

namespace tools {

Arguments scan_arguments(const std::vector<std::string>& args,
                         const std::vector<std::string_view>& flags,
                         const std::vector<ValueOption>& values) {
  Arguments scanned;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_end || a.size() < 2 || a[0] != '-') {
      scanned.given.push_back({"", a});
      continue;
    }
    if (a == "--") {
      options_end = true;
      continue;
    }
    if (a == "-h" || a == "--help") {
      scanned.help = true;
      continue;
    }
    if (a == "--version") {
      scanned.version = true;
      continue;
    }
    if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
      scanned.given.push_back({a, ""});
      continue;
    }

    // A value option: "--option=value" (long options only), "--option value", "-o value".
    const std::size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, eq);
    const auto option = std::find_if(values.begin(), values.end(),
                                     [&](const ValueOption& v) { return v.name == name; });
    if (option == values.end()) {
      scanned.fault = "unbekannte Option \"" + a + "\"";
      break;
    }
    const std::string missing = "Option " + name + " braucht " + std::string(option->needs);
    std::string value;
    if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      scanned.fault = missing;
      break;
    }
    if (value.empty() && option->refuse_empty) {
      scanned.fault = missing;
      break;
    }
    if (scanned.fault = option_value_fault(name, value); !scanned.fault.empty()) break;
    scanned.given.push_back({name, value});
  }
  return scanned;
}

std::string version_line(std::string_view tool) {
  return std::string(tool) + " (tragwerk) " + TRAGWERK_VERSION + "\n";
}

}  // namespace tools
