// velloria-cli styles: the style catalogue with each style's parameters, as text or JSON.
#include <cstdio>
#include <string>

#include "cli/cli_support.h"
#include "engine/style_catalogue.h"

namespace velloria::cli {
namespace {

// Maps each Family enumerator to the text shown in both outputs; a value not listed here falls
// through to the empty string.
const char* FamilyName(Family family) {
  switch (family) {
    case Family::Pencil:
      return "Pencil";
    case Family::PenAndInk:
      return "Pen & Ink";
    case Family::Painting:
      return "Painting";
    case Family::Stylized:
      return "Stylized";
    case Family::Miscellaneous:
      return "Miscellaneous";
    case Family::NoEffect:
      return "No effect";
  }
  return "";
}

// The parameter's name without the trailing spaces some catalogue lines carry.
std::string ParamName(const ParamInfo& p) {
  std::string name = p.name.english;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Builds the whole array in one string and writes it with a single fputs; each style takes one
// line, holding every parameter slot up to kParamCount, hidden ones included.
void PrintJson() {
  std::string out = "[\n";
  for (const StyleInfo& s : Styles()) {
    out += "  {\"number\": " + std::to_string(s.number) +
           ", \"family\": " + JsonString(FamilyName(s.family)) +
           ", \"name\": " + JsonString(s.english) +
           ", \"available\": " + (s.draw != nullptr ? "true" : "false") + ", \"params\": [";
    for (int slot = 0; slot < kParamCount; ++slot) {
      const ParamInfo& p = s.params[slot];
      out += std::string(slot ? ", " : "") + "{\"name\": " + JsonString(ParamName(p)) +
             ", \"min\": " + std::to_string(p.min) + ", \"max\": " + std::to_string(p.max) +
             ", \"default\": " + std::to_string(p.defaultValue) +
             ", \"hidden\": " + (p.hidden ? "true" : "false") + "}";
    }
    // A comma follows each style whose number is below kStyleCount - 1, so the separator is chosen
    // by the style's number, not by its position in the loop.
    out += std::string("]}") + (s.number + 1 < kStyleCount ? ",\n" : "\n");
  }
  out += "]\n";
  std::fputs(out.c_str(), stdout);
}

void PrintText() {
  for (const StyleInfo& s : Styles()) {
    // Styles without a draw function are still listed, marked as not available.
    std::printf("%2d  %-13s  %s%s\n", s.number, FamilyName(s.family), s.english,
                s.draw != nullptr ? "" : "  (not available yet)");
    for (int slot = 0; slot < kParamCount; ++slot) {
      const ParamInfo& p = s.params[slot];
      const std::string name = ParamName(p);
      std::printf("      P%d %-28s %d..%d, default %d%s\n", slot + 1,
                  name.empty() ? "(unnamed)" : name.c_str(), p.min, p.max, p.defaultValue,
                  p.hidden ? " (hidden)" : "");
    }
  }
}

}  // namespace

// Any argument other than --json ends the command with a usage failure that names it; a repeated
// --json is accepted, and no arguments selects the text listing.
int RunStyles(const Args& args) {
  bool json = false;
  for (const std::string& a : args) {
    if (a == "--json")
      json = true;
    else
      return Fail(kUsage, "styles takes only --json, not " + a);
  }
  if (json)
    PrintJson();
  else
    PrintText();
  return kSuccess;
}

}  // namespace velloria::cli
