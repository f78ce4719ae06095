/*
 * Tests the reports' image path from pixels to files: CreateDib24 makes padded 24-bit images,
 * EncodePng turns them into PNG bytes handed to a sink callback, PngFiles writes several images
 * under hidden names until plat::PutInPlace moves them to their final names, and CHtmlPage links
 * images from a page. Test images come from PatternImage or a QPainter and are encoded through
 * Encoded into a temporary directory. Each result is checked three ways: the IHDR fields read by
 * ReadHeader, the PngProblems checker, and a decode by Qt compared pixel by pixel in
 * DifferingPixels. Write failures are forced with plat::SetWriteFailureForTesting, and each test
 * sets it back to -1 before checking results so that later writes are not affected.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "checkers.h"
#include "plat/files.h"
#include "report_test_support.h"
#include "reports/html_page.h"
#include "reports/png_files.h"
#include "reports/png_image.h"
#include "testing/temp_directory.h"
#include "ui/scripted_prompts.h"

namespace {

using ::testing::ReadFile;
using ::testing::TempDirectory;

// A distinct colour for every pixel, so that a row or channel out of place shows.
QImage PatternImage(int width, int height) {
    // Example: pixel (1, 2) gets red 41, green 202, blue 24.
    QImage image = CreateDib24(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(40 * x + 1, 100 * y + 2, 7 * (x + y) + 3));
    return image;
}

struct Header {
    std::uint32_t width, height;
    int bitDepth, colourType, interlace;
};

// Reads four bytes, most significant first; the cast to unsigned char keeps bytes of 0x80 and
// above from sign-extending.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The IHDR chunk, which a PNG file holds right after its 8-byte signature.
Header ReadHeader(const std::string& png) {
    // 29 bytes cover the signature (8), the chunk length (4), the type "IHDR" (4) and its 13 data
    // bytes; width is at 16, height at 20, bit depth at 24, colour type at 25 and interlace at 28.
    // Shorter or other input gives a zeroed header, so the checks fail rather than read past the
    // end.
    if (png.size() < 29 || png.compare(12, 4, "IHDR") != 0) return {};
    return {BigEndian(png, 16), BigEndian(png, 20), png[24], png[25], png[28]};
}

TEST(Dib24Test, RowsArePaddedToFourBytes) {
    // Stride is three bytes per pixel rounded up to a multiple of four: width 5 gives 15, padded
    // to 16; width 4 gives 12 with no padding.
    const int strides[][2] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {8, 24}, {9, 28}};
    for (const auto& [width, stride] : strides) {
        EXPECT_EQ(Dib24Stride(width), stride) << width;
        EXPECT_EQ(CreateDib24(width, 1).convertToFormat(QImage::Format_RGB888).bytesPerLine(), stride) << width;
    }
}

TEST(Dib24Test, CreatesABlackImageAt96DpiOrNothing) {
    const QImage image = CreateDib24(3, 2);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 0));
    // 3780 dots per metre is 96 dots per inch (96 / 0.0254 ≈ 3779.5).
    EXPECT_EQ(image.dotsPerMeterX(), 3780);
    EXPECT_EQ(image.dotsPerMeterY(), 3780);
    // A zero or negative dimension yields a null image.
    EXPECT_TRUE(CreateDib24(0, 5).isNull());
    EXPECT_TRUE(CreateDib24(5, -1).isNull());
}

// The encoded image in a file of its own, for the checker and the decoder.
std::string Encoded(const TempDirectory& dir, const std::string& name, const QImage& image,
                    const PngCompression& compression = kReportPngCompression) {
    std::string bytes;
    // Appends each piece libpng hands over and returns true to accept it.
    const PngSink take = [&](const unsigned char* data, std::size_t length) {
        bytes.append(reinterpret_cast<const char*>(data), length);
        return true;
    };
    std::string error;
    EXPECT_TRUE(EncodePng(image, take, &error, compression)) << name << ": " << error;
    // Writes the bytes to a file of that name and returns its path.
    return dir.Write(name, bytes);
}

// The pixels that differ between the image and the file decoded.
int DifferingPixels(const QImage& image, const std::string& path) {
    // Decodes through Qt and converts to RGB32 so that pixel() values compare directly; -1 marks a
    // size mismatch, apart from any count of differing pixels.
    const QImage back = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    if (back.size() != image.size()) return -1;
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) differing += back.pixel(x, y) != image.pixel(x, y);
    return differing;
}

TEST(EncodePngTest, OnePixelComesOutRedGreenBlue) {
    TempDirectory dir;
    QImage image = CreateDib24(1, 1);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    const std::string path = Encoded(dir, "red.png", image);
    EXPECT_EQ(reports_test::PngProblems(path), "");
    const Header header = ReadHeader(ReadFile(path));
    EXPECT_EQ(header.width, 1u);
    EXPECT_EQ(header.height, 1u);
    EXPECT_EQ(header.bitDepth, 8);
    // Interlace 0 means no interlace.
    EXPECT_EQ(header.colourType, 2);  // RGB
    EXPECT_EQ(header.interlace, 0);
    EXPECT_EQ(DifferingPixels(image, path), 0);
}

// Widths whose rows carry padding bytes, heights that show the row order,
// and a painted image as flat as the reports' (runs of equal rows, lines,
// bars and text), under the reports' compression and the others measured
// against it: valid files of 8-bit RGB without interlace, every pixel back.
TEST(EncodePngTest, EveryPixelReadsBackUnderEveryCompression) {
    // Width 998 gives 2994 bytes per row, padded to 2996, so every row carries padding.
    QImage painted = CreateDib24(998, 300);
    {
        QPainter painter(&painted);
        painter.fillRect(painted.rect(), Qt::white);
        for (int y = 20; y < 300; y += 22) painter.fillRect(0, y, 998, 1, QColor(200, 200, 200));
        painter.fillRect(134, 0, 2, 300, Qt::black);
        painter.fillRect(300, 45, 180, 14, QColor(0, 160, 0));
        painter.drawText(10, 35, "Anna Berg 17");
        painter.drawText(305, 57, "Site survey");
    }
    struct Image {
        const char* name;
        QImage image;
    };
    const Image images[] = {{"1x3", PatternImage(1, 3)}, {"2x2", PatternImage(2, 2)}, {"3x1", PatternImage(3, 1)},
                            {"5x2", PatternImage(5, 2)}, {"7x4", PatternImage(7, 4)}, {"64x33", PatternImage(64, 33)},
                            {"painted", painted}};
    // Each entry gives the zlib level, the zlib strategy and the libpng row filters.
    const PngCompression compressions[] = {
        kReportPngCompression,
        {6, Z_DEFAULT_STRATEGY, PNG_ALL_FILTERS},
        {1, Z_RLE, PNG_FILTER_NONE},
        {3, Z_FILTERED, PNG_FILTER_SUB},
        {9, Z_DEFAULT_STRATEGY, PNG_FILTER_PAETH},
    };
    TempDirectory dir;
    for (const PngCompression& compression : compressions) {
        for (const Image& image : images) {
            const std::string name = std::string(image.name) + " at level " + std::to_string(compression.level) +
                                     " filters " + std::to_string(compression.filters) + ".png";
            const std::string path = Encoded(dir, name, image.image, compression);
            EXPECT_EQ(reports_test::PngProblems(path), "") << name;
            const Header header = ReadHeader(ReadFile(path));
            EXPECT_EQ(header.width, static_cast<std::uint32_t>(image.image.width())) << name;
            EXPECT_EQ(header.height, static_cast<std::uint32_t>(image.image.height())) << name;
            EXPECT_EQ(header.bitDepth, 8) << name;
            EXPECT_EQ(header.colourType, 2) << name;
            EXPECT_EQ(header.interlace, 0) << name;
            EXPECT_EQ(DifferingPixels(image.image, path), 0) << name;
        }
    }
}

TEST(EncodePngTest, SinkFailuresEndWithLibpngsMessage) {
    const QImage image = PatternImage(30, 30);
    std::string bytes;
    const auto take = [&](const unsigned char* data, std::size_t length) {
        bytes.append(reinterpret_cast<const char*>(data), length);
        return true;
    };
    std::string error;
    ASSERT_TRUE(EncodePng(image, take, &error)) << error;
    // Checks the 8-byte PNG signature at the start of the output.
    EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    // A null image is refused and leaves a message in error.
    EXPECT_FALSE(EncodePng(QImage(), take, &error));
    EXPECT_FALSE(error.empty());

    // Refused at once, and refused after the header went out.
    for (const std::size_t accepted : {std::size_t{0}, std::size_t{40}}) {
        std::size_t written = 0;
        const auto limited = [&](const unsigned char*, std::size_t length) {
            written += length;
            // Counts every offered byte, so the sink keeps refusing once the total passes the
            // limit.
            return written <= accepted;
        };
        EXPECT_FALSE(EncodePng(image, limited, &error)) << accepted;
        EXPECT_EQ(error, "Read Error") << accepted;
    }
}

TEST(PngCheckerTest, FlagsATruncatedFile) {
    TempDirectory dir;
    const std::string png = ReadFile(Encoded(dir, "whole.png", PatternImage(8, 8)));
    // Drops the last 20 bytes, more than the 12-byte IEND chunk, so the checker must report a
    // problem.
    EXPECT_NE(reports_test::PngProblems(dir.Write("cut.png", png.substr(0, png.size() - 20))), "");
}

// Images go to workers as they are added; each waits whole under a hidden
// name, in the order added, until it is put in place.
TEST(PngFilesTest, ImagesWaitWholeUnderHiddenNamesInTheOrderAdded) {
    TempDirectory dir;
    std::vector<QImage> images;
    std::vector<std::string> paths;
    PngFiles files(3);
    for (int i = 0; i < 10; ++i) {
        images.push_back(PatternImage(20 + i, 10 + 3 * i));
        paths.push_back(dir.File("image" + std::to_string(i) + ".png"));
        std::string failedPath, error;
        ASSERT_TRUE(files.Add(images.back(), paths.back(), &failedPath, &error)) << error;
    }
    std::string failedPath, error;
    ASSERT_TRUE(files.Finish(&failedPath, &error)) << failedPath << ": " << error;
    // Paths come back in the order added, with one staged file for each.
    EXPECT_EQ(files.Paths(), paths);
    ASSERT_EQ(files.Staged().size(), paths.size());
    // Until placed, no image exists under its final name.
    for (const std::string& path : paths) EXPECT_EQ(plat::GetPathKind(path), plat::PathKind::Missing) << path;

    std::size_t placed = 0;
    // Moves the staged files to their final names and counts them in placed; Release follows the
    // placement.
    ASSERT_TRUE(plat::PutInPlace(files.Staged(), placed, &error)) << error;
    files.Release();
    EXPECT_EQ(placed, paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(reports_test::PngProblems(paths[i]), "") << paths[i];
        EXPECT_EQ(DifferingPixels(images[i], paths[i]), 0) << paths[i];
    }
    // Only the ten images remain, with no staged files left in the folder.
    EXPECT_EQ(plat::ReadDirectory(dir.path()).size(), paths.size());
}

// A file that cannot be made, an empty image or a full disk: the path and
// the reason, no image added after it, and nothing left once discarded; an
// older file of the name stays as it was.
TEST(PngFilesTest, AFailedImageStopsTheRestAndLeavesNothing) {
    struct Case {
        const char* name;
        bool missingFolder;
        bool empty;
        std::int64_t failAfter;
        const char* reason;
    };
    // Missing folder and empty image are refused by Add itself; the full disk (writes failing
    // after 50) lets Add return true and shows at Finish.
    const Case cases[] = {
        {"missing folder", true, false, -1, "No such file or directory"},
        {"empty image", false, true, -1, "empty"},
        {"full disk", false, false, 50, "cannot write"},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        const std::string older = dir.Write("image1.png", "older image");
        PngFiles files(2);
        std::string failedPath, error;
        // A finished image before the failing one, so Discard must also remove completed work.
        ASSERT_TRUE(files.Add(PatternImage(8, 8), dir.File("image0.png"), &failedPath, &error)) << c.name;
        ASSERT_TRUE(files.Finish(&failedPath, &error)) << c.name << ": " << error;
        const std::string failing = c.missingFolder ? dir.File("missing/image1.png") : older;
        plat::SetWriteFailureForTesting(c.failAfter);
        const bool added = files.Add(c.empty ? QImage() : PatternImage(9, 9), failing, &failedPath, &error);
        const bool finished = files.Finish(&failedPath, &error);
        plat::SetWriteFailureForTesting(-1);
        // Only the full-disk case gets past Add.
        EXPECT_EQ(added, !c.missingFolder && !c.empty) << c.name;
        EXPECT_FALSE(finished) << c.name;
        EXPECT_EQ(failedPath, failing) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // After a failure every later Add is refused, and failedPath still names the first failing
        // path.
        EXPECT_FALSE(files.Add(PatternImage(4, 4), dir.File("image2.png"), &failedPath, &error)) << c.name;
        EXPECT_EQ(failedPath, failing) << c.name;
        files.Discard();
        // The one file left is the older image1.png, unchanged.
        EXPECT_EQ(plat::ReadDirectory(dir.path()).size(), 1u) << c.name;
        EXPECT_EQ(ReadFile(older), "older image") << c.name;
    }
}

class ImagePage : public CHtmlPage {
public:
    using CHtmlPage::CHtmlPage;
    // Writes the head, one image per index, then the footer; the first image that fails to write
    // ends the page with kWriteFailed, and no page file is written.
    int Render(const std::string& path) override {
        std::string out;
        WriteHead(out, "", "", true);
        for (int index = 0; index < imageCount; ++index)
            if (WriteImage(out, path, index, PatternImage(10 + index, 5)) != 0) return kWriteFailed;
        WriteFooter(out);
        return WriteFile(out, path);
    }
};

class HtmlImageTest : public ::testing::Test {
protected:
    reports_test::ReportEnvironment environment_;
    reports_test::Settings settings_;
    TempDirectory dir_;
};

TEST_F(HtmlImageTest, OneImageStandsInAParagraph) {
    ImagePage page(settings_.Getter());
    page.imageCount = 1;
    const std::string path = dir_.File("plan.html");
    ASSERT_EQ(page.Render(path), 0);
    // One image is named after the page, plan.html giving plan.png, and stands in a paragraph with
    // the width 10 + 0 and height 5 of its image.
    EXPECT_NE(ReadFile(path).find("\r\n<p><img src=\"plan.png\" alt=\"\" width=\"10\" height=\"5\"></p>\r\n"),
              std::string::npos);
    // The PNG is listed before the page that links it.
    EXPECT_EQ(page.WrittenFiles(), (std::vector<std::string>{dir_.File("plan.png"), path}));
    EXPECT_EQ(reports_test::PngProblems(dir_.File("plan.png")), "");
    EXPECT_EQ(reports_test::HtmlProblems(path), "");
}

TEST_F(HtmlImageTest, SeveralImagesAreNumberedInATable) {
    ImagePage page(settings_.Getter());
    page.imageCount = 3;
    const std::string path = dir_.File("plan.week.html");
    ASSERT_EQ(page.Render(path), 0);
    // Several images get numbers from 1 added to the page's stem, plan.week.html giving
    // plan.week1.png, one table row each; widths grow 10, 11, 12 with the index.
    EXPECT_NE(ReadFile(path).find("\r\n<table border=0 cellpadding=0 cellspacing=0>\r\n"
                                  "<tr>\r\n<td><img src=\"plan.week1.png\" alt=\"\" width=\"10\" height=\"5\"></td>\r\n</tr>\r\n"
                                  "<tr>\r\n<td><img src=\"plan.week2.png\" alt=\"\" width=\"11\" height=\"5\"></td>\r\n</tr>\r\n"
                                  "<tr>\r\n<td><img src=\"plan.week3.png\" alt=\"\" width=\"12\" height=\"5\"></td>\r\n</tr>\r\n"
                                  "</table>\r\n"),
              std::string::npos)
        << ReadFile(path);
    // Three PNGs and the page itself.
    EXPECT_EQ(page.WrittenFiles().size(), 4u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(reports_test::PngProblems(dir_.File("plan.week" + std::to_string(i) + ".png")), "");
    EXPECT_EQ(reports_test::HtmlProblems(path), "");
}

// A file name may hold anything a URL gives a meaning to.
TEST_F(HtmlImageTest, ImageNamesAreEncodedInTheLink) {
    ImagePage page(settings_.Getter());
    page.imageCount = 1;
    const std::string path = dir_.File("my \"plan\" #1?&\xC3\xA9.html");
    ASSERT_EQ(page.Render(path), 0);
    // Each reserved character is percent-encoded (space %20, quote %22, # %23, ? %3F, & %26), and
    // each byte of non-ASCII text becomes %XX, while the file on disk keeps the plain name.
    EXPECT_NE(ReadFile(path).find("<img src=\"my%20%22plan%22%20%231%3F%26%C3%A9.png\""), std::string::npos);
    EXPECT_EQ(plat::GetPathKind(dir_.File("my \"plan\" #1?&\xC3\xA9.png")), plat::PathKind::File);
    EXPECT_EQ(reports_test::HtmlProblems(path), "");
}

TEST_F(HtmlImageTest, AnImageThatCannotBeSavedStopsThePage) {
    ui::ScriptedPrompts prompts;
    ImagePage page(settings_.Getter());
    page.imageCount = 2;
    const std::string path = dir_.File("plan.html");
    // Writes fail after 50 bytes, so the first image already fails; the limit is lifted before the
    // result is checked.
    plat::SetWriteFailureForTesting(50);
    const int result = page.Render(path);
    plat::SetWriteFailureForTesting(-1);
    EXPECT_EQ(result, CHtmlPage::kWriteFailed);
    // Nothing is listed or left on disk, and the failure is reported in a single prompt.
    EXPECT_TRUE(page.WrittenFiles().empty());
    EXPECT_TRUE(plat::ReadDirectory(dir_.path()).empty());
    EXPECT_EQ(prompts.asked().size(), 1u);
}

}  // namespace
