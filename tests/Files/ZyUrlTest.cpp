// SPDX-License-Identifier: BSD-3-Clause
// URLs as text and their parts.
#include <ZyUrl.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

static_assert(std::has_virtual_destructor_v<ZyUrl>);
static_assert(sizeof(ZyUrl) == sizeof(void *) + sizeof(ZyString));
static_assert(std::is_copy_assignable_v<ZyUrl> && std::is_move_assignable_v<ZyUrl>);

namespace
{
struct Parts
{
    std::string text, scheme, host, path, filename, fragment;
};

void expectParts(ZyUrl const & url, Parts const & parts)
{
    EXPECT_EQ(url.toString().toStdString(), parts.text);
    EXPECT_EQ(url.scheme().toStdString(), parts.scheme) << parts.text;
    EXPECT_EQ(url.host().toStdString(), parts.host) << parts.text;
    EXPECT_EQ(url.path().toStdString(), parts.path) << parts.text;
    EXPECT_EQ(url.filename().toStdString(), parts.filename) << parts.text;
    EXPECT_EQ(url.fragment().toStdString(), parts.fragment) << parts.text;
}

void expectParts(Parts const & parts)
{
    expectParts(ZyUrl(ZyString(parts.text)), parts);
}

std::string const example = "http://host/a/b.txt#c";
Parts const exampleParts{example, "http", "host", "/a/b.txt", "b.txt", "c"};
} // namespace

TEST(ZyUrl, IsEmptyInAllPartsAtFirst)
{
    expectParts(ZyUrl(), {});
    expectParts(ZyUrl(ZyString()), {});
}

TEST(ZyUrl, IsTakenApart)
{
    expectParts(exampleParts);
    expectParts({"https://me:secret@Example.ORG:8080/x/y.html?q=1&r=2#part", "https", "example.org",
                 "/x/y.html", "y.html", "part"});
    expectParts({"file:///home/x/a.csv", "file", "", "/home/x/a.csv", "a.csv", ""});
    expectParts({"a/b.txt", "", "", "a/b.txt", "b.txt", ""});
}

TEST(ZyUrl, KeepsTheTextAsItWasGiven)
{
    for (std::string const text : {"HTTP://HOST/%41/../b", "  http://h/ ", "\xc3\xa4", "http://[bad"}) {
        EXPECT_EQ(ZyUrl(ZyString(text)).toString().toStdString(), text);
    }
}

TEST(ZyUrl, HasNoFilenameBehindAFinalSlash)
{
    expectParts({"http://h/a/b/", "http", "h", "/a/b/", "", ""});
    expectParts({"http://h/", "http", "h", "/", "", ""});
    expectParts({"http://h", "http", "h", "", "", ""});
}

TEST(ZyUrl, DecodesPathAndFilename)
{
    expectParts({"http://h/a%20b/d%C3%A4.txt", "http", "h", "/a b/d\xc3\xa4.txt", "d\xc3\xa4.txt", ""});
    expectParts({"a b/c d", "", "", "a b/c d", "c d", ""});
}

TEST(ZyUrl, Deliberate_pretty_fragment)
{
    expectParts({"http://h/a%20b/c%2Fd.txt#x%20y%2Fz", "http", "h", "/a b/c/d.txt", "d.txt", "x y%2Fz"});
}

TEST(ZyUrl, GivesWhatCanBeMadeOfTextThatIsNoUrl)
{
    expectParts({"http://[bad", "http", "", "", "", ""});
    expectParts({"http://h:99999/a", "http", "h", "/a", "a", ""});
    expectParts({"C:\\a\\b.txt", "c", "", "\\a\\b.txt", "\\a\\b.txt", ""});
    expectParts({"#", "", "", "", "", ""});
    EXPECT_NO_THROW(ZyUrl(ZyString(std::string("a\0b:\xff\xfe%", 8))).path());
    EXPECT_NO_THROW(ZyUrl(ZyString(std::string(1000000, '%'))).filename());
}

TEST(ZyUrl, IsCopiedAndMoved)
{
    ZyUrl first{ZyString(example)};
    ZyUrl const copy(first);
    ZyUrl moved(std::move(first));
    expectParts(copy, exampleParts);
    expectParts(moved, exampleParts);
    expectParts(first, {}); // NOLINT(bugprone-use-after-move): what it is then is told
    first = copy;
    expectParts(first, exampleParts);
    ZyUrl assigned;
    assigned = std::move(moved);
    expectParts(assigned, exampleParts);
    ZyUrl const & self = assigned;
    assigned = self;
    expectParts(assigned, exampleParts);
}
