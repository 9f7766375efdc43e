// option_value_fault, stem_fault: the checks of an option's value before it is taken; see
// option_value.hpp. Both return the message of a wrong call, the value shortened when long.
#include "driver/option_value.hpp"

#include "units/units.hpp"

std::string option_value_fault(std::string_view option, std::string_view value) {
  if (!value.starts_with("--")) return {};
  return shorten_names("die Option " + std::string(option) +
                       " nimmt keinen Wert, der mit \"--\" beginnt: \"" + std::string(value) +
                       "\" ist eine Option (ein solcher Name: ./" + std::string(value) + ")");
}

std::string stem_fault(std::string_view option, std::string_view stem) {
  const std::size_t slash = stem.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? stem : stem.substr(slash + 1);
  if (!last.empty() && last != "." && last != "..") return {};
  return shorten_names("die Option " + std::string(option) + " braucht STAMM, den Anfang von " +
                       "Dateinamen, kein Verzeichnis: \"" + std::string(stem) + "\"");
}
