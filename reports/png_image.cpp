#include "reports/png_image.h"

#include <png.h>
#include <zlib.h>

#include <new>
#include <vector>

// The header spells these as numbers; they are the libraries' own.
static_assert(kReportPngCompression.strategy == Z_DEFAULT_STRATEGY && kReportPngCompression.filters == PNG_FILTER_UP);

namespace {

struct EncodeState {
    const PngSink* sink;
    std::string message;
};

void PngWriteData(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    if (!(*state->sink)(data, length)) png_error(png, "Read Error");
}

// The bytes go to memory; the file writer syncs them to disk and reports
// its own failures. (Without this function libpng would fflush the I/O
// pointer as a FILE.)
void PngFlushData(png_structp) {}

// Keeps libpng's message for the caller instead of printing it.
void PngErrorHandler(png_structp png, png_const_charp message) {
    static_cast<EncodeState*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

// Red, green and blue of a row of 32-bit pixels, three bytes each.
void PackRow(const QRgb* pixels, int width, png_bytep row) {
    for (int x = 0; x < width; ++x) {
        const QRgb pixel = pixels[x];
        row[3 * x] = static_cast<png_byte>(qRed(pixel));
        row[3 * x + 1] = static_cast<png_byte>(qGreen(pixel));
        row[3 * x + 2] = static_cast<png_byte>(qBlue(pixel));
    }
}

// libpng leaves this function by longjmp on an error, so it holds no object
// with a destructor; row has room for three bytes a pixel.
bool WriteRows(png_structp png, png_infop info, EncodeState* state, const QImage* image,
               const PngCompression* compression, png_bytep row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, state, PngWriteData, PngFlushData);
    png_set_compression_level(png, compression->level);
    png_set_compression_strategy(png, compression->strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, compression->filters);
    const int width = image->width();
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(image->height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image->height(); ++y) {
        PackRow(reinterpret_cast<const QRgb*>(image->constScanLine(y)), width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

QImage CreateDib24(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    constexpr int kDotsPerMeter96Dpi = 3780;
    image.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image.setDotsPerMeterY(kDotsPerMeter96Dpi);
    image.fill(Qt::black);
    return image;
}

bool EncodePng(const QImage& image, const PngSink& sink, std::string* error, const PngCompression& compression) {
    const auto fail = [&](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    if (image.isNull()) return fail("The image is empty.");
    // Rows of 32-bit pixels, packed one by one as they go out.
    const QImage rgb =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) return fail("The image could not be converted.");
    std::vector<png_byte> row;
    try {
        row.resize(3 * static_cast<std::size_t>(rgb.width()));
    } catch (const std::bad_alloc&) {
        return fail("There is no memory for a row of the image.");
    }

    EncodeState state{&sink, {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngErrorHandler, nullptr);
    if (png == nullptr) return fail("libpng could not start.");
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return fail("libpng could not start.");
    }
    const bool written = WriteRows(png, info, &state, &rgb, &compression, row.data());
    png_destroy_write_struct(&png, &info);
    return written || fail(state.message);
}

bool EncodePngToBytes(const QImage& image, std::string& bytes, std::string* error) {
    bytes.clear();
    // No exception may pass through libpng's C frames.
    const PngSink sink = [&bytes](const unsigned char* data, std::size_t length) {
        try {
            bytes.append(reinterpret_cast<const char*>(data), length);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    };
    return EncodePng(image, sink, error);
}
