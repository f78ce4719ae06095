/*
 * Reads an import file, decodes it to UTF-8 and splits it into lines and fields without copying.
 * ImportTable owns the text, and every line and field it hands out is a string_view into it, so
 * those views last only until the next Assign or Clear. ReadImportTable and ReadImportFirstLine
 * share the same read and decode, so both see the same first line.
 */
#include "import/import_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "plat/files.h"
#include "plat/utf8.h"

// Appends to fields and never clears them. An empty line gives one empty field, and a trailing
// separator adds none: "a,,b" gives a, empty, b, while "a,b," gives a, b. Quotes get no special
// handling, so a quoted value that holds a separator is cut into pieces.
void SplitImportLine(std::string_view line, std::string_view separators,
                     std::vector<std::string_view>& fields) {
    if (line.empty()) {
        fields.emplace_back();
        return;
    }
    std::array<bool, 256> isSeparator{};
    for (char c : separators) isSeparator[static_cast<unsigned char>(c)] = true;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        if (!isSeparator[static_cast<unsigned char>(line[pos])]) continue;
        fields.push_back(line.substr(start, pos - start));
        start = pos + 1;
    }
    if (start < line.size()) fields.push_back(line.substr(start));
}

bool IsCutQuotedValue(std::string_view field) {
    // A field that opens with a quote and holds an odd number of quotes is such a piece: a lone
    // opening quote counts as cut, and a value closed by its second quote does not.
    return field.starts_with('"') && std::count(field.begin(), field.end(), '"') % 2 == 1;
}

std::string DecodeImportText(std::string bytes) {
    // A UTF-16 byte order mark sends the rest to the UTF-16 decoder, and the flag tells the FE FF
    // order from the FF FE one.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return plat::Utf16ToUtf8(std::string_view(bytes).substr(2), bytes[0] == '\xFE');
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (bytes.starts_with(kUtf8Bom)) bytes.erase(0, kUtf8Bom.size());
    // Files can be large: valid text is kept without a copy, and the
    // ASCII part before the first other byte needs no decoding.
    const auto firstHigh = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80;
    });
    const std::size_t ascii = static_cast<std::size_t>(firstHigh - bytes.begin());
    // Only the bytes from the first byte above 0x7F on are checked; if they are not valid UTF-8,
    // the whole text is read as code page 1252.
    if (plat::IsValidUtf8(std::string_view(bytes).substr(ascii))) return bytes;
    return plat::Cp1252ToUtf8(bytes);
}

namespace {

// The line that starts at pos, without its line end; pos moves past it. A
// carriage return before the line feed belongs to the line end.
std::string_view NextLine(std::string_view all, std::size_t& pos) {
    // Example: "a\r\nb" gives "a" and then "b". A carriage return at the very end of the text,
    // with no line feed after it, stays in the line.
    std::size_t end = all.find('\n', pos);
    const std::size_t next = end == std::string_view::npos ? all.size() : end + 1;
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(pos, end - pos);
    if (end < all.size() && line.ends_with('\r')) line.remove_suffix(1);
    pos = next;
    return line;
}

bool ReadDecoded(const std::string& path, std::string& text) {
    plat::File file;
    std::string bytes;
    if (file.Open(path, false) != 0) return false;
    // A negative size reserves nothing.
    bytes.reserve(static_cast<std::size_t>(std::max<std::int64_t>(file.Size(), 0)));
    if (!file.ReadAll(bytes)) return false;
    text = DecodeImportText(std::move(bytes));
    return true;
}

}  // namespace

// Clears first, so no view from earlier text survives. The first line and its field count are kept
// even when skipFirstLine leaves it out of lines_. Text ending in a line feed gives no empty last
// line, since the loop stops once pos reaches the end.
void ImportTable::Assign(std::string text, char separator, bool skipFirstLine) {
    Clear();
    text_ = std::move(text);
    separators_[0] = separator;
    const std::string_view all(text_);
    lines_.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
    std::size_t pos = 0;
    bool first = true;
    while (pos < all.size()) {
        const std::string_view line = NextLine(all, pos);
        if (first) {
            firstLine_ = line;
            std::vector<std::string_view> fields;
            GetFirstLine(fields);
            firstLineFields_ = fields.size();
        }
        if (!(first && skipFirstLine)) lines_.push_back(line);
        first = false;
    }
}

void ImportTable::Clear() {
    firstLine_ = {};
    firstLineFields_ = 0;
    lines_.clear();
    // Releasing capacity keeps a large file's memory from outlasting the table's contents.
    lines_.shrink_to_fit();
    text_.clear();
    text_.shrink_to_fit();
}

// index must be below LineCount(); fields is cleared before the split.
void ImportTable::GetLine(std::size_t index, std::vector<std::string_view>& fields) const {
    fields.clear();
    SplitImportLine(lines_[index], std::string_view(separators_, 2), fields);
}

void ImportTable::GetFirstLine(std::vector<std::string_view>& fields) const {
    fields.clear();
    SplitImportLine(firstLine_, std::string_view(separators_, 2), fields);
}

bool ReadImportTable(const std::string& path, char separator, bool skipFirstLine,
                     ImportTable& table) {
    table.Clear();
    std::string text;
    if (!ReadDecoded(path, text)) return false;
    table.Assign(std::move(text), separator, skipFirstLine);
    return true;
}

// Decodes the whole file but keeps only its first line; an empty file gives an empty line and
// still counts as read.
bool ReadImportFirstLine(const std::string& path, std::string& line) {
    std::string text;
    if (!ReadDecoded(path, text)) return false;
    std::size_t pos = 0;
    line = NextLine(text, pos);
    return true;
}
