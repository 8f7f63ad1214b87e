// Every relative link in README.md and docs/*.md names a file that exists
// and, with a #fragment, a heading of that file, as GitHub makes anchors
// from headings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Root that README.md and docs/ are found under; failure messages name each document relative to
// it.
const fs::path SourceDir = PAGERPROG_SOURCE_DIR;

// One link found in a document: its 1-based line number and the raw text between "](" and the next
// ")".
struct Link {
    int line;
    std::string target;
};

// Lines outside fenced code blocks, numbered from 1; a code block's "#"
// lines are no headings and its "](" no links.
std::vector<std::pair<int, std::string>> ProseLines(const std::string& text)
{
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream in(text);
    std::string line;
    bool fenced = false;
    for (int number = 1; std::getline(in, line); ++number) {
        // A line starting with ``` toggles the fence and is itself dropped, so a fence left open
        // hides the rest of the file.
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        // Lines indented by four spaces are skipped as indented code blocks, even outside a fence.
        if (!fenced && line.rfind("    ", 0) != 0)
            lines.emplace_back(number, line);
    }
    return lines;
}

// Inline code spans may hold "](" that is no link.
std::string WithoutCodeSpans(const std::string& line)
{
    std::string out;
    bool code = false;
    // Each backtick toggles code and is itself dropped; an unpaired backtick drops the rest of the
    // line.
    for (char c : line) {
        if (c == '`')
            code = !code;
        else if (!code)
            out += c;
    }
    return out;
}

// GitHub's anchor: lower case, spaces to '-', punctuation other than '-'
// and '_' dropped; inline code marks count as punctuation. A repeated
// heading gets -1, -2, ... after the first.
std::string Slug(const std::string& heading)
{
    std::string slug;
    // Example: "Settings files (`.psg`)" keeps letters, turns the two spaces into '-', drops the
    // parentheses, backticks and dot, giving "settings-files-psg". Bytes of 0x80 and above pass
    // through without being lowercased.
    for (unsigned char c : heading) {
        if (std::isalnum(c) || c == '-' || c == '_')
            slug += static_cast<char>(std::tolower(c));
        else if (c == ' ')
            slug += '-';
        else if (c >= 0x80)
            slug += static_cast<char>(c);   // letters beyond ASCII stay
    }
    return slug;
}

std::set<std::string> Anchors(const std::string& text)
{
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    for (const auto& [number, line] : ProseLines(text)) {
        const auto hashes = line.find_first_not_of('#');
        // A heading is 1 to 6 '#' followed by a space; "#tag", "####### x" and a line of only '#'
        // are skipped.
        if (hashes == 0 || hashes == std::string::npos || hashes > 6 || line[hashes] != ' ')
            continue;
        const std::string slug = Slug(line.substr(hashes + 1));
        // The count is kept per base slug: the first "Example" gives "example", the second
        // "example-1".
        const int repeat = seen[slug]++;
        anchors.insert(repeat == 0 ? slug : slug + "-" + std::to_string(repeat));
    }
    return anchors;
}

std::vector<Link> Links(const std::string& text)
{
    std::vector<Link> links;
    for (const auto& [number, raw] : ProseLines(text)) {
        const std::string line = WithoutCodeSpans(raw);
        // The search resumes just after each "](", so image links are caught too; a target holding
        // ')' is cut at it, and an unclosed one ends the line's scan.
        for (auto open = line.find("]("); open != std::string::npos;
             open = line.find("](", open + 2)) {
            const auto close = line.find(')', open + 2);
            if (close == std::string::npos)
                break;
            links.push_back({number, line.substr(open + 2, close - open - 2)});
        }
    }
    return links;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> Documents()
{
    // README.md stays first and only the docs after it are sorted, since directory order is
    // unspecified.
    std::vector<fs::path> files{SourceDir / "README.md"};
    for (const auto& entry : fs::directory_iterator(SourceDir / "docs"))
        if (entry.path().extension() == ".md")
            files.push_back(entry.path());
    std::sort(files.begin() + 1, files.end());
    return files;
}

bool IsExternal(const std::string& target)
{
    // Any target with a scheme ("://") or mailto: is skipped; everything else is taken as a path.
    return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

} // namespace

TEST(DocLinks, SlugFollowsGitHub)
{
    const struct {
        const char* heading;
        const char* slug;
    } cases[] = {
        {"Two commands", "two-commands"},
        {"Scripts and fleets: `pagerctl`", "scripts-and-fleets-pagerctl"},
        {"Settings files (`.psg`)", "settings-files-psg"},
        {"Which liblport.so is loaded", "which-liblportso-is-loaded"},
        {"The port library's entries", "the-port-librarys-entries"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Slug(c.heading), c.slug) << c.heading;
}

TEST(DocLinks, RepeatedHeadingsAndCodeAreNoAnchors)
{
    // The "# comment" inside the fence is no heading, and the second "## Example" yields
    // "example-1".
    const auto anchors = Anchors("# Top\n## Example\n```sh\n# comment\n```\n## Example\n");
    EXPECT_EQ(anchors, (std::set<std::string>{"top", "example", "example-1"}));
}

TEST(DocLinks, EveryRelativeLinkResolves)
{
    const auto documents = Documents();
    ASSERT_GT(documents.size(), 1u) << "no docs/*.md beside README.md";
    for (const auto& document : documents) {
        const std::string text = Read(document);
        ASSERT_FALSE(text.empty()) << document;
        for (const auto& link : Links(text)) {
            if (IsExternal(link.target))
                continue;
            const std::string where = document.lexically_relative(SourceDir).string() + ":" +
                                      std::to_string(link.line) + ": " + link.target;
            // With no '#', substr to npos keeps the whole target as the file name.
            const auto hash = link.target.find('#');
            const std::string file = link.target.substr(0, hash);
            // A bare "#fragment" refers to the document itself; other paths resolve from the
            // document's folder.
            const fs::path target = file.empty() ? document : document.parent_path() / file;
            if (!fs::exists(target)) {
                ADD_FAILURE() << where << ": no such file";
                continue;
            }
            if (hash == std::string::npos)
                continue;
            const std::string anchor = link.target.substr(hash + 1);
            // A fragment is only checked against Markdown targets; one pointing into any other
            // file fails.
            EXPECT_TRUE(target.extension() == ".md" && Anchors(Read(target)).count(anchor))
                << where << ": no heading with that anchor in " << target.filename();
        }
    }
}
