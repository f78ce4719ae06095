#pragma once

// Text as a file saved in UTF-16 with its byte-order mark, as spreadsheets
// and editors save it (characters of the Basic Multilingual Plane).

#include <string>
#include <string_view>

#include "plat/utf8.h"

namespace importtest {

inline std::string Utf16File(std::string_view utf8, bool bigEndian = false) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    char32_t cp = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        pos += plat::DecodeUtf8(utf8, pos, cp);
        const char low = static_cast<char>(cp & 0xFF), high = static_cast<char>(cp >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

}  // namespace importtest
