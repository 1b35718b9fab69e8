// The help file opens on its contents, and every link and picture in it leads somewhere: the
// help window shows the file as it is, so a broken anchor or a missing picture would simply
// show nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

const std::string data_dir = std::string(NEMOKA_SOURCE_DIR) + "/data/";

std::string read_help() {
    std::ifstream in(data_dir + "NEMOKA134.hlp", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when the text is well-formed UTF-8 (no stray bytes, no overlong or truncated forms).
bool valid_utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
        if (extra == 9 || (extra > 0 && i + extra >= s.size()))
            return false;
        if (extra == 1 && c < 0xC2)
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return false;
        i += extra + 1;
    }
    return true;
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.insert((*it)[1]);
    return found;
}

TEST(Help, IsUtf8Html) {
    const std::string help = read_help();
    ASSERT_FALSE(help.empty());
    EXPECT_TRUE(valid_utf8(help));
    EXPECT_NE(help.find("<html"), std::string::npos);
    EXPECT_NE(help.find("charset=\"utf-8\""), std::string::npos);
    EXPECT_FALSE(valid_utf8("\x82\xa0")) << "a Shift_JIS byte pair is no UTF-8";
    EXPECT_FALSE(valid_utf8("\xe3\x81")) << "a cut sequence is no UTF-8";
}

TEST(Help, EveryLinkFindsItsAnchor) {
    const std::string help = read_help();
    const auto targets = matches(help, std::regex("href=\"#([^\"]+)\""));
    const auto anchors = matches(help, std::regex("<a name=\"([^\"]+)\""));
    ASSERT_FALSE(targets.empty());
    for (const std::string& t : targets)
        EXPECT_TRUE(anchors.count(t)) << "link to a missing anchor: #" << t;
}

TEST(Help, ContentsComeFirstAndListEverySection) {
    const std::string help = read_help();
    const size_t first_section = help.find("<h2");
    ASSERT_NE(first_section, std::string::npos);
    const auto listed = matches(help.substr(0, first_section), std::regex("href=\"#([^\"]+)\""));
    // Each section is an anchor right before its heading.
    const auto sections = matches(help, std::regex("<a name=\"([^\"]+)\"></a>\\s*<h2"));
    EXPECT_GE(sections.size(), 9u);
    EXPECT_EQ(listed, sections);
}

TEST(Help, EveryPictureItShowsLiesBesideIt) {
    const std::string help = read_help();
    const auto pictures = matches(help, std::regex("<img src=\"([^\"]+)\""));
    ASSERT_FALSE(pictures.empty());
    for (const std::string& p : pictures)
        EXPECT_TRUE(std::filesystem::exists(data_dir + p)) << p;
}

} // namespace
