# Writes a C++ source holding the bytes of each catalogue file, so the program needs no
# catalogue files at run time. Run at build time by src/i18n/CMakeLists.txt:
#   cmake -DOUTPUT=file.cpp -DINPUTS="a.po;b.po" -DFUNCTION=EmbeddedCatalogues -P embed_catalogues.cmake
# FUNCTION names the function (declared in embedded_catalogues.h) that returns the table.
set(body "")
set(table "")
set(index 0)
foreach(input IN LISTS INPUTS)
  get_filename_component(code "${input}" NAME_WE)
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "constexpr unsigned char kFile${index}[] = {${bytes}0};\n")
  string(APPEND table "    {\"${code}\", std::string_view(reinterpret_cast<const char*>(kFile${index}), ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(source "// Generated from catalogue files by embed_catalogues.cmake; do not edit.
#include \"i18n/embedded_catalogues.h\"

#include <array>

namespace velloria::i18n {
namespace {
${body}
const std::array<EmbeddedCatalogue, ${index}> kCatalogues{{
${table}}};
}  // namespace

std::span<const EmbeddedCatalogue> ${FUNCTION}() { return kCatalogues; }

}  // namespace velloria::i18n
")
file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
