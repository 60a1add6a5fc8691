/*
 * Exercises the Xml wrapper: parsing into typed nodes, attribute and entity handling, error
 * messages with line and column, per-node line numbers, serialisation and handle lifetime.
 * Xml::parse returns a Document node whose firstElement is the root; children include text and
 * comments while elements keeps only elements, and accessors that do not fit a node's type throw
 * XmlError.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/lang/Xml.h"

TEST(Xml, ReadsElementsAttributesAndText) {
    Xml doc = Xml::parse("<?xml version=\"1.0\"?>\n<root><a k=\"v &amp; w\">x</a><!-- c --><b/>tail<a/></root>");
    EXPECT_EQ(doc.nodeType(), XmlType::Document);
    Xml root = *doc.firstElement();
    EXPECT_EQ(root.nodeName(), "root");
    // Five children: a, the comment, b, the text "tail" and the second a; elements leaves three.
    EXPECT_EQ(root.children().size(), 5u);
    ASSERT_EQ(root.elements().size(), 3u);
    EXPECT_EQ(root.elementsNamed("a").size(), 2u);
    Xml a = root.elements()[0];
    EXPECT_EQ(a.get("k"), "v & w");
    EXPECT_TRUE(a.exists("k"));
    EXPECT_FALSE(a.exists("z"));
    EXPECT_EQ(a.get("z"), std::nullopt);
    EXPECT_EQ(a.firstChild()->nodeType(), XmlType::PCData);
    EXPECT_EQ(a.firstChild()->nodeValue(), "x");
    EXPECT_EQ(root.children()[1].nodeType(), XmlType::Comment);
    // An empty element such as <b/> has no child, so firstChild gives nullopt rather than
    // throwing.
    EXPECT_EQ(root.elements()[1].firstChild(), std::nullopt);
}

TEST(Xml, KeepsBlankTextAsWritten) {
    Xml root = *Xml::parse("<r>\n  <texte> </texte>\n</r>").firstElement();
    // Whitespace-only text between elements is kept as a PCData node, not stripped.
    EXPECT_EQ(root.firstChild()->nodeValue(), "\n  ");
    EXPECT_EQ(root.elements()[0].firstChild()->nodeValue(), " ");
}

TEST(Xml, WrongKindOfNodeThrows) {
    Xml root = *Xml::parse("<r a=\"1\"><e/>text</r>").firstElement();
    Xml text = root.children()[1];
    EXPECT_THROW(text.nodeName(), XmlError);
    EXPECT_THROW(text.children(), XmlError);
    EXPECT_THROW(text.firstChild(), XmlError);
    EXPECT_THROW(text.elements(), XmlError);
    EXPECT_THROW(text.get("a"), XmlError);
    EXPECT_THROW(root.nodeValue(), XmlError);
    EXPECT_THROW(Xml::parse("<r/>").nodeValue(), XmlError);
    EXPECT_THROW(Xml::parse("<r/>").nodeName(), XmlError);
}

TEST(Xml, MalformedTextThrowsWithDescriptionLineAndColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"<a><b></a>", "on line 1, column 9: Start-end tags mismatch"},
        {"<a", "on line 1, column 2:"},
        {"<?xml version=\"1.0\"?>\r\n<a>\n  <b>&bogus;</b x>\n</a>", "on line 3, column 17:"},
        {"", "No document element"},
    };
    for (const auto& [bad, where] : cases) {
        try {
            Xml::parse(bad);
            ADD_FAILURE() << bad;
        } catch (const XmlError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

// The parser would end the text at such a character and silently drop the rest of it.
TEST(Xml, CharactersXmlForbidsAreRefusedWhereTheyWouldBeRead) {
    // Each message names the offending character reference or NUL byte, mostly with its position;
    // an overflowing decimal reference is refused too.
    const std::pair<std::string, const char*> refused[] = {
        {"<a>chat\n&#0;\nchien</a>", "on line 2, column 1: \"&#0;\", a character XML does not allow"},
        {"<a>&#x000;</a>", "\"&#x000;\""},
        {"<a b=\"&#1;\"/>", "\"&#1;\""},
        {"<a>&#xFFFE;</a>", "\"&#xFFFE;\""},
        {"<a>&#99999999999999999999;</a>", "character XML does not allow"},
        {std::string("<a>ch\0at</a>", 12), "on line 1, column 6: a NUL byte"},
        {std::string("<a><!-- \0 --></a>", 17), "a NUL byte"},
    };
    for (const auto& [bad, said] : refused) {
        try {
            Xml::parse(bad);
            ADD_FAILURE() << bad;
        } catch (const XmlError& e) {
            EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
        }
    }
    // Allowed references up to U+10FFFF pass, and &#0; inside a comment, in CDATA or escaped as
    // &amp;#0; is not read as a reference.
    for (const char* fine : {"<a>&#9;&#x41;&#233;&#x10FFFF;</a>", "<a><!-- &#0; --><![CDATA[&#0;]]>&amp;#0;</a>"})
        EXPECT_NO_THROW(Xml::parse(fine)) << fine;
}

TEST(Xml, NodesKnowTheirLine) {
    Xml doc = Xml::parse("<?xml version=\"1.0\"?>\n<r>\n  <a k=\"1\"/>\n\n  text<!-- c\n -->\n  <b/></r>");
    EXPECT_EQ(doc.line(), 0);
    Xml root = *doc.firstElement();
    EXPECT_EQ(root.line(), 2);
    std::vector<int> lines;
    for (const Xml& child : root.children()) lines.push_back(child.line());
    // blank text, <a>, text, comment, blank text, <b>
    EXPECT_EQ(lines, (std::vector<int>{2, 3, 3, 5, 6, 7}));
}

TEST(Xml, ReadsAndPrintsDocumentsDeeperThanTheStack) {
    // Far more nesting levels than call-stack recursion could take; parse and toString must both
    // get through them.
    constexpr int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += "x&amp;";
    for (int i = 0; i < depth; ++i) text += "</a>";
    Xml doc = Xml::parse(text);
    EXPECT_EQ(doc.toString(), text);
    // The second element is the whole text less its outer "<a>" and "</a>", 7 characters.
    EXPECT_EQ(doc.firstElement()->firstElement()->toString().size(), text.size() - 7);
}

TEST(Xml, ToStringEscapesOnlyTextSpecials) {
    Xml root = *Xml::parse("<r>a &amp; b &lt;c&gt; \"q\" 'p'\n<e k=\"1\">x</e><f/></r>").firstElement();
    // Only &, < and > are escaped in text; quotes come back as written, and CDATA keeps its
    // markers.
    EXPECT_EQ(root.firstChild()->toString(), "a &amp; b &lt;c&gt; \"q\" 'p'\n");
    EXPECT_EQ(root.toString(), "<r>a &amp; b &lt;c&gt; \"q\" 'p'\n<e k=\"1\">x</e><f/></r>");
    EXPECT_EQ(Xml::parse("<r><![CDATA[a<b]]></r>").firstElement()->firstChild()->toString(), "<![CDATA[a<b]]>");
}

TEST(Xml, HandlesOutliveTheirDocumentHandle) {
    std::optional<Xml> child;
    {
        Xml doc = Xml::parse("<r><e>kept</e></r>");
        child = doc.firstElement()->firstElement();
    }
    // The child handle keeps the parsed tree alive after doc has gone out of scope.
    EXPECT_EQ(child->firstChild()->nodeValue(), "kept");
}
