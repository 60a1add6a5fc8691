#include <gtest/gtest.h>

#include "lang/Xml.h"

TEST(Xml, ReadsElementsAttributesAndText) {
    Xml doc = Xml::parse("<?xml version=\"1.0\"?>\n<root><a k=\"v &amp; w\">x</a><!-- c --><b/>tail<a/></root>");
    EXPECT_EQ(doc.nodeType(), XmlType::Document);
    Xml root = *doc.firstElement();
    EXPECT_EQ(root.nodeName(), "root");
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
    EXPECT_EQ(root.elements()[1].firstChild(), std::nullopt);
}

TEST(Xml, KeepsBlankTextAsWritten) {
    Xml root = *Xml::parse("<r>\n  <texte> </texte>\n</r>").firstElement();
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

TEST(Xml, MalformedTextThrowsWithDescriptionAndOffset) {
    for (const char* bad : {"<a><b></a>", "<a", "<a>&bogus;</a x>"}) {
        try {
            Xml::parse(bad);
            FAIL() << bad;
        } catch (const XmlError& e) {
            EXPECT_NE(std::string(e.what()).find("at offset"), std::string::npos) << e.what();
        }
    }
}

TEST(Xml, ToStringEscapesOnlyTextSpecials) {
    Xml root = *Xml::parse("<r>a &amp; b &lt;c&gt; \"q\" 'p'\n<e k=\"1\">x</e><f/></r>").firstElement();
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
    EXPECT_EQ(child->firstChild()->nodeValue(), "kept");
}
