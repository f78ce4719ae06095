#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <QImage>

// Images of HTML reports: painted on a QImage and written as 8-bit RGB PNG
// files through libpng.

// Bytes a row of a 24-bit image takes, padded to a multiple of 4.
constexpr int Dib24Stride(int width) { return ((24 * width + 31) / 32) * 4; }

// An image to paint on (32-bit RGB, black, 96 dpi); null when the size is
// not positive or too large to allocate.
QImage CreateDib24(int width, int height);

// Where the encoded bytes go; false ends the encoding with an error.
using PngSink = std::function<bool(const unsigned char* data, std::size_t length)>;

// How the rows are compressed: zlib's level (0-9) and strategy (as zlib
// numbers them) and the row filters libpng may choose from (a mask of its
// PNG_FILTER_ values; with several it tries each on every row).
struct PngCompression {
    int level;
    int strategy;
    int filters;
};

// The reports' images are mostly flat colour and alike from row to row:
// each row less the one above (the "up" filter) at zlib's level 1 encodes
// them three times as fast as libpng's choice of all filters at level 6,
// for files about a seventh larger (BM_SchedulePngEncoding in report_bench).
inline constexpr PngCompression kReportPngCompression{1, 0 /* Z_DEFAULT_STRATEGY */, 0x20 /* PNG_FILTER_UP */};

// Encodes the image as 8-bit RGB without interlace, top row first. False,
// with libpng's message in error, when the image is null or libpng or the
// sink fails ("Read Error" for a refused write).
bool EncodePng(const QImage& image, const PngSink& sink, std::string* error,
               const PngCompression& compression = kReportPngCompression);

// EncodePng with the reports' compression into bytes.
bool EncodePngToBytes(const QImage& image, std::string& bytes, std::string* error);
