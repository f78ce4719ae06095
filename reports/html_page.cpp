/*
 * Builds the HTML frame of a report page (document type, meta line, title, style sheet, body
 * colours, additions and footer) as UTF-8 text, using defaults that the settings may override.
 * Images go through images_, which encodes and stages each PNG on a worker while the report goes
 * on. WriteFile first waits for every image, then stages the page encoded for the charset its meta
 * line declares. It then gives the page and the images their names together and lists what was
 * placed in writtenFiles_. Every failure goes through Fail, which drops the images not yet placed,
 * keeps the reason and tells the user.
 */
#include "reports/html_page.h"

#include <cstdio>

#include "plat/new_file.h"
#include "plat/resource_strings.h"
#include "plat/utf8.h"
#include "reports/html_text.h"
#include "string_ids.h"
#include "support/setting_ranges.h"
#include "ui/prompts.h"

namespace {

// Defaults only: LoadSettings replaces these when the matching setting has a value.
constexpr const char* kDocumentType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
constexpr const char* kMetaLine =
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">";
constexpr const char* kStyleSheet =
    "\tbody { margin:0.1in; }\n"
    "\tp,h1,h2,h3,h4,div,td,th,b,i,small { font-family:Verdana, Arial, helvetica, sans-serif; }\n"
    "\th1 { font-size:14pt; text-align:center; }\n"
    "\th2 { font-size:11pt; font-style:italic; font-weight:normal; text-align:center; }\n"
    "\tth { font-size:10pt; font-weight:bold; }\n"
    "\ttd { font-size:10pt; font-weight:normal; }\n"
    "\tp { font-size:10pt; }\n"
    "\tsmall { font-size:9pt; }\n";

// Settings texts go into the page as they are; text that is not UTF-8 is
// read as Windows-1252, so that the page as a whole stays UTF-8 until it is
// encoded for its charset.
std::string ReadText(const SettingGetter& get, std::string_view key, std::string_view defaultValue) {
    return plat::ToUtf8(GetStringSetting(get, key, defaultValue));
}

// A setting colour, which an HTML colour text overrides.
std::uint32_t ReadColor(const SettingGetter& get, std::string_view key, std::uint32_t defaultValue) {
    std::uint32_t colour = GetColorSetting(get, key, defaultValue);
    ParseHtmlColor(get(key), colour);
    return colour;
}

}  // namespace

// The defaults are set before LoadSettings because each read there uses the member's current value
// as its fallback.
CHtmlPage::CHtmlPage(const SettingGetter& get)
    : documentType(kDocumentType),
      styleSheet(kStyleSheet),
      metaLine(kMetaLine),
      footerFormat(plat::LoadResString(ids::REPORT_HTML_FOOTER)) {
    LoadSettings(get);
}

// Each read falls back on the member's present value, except the three additions, which fall back
// on an empty text. The image limit is read within 0 to kMaxImagePixelsSetting.
void CHtmlPage::LoadSettings(const SettingGetter& get) {
    backgroundColor = ReadColor(get, "ReportsHtmlColorBk", backgroundColor);
    textColor = ReadColor(get, "ReportsHtmlColorText", textColor);
    imageSizeMax = GetIntSettingIn(get, "ReportsHtmlImageSizeMax", imageSizeMax, 0, kMaxImagePixelsSetting);
    documentType = ReadText(get, "ReportsHtmlBegin", documentType);
    styleSheet = ReadText(get, "ReportsHtmlCSS", styleSheet);
    headAddition = ReadText(get, "ReportsHtmlHeaderAdd", "");
    bodyAddition = ReadText(get, "ReportsHtmlBeginAdd", "");
    endAddition = ReadText(get, "ReportsHtmlEndAdd", "");
    metaLine = ReadText(get, "ReportsHtmlMeta", metaLine);
    footerFormat = ReadText(get, "ReportsHtmlFooterFormat", footerFormat);
    showFooter = GetBoolSetting(get, "ReportsHtmlFooterShow", showFooter);
    showErrors = GetBoolSetting(get, "ReportsErrorMessage", showErrors);
}

// Only appends to out and always returns 0. The title is escaped one way for the TITLE element and
// another way for the heading.
int CHtmlPage::WriteHead(std::string& out, std::string_view styleExtra, std::string_view headExtra,
                         bool withTitle) const {
    if (!documentType.empty()) out += documentType + "\n";
    out += "<html>\n";
    out += "<head>\n";
    out += metaLine + "\n";
    out += "<title>" + EscapeHtmlTitle(title) + "</title>\n";
    // The style sheet sits inside an HTML comment so that browsers that do not know STYLE do not
    // show it as text.
    out += "\n   <style type=\"text/css\">\n";
    out += "   <!--\n";
    out += styleSheet;
    out += styleExtra;
    out += "\n   //-->\n";
    out += "   </style>\n";
    out += headAddition + "\n";
    out += headExtra;
    out += "</head>\n";
    out += "\n<body bgcolor=" + FormatHtmlColor(backgroundColor) + " text=" + FormatHtmlColor(textColor) + ">\n";
    out += bodyAddition + "\n";
    // No heading is written when the title is empty, even with withTitle set.
    if (withTitle && !title.empty()) out += "<h1>" + EscapeHtml(title, false, true) + "</h1>\n";
    return 0;
}

void CHtmlPage::WriteSubtitle(std::string& out, std::string_view text) const {
    // An empty subtitle writes nothing, not even an empty heading.
    if (text.empty()) return;
    out += "<h2>" + EscapeHtml(text, false, true) + "</h2>\n";
}

int CHtmlPage::WriteFooter(std::string& out) const {
    // The footer is written only when it is both shown and non-empty. The end addition and the
    // closing tags are always appended, so the page is closed either way.
    if (showFooter && !footerFormat.empty()) {
        const std::string text = EscapeHtml(ExpandInfoText(footerFormat, 0, 0), false, true);
        out += "\n<hr size=1>\n";
        out += "<small>" + text + "</small>\n";
    }
    out += endAddition;
    out += "\n</body>\n</html>\n";
    return 0;
}

// An empty path fails before any image is awaited. An image failure is reported under that image's
// path rather than the page's.
int CHtmlPage::WriteFile(std::string_view text, const std::string& path) {
    if (path.empty()) return Fail(path, "No file name was given.");
    std::string failedPath, error;
    if (!images_.Finish(&failedPath, &error)) return Fail(failedPath, error);
    plat::NewFile page;
    if (!page.Create(path, &error) || !page.Write(EncodeHtmlPage(text, DeclaresUtf8(metaLine)), &error) ||
        !page.Stage(&error))
        return Fail(path, error);
    // The page first: when its name cannot be taken, the images of an
    // earlier page of that name stay as they were.
    std::vector<plat::StagedFile> files{{page.StagingPath(), page.Target()}};
    files.insert(files.end(), images_.Staged().begin(), images_.Staged().end());
    std::vector<std::string> paths{path};
    paths.insert(paths.end(), images_.Paths().begin(), images_.Paths().end());
    // From here the staged images belong to files, so Fail's Discard no longer removes them and
    // the loop below has to.
    images_.Release();
    std::size_t placed = 0;
    const bool written = plat::PutInPlace(files, placed, &error);
    // Listed as before: the images, then the page.
    for (std::size_t i = 1; i < placed; ++i) writtenFiles_.push_back(paths[i]);
    if (placed > 0) writtenFiles_.push_back(path);
    if (written) return 0;
    for (std::size_t i = placed; i < files.size(); ++i) std::remove(files[i].staging.c_str());
    // The file reported is the first one that could not be placed.
    return Fail(paths[placed], error);
}

// The image is named after the page, without the page's extension. For "/out/report.html" with
// three images, index 1 gives "/out/report2.png"; with a single image it gives "report.png". Only
// '/' splits the directory, and the tag uses the bare name, so the image is found beside the page.
int CHtmlPage::WriteImage(std::string& out, const std::string& pagePath, int index, const QImage& image) {
    const std::size_t slash = pagePath.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : pagePath.substr(0, slash + 1);
    std::string name = pagePath.substr(directory.size());
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    if (imageCount > 1) name += std::to_string(index + 1);
    const std::string fileName = name + ".png";

    std::string failedPath, error;
    if (!images_.Add(image, directory + fileName, &failedPath, &error)) return Fail(failedPath, error);

    const std::string tag = "<img src=\"" + PercentEncode(fileName) + "\" alt=\"\" width=\"" +
                            std::to_string(image.width()) + "\" height=\"" + std::to_string(image.height()) + "\">";
    if (imageCount > 1) {
        // The table is opened at index 0 and closed at imageCount - 1, so the caller must add the
        // images in that order.
        if (index == 0) out += "\n<table border=0 cellpadding=0 cellspacing=0>\n";
        out += "<tr>\n<td>" + tag + "</td>\n</tr>\n";
        if (index == imageCount - 1) out += "</table>\n";
    } else {
        out += "\n<p>" + tag + "</p>\n";
    }
    return 0;
}

int CHtmlPage::Fail(const std::string& path, const std::string& reason) {
    // Discard waits for workers still running before removing their staged files.
    images_.Discard();
    lastError_ = reason;
    if (showErrors)
        ui::MessageBoxById(nullptr, ids::REPORT_FILE_NOT_WRITTEN, ui::MB_OK | ui::MB_ICONSTOP, {path, reason});
    return kWriteFailed;
}
