// scan_options: the command-line scan of every program; the rules in option_scan.hpp.
// Stops   at the first fault: an unknown option, a flag given a value, a value option without
//         its value or with a value refused; the rest of the arguments unread.
#include "driver/option_scan.hpp"

#include <algorithm>

#include "driver/option_value.hpp"

namespace {

ScannedCall& fault(ScannedCall& call, ScanFault kind, const std::string& argument,
                   std::string option) {
  call.fault = kind;
  call.argument = argument;
  call.option = std::move(option);
  return call;
}

}  // namespace

ScannedCall scan_options(std::span<const std::string> args, std::span<const KnownOption> options) {
  ScannedCall call;
  bool names_only = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (names_only || arg.size() < 2 || arg[0] != '-') {
      call.given.push_back({"", arg});
      continue;
    }
    if (arg == "--") {
      names_only = true;
      continue;
    }

    // "--option=value" (long options only), "--option value", "-o value", "--flag".
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const KnownOption& o) { return o.name == name; });
    if (option == options.end()) return fault(call, ScanFault::UnknownOption, arg, name);
    if (option->value != OptionValue::Required && equals == std::string::npos) {
      call.given.push_back({name, ""});
      continue;
    }
    if (option->value == OptionValue::None) return fault(call, ScanFault::ValueNotTaken, arg, name);
    if (equals == std::string::npos && i + 1 >= args.size())
      return fault(call, ScanFault::MissingValue, arg, name);
    const std::string value = equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
    if (value.empty() && option->refuse_empty)
      return fault(call, ScanFault::MissingValue, arg, name);
    if (std::string refused = option_value_fault(name, value); !refused.empty()) {
      call.message = std::move(refused);
      return fault(call, ScanFault::RefusedValue, arg, name);
    }
    call.given.push_back({name, value});
  }
  return call;
}
